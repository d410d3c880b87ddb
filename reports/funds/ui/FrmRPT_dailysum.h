#pragma once

#include <QList>

#include "documents/report_registry.h"
#include "reports/funds/daily_summary.h"
#include "reports/ui/ReportForm.h"

class QFrame;
class QLabel;

// "일계표": one day's purchases and payments per supplier, sales and
// receipts per customer, the cash book's income and outlay, and the seven
// sums (reports/funds/daily_summary.h). "인쇄 F7" prints the document
// "일계표" of the day and VAT state last listed; "엑셀 F8" writes the four
// grids to four files after one question.
class FrmRPT_dailysum : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_dailysum(QWidget* parent = nullptr);
  QLabel* sumPanel(int index) const { return m_sums.value(index); }

 protected:
  void layoutList() override;

 private:
  Setup dailySetup();
  void computeBalances(const ReportFilter& f);
  std::vector<ReportRows> listDay(const ReportFilter& f);

  QFrame* m_pnl2 = nullptr;
  QList<QLabel*> m_sums;
  // The balances of the day last computed: reused only when the VAT box
  // lists that day again, and only after they were computed.
  Funds::DayBalances m_balances;
  DailySummaryParameters m_printed;
};
