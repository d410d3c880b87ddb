/*
 * Checks CustomerStore::remove, the reuse of a code by save, and RepairOpeningBalances against the
 * sample database. A delete is refused with an in-use message while any trade or document table
 * names the customer. Otherwise the customer goes with its rows in cust_base, pclsdc, qltydc,
 * special_price and special_dc, and its products stay with their customer code cleared. The repair
 * tests check that customers with a wrong or missing opening row (month "000000") get it rewritten
 * from their opening balances, and that a failure rolls the whole repair back.
 */
#include "cust_fixture.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"
#include "platform/interaction.h"

namespace {

class CustomerDeleteTest : public CustTest {
 protected:
  void SetUp() override {
    CustTest::SetUp();
    addCustomer({"C00001", "지울곳"});
    addCustomer({"C00002", "남을곳"});
  }
  // The rows of the customer in every table that keeps it.
  void addOwnedRows(const char* code) {
    const QString c = QLatin1String(code);
    addBase(code, "000000", 1, 2);
    addBase(code, "202611", 1, 2);
    exec(QStringLiteral("INSERT INTO pclsdc (ccode, clscode, dcrate) VALUES (?, 'A', 5)"), {c});
    exec(QStringLiteral("INSERT INTO qltydc (ccode, qcode, dcrate) VALUES (?, 2, 1.1)"), {c});
    exec(QStringLiteral("INSERT INTO special_price (pcode, ccode, part, amount)"
                        " VALUES ('P1', ?, 1, 900)"),
         {c});
    exec(QStringLiteral("INSERT INTO special_dc (pcode, ccode, part, amount)"
                        " VALUES ('P1', ?, 1, 10)"),
         {c});
    // The product is not counted by owned; its code is "P" plus the customer code, e.g. "PC00001",
    // so a test can look it up and check its ccode.
    exec(QStringLiteral("INSERT INTO product_m (code, name, ccode) VALUES (?, '상품', ?)"),
         {QStringLiteral("P") + c, c});
  }
  // After one addOwnedRows the count is 6: two cust_base months plus one row in each of the other
  // four tables.
  static int owned(const char* code) {
    int n = 0;
    for (const char* table : {"cust_base", "pclsdc", "qltydc", "special_price", "special_dc"})
      n += count(QLatin1String(table), QStringLiteral("ccode = ?"), {QLatin1String(code)});
    return n;
  }
};

TEST_F(CustomerDeleteTest, AnyTradeOrDocumentNamingTheCustomerRefusesTheDelete) {
  const struct {
    const char* label;
    const char* insert;
  } cases[] = {
      {"매출전표",
       "INSERT INTO sale (code, ocode, ccode, dealdate, pcode, scode) VALUES"
       " ('261212000001', 1, 'C00001', '2026-12-12', 'P1', 1)"},
      {"매입전표",
       "INSERT INTO buy (code, ocode, ccode, dealdate, pcode, scode) VALUES"
       " ('261212000001', 1, 'C00001', '2026-12-12', 'P1', 1)"},
      {"입금전표",
       "INSERT INTO receive (ocode, ccode, dealdate, type) VALUES (1, 'C00001', '2026-12-12', 0)"},
      {"출금전표",
       "INSERT INTO payment (ocode, ccode, dealdate, type) VALUES (1, 'C00001', '2026-12-12', 0)"},
      {"어음", "INSERT INTO billnote (code, ocode, part, ccode) VALUES ('B1', 1, 0, 'C00001')"},
      {"세금계산서",
       "INSERT INTO taxlist_m (code, ocode, part, ccode) VALUES ('T1', 1, 1, 'C00001')"},
      {"견적서",
       "INSERT INTO estimate_m (code, ocode, ccode, estidate) VALUES ('E1', 1, 'C00001',"
       " '2026-12-12')"},
      {"주문서",
       "INSERT INTO ordbook_m (part, ocode, ccode, orddate) VALUES (0, 1, 'C00001',"
       " '2026-12-12')"},
  };
  // The owned rows are added once, before the loop; every case must still find all six, so a
  // refused delete is shown to touch nothing.
  addOwnedRows("C00001");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    seam.clear();
    exec(QString::fromUtf8(c.insert));
    EXPECT_FALSE(CustomerStore::remove(QStringLiteral("C00001")));
    EXPECT_EQ(seam.boxTexts(), QStringList{InUseMessage(QString::fromUtf8(c.label))});
    EXPECT_EQ(count(QStringLiteral("customer"), QStringLiteral("code = 'C00001'")), 1);
    EXPECT_EQ(owned("C00001"), 6);
    EXPECT_EQ(txLevel(), 0);
    // The next table is asked once this one no longer names the customer.
    const QString table = QString::fromUtf8(c.insert).section(QLatin1Char(' '), 2, 2);
    exec(QStringLiteral("DELETE FROM %1").arg(table));
  }
}

TEST_F(CustomerDeleteTest, TheCustomerGoesWithItsOwnRowsAndLeavesItsProducts) {
  addOwnedRows("C00001");
  // The second customer gets the same rows so the delete is shown to remove only rows whose ccode
  // is C00001.
  addOwnedRows("C00002");
  EXPECT_TRUE(CustomerStore::remove(QStringLiteral("C00001")));
  EXPECT_EQ(count(QStringLiteral("customer")), 1);
  EXPECT_EQ(owned("C00001"), 0);
  EXPECT_EQ(owned("C00002"), 6);
  // The product PC00001 survives the delete, but its ccode reads back empty, while PC00002 keeps
  // C00002.
  EXPECT_EQ(value(QStringLiteral("SELECT ccode FROM product_m WHERE code = 'PC00001'")).toString(),
            QString());
  EXPECT_EQ(value(QStringLiteral("SELECT ccode FROM product_m WHERE code = 'PC00002'")).toString(),
            QStringLiteral("C00002"));
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Deleted already: the warning, nothing else touched.
  EXPECT_FALSE(CustomerStore::remove(QStringLiteral("C00001")));
  EXPECT_EQ(seam.boxTexts(), QStringList{CannotDeleteText()});
  EXPECT_EQ(owned("C00002"), 6);
}

TEST_F(CustomerDeleteTest, ACodeGivenAgainStartsWithoutTheRowsOfTheOneBefore) {
  // Rows an earlier customer of that code left behind (a delete of old),
  // and a month another customer keeps.
  addOwnedRows("000001");
  addBase("C00002", "202612", 0, 0);
  CustomerRecord c;
  c[kCustName] = c[kCustAlias] = QStringLiteral("새 거래처");
  c[kCustBaseSale] = QStringLiteral("500");
  // With autoCode true and no six-digit code in use, save forms 000001, the code the leftover rows
  // still carry.
  ASSERT_TRUE(CustomerStore::save(c, kModeNew, true).ok);
  ASSERT_EQ(c[kCustCode], QStringLiteral("000001"));
  // The leftover opening row (1, 2) becomes 0 500, the leftover month 202611 is gone, and 202612,
  // kept only by C00002, gets a row for the new customer; owned 2 shows the leftover pclsdc,
  // qltydc and special rows went too.
  EXPECT_EQ(baseRows(QStringLiteral("000001")),
            (QStringList{QStringLiteral("000000 0 500"), QStringLiteral("202612 0 500")}));
  EXPECT_EQ(owned("000001"), 2);
  // The leftover product P000001 is kept, with its ccode cleared.
  EXPECT_EQ(value(QStringLiteral("SELECT ccode FROM product_m WHERE code = 'P000001'")).toString(),
            QString());
}

class CustomerRepairTest : public CustTest {};

// A00001's opening row already matches its balances, so found is 3, one for each other customer,
// and the progress maximum and step count both come to 3.
TEST_F(CustomerRepairTest, BothKindsOfWrongOpeningRowAreRepairedOnceInOneGo) {
  const struct {
    const char* code;
    int ocode, hidden;
    double buy, sale;
    QList<std::tuple<const char*, double, double>> rows;
  } customers[] = {
      {"A00001", 1, 0, 10, 20, {{"000000", 10, 20}, {"202611", 7, 7}}},  // right
      {"A00002", 1, 0, 10, 20, {{"000000", 1, 2}, {"202611", 7, 7}}},    // wrong
      {"A00003", 2, 1, 30, 40, {}},                                      // none at all
      {"A00004", 1, 0, 50, 60, {{"202611", 7, 7}}},  // months but no opening row
  };
  int progressMax = -1, steps = 0;
  for (const auto& c : customers) {
    // A00003 sits at place 2 and is hidden, and it is still repaired, so the repair is not limited
    // to the current place or to visible customers.
    addCustomer({c.code, "x", kBothSides, c.ocode, c.hidden});
    exec(QStringLiteral("UPDATE customer SET cust_base_buy = ?, cust_base_sale = ? WHERE code = ?"),
         {c.buy, c.sale, QLatin1String(c.code)});
    for (const auto& [month, buy, sale] : c.rows) addBase(c.code, month, buy, sale);
  }
  const CustomerStore::RepairResult result =
      CustomerStore::RepairOpeningBalances({[&](int n) { progressMax = n; }, [&] { ++steps; }});
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.found, 3);
  EXPECT_EQ(result.written, 3);
  EXPECT_EQ(progressMax, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(baseRows(QStringLiteral("A00002")),
            (QStringList{QStringLiteral("000000 10 20"), QStringLiteral("202611 7 7")}));
  // Unlike a new customer's save, the repair gives A00003 only the opening row, not rows for
  // 202611, which the other customers keep.
  EXPECT_EQ(baseRows(QStringLiteral("A00003")), QStringList{QStringLiteral("000000 30 40")});
  EXPECT_EQ(baseRows(QStringLiteral("A00004")),
            (QStringList{QStringLiteral("000000 50 60"), QStringLiteral("202611 7 7")}));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(txLevel(), 0);

  // A second run without callbacks finds nothing, so the rows the first run wrote pass the
  // repair's own check.
  const CustomerStore::RepairResult again = CustomerStore::RepairOpeningBalances();
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(again.found, 0);
  EXPECT_EQ(again.written, 0);
}

TEST_F(CustomerRepairTest, AFailedRepairWritesNothing) {
  addCustomer({"A00001", "x"});
  addCustomer({"A00002", "y"});
  // Both customers get an opening receivable of 5; A00001's opening row holds 1 and A00002 has
  // none, so both need repair.
  exec(QStringLiteral("UPDATE customer SET cust_base_sale = 5"));
  addBase("A00001", "000000", 0, 1);
  // The second customer's opening row cannot be inserted.
  exec(QStringLiteral("CREATE UNIQUE INDEX ux_test_one_opening ON cust_base (yyyymm)"));
  const CustomerStore::RepairResult result = CustomerStore::RepairOpeningBalances();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.written, 0);
  EXPECT_EQ(seam.boxes.size(), 1);
  // A00001 still holds 0 1 and written is 0, so nothing the repair did before the failure was
  // kept.
  EXPECT_EQ(baseRows(QStringLiteral("A00001")), QStringList{QStringLiteral("000000 0 1")});
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
