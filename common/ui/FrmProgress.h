#pragma once

#include <QString>

#include "common/ui/forms.h"

class QProgressBar;

// The progress window that long loops show while they run: one for the
// whole program, outside the main window. A loop calls SetFormMode with its
// title and record count, ProgInc once per record, and Unload at its end,
// on its failure path too (ProgressScope does that).
class FrmProgress : public FormBase {
  Q_OBJECT
 public:
  // The one window, created on first use.
  static FrmProgress* Instance();
  // Closes the window when it is loaded.
  static void Unload();
  static bool IsLoaded();

  // Caption, maximum (above 32767 gives 32767; 0 or less keeps the bar's
  // maximum), bar back at 0; shows the window and lets it draw once.
  void SetFormMode(const QString& title, int maximum);
  // One step on; past the maximum the bar starts again from 0.
  void ProgInc();

  int maximum() const;
  int value() const;

 private:
  FrmProgress();
  QProgressBar* m_bar = nullptr;
  bool m_placed = false;
};

// Unloads the progress window when the loop's scope ends, however it ends.
class ProgressScope {
 public:
  ProgressScope(const QString& title, int maximum) {
    FrmProgress::Instance()->SetFormMode(title, maximum);
  }
  ~ProgressScope() { FrmProgress::Unload(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  void inc() {
    if (FrmProgress::IsLoaded()) FrmProgress::Instance()->ProgInc();
  }
};
