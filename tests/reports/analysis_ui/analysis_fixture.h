#pragma once

#include <QString>

#include "main_window_start.h"
#include "reports/ui/ReportForm.h"

// A small business for the analysis lists, the session at place 1, in
// January 2026:
// - staff 03 and 05, both named 김담당;
// - customers 000001 가나상사 (김담당 03), 000002 다라상회 (no person in
//   charge), 000005 사아식품 (김담당 05), 000006 자차물산 (place 2), and
//   two suppliers of one name, 000003 and 000004 마바유통;
// - products 100001 연필 and 100004 볼펜 of supplier 000003, 100002 공책
//   and 100005 필통 of supplier 000004, 100003 지우개 of none, each with
//   its buy price at place 1;
// - ordinary sales lines at cost 0, one of them of amount 0 (다라's
//   지우개) and a return (사아's 공책), a sample line and a line of the
//   place-2 customer;
// - special prices and discounts of both sides, one before January and one
//   of the place-2 customer;
// - receipts of each settlement means and one of a code none of them has,
//   one written at place 2 and one of the place-2 customer; payments to
//   both suppliers;
// - place 2 부산지점, and an edit log of a deleted line at place 2, a change
//   of quantity and amounts (its unit price moved below what the grid
//   shows) and a deleted line of a customer and product no longer there;
// - vehicles 1 and 2 of one car number and 3: vehicle 1 on 다라's 지우개 (3 ×
//   2.5) and 사아's return (-1 × 2.5), vehicle 2 on a line of its own, 3 on
//   the sample line, on the place-2 customer's line and on a purchase; a
//   line of vehicle 9, which is not registered;
// - issue kinds 2 샘플 and 3 증정: samples of 가나 and 다라, a 증정 of 3 ×
//   2.5 at place 2, and issue lines of an unknown customer and of kind 4,
//   which has no name.
class AnalysisWindowTest : public MenuWindowTest<ReportForm> {
 protected:
  void SetUp() override;

  // A query with F5 over January 2026.
  void query();
  void choose(const QString& box, const QString& code, const QString& name);
  void clickOption(const QString& name, int index);
  // The grid's column as shown, rows joined by "/".
  QString column(int col) const;
  double number(const char* sql) const;
};
