#pragma once

#include <QFrame>

#include "common/ui/forms.h"

class CodeCombo;
class CommandButton;
class DateRange;

// "매출원가 계산": the cost of sales of a period at the session's place by
// the method the user picks (remembered for every workstation), and a
// hidden button that recalculates every production entry's cost. The
// window only gathers the choices; the runs, their progress and their
// messages are business/costing's.
class FrmTool_CalcCost : public DialogBase {
  Q_OBJECT
 public:
  explicit FrmTool_CalcCost(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void methodChosen();
  void windowChosen();
  void start();
  void makeCost();

  QFrame* m_pnlTop1 = nullptr;
  CodeCombo* m_cboCalcType = nullptr;
  CodeCombo* m_cboCalcTypeSub = nullptr;
  DateRange* m_hmDate = nullptr;
  CommandButton* m_btnStart = nullptr;
  CommandButton* m_btnClose = nullptr;
  CommandButton* m_btnMakeCost = nullptr;
  bool m_loading = true;
};
