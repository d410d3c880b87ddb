#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "database_fixture.h"
#include "print_qstring.h"
#include "test_database.h"

// Every live-stock row that holds stock, "place/warehouse/product=quantity",
// in key order.
inline QString LiveStocks() {
  QStringList rows;
  DbQuery q(
      QStringLiteral("SELECT ocode, scode, pcode, qnt FROM invn_real WHERE qnt <> 0"
                     " ORDER BY ocode, scode, pcode"));
  while (q.next())
    rows << QStringLiteral("%1/%2/%3=%4")
                .arg(qint64(q.number(0)))
                .arg(qint64(q.number(1)))
                .arg(q.text(2), NumberToText(q.number(3)));
  return rows.join(QLatin1Char(' '));
}

// The sample database (place 1, user "00", nothing closed) with a second
// place and warehouse, the dispatch types 2 "샘플" and 3 "증정", a customer
// "000001" whose person in charge is "03" and one "000002" owing 5000, and
// two products with their sale prices at place 1: "P00001" 1500 and
// "P00002" (size "10kg") 2000.
class SamplesTest : public DatabaseTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_sLockMon = QStringLiteral("000000");
    g_sUCode = QStringLiteral("00");
    g_iOCode = 1;
    exec(QStringLiteral("INSERT INTO office (code, compname, def_scode) VALUES (2, '지점', 1)"));
    exec(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, '제2창고')"));
    exec(QStringLiteral("INSERT INTO saletype (code, name) VALUES (2, '샘플'), (3, '증정')"));
    exec(
        QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part, charge,"
                       " curn_baln_sale) VALUES ('000001', 1, '가나상사', '가나', 1, '03', 0),"
                       " ('000002', 1, '다라''상회', '다라', 2, '', 5000)"));
    exec(
        QStringLiteral("INSERT INTO product_m (code, name, norm) VALUES"
                       " ('P00001', '볼펜', ''), ('P00002', '복사지', '10kg')"));
    exec(
        QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES"
                       " ('P00001', 1, 1000, 1500), ('P00002', 1, 1200, 2000)"));
  }

  static void exec(const QString& sql, const SqlParams& params = {}) {
    ASSERT_NO_THROW(ExecOrThrow(sql, params)) << sql.toStdString();
  }
  // The live stock of a product in a warehouse of a place.
  static double stock(const char* pcode, int scode, int ocode = 1) {
    return value(QStringLiteral("SELECT qnt FROM invn_real WHERE pcode = ? AND scode = ? AND"
                                " ocode = ?"),
                 {QLatin1String(pcode), scode, ocode})
        .toDouble();
  }
  static QString stocks() { return LiveStocks(); }
  static QString receivables() {
    return JoinRows(QStringLiteral("SELECT curn_baln_sale FROM customer ORDER BY code"));
  }
};
