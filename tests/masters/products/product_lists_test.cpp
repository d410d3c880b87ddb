/*
 * Tests the product picker. ProdFindOptions is read from, and written to, text whose fields are
 * separated by kNul. ProductPickRows filters products by kind, class, warehouse and a search word
 * in the picker's ticked fields, and orders them by kind then name. Two lookups are also tested:
 * PurchasePriceChange over purchase lines and LastDealtProduct over a customer's sales. SetUp
 * registers the picker's search fields under kProductPickerForm and adds kinds 0, 1 and 2 in class
 * 0001 plus a kind-0 product in class 0002. codes() collects the code column of each picked row,
 * kPickCode being 1-based.
 */
#include "masters/products/product_lists.h"
#include "business/product_types.h"
#include "common/find_fields.h"
#include "product_fixture.h"

namespace {

class ProductListsTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    SetUpSelector(fields, QLatin1String(kProductPickerForm), ProductPickerFields());
    addProduct(QStringLiteral("A00001"), QStringLiteral("볼트 완제"), QStringLiteral("M8"), 0);
    addProduct(QStringLiteral("A00002"), QStringLiteral("볼트 반제"), QString(), 1);
    addProduct(QStringLiteral("A00003"), QStringLiteral("볼트 원재"), QString(), 2);
    addProduct(QStringLiteral("B00001"), QStringLiteral("너트"), QString(), 0,
               QStringLiteral("0002"));
  }
  QStringList codes(const ProductPick& pick, const QString& word = QString(),
                    const RowLimit& limit = {}) {
    QStringList out;
    for (const QStringList& row : ProductPickRows(pick, fields, word, limit))
      out << row.at(kPickCode - 1);
    return out;
  }
  FindFieldList fields;
};

TEST_F(ProductListsTest, OptionsAreReadByPositionAndKeepWhatTheTextDoesNotReach) {
  // A default start gives warehouse 0, no customer, side 2, mask 0 and single selection. A text
  // that ends early keeps these for the fields it does not reach.
  const ProdFindOptions start;
  // The fields are read by position: warehouse, customer, side, type mask and multi-select flag. A
  // field present but empty reads as 0, as the side does in the third case. A field past the
  // text's end keeps start's value. '2x' reads as warehouse 2.
  const struct {
    QString text;
    int warehouse;
    const char* customer;
    int side, mask;
    bool multi;
  } cases[] = {
      {QString(), 0, "", 2, 0, false},
      {QStringLiteral("3"), 3, "", 2, 0, false},
      {QStringLiteral("3") + kNul + QStringLiteral("C01") + kNul, 3, "C01", 0, 0, false},
      {QStringLiteral("0") + kNul + kNul + QStringLiteral("1") + kNul + QStringLiteral("3"), 0, "",
       1, 3, false},
      {QStringLiteral("2x") + kNul + QStringLiteral("C") + kNul + QStringLiteral("1") + kNul +
           QStringLiteral("6") + kNul + QStringLiteral("1") + kNul + QStringLiteral("9"),
       2, "C", 1, 6, true},
  };
  for (const auto& c : cases) {
    const ProdFindOptions o = ProdFindOptions::read(c.text, start);
    EXPECT_EQ(o.warehouse, c.warehouse) << c.text.toStdString();
    EXPECT_EQ(o.customer, QString::fromUtf8(c.customer));
    EXPECT_EQ(o.side, c.side);
    EXPECT_EQ(o.typeMask, c.mask);
    EXPECT_EQ(o.multiSelect, c.multi);
  }
  const ProdFindOptions built{
      .warehouse = 2, .customer = "C", .side = 1, .typeMask = 5, .multiSelect = true};
  // The text that text() writes reads back to the same options.
  const ProdFindOptions back = ProdFindOptions::read(built.text());
  EXPECT_EQ(back.warehouse, 2);
  EXPECT_EQ(back.customer, QStringLiteral("C"));
  EXPECT_EQ(back.typeMask, 5);
  EXPECT_TRUE(back.multiSelect);
}

TEST_F(ProductListsTest, TheTypeMaskChoosesTheKindsListed) {
  const struct {
    int mask;
    QStringList listed;
  } cases[] = {
      {0, {"B00001", "A00001", "A00002", "A00003"}},
      {1, {"B00001", "A00001"}},
      {2, {"A00002"}},
      {3, {"B00001", "A00001", "A00002"}},
      {4, {"A00003"}},
      {5, {"B00001", "A00001", "A00003"}},
      {6, {"A00002", "A00003"}},
      {7, {"B00001", "A00001", "A00002", "A00003"}},
      {8, {"B00001", "A00001", "A00002", "A00003"}},
  };
  // Mask bit 1 lists kind 0, bit 2 lists kind 1 and bit 4 lists kind 2. Masks 0 and 8, which set
  // none of these bits, list every kind.
  for (const auto& c : cases) EXPECT_EQ(codes({.typeMask = c.mask}), c.listed) << c.mask;
  // Ordered by kind, then name; a class narrows the list.
  EXPECT_EQ(codes({.classcode = QStringLiteral("0001")}),
            (QStringList{"A00001", "A00002", "A00003"}));
}

TEST_F(ProductListsTest, ARowCarriesTheProductPricesStockAndClass) {
  // A stock of 12.5 at place 1, warehouse 2 shows in the stock column when warehouse 2 is picked.
  exec("UPDATE invn_real SET qnt = 12.5 WHERE pcode = 'A00001' AND ocode = 1 AND scode = 2");
  // taxmode 0 shows as 면세.
  exec("UPDATE product_m SET taxmode = 0 WHERE code = 'A00001'");
  const GridRows rows = ProductPickRows({.warehouse = 2}, fields, QStringLiteral("M8"), {});
  ASSERT_EQ(rows.size(), 1);
  // The fields run: empty, kind name, code, name, norm, unit, tax mode, buy price 1000, sale price
  // 1500, stock, empty, class name and barcode.
  EXPECT_EQ(rows[0], (QStringList{"", "완제품", "A00001", "볼트 완제", "M8", "EA", "면세", "1000",
                                  "1500", "12.5", "", "볼트류", "BA00001"}));
  // Without a warehouse the stock is 0.
  EXPECT_EQ(ProductPickRows({}, fields, QStringLiteral("M8"), {})[0].at(kPickStock - 1),
            QStringLiteral("0"));
}

TEST_F(ProductListsTest, SomeProductsAreNeverListed) {
  addProduct(QStringLiteral("H00001"), QStringLiteral("숨김"));
  // A hidden product is left out.
  exec("UPDATE product_m SET hidden = 1 WHERE code = 'H00001'");
  addProduct(QStringLiteral("N00001"), QStringLiteral("다른 사업장만"));
  // A product with no product_d row for place 1 is left out.
  exec("DELETE FROM product_d WHERE pcode = 'N00001' AND ocode = 1");
  // Class 0099 has no class row, and its product is left out.
  addProduct(QStringLiteral("C00001"), QStringLiteral("분류 없음"), QString(), 0,
             QStringLiteral("0099"));
  addProduct(QStringLiteral("W00001"), QStringLiteral("창고 없음"));
  // W00001 lacks only its live row in warehouse 3.
  exec("DELETE FROM invn_real WHERE pcode = 'W00001' AND scode = 3 AND ocode = 1");
  // Without a warehouse, W00001 still lists.
  EXPECT_EQ(codes({}), (QStringList{"B00001", "A00001", "W00001", "A00002", "A00003"}));
  // Picking warehouse 3 drops W00001, the one product without a live row there.
  EXPECT_EQ(codes({.warehouse = 3}), (QStringList{"B00001", "A00001", "A00002", "A00003"}));
  EXPECT_EQ(codes({.warehouse = 2}).size(), 5);
}

TEST_F(ProductListsTest, TheWordIsSearchedInTheTickedFieldsAndTheLimiterCaps) {
  // Gives B00001 a management code and a memo to search for.
  exec("UPDATE product_m SET code2 = 'MX', bigo = '메모볼트' WHERE code = 'B00001'");
  const struct {
    const char* word;
    QStringList listed;
  } cases[] = {
      {"A0000", {"A00001", "A00002", "A00003"}},  // code, from its start
      {"0001", {}},                               // …and only from its start
      {"반제", {"A00002"}},                       // name
      {"m8", {"A00001"}},                         // norm, without regard to case
      {"mx", {"B00001"}},                         // management code
      {"BA00003", {"A00003"}},                    // barcode, the whole of it
      {"BA0000", {}},
      {"메모", {}},  // the memo is not searched unless ticked
      {"it's", {}},  // a quote is just a character
  };
  for (const auto& c : cases) EXPECT_EQ(codes({}, QString::fromUtf8(c.word)), c.listed) << c.word;
  // Ticking field 5 brings the memo into the search.
  fields.setChecked(5, true);
  EXPECT_EQ(codes({}, QStringLiteral("메모")), QStringList{"B00001"});

  for (int n = 1; n <= 80; ++n)
    addProduct(QStringLiteral("L%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("목록"));
  RowLimit limit;
  limit.setCheckLimit(1);
  // A checked limiter with no count text caps the list at 50, while no limiter lists all 80.
  EXPECT_EQ(codes({}, QStringLiteral("목록"), limit).size(), 50);
  EXPECT_EQ(codes({}, QStringLiteral("목록")).size(), 80);
}

TEST_F(ProductListsTest, ThePriceChangeIsTheNewestPurchasePriceLessTheOneBefore) {
  auto buy = [](const char* code, const char* pcode, const char* date, double price, double qnt) {
    ExecuteSQL(
        QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, price,"
                       " qnt) VALUES (?, 1, 'S00001', 1, ?, ?, ?, ?)"),
        {QString::fromUtf8(code), QString::fromUtf8(pcode), QString::fromUtf8(date), price, qnt});
  };
  buy("1", "UP", "2026-01-01", 1000, 1);
  buy("2", "UP", "2026-02-01", 1200, 1);
  buy("3", "DOWN", "2026-01-01", 1000, 1);
  buy("4", "DOWN", "2026-01-01", 900, 2);    // same day, the higher line code is newer
  buy("5", "DOWN", "2026-03-01", 5000, 0);   // no quantity: skipped
  buy("6", "DOWN", "2026-03-02", 5000, -1);  // a return: skipped
  buy("7", "ONE", "2026-01-01", 1000, 1);
  buy("8", "SAME", "2026-01-01", 800, 1);
  buy("9", "SAME", "2026-01-02", 800, 1);
  EXPECT_EQ(PurchasePriceChange(QStringLiteral("UP")), 200);
  EXPECT_EQ(PurchasePriceChange(QStringLiteral("DOWN")), -100);
  EXPECT_EQ(PurchasePriceChange(QStringLiteral("ONE")), std::nullopt);
  EXPECT_EQ(PurchasePriceChange(QStringLiteral("SAME")), 0);
  EXPECT_EQ(PurchasePriceChange(QStringLiteral("NONE")), std::nullopt);
}

TEST_F(ProductListsTest, TheLastDealIsTheCustomersNewestSaleOfTheWord) {
  auto sale = [](const char* code, const char* ccode, const char* pcode, const char* pname,
                 const char* date, double qnt) {
    ExecuteSQL(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, dealdate,"
                              " qnt) VALUES (?, 1, ?, 1, ?, ?, ?, ?)"),
               {QString::fromUtf8(code), QString::fromUtf8(ccode), QString::fromUtf8(pcode),
                QString::fromUtf8(pname), QString::fromUtf8(date), qnt});
  };
  sale("1", "C1", "A00001", "볼트 완제", "2026-01-01", 1);
  sale("2", "C1", "A00002", "볼트 반제", "2026-02-01", 1);
  sale("3", "C1", "000000", "볼트 미등록", "2026-03-01", 1);
  sale("4", "C1", "A00003", "볼트 원재", "2026-04-01", 0);
  sale("5", "C2", "A00003", "볼트 원재", "2026-05-01", 1);
  sale("6", "C1", "B00001", "it's 너트", "2026-01-01", 1);
  // Among C1's sales whose name holds '볼트', the later lines are passed over: the '000000' code and
  // the zero quantity. The sale to C2 does not count, which leaves A00002 of 2026-02-01.
  EXPECT_EQ(LastDealtProduct(QStringLiteral("C1"), QStringLiteral("볼트")),
            QStringLiteral("A00002"));
  EXPECT_EQ(LastDealtProduct(QStringLiteral("C1"), QStringLiteral("완제")),
            QStringLiteral("A00001"));
  EXPECT_EQ(LastDealtProduct(QStringLiteral("C1"), QStringLiteral("it's")),
            QStringLiteral("B00001"));
  // A customer with no sales gives an empty code.
  EXPECT_EQ(LastDealtProduct(QStringLiteral("C3"), QStringLiteral("볼트")), QString());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
