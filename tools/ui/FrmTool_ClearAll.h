#pragma once

#include "common/ui/forms.h"

class CommandButton;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

// "작업전표 삭제": the administrator, after typing the password again and
// answering "정말로 삭제할까요?", clears every work slip
// (tools/work_slips.h). The third wrong password closes the window.
class FrmTool_ClearAll : public DialogBase {
  Q_OBJECT
 public:
  explicit FrmTool_ClearAll(QWidget* parent = nullptr);

 private:
  void clearAll();

  QPlainTextEdit* m_txtLog = nullptr;
  QLineEdit* m_htPwd = nullptr;
  CommandButton* m_btnDelete = nullptr;
  CommandButton* m_btnClose = nullptr;
  QProgressBar* m_progressBar1 = nullptr;
  int m_tries = 0;
};
