#pragma once

#include "reports/ui/ReportForm.h"

// "차량 운행 현황(매출)" and "(매입)": the lines of a period that carry a
// delivery vehicle, per vehicle, with the fare of each line (quantity ×
// the unit fare on the line, rounded to whole units) summed per vehicle.
class FrmRPT_Cartage : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_Cartage(QWidget* parent = nullptr);

  static Setup cartageSetup();
};
