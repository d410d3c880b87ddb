#pragma once

#include "reports/ui/ReportForm.h"

// "어음 현황": the bills and cheques issued or received, with the state each
// has today, or those whose number begins with the typed text
// (reports/funds/bill_listing.h). The user may sort by a column header.
class FrmRPT_billnote : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_billnote(QWidget* parent = nullptr);
  static Setup billSetup();
};
