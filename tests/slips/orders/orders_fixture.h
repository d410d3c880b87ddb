#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"
#include "database_fixture.h"
#include "slips/orders/order_store.h"
#include "test_database.h"
#include "tests/business/rules_fixture.h"

// The sample database with a customer of both sides ("C1" 한빛상사) and two
// products ("P1" 볼펜 0.5mm at 700 / 1,000 and "P2" 공책 A4 at 1,500 /
// 2,000), the seam's now 2026-12-12 10:30. No box may wait for the user
// while a write transaction is open.
class OrdersTest : public DatabaseTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_iOCode = 1;
    seam.onBox = [](const ScriptedSeam::Box& box) {
      EXPECT_EQ(g_oMainConn->transactionLevel(), 0) << box.text.toStdString();
    };
    rules_test::addCustomer(QStringLiteral("C1"), 1, 2, 2, 0, QStringLiteral("한빛상사"));
    rules_test::addProduct(QStringLiteral("P1"), QStringLiteral("볼펜"), QStringLiteral("0.5mm"));
    rules_test::setPrices(QStringLiteral("P1"), 1, 700, 1000);
    rules_test::addProduct(QStringLiteral("P2"), QStringLiteral("공책"), QStringLiteral("A4"));
    rules_test::setPrices(QStringLiteral("P2"), 1, 1500, 2000);
  }

  // A new order of `part` for C1 as the editor fills it in.
  static OrderHeader newHeader(int part = 1) {
    OrderHeader h;
    h.part = part;
    h.ccode = QStringLiteral("C1");
    h.orddate = QStringLiteral("2026-12-12");
    h.deldate = QStringLiteral("2026-12-20");
    h.bigo = QStringLiteral("오전 배달");
    return h;
  }

  static OrderLine line(const char* pcode = "P1", double qnt = 10, double price = 1000) {
    OrderLine l;
    l.pcode = QLatin1String(pcode);
    l.pname = l.pcode == QLatin1String("P2") ? QStringLiteral("공책") : QStringLiteral("볼펜");
    l.pnorm = l.pcode == QLatin1String("P2") ? QStringLiteral("A4") : QStringLiteral("0.5mm");
    l.ordqnt = qnt;
    l.price = price;
    return l;
  }

  // A stored order of `lines` lines; its number.
  int storeOrder(int lines, int part = 1) {
    OrderHeader h = newHeader(part);
    for (int i = 0; i < lines; ++i) {
      OrderLine l = line(i % 2 ? "P2" : "P1", 10 + i);
      EXPECT_TRUE(SaveNewOrderLine(h, l));
    }
    return h.ordno;
  }

  // The lines of an order as stored: "seq:pcode/pname/pnorm/qnt/price/bigo/deltype/delqnt".
  static QString storedLines(int ordno) {
    QStringList rows;
    DbQuery r(QStringLiteral("SELECT seq, pcode, pname, pnorm, ordqnt, price, bigo, deltype,"
                             " delqnt FROM ordbook_d WHERE ordno = ? ORDER BY seq"),
              {ordno});
    while (r.next())
      rows << QStringLiteral("%1:%2/%3/%4/%5/%6/%7/%8/%9")
                  .arg(r.text(0), r.text(1), r.text(2), r.text(3), NumberToText(r.number(4)),
                       NumberToText(r.number(5)), r.text(6), r.text(7), NumberToText(r.number(8)));
    return rows.join(QLatin1Char(' '));
  }

  // The header as stored: "part/route/state/ocode/ccode/orddate/deldate/ordtime/bigo".
  static QString storedHeader(int ordno) {
    DbQuery r(QStringLiteral("SELECT part, route, ordstate, ocode, ccode, orddate, deldate,"
                             " ordtime, bigo FROM ordbook_m WHERE ordno = ?"),
              {ordno});
    if (!r.next()) return QStringLiteral("(none)");
    QStringList f;
    for (int c = 0; c < 9; ++c) f << r.text(c);
    return f.join(QLatin1Char('/'));
  }
};
