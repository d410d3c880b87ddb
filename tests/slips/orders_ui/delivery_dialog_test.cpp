/*
 * Drives the delivery dialog FrmSlip_ordsub against one sales order line and checks everything its
 * OK writes together: the line's deltype and delqnt, any remainder order, the sale slip row, the
 * customer's receivable and the warehouse stock. deliver() opens the dialog as the editor does,
 * runs the scripted user steps against it and returns its Result. The helper queries read each
 * effect back as a short string. SetUp makes every box assert that no write transaction is open
 * when it appears.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "main_window_start.h"
#include "slips/orders/ui/FrmSlip_ordsub.h"
#include "test_database.h"
#include "tests/slips/orders/order_fixture.h"
#include "window_driver.h"

namespace {

// A sales order of 볼펜 10 at 1,000 for 한빛상사 (VAT added, cut), due
// 2026-12-15, with 100 in stock in warehouse 1.
class DeliveryDialogTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    startMain();
    // A later test sets "202612" here to close December, the month of the due date.
    g_sLockMon = QStringLiteral("000000");
    g_nVATRound = 0;
    seam.onBox = [](const ScriptedSeam::Box& box) {
      EXPECT_EQ(g_oMainConn->transactionLevel(), 0) << box.text.toStdString();
    };
    rules_test::addCustomer(QStringLiteral("C1"), 1, 2, 2, 0, QStringLiteral("한빛상사"));
    rules_test::addProduct(QStringLiteral("P1"), QStringLiteral("볼펜"), QStringLiteral("0.5mm"));
    // 100 in stock, so each delivered quantity shows as 100 minus it.
    ExecOrThrow(QStringLiteral(
        "INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 1, 'P1', 100)"));
    ordno = order_test::addOrder(1, QStringLiteral("C1"), QStringLiteral("2026-12-01"),
                                 QStringLiteral("2026-12-15"), 1);
    order_test::addLine(ordno, 1, QStringLiteral("P1"), QStringLiteral("볼펜"), 10, 1000, 0, 0,
                        QStringLiteral("0.5mm"));
  }

  // The dialog as the editor opens it; the user's work in it; its Result.
  QString deliver(const std::function<void(QDialog*)>& user) {
    FrmSlip_ordsub sub(main);
    sub.InitForm(1);
    sub.DispRec(ordno, 1);
    then(user);
    ShowModal(&sub);
    return sub.Result();
  }
  // Types the quantity and leaves the field as a user does.
  static void typeQuantity(QDialog* d, const QString& qnt) {
    // selectAll makes the typed text replace the value shown. The Tab leaves the field so its
    // check runs, which the minus test relies on.
    auto* field = d->findChild<TextField*>(QStringLiteral("hcTxtDelQnt"));
    field->setFocus();
    field->selectAll();
    WindowDriver::typeText(field, qnt);
    QTest::keyClick(field, Qt::Key_Tab);
  }
  static QRadioButton* option(QDialog* d, int i) {
    return d->findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(i));
  }
  // The line's state as "deltype/delqnt".
  QString line() const {
    // Empty when the line is gone; otherwise deltype and delqnt joined by a slash.
    DbQuery r(QStringLiteral("SELECT deltype, delqnt FROM ordbook_d WHERE ordno = ? AND seq = 1"),
              {ordno});
    return r.next() ? QStringLiteral("%1/%2").arg(r.number(0)).arg(r.number(1)) : QString();
  }
  // The orders made besides the fixture's, as "state|due|qnt|price|remark".
  QString remainders() const {
    QStringList found;
    // Ten fields in order: state, due date, route, customer, order date, seq, product, quantity,
    // price, remark. The fixture's own order is left out.
    DbQuery r(QStringLiteral("SELECT m.ordstate, m.deldate, m.route, m.ccode, m.orddate,"
                             " d.seq, d.pcode, d.ordqnt, d.price, d.bigo"
                             " FROM ordbook_m AS m JOIN ordbook_d AS d ON d.ordno = m.ordno"
                             " WHERE m.ordno <> ? ORDER BY m.ordno"),
              {ordno});
    while (r.next())
      found << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                   .arg(r.number(0))
                   .arg(r.text(1), r.text(2), r.text(3), r.text(4))
                   .arg(r.number(5))
                   .arg(r.text(6))
                   .arg(r.number(7))
                   .arg(r.number(8))
                   .arg(r.text(9));
    return found.join(QLatin1Char(' '));
  }
  // The slip rows as "date qnt/amount/tax/total".
  static QString slipRows() {
    QStringList found;
    DbQuery r(
        QStringLiteral("SELECT dealdate, qnt, amount, tax, total, scode FROM sale ORDER BY code"));
    while (r.next())
      found << QStringLiteral("%1 %2/%3/%4/%5 w%6")
                   .arg(r.text(0))
                   .arg(r.number(1))
                   .arg(r.number(2))
                   .arg(r.number(3))
                   .arg(r.number(4))
                   .arg(r.number(5));
    return found.join(QLatin1Char(' '));
  }
  static double receivable() {
    return rules_test::number(
        QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code = 'C1'"));
  }
  static double stock() {
    return rules_test::number(
        QStringLiteral("SELECT qnt FROM invn_real WHERE ocode = 1 AND scode = 1 AND pcode = 'P1'"));
  }

  int ordno = 0;
};

// What each choice leaves: the line's state, the remainder order, the slip
// row with its postings, and the Result the editor shows.
TEST_F(DeliveryDialogTest, EachChoiceWritesItsDelivery) {
  // Result reads "deltype rest": "3 7" keeps 7 of 10, and "1 -2" shows 2 delivered over. A slip of
  // 3 is 3,000 plus 300 VAT, 3,300 in all, which becomes the receivable while stock falls from 100
  // to 97.
  struct Case {
    const char* name;
    QString qnt;
    int option;  // -1: the one the quantity selects
    QString postponed;
    QString result, line, remainder, rows;
    double receivable, stock;
  } cases[] = {
      {"3 of 10, kept",
       "3",
       2,
       {},
       "3 7",
       "3/3",
       "0||1|C1|2026-12-01|1|P1|7|1000|보관된 주문",
       "2026-12-15 3/3000/300/3300 w1",
       3300,
       97},
      {"3 of 10, postponed", "3", 3, "2026-12-28", "4 7", "4/3",
       "0|2026-12-28|1|C1|2026-12-01|1|P1|7|1000|연기된 주문", "2026-12-15 3/3000/300/3300 w1",
       3300, 97},
      {"3 of 10, the rest cancelled",
       "3",
       -1,
       {},
       "2 7",
       "2/3",
       "",
       "2026-12-15 3/3000/300/3300 w1",
       3300,
       97},
      {"none, kept whole",
       "0",
       2,
       {},
       "3 10",
       "3/0",
       "0||1|C1|2026-12-01|1|P1|10|1000|보관된 주문",
       "",
       0,
       100},
      {"12 of 10",
       "12",
       -1,
       {},
       "1 -2",
       "1/12",
       "",
       "2026-12-15 12/12000/1200/13200 w1",
       13200,
       88},
      {"all of it",
       "10",
       -1,
       {},
       "1 0",
       "1/10",
       "",
       "2026-12-15 10/10000/1000/11000 w1",
       11000,
       90},
  };
  for (const Case& c : cases) {
    // Each case starts from the fixture's state: no other orders, the line undelivered, no slip
    // rows, nothing owed and 100 in stock.
    ExecOrThrow(QStringLiteral("DELETE FROM ordbook_m WHERE ordno <> ?"), {ordno});
    ExecOrThrow(QStringLiteral("UPDATE ordbook_d SET deltype = 0, delqnt = 0"));
    ExecOrThrow(QStringLiteral("DELETE FROM sale"));
    ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = 0"));
    ExecOrThrow(QStringLiteral("UPDATE invn_real SET qnt = 100"));
    const QString result = deliver([&](QDialog* d) {
      typeQuantity(d, c.qnt);
      // A quantity of 10 or more selects option 0 and disables the other three. Anything less
      // selects option 1 and disables option 0.
      if (c.qnt == QStringLiteral("12") || c.qnt == QStringLiteral("10")) {
        EXPECT_TRUE(option(d, 0)->isChecked());
        for (int i = 1; i < 4; ++i) EXPECT_FALSE(option(d, i)->isEnabled()) << i;
      } else {
        EXPECT_TRUE(option(d, 1)->isChecked()) << c.name;
        EXPECT_FALSE(option(d, 0)->isEnabled()) << c.name;
      }
      // Option 2 keeps the rest and option 3 postpones it. Only option 3 enables the date field;
      // the remainder takes that date as its due date while the slip stays on 2026-12-15.
      if (c.option >= 0) QTest::mouseClick(option(d, c.option), Qt::LeftButton);
      auto* date = d->findChild<DateField*>(QStringLiteral("hdDate"));
      EXPECT_EQ(date->isEnabled(), c.option == 3) << c.name;
      if (!c.postponed.isEmpty()) date->setText(c.postponed);
      WindowDriver::click(d, QStringLiteral("btnOK"));
      EXPECT_FALSE(d->isVisible()) << c.name;
    });
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(line(), c.line) << c.name;
    EXPECT_EQ(remainders(), c.remainder) << c.name;
    EXPECT_EQ(slipRows(), c.rows) << c.name;
    EXPECT_DOUBLE_EQ(receivable(), c.receivable) << c.name;
    EXPECT_DOUBLE_EQ(stock(), c.stock) << c.name;
  }
  // None of the cases may show a box.
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// Nothing is delivered below zero: the minus is refused aloud, and the
// dialog waits for a quantity.
TEST_F(DeliveryDialogTest, AMinusIsRefusedAloud) {
  // Typing "-5" leaves "5" in the field and shows the number box. Closing afterwards writes
  // nothing and leaves Result empty.
  const QString result = deliver([&](QDialog* d) {
    auto* field = d->findChild<TextField*>(QStringLiteral("hcTxtDelQnt"));
    seam.boxes.clear();
    typeQuantity(d, QStringLiteral("-5"));
    EXPECT_EQ(field->text(), QStringLiteral("5"));
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("숫자를 입력하세요.")});
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  EXPECT_EQ(result, QString());
  EXPECT_EQ(line(), QStringLiteral("0/0"));
  EXPECT_EQ(remainders(), QString());
  EXPECT_EQ(slipRows(), QString());
  EXPECT_DOUBLE_EQ(stock(), 100);
}

// The whole OK stands or falls together: a slip row that cannot be
// written leaves no marking, no remainder order, no postings, and the
// dialog open; OK again once the fault is gone makes exactly one of each.
TEST_F(DeliveryDialogTest, AFailedOkLeavesNothingAndARetryDeliversOnce) {
  // The refused slip insert makes the whole OK roll back. The box carries the database's "row
  // refused" text, and the line, remainder, slip, receivable and stock all stay as before with the
  // dialog still open.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("sale"), QStringLiteral("INSERT"),
                           QStringLiteral("row refused")));
  const QString result = deliver([&](QDialog* d) {
    typeQuantity(d, QStringLiteral("3"));
    QTest::mouseClick(option(d, 2), Qt::LeftButton);
    WindowDriver::shot(d, QStringLiteral("FrmSlip_ordsub"));
    WindowDriver::click(d, QStringLiteral("btnOK"));
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxTexts().first().contains(QStringLiteral("row refused")));
    EXPECT_EQ(line(), QStringLiteral("0/0"));
    EXPECT_EQ(remainders(), QString());
    EXPECT_EQ(slipRows(), QString());
    EXPECT_DOUBLE_EQ(receivable(), 0);
    EXPECT_DOUBLE_EQ(stock(), 100);

    // RefuseWrites left a trigger named refuse_sale_insert. PostgreSQL needs the table named in
    // DROP TRIGGER; the other engine does not.
    const bool server = g_oMainConn->engine() == db::Engine::Postgres;
    ExecOrThrow(server ? QStringLiteral("DROP TRIGGER refuse_sale_insert ON sale")
                       : QStringLiteral("DROP TRIGGER refuse_sale_insert"));
    WindowDriver::click(d, QStringLiteral("btnOK"));
    EXPECT_FALSE(d->isVisible());
  });
  EXPECT_EQ(result, QStringLiteral("3 7"));
  EXPECT_EQ(line(), QStringLiteral("3/3"));
  EXPECT_EQ(remainders(), QStringLiteral("0||1|C1|2026-12-01|1|P1|7|1000|보관된 주문"));
  EXPECT_EQ(slipRows(), QStringLiteral("2026-12-15 3/3000/300/3300 w1"));
}

// A line delivered on another workstation while the dialog was open is
// told and writes nothing; closing without OK writes nothing either.
TEST_F(DeliveryDialogTest, ALineDeliveredElsewhereOrACloseWritesNothing) {
  const QString result = deliver([&](QDialog* d) {
    // The dialog shows the customer's name and the line's amount, 10 × 1,000 = 10,000.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblField(0)"))->text(),
              QStringLiteral("한빛상사"));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblField(6)"))->text(),
              QStringLiteral("10,000"));
    // Enter in the quantity and on an option moves on; it confirms nothing.
    auto* qnt = d->findChild<TextField*>(QStringLiteral("hcTxtDelQnt"));
    qnt->setFocus();
    // Enter in the quantity field and on option 0 must not confirm; the line is still 0/0
    // afterwards.
    QTest::keyClick(qnt, Qt::Key_Return);
    QCoreApplication::processEvents();
    QTest::keyClick(option(d, 0), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(line(), QStringLiteral("0/0"));
    // Marking the line delivered directly stands for another workstation. OK must then refuse with
    // one box, keep the dialog open and write no slip or remainder.
    ExecOrThrow(QStringLiteral("UPDATE ordbook_d SET deltype = 1, delqnt = 10"));
    WindowDriver::click(d, QStringLiteral("btnOK"));
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("이미 납품 처리되었습니다.")});
    EXPECT_TRUE(d->isVisible());
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  EXPECT_EQ(result, QString());
  EXPECT_EQ(line(), QStringLiteral("1/10"));
  EXPECT_EQ(slipRows(), QString());
  EXPECT_EQ(remainders(), QString());
}

// A delivery date in a closed month is refused before anything is written.
TEST_F(DeliveryDialogTest, AClosedMonthIsRefused) {
  // "202612" closes December, and the due date 2026-12-15 falls in it, so an OK with the shown
  // defaults is refused before any write.
  g_sLockMon = QStringLiteral("202612");
  const QString result = deliver([&](QDialog* d) {
    WindowDriver::click(d, QStringLiteral("btnOK"));
    EXPECT_TRUE(d->isVisible());
  });
  EXPECT_EQ(result, QString());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxTexts().first().startsWith(QStringLiteral("마감된 월이기 때문에")));
  EXPECT_EQ(line(), QStringLiteral("0/0"));
  EXPECT_EQ(slipRows(), QString());
}

}  // namespace
