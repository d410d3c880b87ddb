#pragma once

#include "common/ui/forms.h"

class CommandButton;
class QLineEdit;
class QProgressBar;
class UpDownButtons;

// "월 마감": closes every month from the first open one up to the month
// typed ("마감시작") and reopens from a month ("마감해제"). The closing,
// its checks and its messages' texts are tools/month_closing.h's; the
// window proposes the first open month, asks, and shows the months and
// phases on its two bars.
class FrmTool_LockMon : public DialogBase {
  Q_OBJECT
 public:
  explicit FrmTool_LockMon(QWidget* parent = nullptr);

 private:
  void load();
  void lock();
  void unlock();
  void monthEdited();
  void monthLeft();
  void stepMonth(int by);

  QLineEdit* m_htYear = nullptr;
  QLineEdit* m_htMon = nullptr;
  UpDownButtons* m_udLimit = nullptr;
  CommandButton* m_btnLock = nullptr;
  CommandButton* m_btnUnLock = nullptr;
  CommandButton* m_btnClose = nullptr;
  QProgressBar* m_pBarTot = nullptr;
  QProgressBar* m_pbarCur = nullptr;
  QString m_firstOpen;  // "yyyy-MM"; empty when nothing is dated
};
