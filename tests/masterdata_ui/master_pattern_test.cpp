// The pattern's extension points, proven on a small entity of the tests'
// own (master_entity.h) so that the areas can rely on them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <deque>
#include <functional>

#include "business/ui/ucFindBox.h"
#include "common/auto_code.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/HCLimit.h"
#include "common/ui/TextField.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/session.h"
#include "master_entity.h"
#include "masterdata/in_use.h"
#include "modal_users.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "program_fixture.h"

namespace {

// Fixture on top of ProgramFolderTest that adds the tally table the tests write to and scripts
// modal dialogs through ModalUsers. A test queues a handler with then() before the key or click
// that opens a dialog. The handler then drives that dialog from inside the call that opened it.
class MasterPatternTest : public ProgramFolderTest {
 protected:
  using User = ModalUsers::User;

  void SetUp() override {
    ProgramFolderTest::SetUp();
    CreateTallyTable();
  }
  // The PDF path is reset so a print in one test cannot redirect prints in later ones. allServed()
  // fails the test when a handler queued with then() was never given a dialog.
  void TearDown() override {
    SpreadPrinter::setPdfOutput(QString());
    EXPECT_TRUE(modal.allServed());
    ProgramFolderTest::TearDown();
  }
  // Queues a handler for the next modal dialog. Every test calls it before the key or click that
  // opens the dialog.
  void then(User user) { modal.then(std::move(user)); }
  static void add(int code, const char* name, int side, double amount, const char* memo = "") {
    // Values go in through placeholders, so names and memos with quotes or non-ASCII letters are
    // stored as plain data.
    ExecuteSQL(QStringLiteral("INSERT INTO tally (code, name, side, amount, memo) VALUES (?, ?, ?, "
                              "?, ?)"),
               {code, QString::fromUtf8(name), side, amount, QString::fromUtf8(memo)});
  }
  // Returns the stored cell text, for example "1234567", while shownCell gives the formatted
  // display text, for example "1,234,567". Comparing both separates what is kept from what is
  // shown.
  static QString cell(const sheet::SpreadGrid* grid, int row, int col) {
    return grid->sheet().text(row, col);
  }
  static QString shownCell(const sheet::SpreadGrid* grid, int row, int col) {
    return grid->sheet().displayText(row, col);
  }
  // The cast performs no check: it relies on every dialog these handlers receive being a
  // TallyEdit.
  static TallyEdit* editor(QDialog* d) { return static_cast<TallyEdit*>(d); }
  static void click(QWidget* window, const char* button) {
    // Finds the CommandButton by object name anywhere under the window and left-clicks it.
    QTest::mouseClick(window->findChild<CommandButton*>(QLatin1String(button)), Qt::LeftButton);
  }
  // Types as a user would: focus, select all, delete, then one key per character. The field's own
  // key handling, such as the grouping separators of amounts, therefore runs, which setText would
  // bypass.
  static void type(TextField* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar ch : text) QTest::keyClick(field, char(ch.unicode()));
  }
  // The input of the editor that has the focus (a date or find box for the
  // line edit inside it).
  static QString focusedInput(QWidget* editor) {
    // Walks up from the focus widget to the child that sits directly under the editor. Focus
    // inside the line edit of dtpSince therefore yields "dtpSince". Focus outside the editor
    // yields an empty string.
    QWidget* w = QApplication::focusWidget();
    while (w && w->parentWidget() != editor) w = w->parentWidget();
    return w ? w->objectName() : QString();
  }

  ModalUsers modal;
  // Refers to the object names of the dialogs opened so far, for example "FrmTally_save". It is a
  // reference, so it always matches modal's list.
  QStringList& shown = modal.shown;
};

TEST_F(MasterPatternTest, AnEditorTakesItsOpenersSideAndStoresAmountsPlainWhileShowingSeparators) {
  TallyList list;
  list.show();
  QApplication::setActiveWindow(&list);
  // The list opens on side index 1; the editor opened from it must receive that 1 as its preset.
  ASSERT_EQ(list.cmbSide->currentIndex(), 1);
  then([](QDialog* d) {
    TallyEdit* e = editor(d);
    // The hook ran after SetFormMode with the side, kept in the hidden field.
    EXPECT_EQ(e->presetsSeen, QList<QVariant>{QVariant(1)});
    EXPECT_FALSE(e->htField(kTallySide)->isVisible());
    EXPECT_EQ(e->htField(kTallySide)->text(), QStringLiteral("1"));
    type(e->htField(kTallyName), QStringLiteral("abc"));
    type(e->htField(kTallyAmount), QStringLiteral("1234567"));
    type(e->htField(kTallyRate), QStringLiteral("12.5"));
    // The field shows "1,234,567" while fieldText returns the digits only, and those digits are
    // what the save writes.
    EXPECT_EQ(e->htField(kTallyAmount)->text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(e->fieldText(kTallyAmount), QStringLiteral("1234567"));
    // Set directly, so a quote and non-ASCII letters reach the insert unchanged.
    e->htField(kTallyMemo)->setText(QStringLiteral("메모 '1'"));
    // F2 inside the editor saves; the name field is empty afterwards, so the form stays open for
    // another entry.
    QTest::keyClick(e->htField(kTallyRate), Qt::Key_F2);
    EXPECT_EQ(e->htField(kTallyName)->text(), QString());  // ready for the next
    // Closing lets the dialog return, so the F2 on the list below can finish.
    click(e, "btnClose");
  });
  // F2 on the grid opens the editor in new mode, and the first queued handler drives it.
  QTest::keyClick(list.spList()->viewport(), Qt::Key_F2);

  // The fields are joined with '/' into one string. The CAST turns the stored amount into
  // "1234567" rather than a real number with a fraction. The last part is the note that the insert
  // writes by itself.
  EXPECT_EQ(
      GetSQLValue(QStringLiteral(
                      "SELECT name || '/' || side || '/' || CAST(amount AS INTEGER) || '/' || rate "
                      "|| '/' || memo || '/' || note FROM tally"))
          .toString(),
      QStringLiteral("abc/1/1234567/12.5/메모 '1'/신규"));
  // The list shows the amount grouped, the rate with its decimals, and
  // keeps the code out of sight.
  const sheet::SpreadGrid* grid = list.spList();
  // Grid rows count from 1, so row 1 is the only data row.
  ASSERT_EQ(grid->sheet().rows(), 1);
  EXPECT_EQ(cell(grid, 1, 3), QStringLiteral("1234567"));
  EXPECT_EQ(shownCell(grid, 1, 3), QStringLiteral("1,234,567"));
  EXPECT_EQ(shownCell(grid, 1, 4), QStringLiteral("12.50"));
  // Column 2 shows the side's label rather than the stored 1.
  EXPECT_EQ(cell(grid, 1, 2), QStringLiteral("매출"));
  // The code sits in hidden column 6, which is where GetSelCode reads "1".
  EXPECT_TRUE(grid->sheet().isColumnHidden(6));
  EXPECT_EQ(list.GetSelCode(), QStringLiteral("1"));

  // Editing reads the code from the hidden column; an edit takes the
  // list's edit preset and keeps the note written at insert.
  then([](QDialog* d) {
    TallyEdit* e = editor(d);
    // An edit gets the list's edit preset, 0, not the side 1 that the new entry received.
    EXPECT_EQ(e->presetsSeen, QList<QVariant>{QVariant(0)});
    EXPECT_EQ(e->htField(kTallyAmount)->text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(e->htField(kTallyRate)->text(), QStringLiteral("12.50"));
    EXPECT_EQ(e->htField(kTallySide)->text(), QStringLiteral("1"));
    type(e->htField(kTallyAmount), QStringLiteral("900"));
    QTest::keyClick(e->htField(kTallyAmount), Qt::Key_F2);
  });
  // Return on the grid opens the selected row for editing.
  QTest::keyClick(list.spList()->viewport(), Qt::Key_Return);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT CAST(amount AS INTEGER) || '/' || note FROM tally"))
                .toString(),
            QStringLiteral("900/신규"));
  // The grid is refreshed after the edit is saved, and the new amount is shown without separators
  // because it is below a thousand.
  EXPECT_EQ(shownCell(grid, 1, 3), QStringLiteral("900"));
  // No message box may appear anywhere in this flow; on failure the texts of any boxes are
  // printed, joined by '|'.
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

// Checks the three SetFormMode overloads: one called by name with an int preset, one with a string
// preset, and one without a preset. Every form records what it received in presetsSeen.
TEST_F(MasterPatternTest, ThePresetVariantsOfSetFormModeAreCalledByNameAsTheOpenersCallThem) {
  TallyEdit byName;
  QWidget* caller = nullptr;
  // invokeMethod returns false when no invokable method matches the name and argument types, so a
  // changed signature fails here.
  ASSERT_TRUE(QMetaObject::invokeMethod(&byName, "SetFormMode", Q_ARG(int, 1), Q_ARG(int, 0),
                                        Q_ARG(QWidget*, caller),
                                        Q_ARG(QString, QStringLiteral("가"))));
  EXPECT_EQ(byName.presetsSeen, QList<QVariant>{QVariant(0)});
  EXPECT_EQ(byName.htField(kTallySide)->text(), QStringLiteral("0"));
  // The fourth argument, the text, lands in the name field.
  EXPECT_EQ(byName.htField(kTallyName)->text(), QStringLiteral("가"));

  TallyEdit byClass;
  byClass.SetFormMode(MasterEditForm::kModeNew, QStringLiteral("0101"), nullptr, QString());
  EXPECT_EQ(byClass.preset(), QVariant(QStringLiteral("0101")));
  EXPECT_EQ(byClass.presetsSeen, QList<QVariant>{QVariant(QStringLiteral("0101"))});

  TallyEdit plain;
  plain.SetFormMode(MasterEditForm::kModeNew, nullptr, QString());
  // Without a preset the hook still runs once and receives an invalid QVariant.
  EXPECT_EQ(plain.presetsSeen, QList<QVariant>{QVariant()});
}

TEST_F(MasterPatternTest, TheAutoCodeBoxUsesTheWindowsOwnKeyAndALockedCodeSaysWhy) {
  // Seeding "0" makes the auto-code box start unchecked, so the click below checks it.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("NewTally_AutoCode"),
              QStringLiteral("0"));
  TallyEdit e;
  e.SetFormMode(MasterEditForm::kModeNew, nullptr, QString());
  EXPECT_FALSE(e.chkAutoCode()->isChecked());
  e.show();
  QApplication::setActiveWindow(&e);
  QTest::mouseClick(e.chkAutoCode(), Qt::LeftButton);
  // Checking the box writes "1" under the key named after the entry window.
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("NewTally_AutoCode")),
            QStringLiteral("1"));
  // Reading with the default "none" proves that no key was written under the window's object name.
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"),
                       QStringLiteral("FrmTally_save_AutoCode"), QStringLiteral("none")),
            QStringLiteral("none"));
  EXPECT_TRUE(e.htField(kTallyCode)->isReadOnly());
  // With auto code on, the code field is read-only. A key press there raises the explaining
  // message and leaves the field empty.
  QTest::keyClick(e.htField(kTallyCode), Qt::Key_7);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("자동에 체크된 경우 코드는 입력할 수 없습니다.")});
  EXPECT_EQ(e.htField(kTallyCode)->text(), QString());
}

TEST_F(MasterPatternTest, TabGoesThroughFieldsAndInputsInTheirOrderAndClearingKeepsWhatItShould) {
  TallyEdit e;
  e.SetFormMode(MasterEditForm::kModeNew, nullptr, QString());
  // Forced visible so the continue-add box takes part in the tab chain.
  e.chkContinueAdd()->setVisible(true);
  // Auto code is stored and set off, so the code field is editable and the chain starts from it.
  SaveAutoCodeSetting(QStringLiteral("NewTally"), false);
  e.show();
  QApplication::setActiveWindow(&e);
  e.chkAutoCode()->setChecked(false);
  e.htField(kTallyCode)->setFocus(Qt::TabFocusReason);
  // The start is recorded first, so 11 tabs yield the 12 entries compared below.
  QStringList order{focusedInput(&e)};
  for (int i = 0; i < 11; ++i) {
    // Each Tab goes to whatever holds the focus now, so the walk follows the real chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << focusedInput(&e);
  }
  // The memo is reached by the mouse only; the hidden side never.
  EXPECT_EQ(order, (QStringList{"htField(0)", "chkAutoCode", "htField(1)", "cmbKind", "htField(2)",
                                "htField(3)", "dtpSince", "fbUser", "chkStop", "chkContinueAdd",
                                "btnSave", "btnClose"}));

  e.htField(kTallyName)->setText(QStringLiteral("이름"));
  e.htField(kTallyAmount)->setText(QStringLiteral("5,000"));
  e.htField(kTallyMemo)->setText(QStringLiteral("메모"));
  e.cmbKind->setCurrentIndex(2);
  e.dtpSince->setText(QStringLiteral("2026-12-01"));
  e.fbUser->setText(QStringLiteral("김"));
  e.chkStop->setChecked(true);
  // Clearing empties text, date and find inputs, resets the amount to "0" and the kind to index 0,
  // and leaves the stop box as it was.
  e.ClearFields();
  EXPECT_EQ(e.htField(kTallyName)->text(), QString());
  EXPECT_EQ(e.htField(kTallyAmount)->text(), QStringLiteral("0"));
  EXPECT_EQ(e.htField(kTallyMemo)->text(), QString());
  EXPECT_EQ(e.cmbKind->currentIndex(), 0);
  EXPECT_EQ(e.dtpSince->text(), QString());
  EXPECT_EQ(e.fbUser->text(), QString());
  EXPECT_TRUE(e.chkStop->isChecked());
  // After clearing, the focus goes back to the code field, htField(0).
  EXPECT_EQ(focusedInput(&e), QStringLiteral("htField(0)"));
}

TEST_F(MasterPatternTest, ExtraControlsStandInTheirStripsAndThePrintIsTheWindows) {
  add(1, "가", 1, 1000);
  TallyList list;
  // A fixed size gives the strips a stable layout for the x-position comparisons.
  list.resize(1200, 600);
  list.show();
  QApplication::setActiveWindow(&list);
  // The side combo opens the top strip, the repair button stands just
  // before the print button, the check box opens the search strip.
  EXPECT_EQ(list.cmbSide->parentWidget(), list.pnlTop());
  EXPECT_EQ(list.btnRepair->parentWidget(), list.pnlTop());
  EXPECT_EQ(list.chkViewMemo->parentWidget(), list.pnlBottom());
  const auto x = [](QWidget* w) { return w->geometry().x(); };
  EXPECT_LT(x(list.cmbSide), x(list.hclimit()));
  EXPECT_LT(x(list.btnRepair), x(list.button(QStringLiteral("btnPrint"))));
  // The repair button stands to the right of the record count's container.
  EXPECT_GT(x(list.btnRepair), x(list.lblRecCount()->parentWidget()));
  EXPECT_LT(x(list.chkViewMemo), x(list.cmbFindKey()));
  for (QWidget* w : {static_cast<QWidget*>(list.cmbSide), static_cast<QWidget*>(list.btnRepair),
                     static_cast<QWidget*>(list.chkViewMemo)})
    EXPECT_TRUE(w->isVisible());

  const QString pdf = dir->filePath(QStringLiteral("tally.pdf"));
  // The print goes to this file instead of a printer; TearDown resets the setting.
  SpreadPrinter::setPdfOutput(pdf);
  list.cmbSide->setCurrentIndex(0);
  // F7 on the grid prints the list while side index 0 is chosen.
  QTest::keyClick(list.spList()->viewport(), Qt::Key_F7);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  QProcess info;
  // Runs the external pdfinfo tool, which must be installed.
  info.start(QStringLiteral("pdfinfo"), {pdf});
  ASSERT_TRUE(info.waitForFinished());
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
          .match(QString::fromUtf8(info.readAllStandardOutput()));
  ASSERT_TRUE(size.hasMatch());
  // pdfinfo reports "Page size: W x H", so a width greater than the height, for example 842 x 595,
  // means landscape.
  EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";
  QProcess text;
  // The "-" argument makes pdftotext write the text to standard output.
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished());
  // The text comes back with its letters spread out: compared without spaces.
  const QString printed = QString::fromUtf8(text.readAllStandardOutput())
                              .remove(QRegularExpression(QStringLiteral("[\\s\\x{1}]")));
  EXPECT_TRUE(printed.contains(QStringLiteral("(매입)"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("보관목록")));
}

TEST_F(MasterPatternTest, AListWithoutSearchStripOrLimiterListsEveryRowAndOpensOnTheGrid) {
  for (int i = 1; i <= 60; ++i)
    add(i, qPrintable(QStringLiteral("n%1").arg(i, 2, 10, QChar('0'))), 0, i);
  MasterListForm::Setup setup = TallyList::listSetup();
  setup.searchControls = false;
  setup.rowLimiter = false;
  setup.recordCount = false;
  TallyList plain(setup);
  plain.hclimit()->setCheckLimit(1);  // would cap at 50 if it counted
  plain.show();
  QApplication::setActiveWindow(&plain);
  // All 60 rows are listed even though the limiter holds a check limit.
  EXPECT_EQ(plain.spList()->sheet().rows(), 60);
  for (QWidget* w :
       {static_cast<QWidget*>(plain.htName()), static_cast<QWidget*>(plain.cmbFindKey()),
        static_cast<QWidget*>(plain.cmbFindOP()), static_cast<QWidget*>(plain.hclimit()),
        plain.lblRecCount()->parentWidget()})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  // The query button stays visible when the search strip is turned off.
  EXPECT_TRUE(plain.button(QStringLiteral("btnQuery"))->isVisible());
  EXPECT_TRUE(plain.spList()->isAncestorOf(QApplication::focusWidget()) ||
              QApplication::focusWidget() == plain.spList());
  // F3 has no search word to go to.
  QTest::keyClick(plain.spList()->viewport(), Qt::Key_F3);
  // F3 does not move the focus into the hidden search field.
  EXPECT_FALSE(plain.htName()->hasFocus());
}

TEST_F(MasterPatternTest, AListOpensWithTheFocusOnTheGridOrOnTheSearchWordAsItsSetupSays) {
  const auto focusIn = [](QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
  };
  {
    TallyList empty;
    empty.show();
    QApplication::setActiveWindow(&empty);
    // With no rows listed, the focus opens on the search word.
    EXPECT_TRUE(focusIn(empty.htName())) << "nothing listed: the search word";
  }
  // The row is added only after the first list, so that list was empty.
  add(1, "가", 0, 1);
  {
    TallyList rows;
    rows.show();
    QApplication::setActiveWindow(&rows);
    EXPECT_TRUE(focusIn(rows.spList()));
    // The main window hands the focus to the window itself as it opens it.
    rows.htName()->setFocus();
    // Focusing the window itself must pass the focus on to the grid, even though the search word
    // had it just before.
    rows.setFocus();
    EXPECT_TRUE(focusIn(rows.spList()));
  }
  // OpenFocus::Search puts the focus on the search word even when rows are listed.
  MasterListForm::Setup setup = TallyList::listSetup();
  setup.openFocus = MasterListForm::OpenFocus::Search;
  TallyList search(setup);
  search.show();
  QApplication::setActiveWindow(&search);
  EXPECT_TRUE(focusIn(search.htName()));
}

TEST_F(MasterPatternTest, APickerOfSeveralRowsJoinsTheMarkedResultsAndWrapsAround) {
  add(1, "가방", 0, 1000);
  add(2, "나비", 1, 2000);
  add(3, "다람쥐", 1, 3000);
  {
    TallyPick one;
    // FindRecords returns the number of rows found. A single match becomes the result directly, as
    // "2 나비".
    EXPECT_EQ(one.FindRecords(QStringLiteral("나"), QString()), 1);
    EXPECT_EQ(one.Result(), QStringLiteral("2 나비"));  // code, a blank, name
  }
  TallyPick pick;
  ASSERT_EQ(pick.FindRecords(QString(), QString()), 3);
  pick.show();
  QApplication::setActiveWindow(&pick);
  sheet::SpreadGrid* grid = pick.spList();
  grid->setFocus();
  // Wrapping at both ends.
  grid->setActiveCell(3, 2);
  QTest::keyClick(grid->viewport(), Qt::Key_Down);
  EXPECT_EQ(grid->activeRow(), 1);
  QTest::keyClick(grid->viewport(), Qt::Key_Up);
  EXPECT_EQ(grid->activeRow(), 3);

  // Space marks the active row, a click on the box another.
  QTest::keyClick(grid->viewport(), Qt::Key_Space);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
  EXPECT_TRUE(grid->sheet().isChecked(1, 1));
  EXPECT_TRUE(grid->sheet().isChecked(3, 1));
  grid->setActiveCell(2, 2);
  // Return with row 2 active still yields only the marked rows, and the picker hides.
  QTest::keyClick(grid->viewport(), Qt::Key_Return);
  // Marked results are joined by a pipe, two NUL characters and another pipe.
  const QString between = QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|");
  EXPECT_EQ(pick.Result(), QStringLiteral("1 가방") + between + QStringLiteral("3 다람쥐"));
  EXPECT_FALSE(pick.isVisible());

  // Nothing marked: the active row.
  TallyPick single;
  single.FindRecords(QString(), QString());
  single.show();
  single.spList()->setActiveCell(2, 2);
  // With nothing marked, btnSel returns the active row.
  QTest::mouseClick(single.button(QStringLiteral("btnSel")), Qt::LeftButton);
  EXPECT_EQ(single.Result(), QStringLiteral("2 나비"));
}

TEST_F(MasterPatternTest,
       APickerFiltersByTheCallersSideAndItsOwnSectionAndOpensTheEditorOnThatSide) {
  add(1, "가방", 0, 1000);
  add(2, "나비", 1, 2000);
  add(3, "다람쥐", 1, 3000);
  TallyPick pick;
  // The second argument is the caller's side. Only codes 2 and 3 have side 1, so two rows are
  // listed.
  EXPECT_EQ(pick.FindRecords(QString(), QStringLiteral("1")), 2);
  pick.show();
  QApplication::setActiveWindow(&pick);
  pick.cmbSection->setCurrentIndex(1);  // 매입 and the caller's 매출: nothing
  EXPECT_EQ(pick.spList()->sheet().rows(), 0);
  pick.cmbSection->setCurrentIndex(0);
  EXPECT_EQ(pick.spList()->sheet().rows(), 2);
  // The two of one side show their side once.
  EXPECT_EQ(GetMergeRange(*pick.spList(), 1, 3), std::make_pair(1, 2));
  EXPECT_LT(pick.cmbSection->geometry().x(),
            pick.button(QStringLiteral("btnRecAdd"))->geometry().x());

  then([](QDialog* d) {
    TallyEdit* e = editor(d);
    EXPECT_EQ(e->htField(kTallySide)->text(), QStringLiteral("1"));
    EXPECT_TRUE(e->chkContinueAdd()->isVisible());
    EXPECT_FALSE(e->chkContinueAdd()->isChecked());
    type(e->htField(kTallyName), QStringLiteral("rabbit"));
    QTest::keyClick(e->htField(kTallyName), Qt::Key_F2);
  });
  QTest::keyClick(pick.spList()->viewport(), Qt::Key_F2);
  // After the save, the picker lists again and shows the new row.
  ASSERT_EQ(pick.spList()->sheet().rows(), 3);
  EXPECT_EQ(cell(pick.spList(), 3, 2), QStringLiteral("rabbit"));
  EXPECT_EQ(cell(pick.spList(), 3, 3), QStringLiteral("매출"));
  // The new row got code 4, after the existing codes 1 to 3.
  EXPECT_EQ(cell(pick.spList(), 3, 5), QStringLiteral("4"));
}

TEST_F(MasterPatternTest, APickerDeletesUnderTheStoresRulesWithTheirOwnConditions) {
  add(1, "가방", 0, 1000);
  add(2, "나비", 0, 2000);
  // Code 1 is held by the receipt of type 6 with subcode '1'. The receipt of type 1 names code 2,
  // and so does the cash-book row of ctype 3.
  ExecuteSQL(QStringLiteral(
      "INSERT INTO receive (ocode, ccode, type, dealdate, subcode) VALUES (1, 'C', 6, "
      "'2026-12-01', '1'), (1, 'C', 1, '2026-12-01', '2')"));
  ExecuteSQL(
      QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode) VALUES "
                     "(1, '2026-12-01', 3, 2)"));
  TallyPick pick;
  pick.FindRecords(QString(), QString());
  pick.show();
  QApplication::setActiveWindow(&pick);
  ASSERT_TRUE(pick.button(QStringLiteral("btnRecDel"))->isVisible());
  // The confirmation is answered yes, so the delete goes on to the in-use check.
  seam.answer(vbYes);
  pick.spList()->setActiveCell(1, 2);
  QTest::keyClick(pick.spList()->viewport(), Qt::Key_F4);
  // Two boxes appear: the confirmation, then the in-use message that stops deleting code 1.
  EXPECT_EQ(seam.boxTexts(), (QStringList{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"),
                                          InUseMessage(QStringLiteral("입금전표"))}));
  // A receipt of another means and a cash-book row of another means do
  // not hold the second.
  seam.clear();
  seam.answer(vbYes);
  pick.spList()->setActiveCell(2, 2);
  QTest::keyClick(pick.spList()->viewport(), Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")});
  // Code 2 is gone from both the table and the picker.
  EXPECT_EQ(CountRows(QStringLiteral("tally")), 1);
  EXPECT_EQ(pick.spList()->sheet().rows(), 1);

  // A cash-book row of means 2 holds it.
  ExecuteSQL(
      QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode) VALUES "
                     "(1, '2026-12-01', 2, 1)"));
  ExecuteSQL(QStringLiteral("DELETE FROM receive"));
  seam.clear();
  // Calling the store directly asks for no confirmation; it returns false and raises only the
  // in-use message.
  EXPECT_FALSE(TallyStore().remove(1));
  EXPECT_EQ(seam.boxTexts(), QStringList{InUseMessage(QStringLiteral("경비관리"))});
}

TEST_F(MasterPatternTest, APickerThatOnlyChoosesHasNoSearchBoxAndNoCommandsButChoosing) {
  add(1, "가방", 0, 1000);
  add(2, "나비", 1, 2000);
  TallyChooser chooser;
  EXPECT_EQ(chooser.FindRecords(QString(), QString()), 2);
  chooser.show();
  QApplication::setActiveWindow(&chooser);
  for (const char* name : {"btnRecAdd", "btnRecEdit", "btnRecDel", "btnShowFindFld"})
    EXPECT_FALSE(chooser.findChild<QWidget*>(QLatin1String(name))->isVisible()) << name;
  EXPECT_FALSE(chooser.txtinput()->isVisible());
  EXPECT_FALSE(chooser.hclimit()->isVisible());
  EXPECT_TRUE(chooser.button(QStringLiteral("btnSel"))->isVisible());
  // F2 opens no editor in the chooser, so no dialog name is recorded.
  QTest::keyClick(chooser.spList()->viewport(), Qt::Key_F2);  // opens nothing
  EXPECT_TRUE(shown.isEmpty());
  // The rows the picker marks after each listing.
  EXPECT_FALSE(chooser.spList()->sheet().foreColor(1, 1).has_value());
  EXPECT_EQ(chooser.spList()->sheet().foreColor(2, 1), sheet::rgb(0, 80, 250));
  chooser.spList()->setActiveCell(2, 1);
  QTest::keyClick(chooser.spList()->viewport(), Qt::Key_Return);
  // The chooser joins code and name with a single NUL character, unlike TallyPick's blank.
  EXPECT_EQ(chooser.Result(), QStringLiteral("2") + QChar(0) + QStringLiteral("나비"));

  // Nothing to choose: the picker's own words.
  TallyChooser none;
  // The rows are deleted after construction but before listing, so FindRecords finds none.
  ExecuteSQL(QStringLiteral("DELETE FROM tally"));
  EXPECT_EQ(none.FindRecords(QString(), QString()), 0);
  // Choosing with nothing listed raises the picker's message instead of producing a result.
  none.ChooseRecord();
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("리스트에서 보관을 선택하세요.")});
}

TEST_F(MasterPatternTest, AListThatAddsWhenEmptyOpensTheEditorOnceItStandsAndOnlyThen) {
  // With addWhenEmpty, an empty list opens the editor by itself. The handler unchecks continue-add
  // and saves, so one entry closes the dialog.
  MasterListForm::Setup setup = TallyList::listSetup();
  setup.addWhenEmpty = true;
  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("보관 - 『신규입력』"));
    EXPECT_TRUE(editor(d)->chkContinueAdd()->isChecked());
    editor(d)->htField(kTallyName)->setText(QStringLiteral("첫 보관"));
    editor(d)->chkContinueAdd()->setChecked(false);
    click(d, "btnSave");
  });
  {
    TallyList empty(setup);
    empty.show();
    // The editor is not opened during show(); its opening waits for the event loop.
    EXPECT_TRUE(shown.isEmpty()) << "not while the window is being shown";
    // Processing events runs the deferred opening, and the queued handler runs inside it.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList{QStringLiteral("FrmTally_save")});
    EXPECT_EQ(empty.spList()->sheet().rows(), 1);
  }
  // The table now holds the saved row, so this list must not open the editor again.
  TallyList listed(setup);
  listed.show();
  QCoreApplication::processEvents();
  // shown still holds the single name from the first list.
  EXPECT_EQ(shown.size(), 1);
}

}  // namespace
