#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "../samples/samples_fixture.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "database_fixture.h"
#include "print_qstring.h"
#include "slips/moves/stock_moves.h"

// The sample database (place 1, user "00", nothing closed, box management
// off) with the warehouses 2 "제2창고" and 3 "제3창고", and the products
// "P1" 볼펜 (12 to a box) and "P2" 공책 "A4" (one to a box) bought at 1000
// and 500 at place 1.
class MovesTest : public DatabaseTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_sLockMon = QStringLiteral("000000");
    g_sUCode = QStringLiteral("00");
    g_iOCode = 1;
    g_nBoxUse = 0;
    g_bBoxInput = 0;
    exec(
        "INSERT INTO storehouse (code, name) VALUES (2, '제2창고'), (3, '제3창고');"
        "INSERT INTO product_m (code, name, norm, packqnt) VALUES ('P1', '볼펜', '', 12),"
        " ('P2', '공책', 'A4', 1);"
        "INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ('P1', 1, 1000, 1500),"
        " ('P2', 1, 500, 800);");
  }

  // A new move of the product from one warehouse to another, stored.
  static StockMove insert(const char* pcode, int source, int target,
                          const char* date = "2026-12-10") {
    StockMove m;
    m.dealdate = QLatin1String(date);
    m.pcode = QLatin1String(pcode);
    m.source = source;
    m.target = target;
    EXPECT_EQ(InsertMove(m), MoveWrite::Done);
    return m;
  }

  // Every move as stored, by code: date, places, warehouses, product,
  // boxes, pieces, quantity, price, remark.
  static QStringList moves() {
    QStringList rows;
    DbQuery q(
        QStringLiteral("SELECT dealdate, ocode_o, ocode_i, scode_o, scode_i, pcode, boxqnt,"
                       " piceqnt, qnt, price, prnbigo, regucode FROM invn_move ORDER BY code"));
    while (q.next()) {
      QStringList fields{q.text(0)};
      for (int c = 1; c <= 4; ++c) fields << NumberToText(q.number(c));
      fields << q.text(5);
      for (int c = 6; c <= 9; ++c) fields << NumberToText(q.number(c));
      fields << q.text(10) << q.text(11);
      rows << fields.join(QLatin1Char('|'));
    }
    return rows;
  }
  static QString stocks() { return LiveStocks(); }
};
