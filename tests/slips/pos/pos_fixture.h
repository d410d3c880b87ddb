#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "database_fixture.h"
#include "print_qstring.h"
#include "slips/pos/pos_deal.h"
#include "slips/pos/pos_store.h"
#include "test_database.h"

// Warehouse 2, the three customers and the three products of PosTest.
inline constexpr const char* kPosRows =
    "INSERT INTO storehouse (code, name) VALUES (2, '매장');"
    "INSERT INTO pclass (code, name) VALUES ('0101', '문구');"
    "INSERT INTO customer (code, ocode, compname, compalias, part, taxmode) VALUES"
    " ('C1', 1, 'POS판매', 'POS판매', 1, 0), ('C2', 1, '가나상사', '가나상사', 1, 1),"
    " ('C3', 1, '다라상회', '다라상회', 1, 2);"
    "INSERT INTO product_m (code, bcode, name, norm, taxmode, classcode) VALUES"
    " ('P1', '8801111111111', '볼펜', '0.7mm', 1, '0101'),"
    " ('P2', '8802222222222', '공책', 'A4', 1, '0101'),"
    " ('P3', '8803333333333', '생수', '', 0, '0101');"
    "INSERT INTO product_d (pcode, ocode, saleprice) VALUES"
    " ('P1', 1, 1000), ('P2', 1, 2500), ('P3', 1, 1100);";

// The sample database (place 1) with the counter's user "01" on 25 August
// 2005, warehouses 1 and 2, three customers by VAT rule (C1 none, C2
// included, C3 added), and three products of a class with prices at place
// 1: P1 볼펜 1 000 and P2 공책 2 500, both taxed, and P3 생수 1 100 tax free.
class PosTest : public DatabaseTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_sLockMon = QStringLiteral("000000");
    g_sUCode = QStringLiteral("01");
    g_sUName = QStringLiteral("홍길동");
    exec(kPosRows);
  }

  static constexpr const char* kDay = "2005-08-25";

  // A new deal of customer `ccode` with one line of quantity 1 for each
  // product scanned by its barcode, rung up in warehouse `scode`.
  static PosDeal ringUp(const QString& ccode, std::initializer_list<const char*> barcodes,
                        int scode = 1) {
    PosDeal deal;
    deal.dealdate = QLatin1String(kDay);
    deal.ccode = ccode;
    for (const char* b : barcodes) {
      const std::optional<PosProduct> p = FindScannedProduct(QLatin1String(b), ccode);
      EXPECT_TRUE(p.has_value()) << b;
      if (p) deal.lines.push_back(NewPosLine(*p, scode));
    }
    return deal;
  }
  // The same, saved.
  static PosDeal saved(const QString& ccode, std::initializer_list<const char*> barcodes) {
    PosDeal deal = ringUp(ccode, barcodes);
    EXPECT_TRUE(SaveNewDeal(deal));
    return deal;
  }

  static double receivable(const char* ccode) {
    return value(QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code = ?"),
                 {QLatin1String(ccode)})
        .toDouble();
  }
  static double stock(const char* pcode, int scode = 1) {
    return value(QStringLiteral("SELECT COALESCE(SUM(qnt), 0) FROM invn_real"
                                " WHERE pcode = ? AND scode = ? AND ocode = 1"),
                 {QLatin1String(pcode), scode})
        .toDouble();
  }
  // Everything the counter's writes touch, as one text to compare before
  // and after a refused write.
  static QString everything() {
    return JoinRows(
               QStringLiteral("SELECT code || ' ' || ccode || ' ' || dealdate || ' ' || deallistno"
                              " || ' ' || CAST(qnt AS TEXT) || ' ' || CAST(total AS TEXT) FROM sale"
                              " ORDER BY code")) +
           QLatin1Char('|') +
           JoinRows(QStringLiteral("SELECT code || ' ' || CAST(curn_baln_sale AS TEXT)"
                                   " FROM customer ORDER BY code")) +
           QLatin1Char('|') +
           JoinRows(QStringLiteral("SELECT pcode || ' ' || CAST(scode AS TEXT) || ' ' ||"
                                   " CAST(qnt AS TEXT) FROM invn_real ORDER BY pcode, scode")) +
           QLatin1Char('|') +
           JoinRows(QStringLiteral("SELECT ccode || ' ' || dealdate || ' ' ||"
                                   " CAST(amount AS TEXT) FROM receive ORDER BY code"));
  }
  // A receipt of the deal, as the settlement writes it.
  static void pay(const PosDeal& deal, double amount) {
    ExecOrThrow(QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, type,"
                               " deallistno) VALUES (1, ?, ?, ?, 1, ?)"),
                {deal.dealdate, deal.ccode, amount, deal.deallistno});
    ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale - ?"
                               " WHERE code = ?"),
                {amount, deal.ccode});
  }
};
