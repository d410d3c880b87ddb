/*
 * Checks the bill-of-materials roll-ups: a product's cost from its components' purchase prices,
 * and the year's average purchase price. It also covers the search for a component below a product
 * and the single depth warning a looping structure raises. The fixture works at g_iOCode 1 with no
 * price decimals unless a test changes that. Its helpers write products, bomlist links and
 * purchases. Warnings are counted by box title, and the last tests show that BomWalkGroup and an
 * open DbTransaction hold the warning back until they end.
 */
#include <gtest/gtest.h>

#include "business/bom.h"
#include "core/session.h"
#include "core/session_options.h"
#include "program_fixture.h"
#include "rules_fixture.h"

using namespace rules_test;

namespace {

class BomTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_iOCode = 1;
    g_nPriDec = 0;
    // Office 2 exists but has no price rows, which the cost test relies on to get 0 there.
    ExecOrThrow(QStringLiteral("INSERT INTO office (code, compname) VALUES (2, '부산지점')"));
  }
  // A product with its purchase price at place 1 (none: no price row).
  static void leaf(const QString& code, std::optional<double> buy = std::nullopt) {
    addProduct(code);
    if (buy) setPrices(code, 1, *buy, 0);
  }
  // pcode is the parent and pscode the component; qnt may be fractional or negative.
  static void link(const QString& parent, const QString& component, double qnt) {
    ExecOrThrow(QStringLiteral("INSERT INTO bomlist (pcode, pscode, qnt) VALUES (?, ?, ?)"),
                {parent, component, qnt});
  }
  static void bought(const QString& pcode, const QString& date, double qnt, double price,
                     int ocode = 1) {
    // The counter is static, so purchase codes stay unique across every test run in the process,
    // not only within one test.
    static int serial = 0;
    ExecOrThrow(QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, qnt,"
                               " price) VALUES (?, ?, 'S00001', 1, ?, ?, ?, ?)"),
                {QStringLiteral("B%1").arg(++serial), ocode, pcode, date, qnt, price});
  }
  // Counts only boxes with the depth-warning title, so other boxes never change the count.
  int warnings() const {
    int n = 0;
    for (const auto& box : seam.boxes)
      if (box.title == BomDepthTitle()) ++n;
    return n;
  }
};

TEST_F(BomTest, TheCostRollsUpEveryTermRoundedAtItsOwnLevel) {
  leaf(QStringLiteral("L100"), 100);
  leaf(QStringLiteral("L050"), 50);
  leaf(QStringLiteral("L1000"), 1000);
  leaf(QStringLiteral("L333"), 333.333);
  leaf(QStringLiteral("L3"), 3);
  leaf(QStringLiteral("NOPRICE"));
  leaf(QStringLiteral("P250"), 9999);  // components win over its own price
  link(QStringLiteral("P250"), QStringLiteral("L100"), 2);
  link(QStringLiteral("P250"), QStringLiteral("L050"), 1);
  leaf(QStringLiteral("P2167"));
  link(QStringLiteral("P2167"), QStringLiteral("L1000"), 2);
  link(QStringLiteral("P2167"), QStringLiteral("L333"), 0.5);
  // S = round(0.5 × 3) = 2; T = 3 × S = 6, not round(3 × 1.5) = 5.
  leaf(QStringLiteral("S"));
  link(QStringLiteral("S"), QStringLiteral("L3"), 0.5);
  leaf(QStringLiteral("T"));
  link(QStringLiteral("T"), QStringLiteral("S"), 3);
  leaf(QStringLiteral("NEG"));
  link(QStringLiteral("NEG"), QStringLiteral("L100"), -1);
  link(QStringLiteral("NEG"), QStringLiteral("NOPRICE"), 4);

  const struct {
    const char* code;
    double cost;
  } cases[] = {{"L100", 100}, {"NOPRICE", 0}, {"P250", 250}, {"P2167", 2167},
               {"T", 6},      {"NEG", -100},  {"GONE", 0}};
  // Each term is quantity times the component's cost, rounded to g_nPriDec before summing: P2167
  // is 2 × 1000 + round(0.5 × 333.333) = 2000 + 167. A product with no price row, or no product
  // row at all, costs 0. NEG shows that a negative quantity subtracts.
  for (const auto& c : cases) EXPECT_EQ(GetBomCost(QString::fromLatin1(c.code)), c.cost) << c.code;

  g_nPriDec = 2;  // 2000 + 166.67
  EXPECT_DOUBLE_EQ(GetBomCost(QStringLiteral("P2167")), 2166.67);
  g_iOCode = 2;  // no price rows at place 2
  EXPECT_EQ(GetBomCost(QStringLiteral("P250")), 0);
  EXPECT_EQ(warnings(), 0);
}

TEST_F(BomTest, TheAveragePriceIsTheYearsPositivePurchasesAtThePlace) {
  leaf(QStringLiteral("A"), 500);
  bought(QStringLiteral("A"), QStringLiteral("2026-01-10"), 2, 100);
  bought(QStringLiteral("A"), QStringLiteral("2026-11-30"), 1, 201);
  bought(QStringLiteral("A"), QStringLiteral("2026-05-01"), -5, 1);     // a return
  bought(QStringLiteral("A"), QStringLiteral("2025-12-31"), 10, 1);     // last year
  bought(QStringLiteral("A"), QStringLiteral("2026-03-01"), 10, 1, 2);  // another place
  leaf(QStringLiteral("R"), 70);
  bought(QStringLiteral("R"), QStringLiteral("2026-02-02"), -3, 50);  // returns only

  // Only purchases of 2026 at office 1 with positive quantity count: (2 × 100 + 1 × 201) / 3 =
  // 133.67, which rounds to 134 at no decimals.
  EXPECT_EQ(GetAvgBuyPrice(QStringLiteral("A"), QStringLiteral("202602")), 134);  // 401 / 3
  EXPECT_EQ(GetAvgBuyPrice(QStringLiteral("A"), QString()), 134);  // the seam's year, 2026
  // With no counted purchases in that year the product's purchase price is returned instead: 500
  // for A, and 70 for R, whose only row is a return.
  EXPECT_EQ(GetAvgBuyPrice(QStringLiteral("A"), QStringLiteral("202412")), 500);
  EXPECT_EQ(GetAvgBuyPrice(QStringLiteral("R"), QStringLiteral("202601")), 70);
  EXPECT_EQ(GetAvgBuyPrice(QString(), QStringLiteral("202601")), 0);
  g_nPriDec = 1;
  EXPECT_DOUBLE_EQ(GetAvgBuyPrice(QStringLiteral("A"), QStringLiteral("202607")), 133.7);

  // The roll-up prices its leaves with the average when asked.
  leaf(QStringLiteral("P"));
  link(QStringLiteral("P"), QStringLiteral("A"), 2);
  // The third argument prices the leaves by the average, giving 2 × 133.7 = 267.4 at one decimal.
  // Without it, A's price of 500 gives 1000.
  EXPECT_DOUBLE_EQ(GetBomCost(QStringLiteral("P"), 1, true, QStringLiteral("202603")), 267.4);
  EXPECT_EQ(GetBomCost(QStringLiteral("P")), 1000);
}

TEST_F(BomTest, TheSearchFindsAComponentAtAnyLevelBelowButNeverAbove) {
  // X → Y → Z → W, X → V
  for (const char* code : {"X", "Y", "Z", "W", "V"}) leaf(QString::fromLatin1(code));
  link(QStringLiteral("X"), QStringLiteral("Y"), 1);
  link(QStringLiteral("Y"), QStringLiteral("Z"), 1);
  link(QStringLiteral("Z"), QStringLiteral("W"), 1);
  link(QStringLiteral("X"), QStringLiteral("V"), 1);
  const struct {
    const char* from;
    const char* sought;
    bool found;
  } cases[] = {{"X", "Y", true},  {"X", "W", true},  {"X", "V", true},  {"Y", "W", true},
               {"W", "X", false}, {"Z", "Y", false}, {"X", "X", false}, {"V", "W", false}};
  // The search follows links downwards only. The start itself (X, X), its ancestors and sibling
  // branches (V, W) are never found.
  for (const auto& c : cases)
    EXPECT_EQ(ChkBomCycle(QString::fromLatin1(c.from), QString::fromLatin1(c.sought), 1), c.found)
        << c.from << " " << c.sought;
  EXPECT_EQ(warnings(), 0);
}

TEST_F(BomTest, AStoredLoopEndsEachWalkWithOneWarning) {
  // A → B → A, with a branch of B that loops as well: the walk reaches the
  // limit on many branches and still warns once.
  leaf(QStringLiteral("A"));
  leaf(QStringLiteral("B"));
  leaf(QStringLiteral("C"), 10);
  leaf(QStringLiteral("D"));
  link(QStringLiteral("A"), QStringLiteral("B"), 1);
  link(QStringLiteral("A"), QStringLiteral("C"), 1);
  link(QStringLiteral("B"), QStringLiteral("A"), 1);
  link(QStringLiteral("B"), QStringLiteral("D"), 1);
  link(QStringLiteral("D"), QStringLiteral("B"), 1);

  // C has no components, so its cost needs no walk and raises no warning.
  EXPECT_EQ(GetBomCost(QStringLiteral("C")), 10);
  EXPECT_EQ(warnings(), 0);
  const double cost = GetBomCost(QStringLiteral("A"));
  EXPECT_GT(cost, 0);  // C counted on every round of the loop down to the limit
  // There is only one warning, however many branches hit the depth limit.
  ASSERT_EQ(warnings(), 1);
  EXPECT_EQ(seam.boxes.last().text, BomDepthText(BomWalk::Cost));
  EXPECT_EQ(seam.boxes.last().style & vbExclamation, vbExclamation);

  seam.clear();
  // A search that never meets the sought code also stops at the limit, and warns once with its own
  // text.
  EXPECT_FALSE(ChkBomCycle(QStringLiteral("A"), QStringLiteral("NONE"), 1));
  ASSERT_EQ(warnings(), 1);
  EXPECT_EQ(seam.boxes.last().text,
            QStringLiteral("현재 제품연결정보에서 20단계이상의 계층을 지원하지 않습니다.\r\n"
                           " 혹시 제품연결설정에서 무한루프(A제품의 하위 연결 정보에 A가 "
                           "재포함되어 있는 경우)\r\n 가 되어 있지 않는지 확인하세요."));
  // Met on the way, the sought code is found before the limit.
  seam.clear();
  EXPECT_TRUE(ChkBomCycle(QStringLiteral("A"), QStringLiteral("D"), 1));
  EXPECT_EQ(warnings(), 0);

  // The walks of one action warn once between them, when it ends.
  seam.clear();
  {
    // Inside a BomWalkGroup both walks hold their warnings back, and leaving the scope shows one
    // warning for the pair.
    BomWalkGroup group;
    GetBomCost(QStringLiteral("A"));
    ChkBomCycle(QStringLiteral("B"), QStringLiteral("NONE"), 1);
    EXPECT_EQ(warnings(), 0);
  }
  EXPECT_EQ(warnings(), 1);
}

TEST_F(BomTest, TheWarningWaitsForTheTransaction) {
  leaf(QStringLiteral("A"));
  leaf(QStringLiteral("B"));
  link(QStringLiteral("A"), QStringLiteral("B"), 1);
  link(QStringLiteral("B"), QStringLiteral("A"), 1);
  int openWhileShown = -1;
  // Records the main connection's transaction level when the box appears, to show the box comes
  // only after the commit.
  seam.onBox = [&](const ScriptedSeam::Box&) { openWhileShown = g_oMainConn->transactionLevel(); };
  {
    DbTransaction tx(DbTransaction::Failure::Throw);
    EXPECT_FALSE(ChkBomCycle(QStringLiteral("A"), QStringLiteral("NONE"), 1));
    EXPECT_EQ(warnings(), 0);
    tx.commit();
  }
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(openWhileShown, 0);
  seam.clear();
  {
    DbTransaction tx(DbTransaction::Failure::Throw);
    ChkBomCycle(QStringLiteral("A"), QStringLiteral("NONE"), 1);
  }  // rolled back: nothing is told of it
  EXPECT_EQ(warnings(), 0);
}

}  // namespace
