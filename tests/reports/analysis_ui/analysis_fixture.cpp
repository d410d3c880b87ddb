/*
 * Seeds a small business for the analysis report windows and drives those windows the way a user
 * would. SetUp runs the program-window set-up and registers the application's windows before it
 * writes any rows. A test then opens a report from the menu, fills lookup boxes with choose and
 * option buttons with clickOption, and runs query. It reads the result through column, or checks
 * the tables directly through number. The rows are inserted once per test, so a test that deletes
 * or edits rows changes only its own copy of the data.
 */
#include "analysis_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "core/database.h"
#include "platform/ui/SpreadGrid.h"

void AnalysisWindowTest::SetUp() {
  // The base set-up comes first, and the menu's windows are registered before any test opens one
  // through openFromMenu.
  ProgramWindowTest::SetUp();
  RegisterAppWindows();
  // The place-1 sale lines of tcode 1 add up to quantity 10+4+3+2-1+1+5+1 = 25 and total 28,050.
  // At the product_d buy prices they cost 10×500 + 4×800 + 3×100 + 2×500 - 1×800 + 1×500 + 5×300 +
  // 1×1000 = 11,700. Sale 260105000001 is logged twice under logno 2: part 0 with price 1000 and
  // part 1 with 1000.3. Delcarcode 9 matches no delcar row.
  exec(
      "INSERT INTO local_user (code, loginid, loginpwd, name, ocode) VALUES"
      " ('03', 'KIM', '', '김담당', 1), ('05', 'KIM2', '', '김담당', 1);"
      "INSERT INTO customer (code, ocode, compname, compalias, part, charge) VALUES"
      " ('000001', 1, '가나상사', '가나', 1, '03'),"
      " ('000002', 1, '다라상회', '다라', 1, ''),"
      " ('000003', 1, '마바유통', '마바', 0, ''),"
      " ('000004', 1, '마바유통', '마바', 0, ''),"
      " ('000005', 1, '사아식품', '사아', 1, '05'),"
      " ('000006', 2, '자차물산', '자차', 1, '03');"
      "INSERT INTO product_m (code, name, norm, unit, ccode) VALUES"
      " ('100001', '연필', 'HB', '자루', '000003'), ('100002', '공책', 'A4', '권', '000004'),"
      " ('100003', '지우개', '', '개', ''), ('100004', '볼펜', '0.5', '자루', '000003'),"
      " ('100005', '필통', '', '개', '000004');"
      "INSERT INTO product_d (pcode, ocode, buyprice) VALUES"
      " ('100001', 1, 500), ('100002', 1, 800), ('100003', 1, 100), ('100004', 1, 300),"
      " ('100005', 1, 1000);"
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total, tcode) VALUES"
      " ('260105000001', 1, '000001', 1, '100001', '연필', 'HB', 10, 1000, '2026-01-05',"
      " 10000, 1000, 0, 11000, 1),"
      " ('260106000001', 1, '000001', 1, '100002', '공책', 'A4', 4, 1500, '2026-01-06',"
      " 6000, 600, 0, 6600, 1),"
      " ('260107000001', 1, '000002', 1, '100003', '지우개', '', 3, 0, '2026-01-07',"
      " 0, 0, 0, 0, 1),"
      " ('260108000001', 1, '000005', 1, '100001', '연필', 'HB', 2, 1000, '2026-01-08',"
      " 2000, 200, 0, 2200, 1),"
      " ('260109000001', 1, '000005', 1, '100002', '공책', 'A4', -1, 1500, '2026-01-09',"
      " -1500, -150, 0, -1650, 1),"
      " ('260110000001', 1, '000001', 1, '100001', '연필', 'HB', 1, 1000, '2026-01-10',"
      " 1000, 100, 0, 1100, 2),"
      " ('260111000001', 2, '000006', 1, '100001', '연필', 'HB', 1, 1000, '2026-01-11',"
      " 1000, 100, 0, 1100, 1),"
      " ('260112000001', 1, '000002', 1, '100001', '연필', 'HB', 1, 1000, '2026-01-12',"
      " 1000, 100, 0, 1100, 1),"
      " ('260113000001', 1, '000001', 1, '100004', '볼펜', '0.5', 5, 1000, '2026-01-13',"
      " 5000, 500, 0, 5500, 1),"
      " ('260114000001', 1, '000005', 1, '100005', '필통', '', 1, 3000, '2026-01-14',"
      " 3000, 300, 0, 3300, 1);"
      "INSERT INTO special_price (sdate, amount, pcode, ccode, part) VALUES"
      " ('2026-01-03', 900, '100001', '000001', 1),"
      " ('2026-01-04', 1400, '100002', '000001', 1),"
      " ('2026-01-05', 950, '100001', '000002', 1),"
      " ('2025-12-01', 1300, '100002', '000002', 1),"
      " ('2026-01-06', 450, '100001', '000003', 0),"
      " ('2026-01-07', 880, '100001', '000006', 1),"
      " ('2026-01-08', 90, '100003', '000005', 1);"
      "INSERT INTO special_dc (sdate, amount, pcode, ccode, part) VALUES"
      " ('2026-01-03', 50, '100001', '000001', 1),"
      " ('2026-01-09', 30, '100002', '000004', 0),"
      " ('2026-01-10', 20.5, '100004', '000005', 1);"
      "INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type, fee, submemo, bigo) VALUES"
      " (1, '2026-01-05', '000001', 10000, 500, 1, 0, '', '1월분'),"
      " (1, '2026-01-05', '000002', 20000, 0, 2, 0, '어음 가123', ''),"
      " (1, '2026-01-07', '000001', 5000, 0, 5, 150, '국민카드', ''),"
      " (1, '2026-01-07', '000005', 3000, 0, 6, 0, '농협', ''),"
      " (1, '2026-01-09', '000001', 1000, 0, 9, 0, '', '코드 없음'),"
      " (2, '2026-01-09', '000001', 7000, 0, 1, 0, '', '다른 사업장'),"
      " (1, '2026-01-10', '000006', 4000, 0, 1, 0, '', '');"
      "INSERT INTO payment (ocode, dealdate, ccode, amount, dc, type, fee, submemo, bigo) VALUES"
      " (1, '2026-01-06', '000003', 30000, 1000, 1, 0, '', ''),"
      " (1, '2026-01-08', '000004', 15000, 0, 6, 500, '기업은행', ''),"
      " (1, '2026-01-08', '000003', 2000, 0, 3, 0, '당좌 01', '');"
      "INSERT INTO office (code, compname) VALUES (2, '부산지점');"
      "INSERT INTO sale_log (logno, part, saleno, ocode, ccode, pcode, qnt, price, amount, tax,"
      " dc, total, dealdate, logtime, regucode) VALUES"
      " (1, 2, '260104000001', 2, '000006', '100001', 1, 1000, 1000, 100, 0, 1100,"
      " '2026-01-04', '2601041010', '03'),"
      " (2, 0, '260105000001', 1, '000001', '100001', 10, 1000, 10000, 1000, 0, 11000,"
      " '2026-01-05', '2601061430', '03'),"
      " (2, 1, '260105000001', 1, '000001', '100001', 12, 1000.3, 12000, 1200, 0, 13200,"
      " '2026-01-05', '2601061430', '03'),"
      " (3, 2, '260106000009', 1, '000009', '999999', 2, 500, 1000, 100, 0, 1100,"
      " '2026-01-06', '2601070905', '05');"
      "INSERT INTO delcar (code, ocode, carno, fare) VALUES"
      " (1, 1, '서울12가3456', 2.5), (2, 1, '서울12가3456', 100), (3, 1, '부산34나7890', 50);"
      "UPDATE sale SET delcarcode = 1, cartage = 2.5"
      " WHERE code IN ('260107000001', '260109000001');"
      "UPDATE sale SET delcarcode = 2, cartage = 100 WHERE code = '260108000001';"
      "UPDATE sale SET delcarcode = 3, cartage = 1000"
      " WHERE code IN ('260110000001', '260111000001');"
      "UPDATE sale SET delcarcode = 9, cartage = 10 WHERE code = '260112000001';"
      "INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total, tcode, delcarcode, cartage) VALUES"
      " ('260106000101', 1, '000003', 1, '100001', '연필', 'HB', 20, 500, '2026-01-06',"
      " 10000, 1000, 0, 11000, 1, 3, 50);"
      "INSERT INTO saletype (code, name) VALUES (2, '샘플'), (3, '증정');"
      "INSERT INTO storehouse (code, name) VALUES (2, '제2창고');"
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total, tcode, prnbigo) VALUES"
      " ('260115000001', 2, '000006', 2, '100002', '공책', 'A4', 3, 2.5, '2026-01-15',"
      " 0, 0, 0, 0, 3, '전시용'),"
      " ('260116000001', 1, '000009', 1, '100002', '공책', 'A4', 1, 1500, '2026-01-16',"
      " 0, 0, 0, 0, 2, ''),"
      " ('260117000001', 1, '000001', 1, '100002', '공책', 'A4', 1, 1500, '2026-01-17',"
      " 0, 0, 0, 0, 4, ''),"
      " ('260118000001', 1, '000002', 1, '100004', '볼펜', '0.5', 4, 300, '2026-01-18',"
      " 0, 0, 0, 0, 2, '견본');");
}

void AnalysisWindowTest::query() {
  // The period is set before each F5, so every query covers 2026-01-01 to 2026-01-31 whatever the
  // window opened with.
  window->hmDate()->setStartDate(QStringLiteral("2026-01-01"));
  window->hmDate()->setEndDate(QStringLiteral("2026-01-31"));
  // The costing's progress window of the query before closed, and no
  // window manager of the offscreen platform hands the activation back.
  if (main) QApplication::setActiveWindow(main);
  // The grid takes focus before the F5 is sent, so the key press is sent to the report's grid.
  grid()->setFocus();
  key(Qt::Key_F5);
}

void AnalysisWindowTest::choose(const QString& box, const QString& code, const QString& name) {
  ucFindBox* find = window->findBox(box);
  // The name and the code are set separately. Calling this with an empty code and name clears the
  // box, as the special-price test does before it picks a product.
  find->setText(name);
  find->setCode(code);
}

void AnalysisWindowTest::clickOption(const QString& name, int index) {
  // A real mouse click, so any handler connected to the button's click runs just as it would for a
  // user.
  QTest::mouseClick(window->optionButton(name, index), Qt::LeftButton);
}

QString AnalysisWindowTest::column(int col) const {
  QStringList texts;
  // Rows are counted from 1 and the text is read as displayed, with formatting. An empty grid
  // gives an empty string, and rows "a", "" and "b" give "a//b".
  for (int r = 1; r <= rows(); ++r) texts << grid()->sheet().displayText(r, col);
  return texts.join(QLatin1Char('/'));
}

double AnalysisWindowTest::number(const char* sql) const {
  return GetSQLValue(QString::fromUtf8(sql)).toDouble();
}
