/*
 * Builds the shared setup of the analysis-report window tests and the helpers they drive those
 * windows with. SetUp runs the base start and registers the application windows, then fills the
 * database with fixed staff, customers, product classes, products, sales and purchases that every
 * test in the suite lists against. openReport turns a report and a side into a menu item and a
 * window name. After it, query, choose, clickOption and column act on the fixture's current
 * `window` and its grid. keepAgreeingLinesOnly deletes rows from the tables the reports read, so
 * it has to run before the listing it should affect.
 */
#include "sales_fixture.h"

#include <QAbstractButton>
#include <QTest>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "platform/ui/SpreadGrid.h"

// The base setup runs first so the database and session exist before the windows are registered
// and the rows are inserted.
void SalesWindowTest::SetUp() {
  ProgramWindowTest::SetUp();
  RegisterAppWindows();
  // In every row total equals amount plus tax minus dc, e.g. 6000 + 600 - 100 = 6500. Returns keep
  // that rule with negative quantity, amount and tax but a non-negative discount: -3000 + -300 -
  // 100 = -3400. Each code begins with its deal date as yymmdd, and sale and buy rows may share a
  // code because they sit in separate tables.
  exec(
      "INSERT INTO local_user (code, loginid, loginpwd, name, ocode) VALUES"
      " ('03', 'KIM', '', '김담당', 1), ('05', 'PARK', '', '박담당', 1);"
      "INSERT INTO customer (code, ocode, compname, compalias, part, charge) VALUES"
      " ('000001', 1, '가나상사', '가나', 1, '03'),"
      " ('000002', 1, '다라상회', '다라', 2, ''),"
      " ('000003', 1, '마바유통', '마바', 0, '05'),"
      " ('000004', 2, '자차물산', '자차', 1, '03'),"
      " ('000005', 1, '사아식품', '사아', 1, '99');"
      "INSERT INTO pclass (code, name) VALUES ('A', '문구'), ('B', '생활');"
      "INSERT INTO product_m (code, name, norm, classcode, unit) VALUES"
      " ('100001', '연필', 'HB', 'A', '자루'), ('100002', '공책', 'A4', 'B', '권');"
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total, tcode) VALUES"
      " ('251230000001', 1, '000001', 1, '100001', '연필', 'HB', 10, 1000, '2025-12-30',"
      " 10000, 1000, 0, 11000, 1),"
      " ('251230000002', 1, '000001', 1, '000000', '지우개', '', 5, 200, '2025-12-30',"
      " 1000, 100, 0, 1100, 1),"
      " ('251230000003', 1, '000001', 1, '000000', '자', '30cm', 2, 500, '2025-12-30',"
      " 1000, 100, 0, 1100, 1),"
      " ('260105000001', 1, '000001', 1, '100002', '공책', 'A4', 4, 1500, '2026-01-05',"
      " 6000, 600, 100, 6500, 1),"
      " ('260105000002', 1, '000001', 1, '100002', '공책', 'A4', -1, 1500, '2026-01-05',"
      " -1500, -150, 0, -1650, 1),"
      " ('260105000003', 1, '000002', 1, '100001', '연필', 'HB', 3, 1000, '2026-01-05',"
      " 3000, 300, 50, 3250, 1),"
      " ('260110000001', 1, '000002', 1, '100001', '연필', 'HB', 1, 1000, '2026-01-10',"
      " 1000, 100, 0, 1100, 2),"
      " ('260112000001', 2, '000004', 1, '100002', '공책', 'A4', 2, 1500, '2026-01-12',"
      " 3000, 300, 0, 3300, 1),"
      " ('260115000001', 1, '000002', 1, '000000', '지우개', '', 3, 200, '2026-01-15',"
      " 600, 60, 0, 660, 1),"
      " ('260120000001', 1, '000002', 1, '100002', '공책', 'A4', -2, 1500, '2026-01-20',"
      " -3000, -300, 100, -3400, 1),"
      " ('260125000001', 2, '000001', 1, '100001', '연필', 'HB', 1, 1000, '2026-01-25',"
      " 1000, 100, 0, 1100, 1),"
      " ('260128000001', 1, '000005', 1, '100001', '연필', 'HB', 2, 1000, '2026-01-28',"
      " 2000, 200, 0, 2200, 1),"
      " ('260130000001', 1, '000001', 1, '999999', '견본', '', 1, 700, '2026-01-30',"
      " 700, 70, 0, 770, 1);"
      "INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total, tcode) VALUES"
      " ('251215000001', 1, '000003', 1, '100001', '연필', 'HB', 100, 500, '2025-12-15',"
      " 50000, 5000, 0, 55000, 1),"
      " ('260110000001', 1, '000003', 1, '100002', '공책', 'A4', -10, 800, '2026-01-10',"
      " -8000, -800, 0, -8800, 1),"
      " ('260110000002', 1, '000002', 1, '100001', '연필', 'HB', 20, 500, '2026-01-10',"
      " 10000, 1000, 200, 10800, 1);");
}

// This is plain concatenation with no check, so an unknown report gives a window name no form
// answers to.
QString SalesFormOf(const QString& report) { return QStringLiteral("FrmRPT_sale_") + report; }

// Side 1 takes the sales menu and any other value takes the purchase menu. The item's suffix is
// the report name except that date becomes dtl and month becomes mon, so ("month", 0) asks for
// mnuBuyRPT_mon and expects FrmRPT_sale_month.
ReportForm* SalesWindowTest::openReport(const QString& report, int side) {
  const QString menu = side == 1 ? QStringLiteral("mnuSaleRPT_") : QStringLiteral("mnuBuyRPT_");
  return openFromMenu(menu + (report == QLatin1String("date")    ? QStringLiteral("dtl")
                              : report == QLatin1String("month") ? QStringLiteral("mon")
                                                                 : report),
                      SalesFormOf(report));
}

// Both dates are set before F5 so the query covers the whole period, and F5 is sent from the grid
// as a user pressing it there would.
void SalesWindowTest::query(const QString& start, const QString& end) {
  window->hmDate()->setStartDate(start);
  window->hmDate()->setEndDate(end);
  grid()->setFocus();
  key(Qt::Key_F5);
}

// This sets the box's shown name and code directly, without going through the box's own search.
void SalesWindowTest::choose(const QString& box, const QString& code, const QString& name) {
  ucFindBox* find = window->findBox(box);
  find->setText(name);
  find->setCode(code);
}

// A real mouse click is used rather than setChecked, so the window's click handling runs as it
// would for a user.
void SalesWindowTest::clickOption(const QString& name, int index) {
  QTest::mouseClick(window->optionButton(name, index), Qt::LeftButton);
}

// Rows count from 1. A row with an empty cell still adds its entry, so a trailing total row leaves
// a final "/", as in "문구/생활/".
QString SalesWindowTest::column(int col) const {
  QStringList texts;
  for (int r = 1; r <= rows(); ++r) texts << grid()->sheet().displayText(r, col);
  return texts.join(QLatin1Char('/'));
}

// This deletes by code the two December lines typed by name, 다라's 지우개, 가나's line written at place
// 2 and the line of 999999. Rows already listed in an open window stay there until the next query.
void SalesWindowTest::keepAgreeingLinesOnly() {
  exec(
      "DELETE FROM sale WHERE code IN ('251230000002', '251230000003', '260115000001',"
      " '260125000001', '260130000001')");
}
