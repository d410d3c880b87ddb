#pragma once

#include <QString>

#include "main_window_start.h"
#include "reports/ui/ReportForm.h"

// A small business for the ledgers ("today" is 2026-12-12). Month closing
// wrote November's rows, so December's periods start from them:
// - 000001 가나상사 (sale side, in the charge of "03" 김담당): opened at
//   40 000; 10 000 sold in October made November's row 50 000; after the
//   closing 11 000 sold and 5 000 received in November. In December: three
//   lines on the 3rd (two of 공책 at one price), a sample of another kind
//   (`tcode` 2) that carries money and counts nowhere, a freight line of
//   quantity 0 with a discount, a day whose sale and return cancel in
//   quantity but not in money, a receipt in cash with a discount, a
//   discount without money, a receipt into the bank. A product name holds
//   a quote.
// - 000002 다라상회 (both sides): only its opening row (no November row):
//   it carries its opening and every movement since (October's sale). Sold
//   and was paid by card on the 11th; bought on the 6th, paid by bill on the
//   9th.
// - 000003 마바유통 (purchase side, in 김담당's charge): owed 30 000, bought 5 500, paid 20 000
//   with 1 000 discount into the bank.
// - 000004 사아식품: carries 8 000, nothing in December.
// - 000005 자차물산 of business place 2: sold 7 700.
// - 000006 숨은상사, hidden in the master: sold 2 200.
// Every customer's running balance in `customer` is what its movements
// make of it.
class LedgersWindowTest : public MenuWindowTest<ReportForm> {
 protected:
  void SetUp() override;

  // The window the menu item opens: "mnuSLedger", "mnuBLedger",
  // "mnuBuySaleSum", "mnuBusiLedger", or the receivables' and payables'
  // "mnuNonDeposite" and "mnuNonPay".
  ReportForm* openMenu(const QString& item);
  // A query with F5 over the period (an empty start unticks "기간:").
  void query(const QString& start, const QString& end);
  void tick(const QString& box, bool on);
  void choose(const QString& box, const QString& code, const QString& name);
  // The grid's column as shown, rows joined by "/".
  QString column(int col) const;
  // The first row of a kind whose column 1 holds the code; 0 when none.
  int rowOf(RowKind kind, const QString& code) const;
  // The customer's last row before its subtotal (its closing balance).
  int lastRowOf(const QString& code) const;
};

inline const QString kDec1 = QStringLiteral("2026-12-01");
inline const QString kDec31 = QStringLiteral("2026-12-31");

// The window's name of a menu item of the ledgers.
QString LedgerFormOf(const QString& item);
