#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "business/in_use.h"
#include "business/master_store.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/form_ini.h"
#include "core/session.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "office_fixture.h"
#include "platform/private_profile.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"

namespace {

class OfficeListTest : public OfficeWindowsTest {
 protected:
  void TearDown() override {
    SpreadPrinter::setPdfOutput(QString());
    OfficeWindowsTest::TearDown();
  }
  // The grid's row of the place, 0 when it is not listed.
  int rowOf(int code) const {
    for (int r = 1; r <= gridRows(list); ++r)
      if (gridRow(list, r).at(0) == QString::number(code)) return r;
    return 0;
  }
  void search(const QString& key, const QString& word) {
    list->cmbFindKey()->setCurrentIndex(list->cmbFindKey()->findText(key));
    list->htName()->setText(word);
    QTest::keyClick(list->htName(), Qt::Key_Return);
  }
  static QStringList codes(QWidget* window) {
    QStringList c;
    for (int r = 1; r <= gridRows(window); ++r) c << gridRow(window, r).at(0);
    return c;
  }
};

TEST_F(OfficeListTest, EveryRefusalOfADeleteLeavesThePlaceAndItsRow) {
  exec(
      QStringLiteral("INSERT INTO office (code, compname) VALUES (2, '지점2'), (3, '지점3'), (4, "
                     "'지점4'), (5, '지점5')"));
  exec(
      QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part) VALUES "
                     "('000001', 3, 'c', 'c', 1)"));
  exec(
      QStringLiteral("INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate)"
                     " VALUES (1, 4, 1, 1, 'P', '2026-12-01')"));
  exec(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (5, 1, 'P1', 2)"));
  openList();
  const struct {
    int code;
    int answer;  // to the question; 0 none asked
    QString box;
  } refusals[] = {
      {1, vbYes, SystemRecordText()},
      {3, vbYes, InUseMessage(QStringLiteral("거래처관리"))},
      {4, vbYes, InUseMessage(QStringLiteral("창고간 재고이동"))},
      {5, vbYes, StockLeftText()},
      {2, vbNo, QString()},
  };
  for (const auto& c : refusals) {
    seam.clear();
    seam.answer(c.answer);
    list->spList()->setActiveCell(rowOf(c.code), 2);
    QTest::keyClick(list->spList()->viewport(), Qt::Key_F4);
    QStringList expected{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")};
    if (!c.box.isEmpty()) expected << c.box;
    EXPECT_EQ(seam.boxTexts(), expected) << c.code;
    EXPECT_EQ(count(QStringLiteral("office"), QStringLiteral("code = ?"), {c.code}), 1) << c.code;
    EXPECT_EQ(gridRows(list), 5) << c.code;
    EXPECT_EQ(txLevel(), 0);
  }

  // Free of rows: it goes, with what it owns; its row and count with it.
  exec(QStringLiteral(
      "INSERT INTO cashbook (ocode, sdate, ctype, subcode) VALUES (2, '2026-12-01', 1, 0)"));
  seam.clear();
  seam.answer(vbYes);
  list->spList()->setActiveCell(rowOf(2), 2);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F4);
  EXPECT_EQ(count(QStringLiteral("office"), QStringLiteral("code = 2")), 0);
  EXPECT_EQ(count(QStringLiteral("cashbook"), QStringLiteral("ocode = 2")), 0);
  EXPECT_EQ(codes(list), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                                      QStringLiteral("5")}));
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("4"));
  EXPECT_TRUE(seam.notices.contains(QStringLiteral("자료를 삭제하였습니다.")));

  // With nothing listed, edit and delete ask for a row first.
  seam.clear();
  search(QStringLiteral("상호"), QStringLiteral("없는 지점"));
  EXPECT_EQ(gridRows(list), 0);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F4);
  QTest::mouseClick(list->button(QStringLiteral("btnRecEdit")), Qt::LeftButton);
  EXPECT_EQ(seam.boxTexts(), (QStringList{SelectToDeleteText(), SelectToEditText()}));
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("4"));
}

TEST_F(OfficeListTest, SearchesFindByTheChosenFieldAndARefreshKeepsTheRow) {
  exec(
      QStringLiteral("INSERT INTO office (code, compname, hpno, hidden) VALUES (2, '서면지점', "
                     "'010-5551-1234', 1),"
                     " (3, '동래지점', '', 0)"));
  openList();
  EXPECT_EQ(list->cmbFindKey()->currentText(), QStringLiteral("상호"));
  EXPECT_EQ(list->cmbFindOP()->currentText(), QStringLiteral("*s*: 검색어를 포함"));
  EXPECT_EQ(codes(list),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

  // Hidden places are listed too; the mobile number stands in for the
  // telephones.
  search(QStringLiteral("Tel,HP"), QStringLiteral("1234"));
  EXPECT_EQ(codes(list), QStringList{QStringLiteral("2")});
  EXPECT_EQ(gridRow(list, 1).at(4), QStringLiteral("010-5551-1234"));

  search(QStringLiteral("상호"), QString());
  list->spList()->setActiveCell(3, 4);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F5);
  EXPECT_EQ(list->spList()->activeRow(), 3);
  EXPECT_EQ(list->spList()->activeCol(), 2);
  exec(QStringLiteral("DELETE FROM office WHERE code > 1"));
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F5);
  EXPECT_EQ(list->spList()->activeRow(), 1);
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("3"));  // counted when opened
}

TEST_F(OfficeListTest, TheListPrintsUnderTheSessionsPlaceAndExportsItsRows) {
  g_sOName = QStringLiteral("벨무어 상사");
  exec(QStringLiteral(
      "INSERT INTO office (code, compname, ceoname) VALUES (2, '부산지점', '김대표')"));
  openList();
  const QString pdf = dir->filePath(QStringLiteral("list.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F7);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished());
  // Spaced titles come back without their blanks.
  const QString printed = QString::fromUtf8(text.readAllStandardOutput())
                              .remove(QRegularExpression(QStringLiteral("[\\s\\x{1}]")));
  for (const char* expected : {"사업장목록", "벨무어상사", "부산지점", "김대표", "사업자번호"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                               << printed.toStdString();

  seam.answer(vbYes);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F8);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?")});
  ASSERT_EQ(seam.documents.size(), 1);
  const QFileInfo file(seam.documents.first());
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(file.dir().dirName(), QStringLiteral("ExpExcel"));
  EXPECT_GT(file.size(), 0);
}

}  // namespace
