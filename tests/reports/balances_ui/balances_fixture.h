#pragma once

#include "main_window_start.h"
#include "reports/balances/ui/FrmRPT_baln.h"

// A small business for the balance reports ("today" is 2026-12-12). Month
// closing wrote November's opening rows, so the periods of December start
// from them:
// - 000001 가나상사 (sales side, in the charge of "03" 김담당): opened at
//   50 000, sold 11 000 and received 5 000 in November after the closing;
//   in December a line of 21 500 (500 discount), a receipt of 10 000 with
//   300 discount, and a line of another kind that counts nowhere.
// - 000002 다라상회 (both sides): sold 11 000 and received it in December;
//   bought 3 300.
// - 000003 마바유통 (purchase side): owed 30 000, bought 5 500, paid 20 000
//   with 1 000 discount.
// - 000004 사아식품 (sales side): nothing at all.
// - 000005 자차물산 of another business place: sold 7 700.
// - 000006 카타상사: only an opening row "000000" of 9 000, no November
//   row: it carries its opening and every movement since, and sold 1 100
//   in December.
class BalancesWindowTest : public MenuWindowTest<FrmRPT_baln> {
 protected:
  void SetUp() override;

  // The report of the side as its menu item opens it.
  FrmRPT_baln* openReport(int busimode);
  // A query over the period with F5.
  void query(const QString& start, const QString& end);
  void tick(const QString& box, bool on);
  // The staff box as its picker leaves it.
  void chooseUser(const QString& code, const QString& name);
  void chooseCustomer(const QString& code, const QString& name);
};
