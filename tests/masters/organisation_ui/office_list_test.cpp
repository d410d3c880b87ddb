/*
 * Checks the place list window FrmOffice_admin: its default search key and operator, searching by
 * a chosen field, and how an F5 refresh keeps or resets the active cell. search() picks the key in
 * the combo, sets the word and presses Return. codes() collects the first column of every grid
 * row.
 */
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/form_ini.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "office_fixture.h"
#include "platform/private_profile.h"
#include "platform/ui/SpreadGrid.h"

namespace {

class OfficeListTest : public OfficeWindowsTest {
 protected:
  void search(const QString& key, const QString& word) {
    list->cmbFindKey()->setCurrentIndex(list->cmbFindKey()->findText(key));
    list->htName()->setText(word);
    QTest::keyClick(list->htName(), Qt::Key_Return);
  }
  static QStringList codes(QWidget* window) {
    QStringList c;
    // Grid rows are 1-based, so the loop runs from 1 up to gridRows inclusive.
    for (int r = 1; r <= gridRows(window); ++r) c << gridRow(window, r).at(0);
    return c;
  }
};

TEST_F(OfficeListTest, SearchesFindByTheChosenFieldAndARefreshKeepsTheRow) {
  // Place 2 is hidden and holds the only mobile number; place 3 has no number at all.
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
  // Only place 2's mobile number contains 1234, so it is the one row found.
  EXPECT_EQ(codes(list), QStringList{QStringLiteral("2")});
  EXPECT_EQ(gridRow(list, 1).at(4), QStringLiteral("010-5551-1234"));

  search(QStringLiteral("상호"), QString());
  // Column 4 is active before the refresh. After F5 the row stays, but the column comes back as 2.
  list->spList()->setActiveCell(3, 4);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F5);
  EXPECT_EQ(list->spList()->activeRow(), 3);
  EXPECT_EQ(list->spList()->activeCol(), 2);
  // With every row above 1 deleted, the active row 3 no longer exists, so the refresh falls back
  // to row 1. The record-count label still reads 3.
  exec(QStringLiteral("DELETE FROM office WHERE code > 1"));
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F5);
  EXPECT_EQ(list->spList()->activeRow(), 1);
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("3"));  // counted when opened
}

}  // namespace
