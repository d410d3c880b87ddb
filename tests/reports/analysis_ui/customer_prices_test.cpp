// The special price and discount lists of both sides: what each lists, and
// the release of a special price with F4 or Delete.
#include <QAbstractButton>

#include "analysis_fixture.h"
#include "core/database.h"
#include "golden_csv.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/analysis/analysis.h"
#include "shell/frmMain.h"

namespace Analysis {
namespace {

using SpecialListTest = AnalysisWindowTest;

// Each menu entry is paired with the key its main-menu row must carry. All four open the same
// FrmRPT_spec_price form and differ only in side and kind.
const struct {
  const char* menu;
  const char* key;
} kLists[] = {{"mnuSpecialUnitList_Sale", "FrmRPT_spec_price_S"},
              {"mnuSpecialUnitList_Buy", "FrmRPT_spec_price_B"},
              {"mnuSpecialDCList_Sale", "FrmRPT_spec_DC_S"},
              {"mnuSpecialDCList_Buy", "FrmRPT_spec_DC_B"}};

TEST_F(SpecialListTest, EachSideAndKindListsAsItsGoldenFileHoldsIt) {
  QString text;
  for (const auto& list : kLists) {
    SCOPED_TRACE(list.menu);
    // The menu table is checked first, so a menu row bound to the wrong form fails here rather
    // than in the listing.
    const MainMenuRow* row = FindMainMenuRow(QLatin1String(list.menu));
    ASSERT_TRUE(row);
    EXPECT_EQ(QLatin1String(row->key), QLatin1String(list.key));
    ASSERT_TRUE(openFromMenu(QLatin1String(list.menu), QStringLiteral("FrmRPT_spec_price")));
    query();
    // Each list's section in the golden text is headed by the window title, so a side or kind
    // shown under the wrong title also fails the match.
    text += QStringLiteral("# %1\n").arg(window->windowTitle()) + SheetCsv(grid()->sheet());
    WindowDriver::shot(window->parentWidget(), QStringLiteral("special_%1").arg(list.menu));
  }
  // A customer chosen lists that customer's rows whatever its place.
  ASSERT_TRUE(
      openFromMenu(QStringLiteral("mnuSpecialUnitList_Sale"), QStringLiteral("FrmRPT_spec_price")));
  // Customer 000006 belongs to place 2, yet its special price is still expected to be listed once
  // it is chosen.
  choose(kCustomerBox, QStringLiteral("000006"), QStringLiteral("자차물산"));
  query();
  text += QStringLiteral("# 자차물산\n") + SheetCsv(grid()->sheet());
  // The customer choice is cleared, so the next query filters by product alone.
  choose(kCustomerBox, QString(), QString());
  choose(kProductBox, QStringLiteral("100002"), QStringLiteral("공책"));
  query();
  text += QStringLiteral("# 공책\n") + SheetCsv(grid()->sheet());
  EXPECT_TRUE(MatchesGolden(QStringLiteral(ANALYSIS_GOLDEN_DIR "/customer_prices.csv"), text));
  // Any box shown during the listings is printed with the failure.
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SpecialListTest, F4OrDeleteReleasesTheActiveRowOnlyAfterYesAndWhileItIsThere) {
  const QString cannot = QStringLiteral(
      "자료를 삭제 할 수 없습니다.\n\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다.");
  // 사아식품's 지우개, the last row of the sale-side price list, is kept
  // under code 0 in one case: a key cell read as 0 must not name it.
  const struct {
    // The case's label, the key pressed, the answer given to the confirmation, and a step run
    // after the listing but before the key. Then whether a row must be gone, and the boxes
    // expected after the confirmation.
    const char* what;
    int key;
    int answer;
    std::function<void()> meanwhile;
    bool deleted;
    QStringList boxes;
  } cases[] = {
      {"yes", Qt::Key_F4, vbYes, {}, true, {}},
      {"yes with Delete", Qt::Key_Delete, vbYes, {}, true, {}},
      {"no", Qt::Key_F4, vbNo, {}, false, {}},
      {"deleted meanwhile elsewhere",
       Qt::Key_F4,
       vbYes,
       [this] { exec("DELETE FROM special_price WHERE pcode = '100003'"); },
       false,
       {cannot}},
      {"a key cell of no number",
       Qt::Key_F4,
       vbYes,
       [this] {
         // The key cell of the last row is blanked, and the stored row is given code 0. If an
         // empty cell were read as 0, it would match that row.
         exec("UPDATE special_price SET code = 0 WHERE pcode = '100003'");
         grid()->sheet().setText(rows(), kSpecKey, QString());
       },
       false,
       {cannot}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The 지우개 price is put back each round, since earlier rounds delete it. The listing of place 1
    // in January then holds 4 rows: 000001's two, 000002's January one and 000005's. The December
    // row and the place-2 customer's row are left out.
    exec(
        "DELETE FROM special_price WHERE pcode = '100003';"
        "INSERT INTO special_price (sdate, amount, pcode, ccode, part)"
        " VALUES ('2026-01-08', 90, '100003', '000005', 1)");
    ASSERT_TRUE(openFromMenu(QStringLiteral("mnuSpecialUnitList_Sale"),
                             QStringLiteral("FrmRPT_spec_price")));
    query();
    ASSERT_EQ(rows(), 4);
    if (c.meanwhile) c.meanwhile();
    // The count is taken after the meanwhile step, so only a delete made by the key itself shows
    // in the difference.
    const int before = int(number("SELECT COUNT(*) FROM special_price"));
    clickCell(4, kSpecPName);
    // The seam is cleared after the click, so only the boxes raised by the key are compared.
    seam.clear();
    seam.answer(c.answer);
    key(c.key);
    ASSERT_FALSE(seam.boxes.isEmpty());
    EXPECT_EQ(seam.boxes[0].text, QStringLiteral("선택한 자료를 삭제할까요?"));
    EXPECT_EQ(seam.boxTexts().mid(1), c.boxes);
    const int after = int(number("SELECT COUNT(*) FROM special_price"));
    EXPECT_EQ(before - after, c.deleted ? 1 : 0);
    // The row leaves the grid only when it left the table too; a refused or failed delete keeps
    // all 4 rows.
    EXPECT_EQ(rows(), c.deleted ? 3 : 4);
    EXPECT_EQ(seam.notices.contains(QStringLiteral("자료를 삭제하였습니다.")), c.deleted);
  }
  // An empty grid asks nothing.
  exec("DELETE FROM special_price");
  query();
  ASSERT_EQ(rows(), 0);
  seam.clear();
  grid()->setFocus();
  key(Qt::Key_F4);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// The buy-side discount list holds one row, 000004's of 2026-01-09. Deleting it must leave the two
// sale-side rows in special_dc.
TEST_F(SpecialListTest, DeletingTheLastRowLeavesAnEmptyGrid) {
  ASSERT_TRUE(
      openFromMenu(QStringLiteral("mnuSpecialDCList_Buy"), QStringLiteral("FrmRPT_spec_price")));
  query();
  ASSERT_EQ(rows(), 1);
  clickCell(1, kSpecPName);
  seam.answer(vbYes);
  key(Qt::Key_Delete);
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM special_dc WHERE part = 0"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM special_dc"), 2);
}

}  // namespace
}  // namespace Analysis
