#pragma once

#include "reports/analysis/analysis.h"
#include "reports/ui/ReportForm.h"

// "영업이익 현황": the ordinary sales of a period with their cost, profit
// and profit rate, line by line or per product, customer, person in charge
// or main supplier. Before each query the stored costs of the period are
// brought up to date; "계산방법 변경" opens the cost-of-sales window.
class FrmRPT_profit : public ReportForm {
  Q_OBJECT

 public:
  // `costs` brings the costs up to date before each query; none: the
  // costing service with its progress window.
  explicit FrmRPT_profit(QWidget* parent = nullptr, Analysis::CostUpdate costs = {});

  static Setup profitSetup(Analysis::CostUpdate costs);

 private:
  void ChangeMethod();
};
