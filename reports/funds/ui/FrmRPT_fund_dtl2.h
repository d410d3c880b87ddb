#pragma once

#include "reports/ui/ReportForm.h"

// "자금출납 상세내역(<kind>)": the receipts, payments and cash-book entries
// behind a row of the fund summary, by date with a subtotal per day of two
// or more movements (reports/funds/fund_reports.h). Only the fund summary
// opens it, with its period, kind and sub-account.
class FrmRPT_fund_dtl2 : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_fund_dtl2(QWidget* parent = nullptr);
  static Setup detailSetup();

  // The kind (2 to 6) and sub-account (empty: all) it lists from now on,
  // named in the caption; lists at once. An unknown kind is told and
  // listed without the cash book.
  void DoReport(int kind, const QString& subCode);
};
