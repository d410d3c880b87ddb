#pragma once

#include <QString>

#include "common/ui/forms.h"

class QPlainTextEdit;

// The log of every number the caller-ID device reported in this run
// ("수신번호 내역"). Closing it while shown only hides it.
class FrmSeeidList : public FormBase {
  Q_OBJECT
 public:
  explicit FrmSeeidList(QWidget* parent = nullptr);

  // Appends the text and a line end at the end of the log.
  void AddMsg(const QString& sMsg);
  // Shows the log modeless; the first time centred over `owner`.
  void showOver(QWidget* owner);
  bool isUnloaded() const { return m_unloaded; }

 protected:
  bool queryUnload() override;
  void changeEvent(QEvent* event) override;

 private:
  QPlainTextEdit* m_txtMsg = nullptr;
  bool m_placed = false;
  bool m_unloaded = false;
};
