#pragma once

#include <QString>
#include <QStringList>

#include "main_window_start.h"
#include "reports/ui/ReportForm.h"

// A small business for the fund reports, the session at place 1, around
// December 2026:
// - customers 000001 가나상사 (a supplier), 000002 다라's 상회 (a
//   customer, a quote in its name), 000009 at place 2; no row for 000008;
// - bank account 1 (국민 가나) and card 1 (비씨카드), visible; bank account 2
//   hidden;
// - November: a cash receipt of 다라 (50 000), a cash payment to 가나
//   (20 000), a cash-book income (이자수입, 1 000), a cash receipt from the
//   gone 000008 (3 000);
// - 2026-12-10: 가나's purchase, its payments in cash (30 000) and by card
//   (11 000); 다라's receipts in cash (40 000) and into bank account 1
//   (15 000); the cash book: 이자수입 in cash (2 000) and into bank account
//   1, 잡비 with income and outlay in cash (500 and 7 000), 100%_할인 (an
//   account whose name holds `%` and `_`) in cash; a cash receipt at place
//   2 and a cash receipt from the gone 000008 (4 000); a bill receipt of
//   다라 (25 000), a card receipt of the gone 000008 (2 000), a cash
//   payment of 0 to 가나;
// - 2026-12-11: 잡비 in cash (outlay 1 000);
// - bills around today 2026-12-12: received R-1 due today, R-2 due
//   yesterday, R-3 (due later) and R-4 (a cheque, due before) passed on in
//   November payments; issued P-1 due later, P-2 due before; A'01
//   (received) and A_02 (issued) for the number search; R-9 hidden.
class FundsWindowTest : public MenuWindowTest<ReportForm> {
 protected:
  void SetUp() override;

  // A query with F5 over the period.
  void query(const QString& start, const QString& end);
  QString column(int col) const;
};
