#include "platform/interaction.h"
#include "slip_typing_fixture.h"
#include "slips/estimates/ui/FrmSlip_esti.h"
#include "tests/core/server_loss_cut.h"

using namespace slip;

namespace {

// A new line whose commit went out and whose answer was lost: the slip
// says it cannot tell, shows the lines as the database holds them, and the
// next line typed is the next one, not the same one again.
class SlipOutcomeTest : public SlipTypingTest {
 protected:
  void SetUp() override {
    SlipTypingTest::SetUp();
    cut = std::make_unique<CommitCut>(dbsFolder() + QStringLiteral("/dbMain.db"), serverDatabase());
    ASSERT_TRUE(cut->isValid());
  }
  // The codes the grid lists, the entry row as "entry".
  QStringList shown() const {
    QStringList codes;
    for (int r = 1; r <= sheet().rows(); ++r) {
      const QString code = sheet().text(r, kColCode);
      codes << (code.isEmpty() ? QStringLiteral("entry") : code);
    }
    return codes;
  }
  static QStringList storedCodes() {
    QStringList codes;
    DbQuery q(QStringLiteral("SELECT code FROM sale ORDER BY code"));
    while (q.next()) codes << q.text(0);
    return codes;
  }

  std::unique_ptr<CommitCut> cut;
};

TEST_F(SlipOutcomeTest, ANewLineOfUnknownOutcomeShowsAsStoredAndIsNotTypedTwice) {
  const struct {
    const char* what;
    CommitCut::Then then;
    QStringList products;  // stored afterwards, in order
  } cases[] = {
      // On SQLite the failed flush leaves nothing in the file's view.
      {"the server made the commit", CommitCut::Then::Commits,
       TestOnServer() ? QStringList{"P1", "P2"} : QStringList{"P2"}},
      {"the commit never reached the server", CommitCut::Then::NeverArrives, {"P2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearTrade();
    stockRows();
    openSlip();
    cut->arm(c.then);
    keys({"볼펜", "<Enter>"});
    EXPECT_TRUE(cut->happened());
    const QStringList boxes = takeBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first(), OutcomeUnknownText());
    // Read again: each stored line once, the entry row under them, empty.
    EXPECT_EQ(shown(), storedCodes() << QStringLiteral("entry"));
    EXPECT_EQ(sheet().text(sheet().rows(), kColPName), QString());
    // The user goes on with the next product.
    keys({"@" + QString::number(sheet().rows()) + ",7", "공책", "<Enter>"});
    QStringList products;
    DbQuery q(QStringLiteral("SELECT pcode FROM sale ORDER BY code"));
    while (q.next()) products << q.text(0);
    EXPECT_EQ(products, c.products);
    EXPECT_EQ(shown(), storedCodes() << QStringLiteral("entry"));
    EXPECT_EQ(disagreement(), QString());
    EXPECT_TRUE(takeBoxes().isEmpty());
  }
}

// An estimate's line of unknown outcome: the estimate is read again, its
// lines as stored, so that the line is not typed twice into the estimate
// and its amount.
TEST_F(SlipOutcomeTest, AnEstimateLineOfUnknownOutcomeShowsAsStored) {
  auto* estimate =
      openFromMenu<FrmSlip_esti>(QStringLiteral("mnuEstimate"), QStringLiteral("FrmSlip_esti"));
  ASSERT_TRUE(estimate);
  chooseCustomer(estimate, QStringLiteral("한빛"));
  sheet::SpreadGrid* lines = grid(estimate);
  lines->setFocus(Qt::OtherFocusReason);
  lines->setActiveCell(1, 1);
  typeToFocus(QStringLiteral("볼펜"));
  keyToFocus(Qt::Key_Return);
  ASSERT_EQ(CountRows(QStringLiteral("estimate_d")), 1);
  seam.boxes.clear();
  cut->arm(CommitCut::Then::Commits);
  clickCell(lines, 2, 1);
  typeToFocus(QStringLiteral("공책"));
  keyToFocus(Qt::Key_Return);
  EXPECT_TRUE(cut->happened());
  EXPECT_EQ(takeBoxes(), QStringList{OutcomeUnknownText()});
  const int stored = CountRows(QStringLiteral("estimate_d"));
  EXPECT_EQ(stored, TestOnServer() ? 2 : 1);
  // The lines as stored and the entry row under them.
  EXPECT_EQ(lines->sheet().rows(), stored + 1);
  EXPECT_EQ(lines->sheet().text(stored + 1, 1), QString());
}

}  // namespace
