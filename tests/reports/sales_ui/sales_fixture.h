#pragma once

#include <QString>
#include <QStringList>

#include "main_window_start.h"
#include "reports/ui/ReportForm.h"

// A small business for the analysis reports, the session at place 1, over
// a year end (December 2025 and January 2026):
// - staff 03 김담당 and 05 박담당;
// - customers 000001 가나상사 (place 1, 김담당), 000002 다라상회 (place 1,
//   both sides, no person in charge), 000003 마바유통 (place 1, purchases,
//   박담당), 000004 자차물산 (place 2, 김담당), 000005 사아식품 (place 1,
//   person in charge "99", who is no staff user);
// - products 100001 연필 HB of class A 문구, 100002 공책 A4 of class B 생활,
//   the program's 000000 for goods typed by name (no class), and no row
//   for 999999;
// - sales: three lines of 가나 on 2025-12-30 (two typed by name under
//   000000: 지우개 and 자 30cm), 공책 and its return on 2026-01-05, 다라's
//   연필 the same day, a sample (`tcode` 2), 자차's 공책 at place 2, 다라's
//   지우개 typed by name, a return of 다라 with a discount, 가나's 연필
//   written at place 2, 사아's 연필, and a line of 999999;
// - purchases: 마바's 연필 in December, its returned 공책 and 다라's 연필
//   in January.
class SalesWindowTest : public MenuWindowTest<ReportForm> {
 protected:
  void SetUp() override;

  // The report of a side as its menu item opens it: `report` is "date",
  // "prod", "cust", "chrg", "month" or "pcls".
  ReportForm* openReport(const QString& report, int side);
  // A query with F5 over the period.
  void query(const QString& start, const QString& end);
  void choose(const QString& box, const QString& code, const QString& name);
  void clickOption(const QString& name, int index);
  // The grid's column as shown, rows joined by "/".
  QString column(int col) const;
  // The lines that break the agreement of the six totals gone: a line
  // written at another place than its customer's, lines of products
  // without a class or a product row.
  void keepAgreeingLinesOnly();
};

inline const QString kStart = QStringLiteral("2025-12-01");
inline const QString kEnd = QStringLiteral("2026-01-31");

// The window's name of a report ("date": "FrmRPT_sale_date").
QString SalesFormOf(const QString& report);
