#include <gtest/gtest.h>

#include <memory>

#include "pos_fixture.h"
#include "tests/core/server_loss_cut.h"

namespace {

// The first save of a deal whose commit went out and whose answer was lost.
class DealOutcomeTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    cut = std::make_unique<CommitCut>(dbsFolder() + QStringLiteral("/dbMain.db"), serverDatabase());
    ASSERT_TRUE(cut->isValid());
  }
  std::unique_ptr<CommitCut> cut;
};

// The counter says it cannot tell, looks for what the save stored, and goes
// on from it: a deal the database holds is the saved deal, and F5 again
// opens its settlement without storing it twice; a deal it does not hold
// stays new and is saved by F5 again. When the look itself is lost too, the
// next save looks first. Each way the database ends with the deal once.
TEST_F(DealOutcomeTest, AFirstSaveOfUnknownOutcomeIsStoredOnce) {
  const struct {
    const char* what;
    CommitCut::Then then;
    bool lookLost;  // the commit of the look for it is cut as well
    bool serverOnly;
  } cases[] = {
      {"the server made the commit", CommitCut::Then::Commits, false, false},
      {"the commit never reached the server", CommitCut::Then::NeverArrives, false, false},
      {"made, and the look for it lost too", CommitCut::Then::Commits, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.serverOnly && !TestOnServer()) continue;  // SQLite's lost commit keeps nothing
    for (const char* table : {"sale", "posdeal", "invn_real"})
      ExecOrThrow(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = 0"));
    seam.clear();
    // The box of the lost commit comes before the look for what it stored.
    bool rearmed = false;
    seam.onBox = [&](const ScriptedSeam::Box&) {
      if (!c.lookLost || rearmed) return;
      rearmed = true;
      cut->arm(CommitCut::Then::Commits);
    };
    PosDeal deal = ringUp(QStringLiteral("C2"), {"P1", "P2"});
    cut->arm(c.then);
    const bool first = SaveNewDeal(deal);
    EXPECT_TRUE(cut->happened());
    ASSERT_FALSE(seam.boxes.isEmpty());
    EXPECT_TRUE(seam.boxes[0].text.startsWith(OutcomeUnknownText()))
        << seam.boxes[0].text.toStdString();
    const bool stored = count(QStringLiteral("sale")) > 0;
    // Known as stored once it is found; a new deal otherwise.
    EXPECT_EQ(first, stored && !c.lookLost);
    EXPECT_EQ(deal.isNew(), !first);
    EXPECT_EQ(seam.boxes.size(), 1);
    seam.onBox = nullptr;

    // F5 again.
    if (deal.isNew()) {
      EXPECT_TRUE(SaveNewDeal(deal));
    }
    EXPECT_EQ(JoinRows(QStringLiteral("SELECT code || ' ' || deallistno || ' ' || pcode FROM sale"
                                      " ORDER BY code")),
              QStringLiteral("050825010001 050825010001 P1,050825010002 050825010001 P2"));
    EXPECT_EQ(count(QStringLiteral("posdeal")), 1);
    EXPECT_EQ(receivable("C2"), 3500);
    EXPECT_EQ(stock("P1"), -1);
    EXPECT_EQ(stock("P2"), -1);
    EXPECT_EQ(deal.deallistno, QStringLiteral("050825010001"));
    ASSERT_EQ(deal.lines.size(), 2u);
    EXPECT_EQ(deal.lines[0].code, QStringLiteral("050825010001"));
    EXPECT_EQ(deal.lines[1].code, QStringLiteral("050825010002"));
    EXPECT_EQ(txLevel(), 0);
  }
}

}  // namespace
