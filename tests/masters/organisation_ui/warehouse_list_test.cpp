#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "business/in_use.h"
#include "business/master_store.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/HCLimit.h"
#include "common/ui/TextField.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "core/ui/frmMain.h"
#include "masters/organisation/storehouse_store.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "warehouse_fixture.h"

namespace {

class WarehouseListTest : public WarehouseWindowsTest {
 protected:
  void TearDown() override {
    SpreadPrinter::setPdfOutput(QString());
    WarehouseWindowsTest::TearDown();
  }
  void search(const QString& key, const QString& word) {
    houses->cmbFindKey()->setCurrentIndex(houses->cmbFindKey()->findText(key));
    houses->htName()->setText(word);
    QTest::keyClick(houses->htName(), Qt::Key_Return);
  }
  static QStringList codes(QWidget* window) {
    QStringList c;
    for (int r = 1; r <= gridRows(window); ++r) c << gridRow(window, r).at(0);
    return c;
  }
};

TEST_F(WarehouseListTest, EveryRefusalOfADeleteLeavesTheWarehouseAndItsRow) {
  const struct {
    int code;
    const char* row;  // what keeps the warehouse
    int answer;       // to the question
    QString box;      // the refusal; none when the user said No
  } refusals[] = {
      {1, nullptr, vbYes, SystemRecordText()},
      {2, "UPDATE office SET def_scode = 2 WHERE code = 2", vbYes,
       InUseMessage(QStringLiteral("사업장"))},
      {3,
       "INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt) VALUES ('2026-12-01', 1, 3, "
       "'P1', 1)",
       vbYes, InUseMessage(QStringLiteral("재고조정"))},
      {4,
       "INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate) VALUES ('S', 2, 'C', 4, "
       "'P1', '2026-12-01')",
       vbYes, InUseMessage(QStringLiteral("매출전표"))},
      {5,
       "INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate) VALUES ('B', 1, 'C', 5, 'P1', "
       "'2026-12-01')",
       vbYes, InUseMessage(QStringLiteral("매입전표"))},
      {6,
       "INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate) VALUES (1, 1, "
       "6, 1, 'P1', 'x')",
       vbYes, InUseMessage(QStringLiteral("창고간 재고이동"))},
      {7,
       "INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate) VALUES (1, 1, "
       "1, 7, 'P1', 'x')",
       vbYes, InUseMessage(QStringLiteral("창고간 재고이동"))},
      {8,
       "INSERT INTO makelist_m (ocode, scode, dealdate, pcode) VALUES (2, 8, '2026-12-01', 'P1')",
       vbYes, InUseMessage(QStringLiteral("생산등록"))},
      {9, "INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (2, 9, 'P2', -3)", vbYes,
       StockLeftText()},
      {10,
       "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate, qnt) VALUES ('202612', 1, 10, "
       "'P1', 'x', 4)",
       vbYes, StockLeftText()},
      {11, nullptr, vbNo, QString()},
  };
  for (const auto& c : refusals) {
    if (c.code > 1)
      exec(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (?, ?)"),
           {c.code, QStringLiteral("창고%1").arg(c.code, 2, 10, QLatin1Char('0'))});
    if (c.row) exec(QString::fromUtf8(c.row));
  }
  openHouses();
  ASSERT_EQ(gridRows(houses), 11);
  for (const auto& c : refusals) {
    seam.clear();
    seam.answer(c.answer);
    houses->spList()->setActiveCell(rowOf(houses, c.code), 2);
    QTest::keyClick(houses->spList()->viewport(), Qt::Key_F4);
    QStringList expected{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")};
    if (!c.box.isEmpty()) expected << c.box;
    EXPECT_EQ(seam.boxTexts(), expected) << c.code;
    EXPECT_EQ(seam.boxes.first().style & 0x300, 0) << "Yes is the default";
    EXPECT_EQ(count(QStringLiteral("storehouse"), QStringLiteral("code = ?"), {c.code}), 1)
        << c.code;
    EXPECT_EQ(gridRows(houses), 11) << c.code;
    EXPECT_EQ(txLevel(), 0) << c.code;
  }
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("scode = 9")), 1);

  // A warehouse that holds nothing goes with its empty stock rows, and
  // takes its grid row and one off the count with it.
  exec(QStringLiteral(
      "INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 11, 'P1', 0), (1, 1, 'P1', 0)"));
  exec(
      QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate)"
                     " VALUES ('000000', 1, 11, 'P1', 100, '0000-00-00')"));
  seam.clear();
  seam.answer(vbYes);
  houses->spList()->setActiveCell(rowOf(houses, 11), 2);
  QTest::mouseClick(houses->button(QStringLiteral("btnRecDel")), Qt::LeftButton);
  EXPECT_EQ(count(QStringLiteral("storehouse"), QStringLiteral("code = 11")), 0);
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("scode = 11")), 0);
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("scode = 11")), 0);
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("scode = 1")), 1);
  EXPECT_EQ(rowOf(houses, 11), 0);
  EXPECT_EQ(gridRows(houses), 10);
  EXPECT_EQ(houses->lblRecCount()->text(), QStringLiteral("10"));
  EXPECT_TRUE(seam.notices.contains(QStringLiteral("자료를 삭제하였습니다.")));
  EXPECT_EQ(txLevel(), 0);

  // With nothing listed, edit and delete ask for a row first.
  seam.clear();
  search(QStringLiteral("창고명"), QStringLiteral("없는 창고"));
  EXPECT_EQ(gridRows(houses), 0);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
  QTest::keyClick(houses->spList()->viewport(), Qt::Key_F4);
  QTest::mouseClick(houses->button(QStringLiteral("btnRecEdit")), Qt::LeftButton);
  EXPECT_EQ(seam.boxTexts(), (QStringList{SelectToDeleteText(), SelectToEditText()}));
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(WarehouseListTest, SearchesFindByTheChosenFieldAndTheLimitCapsTheRowsNotTheCount) {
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
  EXPECT_EQ(gridRow(houses, 3), (QStringList{QStringLiteral("2"), QStringLiteral("서면창고"),
                                             QStringLiteral("010-5551-1234"),
                                             QStringLiteral("부산 진구 서면 3가"), QString()}));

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
  for (const auto& s : searches) {
    search(QString::fromUtf8(s.key), QString::fromUtf8(s.word));
    EXPECT_EQ(codes(houses), s.found) << s.key << " " << s.word;
  }

  // 60 more; ticked, the limiter lists the first 50 by name, the count
  // stays every warehouse.
  exec(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 159)"
      " INSERT INTO storehouse (code, name) SELECT i, '가' || i FROM n"));
  search(QStringLiteral("창고명"), QString());
  EXPECT_EQ(gridRows(houses), 63);
  QTest::mouseClick(houses->hclimit()->checkBox(), Qt::LeftButton);
  QTest::keyClick(houses->spList()->viewport(), Qt::Key_F5);
  EXPECT_EQ(gridRows(houses), 50);
  EXPECT_EQ(gridRow(houses, 50).at(1), QStringLiteral("가149"));
  houses->ShowRecCount();
  EXPECT_EQ(houses->lblRecCount()->text(), QStringLiteral("63"));
}

TEST_F(WarehouseListTest, TheListPrintsUnderTheSessionsPlaceAndExportsItsRows) {
  g_sOName = QStringLiteral("벨무어 상사");
  exec(QStringLiteral(
      "INSERT INTO storehouse (code, name, telno) VALUES (2, '중앙창고', '02-123-4567')"));
  openHouses();
  const QString pdf = dir->filePath(QStringLiteral("list.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  QTest::keyClick(houses->spList()->viewport(), Qt::Key_F7);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished());
  const QString printed = QString::fromUtf8(text.readAllStandardOutput())
                              .remove(QRegularExpression(QStringLiteral("[\\s\\x{1}]")));
  for (const char* expected :
       {"창고리스트", "벨무어상사", "중앙창고", "02-123-4567", "기본창고", "연락처"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                               << printed.toStdString();

  seam.answer(vbYes);
  QTest::mouseClick(houses->button(QStringLiteral("btnExcel")), Qt::LeftButton);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?")});
  ASSERT_EQ(seam.documents.size(), 1);
  const QFileInfo file(seam.documents.first());
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(file.dir().dirName(), QStringLiteral("ExpExcel"));
  EXPECT_GT(file.size(), 0);

  seam.clear();
  QTest::mouseClick(houses->button(QStringLiteral("btnHelp")), Qt::LeftButton);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("준비된 도움말이 없습니다.")});
}

// The main window's menu opens the list; a warehouse added there is listed.
TEST_F(WarehouseListTest, TheMenuOpensTheListAndAWarehouseAddedThereIsListed) {
  openReportDatabase();
  for (const char* key : {"시작화면", "OpenSeeIDPort1", "OpenSeeIDPort2"})
    SaveSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key), QStringLiteral("0"));
  g_sLoginID = QStringLiteral("ADMIN");
  exec(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
  g_sOName = QStringLiteral("벨무어 상사");
  QPointer<frmMain> main = new frmMain;
  main->ShowAndStart();
  QApplication::setActiveWindow(main);

  QAction* item = main->MenuAction(QStringLiteral("mnuSHouse"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), QStringLiteral("창   고(차량) 관리(&H)"));
  EXPECT_TRUE(item->isEnabled());
  main->RunMenuCommand(QStringLiteral("mnuSHouse"));
  auto* form = FindForm<FrmSHouse_admin>(QStringLiteral("FrmSHouse_admin"));
  ASSERT_TRUE(form);
  auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  ASSERT_TRUE(frame);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("창고 관리"));
  EXPECT_EQ(gridRow(form, 1).at(1), QStringLiteral("기본창고"));
  EXPECT_EQ(frame->y(), 0);

  then([](QDialog* d) {
    type(d, kSHouseName, QStringLiteral("제2창고"));
    pressF2(d);
    click(d, QStringLiteral("btnClose"));
  });
  QTest::mouseClick(form->button(QStringLiteral("btnRecAdd")), Qt::LeftButton);
  EXPECT_EQ(gridRow(form, 2).mid(0, 2),
            (QStringList{QStringLiteral("2"), QStringLiteral("제2창고")}));
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("scode = 2")), expectedStockRows());

  // The menu again brings the same window forward.
  main->RunMenuCommand(QStringLiteral("mnuSHouse"));
  EXPECT_EQ(FindForm<FrmSHouse_admin>(QStringLiteral("FrmSHouse_admin")), form);
  delete main.data();
  flushDeletes();
}

}  // namespace
