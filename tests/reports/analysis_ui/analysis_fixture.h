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
//   both suppliers.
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
