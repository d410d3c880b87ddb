/*
 * Builds the ledgers' sample business and the helpers that drive a report window:
 * LedgersWindowTest::SetUp registers the app's windows and inserts the customers, their opening
 * and November rows and their slips; openMenu() opens a window by its menu item, query() sets the
 * period and lists with F5, tick() and choose() set the filters, and column(), rowOf() and
 * lastRowOf() read the listing back. A test calls openMenu() before any other helper, as they all
 * use the window it opens.
 */
#include "ledgers_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "platform/db.h"

void LedgersWindowTest::SetUp() {
  ProgramWindowTest::SetUp();
  // Registration lets the menu items open their report windows.
  RegisterAppWindows();
  // The stored running balances must agree with the rows below, as tests compare the reports'
  // closing balances with them: 000001's sale balance 73 190 is its 76 190 carried into the 10th
  // less the 3 000 received into the bank on that day.
  exec(
      "INSERT INTO local_user (code, loginid, loginpwd, name, ocode)"
      " VALUES ('03', 'KIM', '', '김담당', 1);"
      "INSERT INTO customer (code, ocode, compname, compalias, part, charge, telno1, ceoname,"
      " addr1, addr2, bigo, hidden, curn_baln_buy, curn_baln_sale) VALUES"
      " ('000001', 1, '가나상사', '가나', 1, '03', '02-111-1111', '김가나', '서울 중구', '1층',"
      " '', 0, 0, 73190),"
      " ('000002', 1, '다라상회', '다라', 2, '', '031-222-2222', '이다라', '수원', '', '', 0,"
      " 4300, 10300),"
      " ('000003', 1, '마바유통', '마바', 0, '03', '', '박마바', '', '', '', 0, 14500, 0),"
      " ('000004', 1, '사아식품', '사아', 1, '', '', '', '', '', '', 0, 0, 8000),"
      " ('000005', 2, '자차물산', '자차', 1, '', '', '', '', '', '', 0, 0, 7700),"
      " ('000006', 1, '숨은상사', '숨은', 1, '', '', '', '', '', '', 1, 0, 2200);"
      "INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES"
      " ('000000', '000001', 0, 40000), ('202611', '000001', 0, 50000),"
      " ('000000', '000002', 2000, 7000),"
      " ('000000', '000003', 30000, 0), ('202611', '000003', 30000, 0),"
      " ('000000', '000004', 0, 8000), ('202611', '000004', 0, 8000),"
      " ('000000', '000005', 0, 0), ('202611', '000005', 0, 0),"
      " ('000000', '000006', 0, 0), ('202611', '000006', 0, 0);"
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total, tcode) VALUES"
      " ('261020000001', 1, '000001', 1, '000000', '연필', 'HB', 9, 1000, '2026-10-20',"
      " 9000, 1000, 0, 10000, 1),"
      " ('261120000001', 1, '000001', 1, '000000', '연필', 'HB', 10, 1000, '2026-11-20',"
      " 10000, 1000, 0, 11000, 1),"
      " ('261203000001', 1, '000001', 1, '000000', '볼펜 ''프로''', '0.5mm', 10, 2000,"
      " '2026-12-03', 20000, 2000, 500, 21500, 1),"
      " ('261203000002', 1, '000001', 1, '000000', '공책', 'A4', 5, 1000, '2026-12-03',"
      " 5000, 500, 0, 5500, 1),"
      " ('261203000003', 1, '000001', 1, '000000', '공책', 'A4', 2, 1000, '2026-12-03',"
      " 2000, 200, 0, 2200, 1),"
      " ('261205000001', 1, '000001', 1, '000000', '견본품', '', 3, 1000, '2026-12-05',"
      " 3000, 300, 0, 3300, 2),"
      " ('261206000001', 1, '000001', 1, '000000', '운임', '', 0, 0, '2026-12-06',"
      " 1000, 100, 50, 1050, 1),"
      " ('261207000001', 1, '000001', 1, '000000', '공책', 'A4', 4, 1000, '2026-12-07',"
      " 4000, 400, 0, 4400, 1),"
      " ('261207000002', 1, '000001', 1, '000000', '공책', 'A4', -4, 900, '2026-12-07',"
      " -3600, -360, 0, -3960, 1),"
      " ('261015000001', 1, '000002', 1, '000000', '연필', 'HB', 3, 1000, '2026-10-15',"
      " 3000, 300, 0, 3300, 1),"
      " ('261211000001', 1, '000002', 1, '000000', '볼펜 ''프로''', '0.5mm', 5, 2000,"
      " '2026-12-11', 10000, 1000, 0, 11000, 1),"
      " ('261211000002', 2, '000005', 1, '000000', '연필', 'HB', 7, 1000, '2026-12-11',"
      " 7000, 700, 0, 7700, 1),"
      " ('261204000001', 1, '000006', 1, '000000', '연필', 'HB', 2, 1000, '2026-12-04',"
      " 2000, 200, 0, 2200, 1);"
      "INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type) VALUES"
      " (1, '2026-11-25', '000001', 5000, 0, 1),"
      " (1, '2026-12-08', '000001', 10000, 300, 1),"
      " (1, '2026-12-09', '000001', 0, 200, 1),"
      " (1, '2026-12-10', '000001', 3000, 0, 6),"
      " (1, '2026-12-11', '000002', 11000, 0, 5);"
      "INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, dc, total) VALUES"
      " ('261202000001', 1, '000003', 1, '000000', '원단', '', 10, 500, '2026-12-02',"
      " 5000, 500, 0, 5500),"
      " ('261206000001', 1, '000002', 1, '000000', '포장지', '', 3, 1000, '2026-12-06',"
      " 3000, 300, 0, 3300);"
      "INSERT INTO payment (ocode, dealdate, ccode, amount, dc, type) VALUES"
      " (1, '2026-12-09', '000003', 20000, 1000, 6),"
      " (1, '2026-12-09', '000002', 1000, 0, 2);");
}

QString LedgerFormOf(const QString& item) {
  // Any item not matched here, including "mnuSLedger" and "mnuBLedger", names the ledger window.
  if (item == QLatin1String("mnuBuySaleSum")) return QStringLiteral("FrmRPT_salebuy_sum");
  if (item == QLatin1String("mnuBusiLedger")) return QStringLiteral("FrmRPT_salebuy_dtl");
  if (item == QLatin1String("mnuNonDeposite") || item == QLatin1String("mnuNonPay"))
    return QStringLiteral("FrmRPT_baln");
  return QStringLiteral("FrmRPT_ledger");
}

ReportForm* LedgersWindowTest::openMenu(const QString& item) {
  return openFromMenu(item, LedgerFormOf(item));
}

void LedgersWindowTest::query(const QString& start, const QString& end) {
  // Windows without a period box skip this step; a click is made only when the box disagrees with
  // the start, unticking it for an empty start and ticking it for a given one.
  if (QCheckBox* box = window->chkTerm()) {
    if (box->isChecked() == start.isEmpty()) QTest::mouseClick(box, Qt::LeftButton);
  }
  // For an empty start the dates are left as they are.
  if (!start.isEmpty()) {
    window->hmDate()->setStartDate(start);
    window->hmDate()->setEndDate(end);
  }
  grid()->setFocus();
  key(Qt::Key_F5);
  // A long build's progress window gave the keyboard back.
  QCoreApplication::processEvents();
}

void LedgersWindowTest::tick(const QString& box, bool on) {
  QAbstractButton* check = window->optionButton(box);
  // Clicks only when the state differs, so the window's click handlers run as for a user and a
  // repeat call does nothing.
  if (check->isChecked() != on) QTest::mouseClick(check, Qt::LeftButton);
}

void LedgersWindowTest::choose(const QString& box, const QString& code, const QString& name) {
  ucFindBox* find = window->findBox(box);
  // An empty name and code clear the box.
  find->setText(name);
  find->setCode(code);
}

QString LedgersWindowTest::column(int col) const {
  QStringList texts;
  // Uses the text as displayed, with its formatting; an empty grid gives an empty string.
  for (int r = 1; r <= rows(); ++r) texts << grid()->sheet().displayText(r, col);
  return texts.join(QLatin1Char('/'));
}

int LedgersWindowTest::rowOf(RowKind kind, const QString& code) const {
  // Searches in the order rowsOf() gives and compares column 1 exactly.
  for (int r : window->rowsOf(kind))
    if (grid()->sheet().text(r, 1) == code) return r;
  return 0;
}

int LedgersWindowTest::lastRowOf(const QString& code) const {
  int last = 0;
  // Scans every row and keeps the last match, skipping subtotal and total rows, which can carry
  // the code in column 1 as well.
  for (int r = 1; r <= rows(); ++r) {
    const RowKind kind = window->rowKind(r);
    if (kind != RowKind::Subtotal && kind != RowKind::Total && grid()->sheet().text(r, 1) == code)
      last = r;
  }
  return last;
}
