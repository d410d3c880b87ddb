// The bill listing as the user lists it: the states of both sides around
// today, the state and kind filters, and the number search taken
// literally.
#include <QAbstractButton>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/TextField.h"
#include "funds_fixture.h"
#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/funds/bill_listing.h"

namespace Funds {
namespace {

class BillListingTest : public FundsWindowTest {
 protected:
  ReportForm* openBills() {
    return openFromMenu(QStringLiteral("mnubillnote"), QStringLiteral("FrmRPT_billnote"));
  }
  void side(int index) {
    QTest::mouseClick(window->optionButton(kBillSide, index), Qt::LeftButton);
  }
  // "number state" of the data rows.
  QStringList bills() const {
    QStringList shown;
    for (int r : window->rowsOf(RowKind::Detail))
      shown << grid()->sheet().text(r, kBillCode) + QLatin1Char(' ') +
                   grid()->sheet().text(r, kBillStateText);
    return shown;
  }
  void number(const QString& text) {
    TextField* field = window->textFilter(kBillNumber);
    field->setFocus();
    field->setText(text);
    grid()->setFocus();
  }
};

TEST_F(BillListingTest, EachBillHasTheStateOfItsOwnSideAndPaymentsAroundToday) {
  ASSERT_TRUE(openBills());
  const QString start = QStringLiteral("2026-11-01"), end = QStringLiteral("2026-12-31");
  side(1);
  query(start, end);
  EXPECT_EQ(bills(),
            (QStringList{"R-2 보관(만기)", "R-1 보관", "R-4 지불(만기)", "R-3 지불", "A'01 보관"}));
  side(0);
  query(start, end);
  EXPECT_EQ(bills(), (QStringList{"P-2 만기", "P-1 지불", "A_02 지불"}));
  // Under "만기" the payments still name the state.
  side(1);
  window->combo(kBillState)->setCurrentIndex(4);
  query(start, end);
  EXPECT_EQ(bills(), (QStringList{"R-2 보관(만기)", "R-4 지불(만기)"}));
  // "유효": due today or later.
  window->combo(kBillState)->setCurrentIndex(3);
  query(start, end);
  EXPECT_EQ(bills(), (QStringList{"R-1 보관", "R-3 지불", "A'01 보관"}));
  // A kind counts only its own payments: R-4, a cheque, was passed on as one.
  window->combo(kBillState)->setCurrentIndex(0);
  window->combo(kBillKind)->setCurrentIndex(2);
  EXPECT_EQ(bills(), (QStringList{"R-4 지불(만기)"}));
  window->combo(kBillKind)->setCurrentIndex(1);
  EXPECT_EQ(bills(), (QStringList{"R-2 보관(만기)", "R-1 보관", "R-3 지불", "A'01 보관"}));
}

// "검색된 결과가 없습니다." is for a period without bills: bills found and
// all left out by the state chosen list the total row alone, without it.
TEST_F(BillListingTest, BillsFoundButAllOfAnotherStateAreNoEmptyResult) {
  const struct {
    int state;
    const char* start;
    const char* end;
    bool notice;
  } cases[] = {
      {1, "2026-12-15", "2026-12-20", false},  // R-3 was passed on
      {2, "2026-12-12", "2026-12-12", false},  // R-1 is held
      {1, "2027-01-01", "2027-01-31", true},   // no bill due then
      {2, "2027-01-01", "2027-01-31", true},
  };
  ASSERT_TRUE(openBills());
  side(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.state));
    window->combo(kBillState)->setCurrentIndex(c.state);
    seam.clear();
    query(QString::fromLatin1(c.start), QString::fromLatin1(c.end));
    EXPECT_EQ(bills(), QStringList());
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(grid()->sheet().text(1, kBillDealDate), QStringLiteral("[합 계]"));
    EXPECT_EQ(seam.notices.contains(QStringLiteral("검색된 결과가 없습니다.")), c.notice);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(BillListingTest, TheNumberSearchIsALiteralBeginningOverBothSides) {
  const struct {
    const char* typed;
    QStringList found;
  } cases[] = {
      {"A'", {"A'01 보관"}},
      {"A_", {"A_02 지불"}},
      {"_", {}},
      {"%", {}},
      {"R-", {"R-2 보관(만기)", "R-1 보관", "R-4 지불(만기)", "R-3 지불"}},
      {"A", {"A'01 보관", "A_02 지불"}},
  };
  ASSERT_TRUE(openBills());
  // The state chosen before the search stands aside with its combo.
  window->combo(kBillState)->setCurrentIndex(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    number(QString::fromUtf8(c.typed));
    EXPECT_FALSE(window->combo(kBillState)->isEnabled());
    seam.clear();
    query(QStringLiteral("2027-01-01"), QStringLiteral("2027-01-31"));
    EXPECT_EQ(bills(), c.found);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
  }
  number(QString());
  EXPECT_TRUE(window->combo(kBillState)->isEnabled());
}

TEST_F(BillListingTest, ListsAsItsGoldenFileHoldsItAndKeepsTheTotalLastThroughASort) {
  ASSERT_TRUE(openBills());
  QString text;
  for (int s : {1, 0}) {
    side(s);
    query(QStringLiteral("2026-11-01"), QStringLiteral("2026-12-31"));
    text += QStringLiteral("# %1\n").arg(s) + SheetCsv(grid()->sheet());
    WindowDriver::shot(window->parentWidget(), QStringLiteral("billnote_%1").arg(s));
  }
  EXPECT_TRUE(MatchesGolden(QStringLiteral(FUNDS_GOLDEN_DIR "/billnote.csv"), text));
  // Held bills of the issued side: told, and the list stays.
  window->combo(kBillState)->setCurrentIndex(1);
  const int listed = rows();
  seam.clear();
  key(Qt::Key_F5);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("지급어음은 보관중 상태가 없습니다.")});
  EXPECT_EQ(rows(), listed);
}

}  // namespace
}  // namespace Funds
