/*
 * Tests FrmFindFldList, the dialog in which a picker's user ticks the fields a search looks in and
 * sets how each field matches. setUpPicker registers three fields, each with a label, a column and
 * a match pattern, ticks two of them by default and then calls ReadSetting. ReadSetting must come
 * last, so that stored choices override those defaults. showAndUse replaces the modal loop with a
 * hook that lets a lambda act on the dialog and then clicks Close. The tests then read the ticks,
 * SelCount, the conditions from GetSQL, and the settings keyed by parent name and field index.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "core/session.h"
#include "masterdata/ui/FrmFindFldList.h"
#include "modal_users.h"
#include "platform/settings_store.h"
#include "program_fixture.h"

namespace {

class FindFieldsDialogTest : public SeamTest {
 protected:
  void TearDown() override {
    RefuseUnattendedModals();
    SeamTest::TearDown();
  }

  // A picker's selector as the picker sets it up at its load.
  static void setUpPicker(FrmFindFldList& selector) {
    selector.setParentName(QStringLiteral("FrmProd_sel"));
    // The third argument is the match pattern, with s standing for the word: the first test turns
    // "*s" into "%x" and "*s*" into "%x%".
    selector.AddFItem(QStringLiteral("상품코드"), QStringLiteral("p.code"), QStringLiteral("s*"));
    selector.AddFItem(QStringLiteral("상품명"), QStringLiteral("p.name"), QStringLiteral("*s*"));
    selector.AddFItem(QStringLiteral("규격"), QStringLiteral("norm"), QStringLiteral("*s*"));
    // Code and name are ticked by default and norm is not, which gives {true, true, false} while
    // nothing is stored.
    selector.SelDefFItem(0);
    selector.SelDefFItem(1);
    selector.ReadSetting();
  }

  static QList<bool> shownTicks(const FrmFindFldList& selector) {
    QList<bool> ticks;
    for (int i = 0; i < selector.fieldList()->count(); ++i)
      ticks << (selector.fieldList()->item(i)->checkState() == Qt::Checked);
    return ticks;
  }

  static QString stored(const QString& key) {
    return GetSetting(g_sAppName, QStringLiteral("Config"), key, QStringLiteral("<none>"));
  }

  // Shows the selector as its picker does and lets `user` work in it.
  void showAndUse(FrmFindFldList& selector, const std::function<void(FrmFindFldList&)>& user) {
    QWidget searchBox;
    // The hook shows the dialog, lets user act on it, clicks Close and returns the dialog's result
    // in place of a blocking exec.
    SetModalHook([&](QDialog* d) {
      d->show();
      user(*static_cast<FrmFindFldList*>(d));
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
      return d->result();
    });
    // Closing through btnClose is expected to accept the dialog and hide it.
    EXPECT_EQ(selector.showBelow(&searchBox), QDialog::Accepted);
    EXPECT_FALSE(selector.isVisible());
  }
};

TEST_F(FindFieldsDialogTest, TheUsersTicksAndModesAreRememberedPerPickerAndBuildTheConditions) {
  {
    FrmFindFldList selector;
    setUpPicker(selector);
    EXPECT_EQ(selector.windowTitle(), QStringLiteral("검색범위 선택"));
    EXPECT_EQ(shownTicks(selector), (QList<bool>{true, true, false}));
    EXPECT_FALSE(selector.allBox()->isChecked());
    // Setting up remembers nothing.
    EXPECT_EQ(stored(QStringLiteral("FrmProd_sel_0")), QStringLiteral("<none>"));

    showAndUse(selector, [](FrmFindFldList& d) {
      // The combo shows the mode of the field the caret stands on.
      EXPECT_EQ(d.fieldList()->currentRow(), 0);
      // The code field stands first and its pattern is "s*", which the combo shows at index 1.
      EXPECT_EQ(d.modeCombo()->currentIndex(), 1);  // "s*"
      // Untick the code, tick the norm, with the space bar as a user does.
      QTest::keyClick(d.fieldList(), Qt::Key_Space);
      d.fieldList()->setCurrentRow(2);
      // Space toggles the tick of the current item: the code goes off and norm goes on.
      QTest::keyClick(d.fieldList(), Qt::Key_Space);
      // The name is to end with the word.
      d.fieldList()->setCurrentRow(1);
      EXPECT_EQ(d.modeCombo()->currentIndex(), 0);
      // Two steps down from index 0 reach the pattern that is stored below as "*s".
      QTest::keyClick(d.modeCombo(), Qt::Key_Down);
      QTest::keyClick(d.modeCombo(), Qt::Key_Down);
    });
    EXPECT_EQ(selector.SelCount(), 2);
    // Only ticked fields enter the SQL, joined by OR, each compared case-insensitively with LIKE
    // and given its own parameter built from its pattern.
    const SqlCond cond = selector.GetSQL(QStringLiteral("x"));
    EXPECT_EQ(cond.sql, QStringLiteral("UPPER(CAST(p.name AS TEXT)) LIKE UPPER(?) OR "
                                       "UPPER(CAST(norm AS TEXT)) LIKE UPPER(?)"));
    EXPECT_EQ(cond.params, (SqlParams{QStringLiteral("%x"), QStringLiteral("%x%")}));
  }
  // Checked once the selector is gone: keys are the parent name, an underscore and the field
  // index, with _OP added for the pattern; ticks are stored as "1" or "0".
  EXPECT_EQ(stored(QStringLiteral("FrmProd_sel_0")), QStringLiteral("0"));
  EXPECT_EQ(stored(QStringLiteral("FrmProd_sel_2")), QStringLiteral("1"));
  EXPECT_EQ(stored(QStringLiteral("FrmProd_sel_1_OP")), QStringLiteral("*s"));

  // The next opening of the picker finds the user's choice, not its defaults.
  FrmFindFldList again;
  setUpPicker(again);
  // The stored ticks replace the defaults that setUpPicker set.
  EXPECT_EQ(shownTicks(again), (QList<bool>{false, true, true}));
  EXPECT_EQ(again.fields().field(1).mode, QStringLiteral("*s"));
  // Another picker keeps its own.
  FrmFindFldList other;
  other.setParentName(QStringLiteral("FrmCust_sel"));
  other.AddFItem(QStringLiteral("상호"), QStringLiteral("compname"), QStringLiteral("*s*"));
  other.SelDefFItem(0);
  other.ReadSetting();
  // Keys are prefixed with FrmCust_sel, so the FrmProd_sel choices leave this picker with its own
  // default tick.
  EXPECT_EQ(shownTicks(other), QList<bool>{true});
}

TEST_F(FindFieldsDialogTest, AllTicksOrUnticksEveryFieldAndShowsTickedOnlyWhenAllAre) {
  FrmFindFldList selector;
  setUpPicker(selector);
  showAndUse(selector, [](FrmFindFldList& d) { QTest::mouseClick(d.allBox(), Qt::LeftButton); });
  EXPECT_EQ(shownTicks(selector), (QList<bool>{true, true, true}));
  for (const char* key : {"FrmProd_sel_0", "FrmProd_sel_1", "FrmProd_sel_2"})
    EXPECT_EQ(stored(QString::fromLatin1(key)), QStringLiteral("1")) << key;

  FrmFindFldList again;
  setUpPicker(again);
  // Every field was stored as ticked, so the All box comes up checked after loading.
  EXPECT_TRUE(again.allBox()->isChecked());
  showAndUse(again, [](FrmFindFldList& d) {
    QTest::mouseClick(d.allBox(), Qt::LeftButton);
    EXPECT_EQ(shownTicks(d), (QList<bool>{false, false, false}));
    // Ticks the current row, the first field, so one field of three is ticked and All shows as
    // unchecked.
    QTest::keyClick(d.fieldList(), Qt::Key_Space);
  });
  EXPECT_EQ(again.SelCount(), 1);
  EXPECT_FALSE(again.allBox()->isChecked());
  EXPECT_TRUE(again.GetSQL(QStringLiteral("x"))
                  .sql.startsWith(QStringLiteral("UPPER(CAST(p.code AS TEXT))")));
}

}  // namespace
