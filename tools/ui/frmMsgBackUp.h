#pragma once

#include <QString>

#include "common/ui/forms.h"

class QPlainTextEdit;
class QPushButton;

// The exit-backup dialog shown when the program closes on a server or a
// single workstation. Its buttons are btnResult(0) … btnResult(3), named as the
// design names control arrays.
class frmMsgBackUp : public DialogBase {
  Q_OBJECT
 public:
  explicit frmMsgBackUp(QWidget* parent = nullptr);
  // 0 server backup, 1 hard-disk backup, 2 close without backup, 3 cancel.
  // Stays 3 when the dialog is closed by its frame or with Esc.
  int Result() const { return m_result; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int m_result = 3;
};

// True when the program may close now (after a backup was started, or the
// user chose to close without one); false when the user cancelled.
bool ExecBackUpAuto(const QString& sKeepForm);
