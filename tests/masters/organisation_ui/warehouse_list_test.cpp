/*
 * Checks the warehouse list window: searching by the field chosen in cmbFindKey, the row limiter,
 * and opening the list from the main window's menu. search() picks the field by its shown text,
 * types the word and presses Return. codes() reads the first grid column, which holds the
 * warehouse codes. The menu test opens the list as an MDI child and adds a warehouse through the
 * dialog queued with then(). It then checks that the new warehouse is listed, gets its stock rows,
 * and that a second menu call brings the same form back.
 */
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/HCLimit.h"
#include "common/ui/TextField.h"
#include "core/program_folder.h"
#include "main_window_start.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"
#include "masters/organisation/storehouse_store.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "shell/frmMain.h"
#include "warehouse_fixture.h"

namespace {

class WarehouseListTest : public WarehouseWindowsTest {
 protected:
  // findText matches the exact item text shown in the combo, such as "Tel,HP" or "코드".
  void search(const QString& key, const QString& word) {
    houses->cmbFindKey()->setCurrentIndex(houses->cmbFindKey()->findText(key));
    houses->htName()->setText(word);
    QTest::keyClick(houses->htName(), Qt::Key_Return);
  }
  // Grid rows are counted from 1, in the same way as in rowOf.
  static QStringList codes(QWidget* window) {
    QStringList c;
    for (int r = 1; r <= gridRows(window); ++r) c << gridRow(window, r).at(0);
    return c;
  }
};

TEST_F(WarehouseListTest, SearchesFindByTheChosenFieldAndTheLimitCapsTheRowsNotTheCount) {
  // Warehouse 2 is hidden and has only a mobile number. Warehouse 3 has a telephone and a memo.
  exec(QStringLiteral(
      "INSERT INTO storehouse (code, name, telno, hpno, addr1, addr2, bigo, hidden) VALUES"
      " (2, '서면창고', '', '010-5551-1234', '부산 진구', '서면 3가', '', 1),"
      " (3, '동래창고', '051-555-9876', '', '부산 동래구', '', '냉동', 0)"));
  openHouses();
  EXPECT_EQ(houses->windowTitle(), QStringLiteral("창고 관리"));
  EXPECT_EQ(houses->cmbFindKey()->currentText(), QStringLiteral("창고명"));
  EXPECT_EQ(houses->cmbFindOP()->currentText(), QStringLiteral("*s*: 검색어를 포함"));
  // By name, hidden warehouses too; the mobile stands in for the telephone.
  EXPECT_EQ(codes(houses),
            (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
  // telno is '' here, so hpno fills the contact column, and addr1 and addr2 are joined by a space.
  EXPECT_EQ(gridRow(houses, 3), (QStringList{QStringLiteral("2"), QStringLiteral("서면창고"),
                                             QStringLiteral("010-5551-1234"),
                                             QStringLiteral("부산 진구 서면 3가"), QString()}));

  // Each search uses the default "contains" operator on the chosen field.
  const struct {
    const char* key;
    const char* word;
    QStringList found;
  } searches[] = {
      {"Tel,HP", "1234", {QStringLiteral("2")}},
      {"Tel,HP", "555", {QStringLiteral("3"), QStringLiteral("2")}},
      {"코드", "3", {QStringLiteral("3")}},
      {"주소일반", "동래", {QStringLiteral("3")}},
      {"주소번지", "서면", {QStringLiteral("2")}},
      {"메모", "냉동", {QStringLiteral("3")}},
      {"창고명", "창고", {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}},
  };
  // "555" finds both telno 051-555-9876 and hpno 010-5551-1234, listed by name. "1234" appears
  // only in the mobile number.
  for (const auto& s : searches) {
    search(QString::fromUtf8(s.key), QString::fromUtf8(s.word));
    EXPECT_EQ(codes(houses), s.found) << s.key << " " << s.word;
  }

  // 60 more; ticked, the limiter lists the first 50 by name, the count
  // stays every warehouse.
  exec(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 159)"
      " INSERT INTO storehouse (code, name) SELECT i, '가' || i FROM n"));
  // An empty word lists all 3 + 60 = 63 warehouses.
  search(QStringLiteral("창고명"), QString());
  EXPECT_EQ(gridRows(houses), 63);
  QTest::mouseClick(houses->hclimit()->checkBox(), Qt::LeftButton);
  // F5 on the grid reloads it with the limiter now ticked.
  QTest::keyClick(houses->spList()->viewport(), Qt::Key_F5);
  EXPECT_EQ(gridRows(houses), 50);
  // '가…' names sort before every other name, so the first 50 by name are 가100 to 가149.
  EXPECT_EQ(gridRow(houses, 50).at(1), QStringLiteral("가149"));
  houses->ShowRecCount();
  // The count label shows all 63, not the 50 rows on the grid.
  EXPECT_EQ(houses->lblRecCount()->text(), QStringLiteral("63"));
}

// The main window's menu opens the list; a warehouse added there is listed.
TEST_F(WarehouseListTest, TheMenuOpensTheListAndAWarehouseAddedThereIsListed) {
  // The main window is needed for its menu, and the menu owns the form it opens.
  startMain();

  // Asserted because every later step goes through this action.
  QAction* item = main->MenuAction(QStringLiteral("mnuSHouse"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), QStringLiteral("창   고(차량) 관리(&H)"));
  EXPECT_TRUE(item->isEnabled());
  main->RunMenuCommand(QStringLiteral("mnuSHouse"));
  auto* form = FindForm<FrmSHouse_admin>(QStringLiteral("FrmSHouse_admin"));
  ASSERT_TRUE(form);
  // The form is opened inside an MDI subwindow, which is placed at the top of the area.
  auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  ASSERT_TRUE(frame);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("창고 관리"));
  EXPECT_EQ(gridRow(form, 1).at(1), QStringLiteral("기본창고"));
  EXPECT_EQ(frame->y(), 0);

  // Queued before the click, because btnRecAdd opens the modal dialog.
  then([](QDialog* d) {
    type(d, kSHouseName, QStringLiteral("제2창고"));
    pressF2(d);
    click(d, QStringLiteral("btnClose"));
  });
  QTest::mouseClick(form->button(QStringLiteral("btnRecAdd")), Qt::LeftButton);
  // 제2창고 sorts after 기본창고, so it is in row 2 with code 2.
  EXPECT_EQ(gridRow(form, 2).mid(0, 2),
            (QStringList{QStringLiteral("2"), QStringLiteral("제2창고")}));
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("scode = 2")), expectedStockRows());

  // The menu again brings the same window forward.
  main->RunMenuCommand(QStringLiteral("mnuSHouse"));
  // The second menu call must find the existing form rather than make a new one.
  EXPECT_EQ(FindForm<FrmSHouse_admin>(QStringLiteral("FrmSHouse_admin")), form);
  // The main window is deleted and the deferred deletions are processed before teardown runs.
  delete main.data();
  flushDeletes();
}

}  // namespace
