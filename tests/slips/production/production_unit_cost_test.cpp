// The unit cost of a production entry, the price its output enters the
// first-in-first-out layers at: one figure whichever of its writers wrote
// it last.
#include "business/costing/cost_of_sales.h"
#include "production_fixture.h"

namespace {

using ProductionUnitCostTest = ProductionTest;

double unitCost(qint64 code) {
  return GetSQLValue(QStringLiteral("SELECT price FROM makelist_m WHERE code = ?"), {code})
      .toDouble();
}

// A desk made while "D" 볼트 (raw, 0.5 a desk at 110) had a price row at
// the place, which was removed afterwards: the recalculation cannot price
// that line any more and leaves it out, 2 × 1000 + 0.5 × 300 = 2150; the
// manual components dialog, closed after a change, counts the same lines.
TEST_F(ProductionUnitCostTest, TheRecalculationAndTheManualDialogAgree) {
  exec(
      "INSERT INTO product_m (code, name, norm, ptype, classcode) VALUES"
      " ('D', '볼트', '', 2, '0001');"
      "INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ('D', 1, 110, 0);"
      "INSERT INTO bomlist (pcode, pscode, qnt) VALUES ('F1', 'D', 0.5);");
  const MakeEntry e = make("F1", 4);
  EXPECT_EQ(e.price, 2205);
  exec("DELETE FROM product_d WHERE pcode = 'D';");

  ASSERT_TRUE(RecalcProductionCost(nullptr));
  EXPECT_EQ(unitCost(e.code), 2150);
  ASSERT_EQ(CloseManualComponents(e.code), ManualWrite::Done);
  EXPECT_EQ(unitCost(e.code), 2150);
  ASSERT_TRUE(RecalcProductionCost(nullptr));
  EXPECT_EQ(unitCost(e.code), 2150);
  // The line itself keeps its price and its quantity.
  EXPECT_EQ(lines(), QStringLiteral("A:2/8/1000 B:0.5/2/300 D:0.5/2/110"));
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
