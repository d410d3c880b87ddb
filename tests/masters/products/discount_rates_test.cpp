/*
 * Tests DiscountRates on the sample product database. Listing gives every class or material with
 * the customer's rate, or an empty rate field. Storing replaces the customer's row for that key or
 * inserts one, and a refused write shows a message and keeps nothing. SetUp adds two customers and
 * the material 9 before each test, and rows() flattens a list into one comparable string. The
 * stored rates are also read back through the price lookups GetPClsDCRate and GetQltyDCRate.
 */
#include "masters/products/discount_rates.h"

#include "business/prices.h"
#include "product_fixture.h"
#include "test_database.h"

namespace {

using DiscountRates::Kind;

class DiscountRatesTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    // Two customers give the rate rows distinct owners, so a rate stored for one can be checked
    // not to show for the other.
    exec(
        "INSERT INTO customer (code, ocode, compname, compalias, part)"
        " VALUES ('C00001', 1, '한빛상사', '한빛', 1), ('C00002', 1, '두리상사', '두리', 1)");
    // Material 9 gives the material list a row beside the fixture's 스텐, whose code comes from the
    // fixture's RETURNING insert.
    exec("INSERT INTO qlty (code, name) VALUES (9, '고무')");
  }
  // Each row's fields are joined by '/' and the rows by ','. A missing rate leaves an empty last
  // field, as in '0001/볼트류/'.
  static QString rows(Kind kind, const QString& ccode) {
    QStringList texts;
    for (const QStringList& row : DiscountRates::list(kind, ccode))
      texts << row.join(QLatin1Char('/'));
    return texts.join(QLatin1Char(','));
  }
};

TEST_F(DiscountRatesTest, EveryClassOrMaterialIsListedWithTheCustomersRate) {
  exec(
      "INSERT INTO pclsdc (ccode, clscode, dcrate) VALUES ('C00001', '0002', 5),"
      " ('C00002', '0001', 9)");
  exec(
      "INSERT INTO qltydc (ccode, qcode, dcrate) VALUES ('C00001', 0, 2), ('C00001', 1, 2),"
      " ('C00001', 9, 1.25)");
  EXPECT_EQ(rows(Kind::Class, QStringLiteral("C00001")),
            QStringLiteral("0001/볼트류/,0002/너트류/5"));
  // An unknown customer still gets every class, each with an empty rate.
  EXPECT_EQ(rows(Kind::Class, QStringLiteral("NONE")), QStringLiteral("0001/볼트류/,0002/너트류/"));
  // The system materials 0 and 1 never show, whatever rows they have.
  EXPECT_EQ(rows(Kind::Material, QStringLiteral("C00001")),
            QStringLiteral("9/고무/1.25,%1/스텐/").arg(steel));
}

TEST_F(DiscountRatesTest, ARateUpdatesTheCustomersRowOrInsertsIt) {
  const struct {
    Kind kind;
    const char* ccode;
    const char* key;
    double rate;
  } steps[] = {
      {Kind::Class, "C00001", "0001", 5},    {Kind::Class, "C00001", "0001", 7},
      {Kind::Class, "C00001", "0001", 0},    {Kind::Class, "C00002", "0001", -3},
      {Kind::Material, "C00001", "9", 1.25}, {Kind::Material, "C00001", "9", 0.95},
  };
  // Storing 5, then 7, then 0 for C00001/0001 rewrites one row each time, and C00002 gets its own
  // row. A stored 0 lists as 0, not as an empty field.
  for (const auto& s : steps)
    EXPECT_TRUE(DiscountRates::store(s.kind, QString::fromLatin1(s.ccode),
                                     QString::fromLatin1(s.key), s.rate))
        << s.key << " " << s.rate;
  // Two class rows and one material row remain after six stores, which proves repeats update
  // rather than insert.
  EXPECT_EQ(count(QStringLiteral("pclsdc")), 2);
  EXPECT_EQ(count(QStringLiteral("qltydc")), 1);
  EXPECT_EQ(rows(Kind::Class, QStringLiteral("C00001")),
            QStringLiteral("0001/볼트류/0,0002/너트류/"));
  EXPECT_EQ(rows(Kind::Class, QStringLiteral("C00002")),
            QStringLiteral("0001/볼트류/-3,0002/너트류/"));
  // The price chain reads what was stored.
  addProduct(QStringLiteral("P00001"), QStringLiteral("볼트"));
  exec("UPDATE product_m SET qcode = 9 WHERE code = 'P00001'");
  // The -3 stored for C00002 comes back for a product in class 0001.
  EXPECT_EQ(GetPClsDCRate(QStringLiteral("C00002"), QStringLiteral("P00001"), QString()), -3);
  // The 0.95 replaced 1.25 for material 9, which is the qcode given to P00001 above.
  EXPECT_DOUBLE_EQ(GetQltyDCRate(QStringLiteral("C00001"), QStringLiteral("P00001"), 0), 0.95);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(DiscountRatesTest, AFailedWriteIsToldAndKeepsNothing) {
  // Inserts into qltydc now fail, so store's insert path is the one that fails.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("qltydc"), QStringLiteral("INSERT")));
  EXPECT_FALSE(
      DiscountRates::store(Kind::Material, QStringLiteral("C00001"), QStringLiteral("9"), 2));
  EXPECT_EQ(count(QStringLiteral("qltydc")), 0);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes.first().text.contains(QStringLiteral("FrmQltyDC")));
  // No transaction is left open after the failure.
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
