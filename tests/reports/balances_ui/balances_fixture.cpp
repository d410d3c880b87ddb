/*
 * Builds the fixture for the balance reports. SetUp seeds users, customers, opening-balance rows,
 * sales, receipts, purchases and payments in one script, and the helpers then drive the opened
 * FrmRPT_baln: open a side from its menu, run an F5 query over a period, set a check box, and fill
 * the staff or customer find box. Every helper after openReport works on `window`, so a report
 * must be opened first.
 */
#include "balances_fixture.h"

#include <QAbstractButton>
#include <QTest>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "platform/db.h"

void BalancesWindowTest::SetUp() {
  // The base setup runs first, and the app windows are registered before seeding so the menu items
  // can open their forms. Any script error fails the setup and prints the database message.
  ProgramWindowTest::SetUp();
  RegisterAppWindows();
  db::Error err;
  // In the bigo value, the doubled quote escapes one apostrophe, which the info strip later shows
  // as a single quote. The sale of tcode 2 is the line of another kind.
  ASSERT_TRUE(g_oMainConn->execScript(
      QStringLiteral(
          "INSERT INTO local_user (code, loginid, loginpwd, name, ocode)"
          " VALUES ('03', 'KIM', '', '김담당', 1);"
          "INSERT INTO customer (code, ocode, compname, compalias, part, charge, telno1, ceoname,"
          " addr1, addr2, bigo) VALUES"
          " ('000001', 1, '가나상사', '가나', 1, '03', '02-111-1111', '김가나', '서울 중구',"
          " '1층', 'O''Brien 소개'),"
          " ('000002', 1, '다라상회', '다라', 2, '', '031-222-2222', '이다라', '수원', '', ''),"
          " ('000003', 1, '마바유통', '마바', 0, '', '', '박마바', '', '', ''),"
          " ('000004', 1, '사아식품', '사아', 1, '', '', '', '', '', ''),"
          " ('000005', 2, '자차물산', '자차', 1, '', '', '', '', '', ''),"
          " ('000006', 1, '카타상사', '카타', 1, '', '', '', '', '', '');"
          "INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES"
          " ('000000', '000001', 0, 40000), ('202611', '000001', 0, 50000),"
          " ('000000', '000002', 0, 0), ('202611', '000002', 0, 0),"
          " ('000000', '000003', 25000, 0), ('202611', '000003', 30000, 0),"
          " ('000000', '000004', 0, 0), ('202611', '000004', 0, 0),"
          " ('000000', '000005', 0, 0), ('202611', '000005', 0, 0),"
          " ('000000', '000006', 0, 9000);"
          "INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, amount, tax, dc, total,"
          " tcode) VALUES"
          " ('261020000001', 1, '000001', 1, '000000', '2026-10-20', 9000, 900, 0, 9900, 1),"
          " ('261120000001', 1, '000001', 1, '000000', '2026-11-20', 10000, 1000, 0, 11000, 1),"
          " ('261203000001', 1, '000001', 1, '000000', '2026-12-03', 20000, 2000, 500, 21500, 1),"
          " ('261205000001', 1, '000001', 1, '000000', '2026-12-05', 3000, 300, 0, 3300, 2),"
          " ('261210000001', 1, '000002', 1, '000000', '2026-12-10', 10000, 1000, 0, 11000, 1),"
          " ('261211000001', 2, '000005', 1, '000000', '2026-12-11', 7000, 700, 0, 7700, 1),"
          " ('261204000001', 1, '000006', 1, '000000', '2026-12-04', 1000, 100, 0, 1100, 1);"
          "INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type) VALUES"
          " (1, '2026-11-25', '000001', 5000, 0, 1),"
          " (1, '2026-12-08', '000001', 10000, 300, 1),"
          " (1, '2026-12-11', '000002', 11000, 0, 1);"
          "INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, amount, tax, dc, total)"
          " VALUES"
          " ('261202000001', 1, '000003', 1, '000000', '2026-12-02', 5000, 500, 0, 5500),"
          " ('261206000001', 1, '000002', 1, '000000', '2026-12-06', 3000, 300, 0, 3300);"
          "INSERT INTO payment (ocode, dealdate, ccode, amount, dc, type) VALUES"
          " (1, '2026-12-09', '000003', 20000, 1000, 1);"),
      &err))
      << err.message.toStdString();
}

// Busimode 1 opens "mnuNonDeposite" and any other value opens "mnuNonPay". Both open the same
// form, FrmRPT_baln.
FrmRPT_baln* BalancesWindowTest::openReport(int busimode) {
  return openFromMenu(
      busimode == 1 ? QStringLiteral("mnuNonDeposite") : QStringLiteral("mnuNonPay"),
      QStringLiteral("FrmRPT_baln"));
}

// Both dates are set directly on the date control, then F5 is pressed with the grid holding the
// focus.
void BalancesWindowTest::query(const QString& start, const QString& end) {
  window->hmDate()->setStartDate(start);
  window->hmDate()->setEndDate(end);
  grid()->setFocus();
  key(Qt::Key_F5);
}

// The box is clicked only when its state differs from the one wanted, so asking for the current
// state changes nothing. The change goes through a mouse click, so whatever the window does on a
// click also runs.
void BalancesWindowTest::tick(const QString& box, bool on) {
  QAbstractButton* check = window->optionButton(box);
  if (check->isChecked() != on) QTest::mouseClick(check, Qt::LeftButton);
}

// The text is set before the code. chooseCustomer does the same on the "fbCust" box, and empty
// strings clear either box.
void BalancesWindowTest::chooseUser(const QString& code, const QString& name) {
  ucFindBox* box = window->findBox(QStringLiteral("fbUser"));
  box->setText(name);
  box->setCode(code);
}

void BalancesWindowTest::chooseCustomer(const QString& code, const QString& name) {
  ucFindBox* box = window->findBox(QStringLiteral("fbCust"));
  box->setText(name);
  box->setCode(code);
}
