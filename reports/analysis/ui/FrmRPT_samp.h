#pragma once

#include "reports/ui/ReportForm.h"

// "샘플 출고현황": the issues of goods that are not ordinary sales (the
// sales lines of every other issue kind) of every place, with a total row
// that stays last through a sort by any header.
class FrmRPT_samp : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_samp(QWidget* parent = nullptr);

  static Setup sampleSetup();
};
