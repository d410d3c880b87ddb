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
#include "slips/production/component_consumption.h"
#include "slips/production/production_entries.h"

// The sample database (place 1, user "00", nothing closed) with warehouse 2
// "제2창고", the class "0001" 부품, and at place 1:
//  - "F1" 책상, finished: 2 "A" 상판 (raw, bought at 1000) and 0.5 "B" 다리
//    (semi-finished: 0.5 "C" per unit, so it costs 300) to one desk, 2150;
//  - "F2" 의자, finished: 3 "C" 목재 (raw, bought at 600), 1800;
//  - "R1" 나사, a raw material without a class.
class ProductionTest : public DatabaseTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_sLockMon = QStringLiteral("000000");
    g_sUCode = QStringLiteral("00");
    g_iOCode = 1;
    exec(
        "INSERT INTO storehouse (code, name) VALUES (2, '제2창고');"
        "INSERT INTO pclass (code, name) VALUES ('0001', '부품');"
        "INSERT INTO product_m (code, name, norm, ptype, classcode) VALUES"
        " ('F1', '책상', '1200', 0, '0001'), ('F2', '의자', '', 0, '0001'),"
        " ('A', '상판', '', 2, '0001'), ('B', '다리', '', 1, '0001'),"
        " ('C', '목재', '', 2, '0001'), ('R1', '나사', '', 2, '');"
        "INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES"
        " ('F1', 1, 0, 0), ('F2', 1, 0, 0), ('A', 1, 1000, 0), ('B', 1, 0, 0),"
        " ('C', 1, 600, 0), ('R1', 1, 10, 0);"
        "INSERT INTO bomlist (pcode, pscode, qnt) VALUES ('F1', 'A', 2), ('F1', 'B', 0.5),"
        " ('B', 'C', 0.5), ('F2', 'C', 3);");
  }

  // A new entry of the product in the warehouse, stored; with a total
  // other than 1, typed over it.
  static MakeEntry make(const char* pcode, double total = 1, int scode = 1,
                        const char* date = "2026-12-10") {
    MakeEntry e;
    e.dealdate = QLatin1String(date);
    e.pcode = QLatin1String(pcode);
    e.scode = scode;
    EXPECT_EQ(InsertMakeEntry(e), MakeWrite::Done);
    if (total != 1) {
      MakeEntry typed = e;
      typed.qnt = total;
      EXPECT_EQ(UpdateMakeEntry(e.code, MakeColumn::Total, typed), MakeWrite::Done);
      e = typed;
    }
    return e;
  }

  // Every entry as stored, by code: date, warehouse, product, good, bad,
  // recycled, unit cost.
  static QStringList entries() {
    QStringList rows;
    DbQuery q(
        QStringLiteral("SELECT dealdate, scode, pcode, qnt, badqnt, recyle, price"
                       " FROM makelist_m ORDER BY code"));
    while (q.next())
      rows << QStringList{q.text(0),
                          NumberToText(q.number(1)),
                          q.text(2),
                          NumberToText(q.number(3)),
                          NumberToText(q.number(4)),
                          NumberToText(q.number(5)),
                          NumberToText(q.number(6))}
                  .join(QLatin1Char('|'));
    return rows;
  }
  // Every component line, "component:unit quantity/quantity/price", by
  // entry and component.
  static QString lines() {
    QStringList rows;
    DbQuery q(
        QStringLiteral("SELECT pcode, unitqnt, qnt, price FROM makelist_d"
                       " ORDER BY code, pcode"));
    while (q.next())
      rows << QStringLiteral("%1:%2/%3/%4")
                  .arg(q.text(0), NumberToText(q.number(1)), NumberToText(q.number(2)),
                       NumberToText(q.number(3)));
    return rows.join(QLatin1Char(' '));
  }
  static QString stocks() { return LiveStocks(); }
};
