#include <gtest/gtest.h>

#include <memory>

#include "core/app_events.h"
#include "pos_fixture.h"
#include "tests/core/server_away.h"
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
  // The deal of C2 with P1 and P2 is the one saved, stored once with its
  // postings, and nothing is left open.
  void expectStoredOnce(const PosDeal& deal) {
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
    EXPECT_TRUE(deal.unsureSave == nullptr);
    EXPECT_EQ(txLevel(), 0);
  }
  // Empty before each case.
  static void clearDeals() {
    for (const char* table : {"sale", "posdeal", "invn_real"})
      ExecOrThrow(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = 0"));
  }

  std::unique_ptr<CommitCut> cut;
};

// The counter looks for what the save stored before it tells anything, and
// goes on from it: a deal the database holds is the saved deal, nothing
// said, and F5 again opens its settlement without storing it twice; a deal
// it does not hold failed, stays new and is saved by F5 again. Only when
// the look itself is lost too is it told that nobody knows, and the next
// save looks first. Each way the database ends with the deal once.
TEST_F(DealOutcomeTest, AFirstSaveOfUnknownOutcomeIsStoredOnce) {
  enum class Told { Nothing, Failed, Unknown };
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
    clearDeals();
    seam.clear();
    // The lost commit is announced before the look for what it stored.
    bool rearmed = false;
    auto armer = std::make_unique<QObject>();
    QObject::connect(&AppEvents::instance(), &AppEvents::writeOutcomeUnknown, armer.get(), [&] {
      if (!c.lookLost || rearmed) return;
      rearmed = true;
      cut->arm(CommitCut::Then::Commits);
    });
    PosDeal deal = ringUp(QStringLiteral("C2"), {"P1", "P2"});
    cut->arm(c.then);
    const bool first = SaveNewDeal(deal);
    EXPECT_TRUE(cut->happened());
    armer.reset();
    // On SQLite the failed flush leaves nothing in the file's view.
    const bool stored = count(QStringLiteral("sale")) > 0;
    EXPECT_EQ(stored, TestOnServer() && c.then == CommitCut::Then::Commits);
    const Told told = c.lookLost ? Told::Unknown : stored ? Told::Nothing : Told::Failed;
    switch (told) {
      case Told::Nothing:
        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join('\n').toStdString();
        break;
      case Told::Failed:
        EXPECT_EQ(seam.boxTexts(), QStringList{SaveFailedText()});
        break;
      case Told::Unknown:
        ASSERT_EQ(seam.boxes.size(), 1);
        EXPECT_TRUE(seam.boxes[0].text.startsWith(OutcomeUnknownText()))
            << seam.boxes[0].text.toStdString();
        break;
    }
    // Known as stored once it is found; a new deal otherwise.
    EXPECT_EQ(first, stored && !c.lookLost);
    EXPECT_EQ(deal.isNew(), !first);

    // F5 again.
    seam.clear();
    if (deal.isNew()) {
      EXPECT_TRUE(SaveNewDeal(deal));
    }
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join('\n').toStdString();
    expectStoredOnce(deal);
  }
}

// The server stays away after the first save's answer was lost: F5 cannot
// look for the deal, and says that nobody knows whether it was saved, never
// that nothing was, and stores nothing. Once the server is back, F5 finds
// the deal the server made, or saves the one it never got, once.
TEST_F(DealOutcomeTest, SavingAgainWhileTheServerIsAwaySaysTheOutcomeIsUnknown) {
  if (!TestOnServer()) GTEST_SKIP() << "a server out of reach; SQLite's file is always there";
  ServerAway server(serverDatabase());
  ASSERT_TRUE(server.isValid());
  for (const ServerLossRelay::Cut then :
       {ServerLossRelay::Cut::Commits, ServerLossRelay::Cut::NeverArrives}) {
    SCOPED_TRACE(then == ServerLossRelay::Cut::Commits ? "made" : "never arrived");
    clearDeals();
    seam.clear();
    PosDeal deal = ringUp(QStringLiteral("C2"), {"P1", "P2"});
    server.cutAtCommitAndStayAway(then);
    EXPECT_FALSE(SaveNewDeal(deal));
    EXPECT_TRUE(server.cutDone());
    ASSERT_TRUE(server.isAway());
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes[0].text.startsWith(OutcomeUnknownText()));

    seam.clear();
    EXPECT_FALSE(SaveNewDeal(deal));
    ASSERT_EQ(seam.boxes.size(), 1);
    const QString text = seam.boxes[0].text;
    EXPECT_TRUE(text.startsWith(OutcomeUnknownText())) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("저장되지 않았"))) << text.toStdString();
    EXPECT_TRUE(deal.isNew());
    EXPECT_TRUE(deal.unsureSave != nullptr);

    ASSERT_TRUE(server.back());
    seam.clear();
    EXPECT_TRUE(SaveNewDeal(deal));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join('\n').toStdString();
    expectStoredOnce(deal);
  }
}

}  // namespace
