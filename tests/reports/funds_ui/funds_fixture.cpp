/*
 * Seeds the funds window tests with one fixed world: a clock at 2026-12-12 10:00, and customers,
 * bank accounts, a card, accounts, a buy, receipts, payments, cash-book lines and bills. It also
 * gives the tests a query helper that sets a period and presses F5, and a column reader. SetUp
 * runs the base setup first, then registers the windows, then fixes the clock before inserting the
 * data.
 */
#include "funds_fixture.h"

#include "app/windows.h"
#include "platform/ui/SpreadGrid.h"

void FundsWindowTest::SetUp() {
  ProgramWindowTest::SetUp();
  RegisterAppWindows();
  // Today is pinned so that bill states around today and the default periods give the same listing
  // on every run.
  seam.clock = QDateTime(QDate(2026, 12, 12), QTime(10, 0));
  // Doubled quotes store literal apostrophes such as "다라's 상회", "주차'비" and "A'01". Customer 000008
  // has receipts but no customer row, and the tests count it as the gone customer. The ocode 2
  // rows, the hidden bank account 2 and the hidden bill R-9 sit beside the listed data. The last
  // two payments name R-3 and R-4 in subcode, and the bill listing shows those bills as 지불.
  exec(
      "INSERT INTO customer (code, ocode, compname, compalias, part) VALUES"
      " ('000001', 1, '가나상사', '가나', 0), ('000002', 1, '다라''s 상회', '다라', 1),"
      " ('000009', 2, '자차물산', '자차', 1);"
      "INSERT INTO bankbook (code, ocode, bkname, number, name, hidden) VALUES"
      " (1, 1, '국민', '123', '가나', 0), (2, 1, '신한', '456', '숨김', 1);"
      "INSERT INTO crcard (code, name, hidden) VALUES (1, '비씨카드', 0);"
      "INSERT INTO accounts (name, section) VALUES ('이자수입', 1), ('잡비', 2),"
      " ('100%_할인', 2);"
      "INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total, tcode) VALUES"
      " ('261210000001', 1, '000001', 1, '100001', '연필', 'HB', 100, 500, '2026-12-10',"
      " 50000, 5000, 0, 55000, 1);"
      "INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type, subcode) VALUES"
      " (1, '2026-11-20', '000002', 50000, 0, 1, ''),"
      " (1, '2026-11-21', '000008', 3000, 0, 1, ''),"
      " (1, '2026-12-10', '000002', 40000, 500, 1, ''),"
      " (1, '2026-12-10', '000002', 15000, 0, 6, '1'),"
      " (1, '2026-12-10', '000008', 4000, 0, 1, ''),"
      " (2, '2026-12-10', '000009', 9000, 0, 1, ''),"
      " (1, '2026-12-10', '000002', 25000, 0, 2, 'B-001'),"
      " (1, '2026-12-10', '000008', 2000, 0, 5, '1');"
      "INSERT INTO payment (ocode, dealdate, ccode, amount, dc, type, subcode) VALUES"
      " (1, '2026-11-25', '000001', 20000, 0, 1, ''),"
      " (1, '2026-12-10', '000001', 30000, 0, 1, ''),"
      " (1, '2026-12-10', '000001', 11000, 0, 5, '1'),"
      " (1, '2026-12-10', '000001', 0, 0, 1, '');"
      "INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay)"
      " VALUES (1, '2026-11-05', 1, 1, '이자수입', '', 1000, 0),"
      " (1, '2026-12-10', 1, 1, '이자수입', '보통예금', 2000, 0),"
      " (1, '2026-12-10', 2, 1, '이자수입', '정기예금', 3000, 0),"
      " (1, '2026-12-10', 1, 1, '잡비', '주차''비', 500, 7000),"
      " (1, '2026-12-10', 1, 1, '100%_할인', '할인분', 0, 600),"
      " (1, '2026-12-10', 2, 2, '잡비', '숨긴 통장', 0, 100),"
      " (1, '2026-12-11', 1, 1, '잡비', '소모품', 0, 1000);"
      "INSERT INTO billnote (code, ocode, part, type, bkname, amount, publisher, expiredate,"
      " issuedate, ccode, dealdate, bigo, backsign, hidden) VALUES"
      " ('R-1', 1, 1, 1, '국민', 10000, '다라', '2026-12-12', '2026-11-01', '000002',"
      " '2026-11-01', '', '', 0),"
      " ('R-2', 1, 1, 1, '국민', 20000, '다라', '2026-12-11', '2026-11-01', '000002',"
      " '2026-11-01', '', '', 0),"
      " ('R-3', 1, 1, 1, '신한', 30000, '다라', '2026-12-20', '2026-11-02', '000002',"
      " '2026-11-02', '', '', 0),"
      " ('R-4', 1, 1, 2, '신한', 40000, '다라', '2026-12-01', '2026-11-02', '000002',"
      " '2026-11-02', '', '', 0),"
      " ('P-1', 1, 0, 1, '우리', 50000, '벨무어', '2026-12-31', '2026-11-03', '000001',"
      " '2026-11-03', '', '', 0),"
      " ('P-2', 1, 0, 1, '우리', 60000, '벨무어', '2026-12-05', '2026-11-03', '000001',"
      " '2026-11-03', '', '', 0),"
      " ('A''01', 1, 1, 1, '국민', 1000, '다라', '2026-12-25', '2026-11-04', '000002',"
      " '2026-11-04', '따옴표', '', 0),"
      " ('A_02', 1, 0, 1, '국민', 2000, '벨무어', '2026-12-25', '2026-11-04', '000001',"
      " '2026-11-04', '밑줄', '', 0),"
      " ('R-9', 1, 1, 1, '국민', 9000, '다라', '2026-12-25', '2026-11-04', '000002',"
      " '2026-11-04', '숨김', '', 1);"
      "INSERT INTO payment (ocode, dealdate, ccode, amount, dc, type, subcode) VALUES"
      " (1, '2026-11-30', '000001', 30000, 0, 2, 'R-3'),"
      " (1, '2026-11-30', '000001', 40000, 0, 3, 'R-4');");
}

void FundsWindowTest::query(const QString& start, const QString& end) {
  // Both dates are set before the grid takes focus, so F5 reaches the report and not a date field.
  window->hmDate()->setStartDate(start);
  window->hmDate()->setEndDate(end);
  grid()->setFocus();
  key(Qt::Key_F5);
}

QString FundsWindowTest::column(int col) const {
  QStringList texts;
  // Rows run from 1 to rows() inclusive and use the formatted display text. With no rows the
  // result is an empty string.
  for (int r = 1; r <= rows(); ++r) texts << grid()->sheet().displayText(r, col);
  return texts.join(QLatin1Char('/'));
}
