/*
 * Checks that the grid's cell editors hold each cell to its own rules. `NumberValidator` is tried
 * alone against a format's decimals and bounds. A `GridWindow` then types and presses keys into
 * real editors: length, case, decimals, combo items, the notice for a digit past a bound, rules
 * that change from cell to cell, and input-method commits. The `Sheet` settings are made before
 * the cell opens, since the editor takes them when it opens. The `SeamTest` fixture gathers
 * notices in `seam.notices`.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>

#include "platform/ui/SpreadEditors.h"
#include "program_fixture.h"
#include "spread_recorder.h"

using namespace sheet;

namespace {

// One validator check: the typed input, the format's decimals and bounds, and the state `validate`
// must return.
struct ValidatorCase {
  const char* input;
  int decimals;
  double min, max;
  QValidator::State state;
};

// Empty or lone "-" is Intermediate because digits may follow, and so is "5" under a minimum of
// 10, since more digits can still reach it. A value already outside the range or past its decimals
// is Invalid, as is "1." with no decimals allowed. The ±kNumberLimit bound accepts 999999999999
// and refuses 1000000000000.
TEST(SpreadEditors, NumberEditorsRefuseWhatTheCellCannotHold) {
  const ValidatorCase cases[] = {
      {"1234", 0, -kNumberLimit, kNumberLimit, QValidator::Acceptable},
      {"1,234", 0, -kNumberLimit, kNumberLimit, QValidator::Acceptable},
      {"-5.5", 1, -kNumberLimit, kNumberLimit, QValidator::Acceptable},
      {"1.23", 2, -kNumberLimit, kNumberLimit, QValidator::Acceptable},
      {"1.234", 2, -kNumberLimit, kNumberLimit, QValidator::Invalid},
      {"1.", 0, -kNumberLimit, kNumberLimit, QValidator::Invalid},
      {"abc", 2, -kNumberLimit, kNumberLimit, QValidator::Invalid},
      {"1e5", 2, -kNumberLimit, kNumberLimit, QValidator::Invalid},
      {"", 0, -kNumberLimit, kNumberLimit, QValidator::Intermediate},
      {"-", 0, -kNumberLimit, kNumberLimit, QValidator::Intermediate},
      {"999999999999", 0, -kNumberLimit, kNumberLimit, QValidator::Acceptable},
      {"1000000000000", 0, -kNumberLimit, kNumberLimit, QValidator::Invalid},
      {"-1000000000000", 0, -kNumberLimit, kNumberLimit, QValidator::Invalid},
      {"-1", 0, 0, 100, QValidator::Invalid},
      {"101", 0, 0, 100, QValidator::Invalid},
      {"5", 0, 10, 100, QValidator::Intermediate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    NumberFormat f;
    f.decimals = c.decimals;
    f.min = c.min;
    f.max = c.max;
    NumberValidator v(f, nullptr);
    QString input = QString::fromUtf8(c.input);
    // Puts the caret after the last character, as if the input had just been typed.
    int pos = int(input.size());
    EXPECT_EQ(v.validate(input, pos), c.state);
  }
}

// What the user types arrives in the cell as the cell's kind allows.
TEST(SpreadEditors, TypedTextFollowsLengthCaseDecimalsAndItems) {
  // Column 1 holds at most 3 upper-case characters, column 2 is a number with 2 decimals, and
  // column 3 is a combo. Row 1 of column 3 already holds the second item, so its combo should open
  // at index 1.
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(4);
  s.setRows(2);
  s.setMaxLength(Range::column(1), 3);
  s.setTextCase(Range::column(1), TextCase::Upper);
  s.setKind(Range::column(2), CellKind::Number);
  s.setNumberFormat(Range::column(2), NumberFormat{2, true});
  s.setKind(Range::column(3), CellKind::Combo);
  s.setItems(Range::column(3), {QStringLiteral("0 직접입력"), QStringLiteral("1 매입가 +"),
                                QStringLiteral("2 매입가 %")});
  s.setText(1, 3, QStringLiteral("1 매입가 +"));
  w.grid->setPermanentEdit(true);
  w.grid->setFocus();
  w.grid->setActiveCell(1, 1);

  // The fourth character is refused by the length and the rest are upper-cased, so "ABC" is
  // stored.
  w.type(QStringLiteral("abcd"));
  w.key(Qt::Key_Return);
  EXPECT_EQ(s.text(1, 1), QStringLiteral("ABC"));

  // Enter has moved the active cell to column 2. The final "7" would be a third decimal, so the
  // editor keeps "-1234.56".
  w.type(QStringLiteral("-1234.567"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(w.grid->editorWidget())->text(), QStringLiteral("-1234.56"));
  w.key(Qt::Key_Return);
  EXPECT_EQ(s.value(1, 2), -1234.56);
  EXPECT_EQ(s.displayText(1, 2), QStringLiteral("-1,234.56"));

  // A lone minus leaves the number as it was.
  w.grid->setActiveCell(1, 2);
  // Down with only "-" typed stores nothing, so the earlier number stays.
  w.type(QStringLiteral("-"));
  w.key(Qt::Key_Down);
  EXPECT_EQ(s.value(1, 2), -1234.56);

  w.grid->setActiveCell(1, 3);
  auto* combo = qobject_cast<QComboBox*>(w.grid->editorWidget());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentIndex(), 1);
  // Choosing index 2 and pressing Enter stores that item's full text.
  combo->setCurrentIndex(2);
  w.key(Qt::Key_Return);
  EXPECT_EQ(s.text(1, 3), QStringLiteral("2 매입가 %"));

  // Without permanent edit the first key typed opens the editor under the
  // same rules.
  w.grid->setPermanentEdit(false);
  w.grid->setActiveCell(2, 2);
  // The letter is refused by the number cell, so only "7" reaches the editor.
  w.type(QStringLiteral("x7"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(w.grid->editorWidget())->text(), QStringLiteral("7"));
  w.key(Qt::Key_Return);
  EXPECT_EQ(s.value(2, 2), 7);
  w.grid->setActiveCell(2, 1);
  w.type(QStringLiteral("q"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(w.grid->editorWidget())->text(), QStringLiteral("Q"));
}

// A digit refused because the number would pass the cell's bound is told
// with that bound; a figure the cell already held is shown without a word.
TEST_F(SeamTest, ANumberCellSaysWhenItRefusesADigitPastItsBound) {
  // Column 2 is bounded to -100..100. Column 3 holds 5e12, a value past the number limit.
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(3);
  s.setRows(1);
  s.setKind(Range::columns(1, 3), CellKind::Number);
  s.setNumberFormat(Range::column(2), NumberFormat{0, true, -100, 100});
  s.setValue(1, 3, 5e12);
  w.grid->setPermanentEdit(true);
  w.grid->setFocus();
  const struct {
    int col;
    const char* typed;
    const char* shown;
    const char* told;
  } cells[] = {
      {1, "9999999999999", "999999999999", "999,999,999,999까지만 입력할 수 있습니다."},
      {2, "-123", "-12", "-100까지만 입력할 수 있습니다."},
      {1, "123", "123", ""},
  };
  // First, a thirteenth digit is refused and the limit is told. Second, "-123" would fall below
  // -100, so the "3" is refused with that bound. Third, an accepted entry tells nothing. Escape
  // clears each entry before the next case.
  for (const auto& c : cells) {
    SCOPED_TRACE(c.typed);
    seam.notices.clear();
    w.grid->setActiveCell(1, c.col);
    w.type(QString::fromLatin1(c.typed));
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.grid->editorWidget())->text(),
              QString::fromLatin1(c.shown));
    const QString told = QString::fromUtf8(c.told);
    EXPECT_EQ(seam.notices, told.isEmpty() ? QStringList() : QStringList{told});
    w.key(Qt::Key_Escape);
  }
  seam.notices.clear();
  // Opening a cell whose stored value is already past the limit raises no notice.
  w.grid->setActiveCell(1, 3);
  ASSERT_NE(w.grid->editorWidget(), nullptr);
  EXPECT_TRUE(seam.notices.isEmpty());
}

// Cell after cell in one grid, each cell's editor takes that cell's rules
// and none of the cell before: its numbers, length and case, and its undo
// (which never brings back another cell's text).
TEST(SpreadEditors, EachCellEditsByItsOwnRulesAfterAnother) {
  // Columns 1 and 4 are numbers, column 2 holds 3 upper-case characters, and columns 3 and 5 are
  // plain text. Each Enter moves one column right.
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(5);
  s.setRows(1);
  s.setKind(Range::column(1), CellKind::Number);
  s.setMaxLength(Range::column(2), 3);
  s.setTextCase(Range::column(2), TextCase::Upper);
  s.setKind(Range::column(4), CellKind::Number);
  w.grid->setPermanentEdit(true);
  w.grid->setFocus();
  w.grid->setActiveCell(1, 1);
  const struct {
    const char* typed;
    const char* shown;  // in the editor before Enter
  } cells[] = {{"12ab", "12"}, {"abcdef", "ABC"}, {"abcdef", "abcdef"}, {"x7", "7"}};
  for (int c = 1; c <= 4; ++c) {
    ASSERT_EQ(w.grid->activeCol(), c);
    w.type(QString::fromUtf8(cells[c - 1].typed));
    auto* editor = qobject_cast<QLineEdit*>(w.grid->editorWidget());
    ASSERT_NE(editor, nullptr) << c;
    EXPECT_EQ(editor->text(), QString::fromUtf8(cells[c - 1].shown)) << c;
    // Number editors align right and text editors align left, following the cell and not the one
    // before.
    EXPECT_EQ(editor->alignment() & Qt::AlignHorizontal_Mask,
              c == 1 || c == 4 ? Qt::AlignRight : Qt::AlignLeft)
        << c;
    w.key(Qt::Key_Return);
    EXPECT_EQ(s.text(1, c), QString::fromUtf8(cells[c - 1].shown)) << c;
  }
  ASSERT_EQ(w.grid->activeCol(), 5);
  w.type(QStringLiteral("y"));
  // Three undos remove only the "y" typed here. They never bring back text from column 4 or
  // earlier, so the editor ends empty.
  for (int i = 0; i < 3; ++i) w.key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(qobject_cast<QLineEdit*>(w.grid->editorWidget())->text(), QString());
  w.key(Qt::Key_Return);
  EXPECT_EQ(s.text(1, 5), QString());
}

// Korean committed by the input method to the view while a cell is open
// (its window was not active when the cell opened) goes into that cell.
TEST(SpreadEditors, KoreanTypedWhileTheViewHasTheFocusGoesIntoTheOpenCell) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(2);
  s.setRows(1);
  w.grid->setPermanentEdit(true);
  w.grid->setFocus();
  w.grid->setActiveCell(1, 1);
  ASSERT_NE(w.grid->editorWidget(), nullptr);
  // Gives the focus to the grid's proxy while the editor is open, as happens when the window was
  // inactive when the cell opened.
  w.grid->focusProxy()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), w.grid->focusProxy());

  // Each character is a separate commit, sent to whichever widget has focus at that moment. After
  // the first commit the editor holds the focus, so the second commit goes straight to it.
  for (const QChar c : QStringLiteral("가나")) {
    QInputMethodEvent commit;
    commit.setCommitString(QString(c));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
  }
  EXPECT_EQ(QApplication::focusWidget(), w.grid->editorWidget());
  w.key(Qt::Key_Return);
  EXPECT_EQ(s.text(1, 1), QStringLiteral("가나"));
}

}  // namespace
