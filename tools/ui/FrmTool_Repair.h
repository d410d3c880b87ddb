#pragma once

#include "common/ui/forms.h"

class CommandButton;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;

// "자료복구": recomputes every customer's current balances from the slips
// (tools/balance_repair.h), the purchase side first, and logs each repair.
class FrmTool_Repair : public FormBase {
  Q_OBJECT
 public:
  explicit FrmTool_Repair(QWidget* parent = nullptr);

 private:
  void start();
  bool calcBaln(int side);
  void appendLog(const QString& text);

  QListWidget* m_list1 = nullptr;
  CommandButton* m_btnLock = nullptr;
  CommandButton* m_btnClose = nullptr;
  QProgressBar* m_current = nullptr;
  QProgressBar* m_overall = nullptr;
  QPlainTextEdit* m_txtLog = nullptr;
};
