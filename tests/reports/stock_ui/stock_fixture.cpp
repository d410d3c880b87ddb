/*
 * Builds the small business every stock report test starts from, plus the steps a test uses to
 * drive a report window. SetUp writes December's dealings and November's closing rows, then marks
 * November closed, so a December period starts from those rows. openMenu opens the fixture's
 * `window` from the menu, and the other helpers act on that window. choose and tick set its
 * filters, query lists a period with F5, and column reads the grid back as text. A test therefore
 * opens a window before calling any other helper.
 */
#include "stock_fixture.h"

#include <QAbstractButton>
#include <QTest>

#include "app/windows.h"
#include "business/postings.h"
#include "common/ui/CodeCombo.h"
#include "core/options.h"
#include "core/session.h"
#include "core/session_options.h"

void StockWindowTest::SetUp() {
  // The base setup runs before anything is written, and the app's windows are registered before
  // any menu item is opened.
  ProgramWindowTest::SetUp();
  RegisterAppWindows();
  exec(
      "INSERT INTO office (code, compname, def_scode) VALUES (2, '지점', 1);"
      "INSERT INTO storehouse (code, name) VALUES (2, '제2창고');"
      "INSERT INTO pclass (code, name) VALUES ('01', '문구'), ('02', '원자재');"
      "INSERT INTO product_m (code, name, norm, classcode, bmanage, ptype) VALUES"
      " ('P001', '볼펜', '', '01', 1, 0), ('P002', '공책', 'A4', '01', 1, 0),"
      " ('P003', '포장비', '', '01', 0, 0), ('M001', '합판', '12T', '02', 1, 2),"
      " ('F001', '책상', '', '02', 1, 1);"
      "INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES"
      " ('P001', 1, 1000, 1500), ('P002', 1, 500, 800), ('P003', 1, 100, 0),"
      " ('M001', 1, 300, 0), ('F001', 1, 700, 2000), ('P001', 2, 950, 1500);"
      "INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total) VALUES"
      " ('261203000001', 1, '000001', 1, 'P001', '볼펜', '', 10, 1100, '2026-12-03', 11000, 1100, "
      "0,"
      " 12100),"
      " ('261202000001', 1, '', 1, 'P002', '공책', 'A4', 10, 550, '2026-12-02', 5500, 550, 0,"
      " 6050),"
      " ('261204000001', 1, '', 1, 'P003', '포장비', '', 5, 100, '2026-12-04', 500, 50, 0, 550),"
      " ('261204000002', 2, '', 1, 'P001', '볼펜', '', 1, 900, '2026-12-04', 900, 90, 0, 990);"
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total, tcode) VALUES"
      " ('261205000001', 1, '000001', 1, 'P001', '볼펜', '', 12, 1500, '2026-12-05', 18000, 1800,"
      " 0, 19800, 1),"
      " ('261211000001', 1, '000009', 1, 'P002', '공책', 'A4', 2, 800, '2026-12-11', 1600, 160,"
      " 0, 1760, 1);"
      "INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, qnt, price, dealdate)"
      " VALUES (1, 2, 1, 1, 'P001', 3, 0, '2026-12-06'),"
      " (1, 1, 1, 2, 'P002', 4, 0, '2026-12-07');"
      "INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price, bigo) VALUES"
      " ('2026-12-08', 1, 1, 'P002', -1, 500, '파손'),"
      " ('2026-12-09', 1, 2, 'P001', 2, 1000, '실사');"
      "INSERT INTO makelist_m (code, ocode, scode, dealdate, pcode, qnt, price) VALUES"
      " (1, 1, 1, '2026-12-10', 'F001', 2, 700);"
      "INSERT INTO makelist_d (code, pcode, unitqnt, qnt, price) VALUES (1, 'M001', 2, 4, 300);");
  // November's closing as the month closing writes it: each layer a row of
  // December by its receipt date, a shortage a negative layer, the
  // customers' December rows, and the closed month.
  InsertBaseStock(QStringLiteral("P001"), 1, 1, QStringLiteral("202612"),
                  QStringLiteral("2026-10-05"), 1000, 10);
  InsertBaseStock(QStringLiteral("P001"), 1, 1, QStringLiteral("202612"),
                  QStringLiteral("2026-11-10"), 1200, 5);
  InsertBaseStock(QStringLiteral("P002"), 1, 1, QStringLiteral("202612"),
                  QStringLiteral("2026-11-01"), 500, 20);
  // A shortage is written as a layer with a negative quantity and the receipt date "0000-00-00".
  // Here 공책 starts December at −2 in warehouse 2, so the move of 4 on the 7th leaves it at 2.
  InsertBaseStock(QStringLiteral("P002"), 1, 2, QStringLiteral("202612"),
                  QStringLiteral("0000-00-00"), 500, -2);
  InsertBaseStock(QStringLiteral("M001"), 1, 1, QStringLiteral("202612"),
                  QStringLiteral("2026-11-01"), 300, 50);
  exec(
      "INSERT INTO customer (code, ocode, compname, compalias, part) VALUES ('000001', 1, "
      "'가나상사', '가나', 1);");
  InsertCustBase(QStringLiteral("000001"), 0, 0, QStringLiteral("202612"));
  // November is closed both in the stored options and in the session's g_sLockMon, both as 202611.
  // The ASSERT ends setup if the option cannot be saved.
  ASSERT_TRUE(SetOption(QStringLiteral("마감년월"), QStringLiteral("202611")));
  g_sLockMon = QStringLiteral("202611");
}

ReportForm* StockWindowTest::openMenu(const QString& item, const QString& form) {
  return openFromMenu(item, form);
}

void StockWindowTest::query(const QString& start, const QString& end) {
  // Both ends of the period are set before F5. The processEvents afterwards lets events queued by
  // the listing run before the test reads the grid.
  window->hmDate()->setStartDate(start);
  window->hmDate()->setEndDate(end);
  grid()->setFocus();
  key(Qt::Key_F5);
  QCoreApplication::processEvents();
}

void StockWindowTest::tick(const QString& box, bool on) {
  QAbstractButton* check = window->optionButton(box);
  // A click toggles the box, so it clicks only when the state differs. Asking for the state
  // already shown does nothing.
  if (check->isChecked() != on) QTest::mouseClick(check, Qt::LeftButton);
  // A build's progress window gives the keyboard back.
  QCoreApplication::processEvents();
}

void StockWindowTest::choose(const QString& combo, int code) {
  auto* box = window->findChild<CodeCombo*>(combo);
  // Code 0 takes the first entry by index, which the tests use for every warehouse or class. Any
  // other code is looked up with selectCode.
  if (code == 0)
    box->setCurrentIndex(0);
  else
    box->selectCode(code);
}

QString StockWindowTest::column(int col) const {
  // Rows 1 to rows() are read, total rows included. An empty cell leaves two slashes in a row, as
  // in "17/10//27".
  QStringList texts;
  for (int r = 1; r <= rows(); ++r) texts << grid()->sheet().displayText(r, col);
  return texts.join(QLatin1Char('/'));
}
