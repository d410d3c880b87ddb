// The receipts and payments list: each order of both sides against its
// golden file, the key columns trading places with the order while the
// merges stay on their grid columns, and the settlement-means filter.
#include "analysis_fixture.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/form_ini.h"
#include "core/session.h"
#include "golden_csv.h"
#include "platform/private_profile.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/analysis/analysis.h"

namespace Analysis {
namespace {

// Fixture for the receipts and payments report, adding a side-aware opener and a reader of the
// three key columns' layout.
class ReceiptsTest : public AnalysisWindowTest {
 protected:
  // Side 1 opens through "mnuDepositList" and any other value through "mnuPayRPT_cust". Both land
  // on the one form FrmRPT_recv_cust. The tests assert the returned pointer before they use the
  // window.
  ReportForm* open(int side) {
    return openFromMenu(
        side == 1 ? QStringLiteral("mnuDepositList") : QStringLiteral("mnuPayRPT_cust"),
        QStringLiteral("FrmRPT_recv_cust"));
  }
  // Header, width and merge of the three key columns.
  QStringList keyColumns() const {
    // Each key column, kRecvKey1 through kRecvKey3 inclusive, is rendered as "header width merge",
    // with the merge cast to int. For example, "코드 8.5 1" is header 코드, width 8.5, merge 1.
    const sheet::Sheet& s = grid()->sheet();
    QStringList texts;
    for (int c = kRecvKey1; c <= kRecvKey3; ++c)
      texts << QStringLiteral("%1 %2 %3")
                   .arg(s.headerText(c))
                   .arg(s.columnWidth(c))
                   .arg(int(s.merge(c)));
    return texts;
  }
};

// One golden file per order holds both sides. For every order from kByName to kByDate, the receive
// side and then the pay side are listed, and each titled CSV dump is appended to one text compared
// with recv_<order>.csv.
TEST_F(ReceiptsTest, EachOrderOfBothSidesListsAsItsGoldenFileHoldsIt) {
  for (int order = kByName; order <= kByDate; ++order) {
    SCOPED_TRACE(order);
    QString text;
    // The golden file holds the sides in this order, 1 then 0, because the text is appended in
    // this order.
    for (int side : {1, 0}) {
      ASSERT_TRUE(open(side));
      // The sort option is clicked before the query, so the listing comes out in that order.
      clickOption(kRecvSort, order);
      query();
      text += QStringLiteral("# %1\n").arg(window->windowTitle()) + SheetCsv(grid()->sheet());
      WindowDriver::shot(window->parentWidget(), QStringLiteral("recv_%1_%2").arg(side).arg(order));
    }
    EXPECT_TRUE(MatchesGolden(QStringLiteral(ANALYSIS_GOLDEN_DIR "/recv_%1.csv").arg(order), text));
  }
  // No message box may appear across all orders and sides. Any that did are joined into the
  // failure message.
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReceiptsTest, TheKeyColumnsMoveWithTheOrderAndTheMergesStayOnTheirColumns) {
  // Merges: 1 always, 2 restricted.
  const QStringList byCustomer{"코드 8.5 1", "거래처 15.5 2", "일자 10 2"};
  // Merge 1 goes to whichever key column stands first and merge 2 to the others. When 일자 moves to
  // the front, it takes the 1 and 코드 drops to 2.
  const QStringList byDate{"일자 10 1", "코드 8.5 2", "거래처 15.5 2"};
  ASSERT_TRUE(open(1));
  // A freshly opened receive side shows the customer layout before any query.
  EXPECT_EQ(keyColumns(), byCustomer);
  // The table is queried only once. Each option click after this must rearrange both the columns
  // and the listed rows without another query.
  query();
  // kByDate appears twice to check that repeating an order leaves layout and row unchanged.
  // kByCode and kByName both give the customer layout.
  const struct {
    int order;
    QStringList columns;
    const char* firstRow;  // columns 1 to 3 of row 1
  } steps[] = {
      {kByCode, byCustomer, "000001|가나상사|2026-01-05"},
      {kByDate, byDate, "2026-01-05|000001|가나상사"},
      {kByDate, byDate, "2026-01-05|000001|가나상사"},
      {kByName, byCustomer, "000001|가나상사|2026-01-05"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.order);
    clickOption(kRecvSort, step.order);
    EXPECT_EQ(keyColumns(), step.columns);
    // row() is zero-based, so mid(0, 3) holds grid columns 1 to 3. The date moves from the third
    // cell to the first when the order is by date.
    EXPECT_EQ(row(1).mid(0, 3).join(QLatin1Char('|')), QString::fromUtf8(step.firstRow));
  }
  // Loaded with the order by date: that layout, its merges made for it.
  clickOption(kRecvSort, kByDate);
  // Clicking by date stores "2" under Config, so the order persists beyond the window.
  ASSERT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("업체별입금정렬방법")),
            QStringLiteral("2"));
  // The form's ini profile is written with an empty section, key and value before the pay side
  // opens. The layout checked next is then expected from the stored order.
  WriteProfileString(FormIniPath(QStringLiteral("FrmRPT_recv_cust")), QString(), QString(),
                     QString());
  ASSERT_TRUE(open(0));
  // The pay side opens already in the date layout, but with 코드 merged 1 and 일자 merged 2, unlike
  // byDate.
  EXPECT_EQ(keyColumns(), (QStringList{"일자 10 2", "코드 8.5 1", "거래처 15.5 2"}));
}

TEST_F(ReceiptsTest, ASettlementMeansListsItsRowsAlone) {
  ASSERT_TRUE(open(1));
  auto* means = window->findChild<CodeCombo*>(kPayTypeCombo);
  ASSERT_TRUE(means);
  // The means combo opens on 전체.
  EXPECT_EQ(means->currentText(), QStringLiteral("전체"));
  const struct {
    // Code -1 selects index 0 of the combo instead of selecting by code.
    int code;  // -1: 전체
    // The expected type names are joined with '/'. "현금/어음/카드/통장/" ends in a slash, so splitting it
    // yields five items, the last empty: one detail row with an empty type name is expected as
    // well.
    const char* types;
  } cases[] = {
      {-1, "현금/어음/카드/통장/"},
      {5, "카드"},
      {2, "어음"},
      {3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    if (c.code < 0)
      means->setCurrentIndex(0);
    else
      means->selectCode(c.code);
    query();
    QStringList types;
    // Only detail rows are read. kRecvTypeName is one-based and row() is zero-based, hence the
    // minus one.
    for (int r : window->rowsOf(RowKind::Detail)) types << row(r)[kRecvTypeName - 1];
    // Both lists are sorted, so the order of the rows does not matter.
    types.sort();
    QStringList expected = QString::fromUtf8(c.types).split(QLatin1Char('/'));
    // Splitting an empty string yields one empty item, so the list is cleared. Code 3 therefore
    // expects no detail row at all.
    if (QString::fromUtf8(c.types).isEmpty()) expected.clear();
    expected.sort();
    EXPECT_EQ(types, expected);
  }
}

}  // namespace
}  // namespace Analysis
