/*
 * Exercises TextField, DateField, DateRange and CodeCombo by sending real key, input-method and
 * focus events, then reading back text, signals and what the seam recorded. Most tests use the
 * SeamTest fixture, whose seam supplies a settable clock and collects message boxes and notices.
 * That lets date parsing be checked against a fixed today and messages be compared word for word.
 * Parameterised suites cover typing rules, short date forms and range presets; single tests cover
 * byte and length limits, events, focus-driven flags and combo lookups.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "business/lookups.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateField.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "program_fixture.h"

namespace {

// Latin letters and digits arrive as keys; Hangul as the input method's
// committed syllables.
void type(QWidget* field, const QString& text) {
  for (const QChar c : text) {
    // Characters below 0x80 go through QTest::keyClick as plain keys; anything else, such as
    // Hangul, arrives as a committed input-method string, the way an input method hands over a
    // finished syllable.
    if (c.unicode() < 0x80) {
      QTest::keyClick(field, char(c.unicode()));
      continue;
    }
    QInputMethodEvent commit;
    commit.setCommitString(QString(c));
    QApplication::sendEvent(field, &commit);
  }
}

void leave(QWidget* field) {
  // Sending FocusOut straight to the field runs its leave-time handling, such as validation or
  // filling in zero, without a second widget having to take focus.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &out);
}

// ---- the text field --------------------------------------------------------

struct TypingCase {
  const char* name;
  int accept;
  int decimals;
  bool thousands;
  bool negative;
  bool upper;
  int maxBytes;
  QString typed;
  // The expected text after every key, including any separators the field inserts itself.
  QString shown;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class TextFieldTyping : public SeamTest, public ::testing::WithParamInterface<TypingCase> {};

// Every rule is set before typing starts, so each key is judged as it arrives rather than a
// finished text.
TEST_P(TextFieldTyping, KeepsWhatItsRulesAdmit) {
  const TypingCase& c = GetParam();
  TextField field;
  field.setAcceptType(c.accept);
  field.setDecimals(c.decimals);
  field.setThousandSep(c.thousands);
  field.setAllowNegative(c.negative);
  field.setUpperCase(c.upper);
  field.setMaxBytes(c.maxBytes);
  type(&field, c.typed);
  EXPECT_EQ(field.text(), c.shown);
}

// Worked example for the byte cases: with a limit of 7, 'ab' uses 2 and two syllables 4 more, so a
// third syllable would make 8 and is refused, as is the fourth. With a limit of 5, two syllables
// use 4, a third would make 6, but 'x' fits at 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, TextFieldTyping,
    ::testing::Values(
        // Separators appear while typing; a second point, a third decimal and
        // letters are refused.
        TypingCase{"amount", 1, 2, true, false, false, 0, QStringLiteral("1234567.891x"),
                   QStringLiteral("1,234,567.89")},
        TypingCase{"amountTwoPoints", 1, 2, true, false, false, 0, QStringLiteral("12.3.4"),
                   QStringLiteral("12.34")},
        TypingCase{"digitsOnly", 1, 0, false, false, false, 4, QStringLiteral("-1a2.345"),
                   QStringLiteral("1234")},
        TypingCase{"negativeAmount", 1, 0, true, true, false, 0, QStringLiteral("-1234"),
                   QStringLiteral("-1,234")},
        TypingCase{"thirteenDigits", 1, 0, true, false, false, 0, QStringLiteral("1234567890123"),
                   QStringLiteral("123,456,789,012")},
        TypingCase{"telephone", 3, 0, false, false, false, 14, QStringLiteral("(02) 123-4567x#"),
                   QStringLiteral("(02) 123-4567")},
        TypingCase{"upperCase", 0, 0, false, false, true, 10, QStringLiteral("ab1c"),
                   QStringLiteral("AB1C")},
        // Bytes of code page 949: a syllable counts 2, and one that would
        // cross the limit is refused whole.
        TypingCase{"hangulBytes", 0, 0, false, false, false, 7, QStringLiteral("ab가나다라"),
                   QStringLiteral("ab가나")},
        TypingCase{"latinAfterHangul", 0, 0, false, false, false, 5, QStringLiteral("가나다x"),
                   QStringLiteral("가나x")}));

// setText cuts an over-long text at its end: four syllables need 8 bytes against 6, so the last is
// dropped. Typing into the middle of a full field is refused. An insert keeps as much of its start
// as fits: 'ab' leaves 4 bytes, room for two of the three syllables.
TEST_F(SeamTest, TextFieldByteLimitKeepsTheTextAroundTheCaretAndCutsASetTextAtItsEnd) {
  TextField field;
  field.setMaxBytes(6);
  field.setText(QStringLiteral("가나다라"));
  EXPECT_EQ(field.text(), QStringLiteral("가나다"));
  // Typing into a full field in the middle changes nothing.
  field.setCursorPosition(1);
  QTest::keyClicks(&field, QStringLiteral("x"));
  EXPECT_EQ(field.text(), QStringLiteral("가나다"));
  // A paste keeps what fits of its start.
  field.setText(QStringLiteral("ab"));
  field.setCursorPosition(1);
  field.insert(QStringLiteral("마바사"));
  EXPECT_EQ(field.text(), QStringLiteral("a마바b"));
}

// The typed limit applies only to keys and inserts. setText bypasses it, so a longer program-set
// value survives, and further typing is refused while the text is at or past the limit.
TEST_F(SeamTest, TypedLengthLimitBoundsTypingButNeverCutsATextTheProgramSets) {
  TextField field;
  field.setAcceptType(TextField::AcceptNumber);
  field.setTypedMaxLength(2);
  field.clear();
  QTest::keyClicks(&field, QStringLiteral("123"));
  EXPECT_EQ(field.text(), QStringLiteral("12"));
  field.setText(QStringLiteral("100"));  // an automatic code past two digits
  EXPECT_EQ(field.text(), QStringLiteral("100"));
  field.end(false);
  QTest::keyClicks(&field, QStringLiteral("7"));
  // The text is already past two characters, so an appended digit is refused.
  EXPECT_EQ(field.text(), QStringLiteral("100"));
  // Deleting and retyping still keeps to the limit.
  QTest::keyClick(&field, Qt::Key_Backspace);
  QTest::keyClicks(&field, QStringLiteral("5"));
  // Backspace turns '100' into '10', which is at the limit, so '5' is still refused because a
  // third character would exceed it.
  EXPECT_EQ(field.text(), QStringLiteral("10"));
  field.clear();
  field.insert(QStringLiteral("98765"));
  // An insert of five digits keeps only its first two.
  EXPECT_EQ(field.text(), QStringLiteral("98"));
}

TEST_F(SeamTest, NumberFieldReadsItsValueShowsSetValuesAndZeroWhenLeftEmpty) {
  TextField field;
  field.setAcceptType(TextField::AcceptNumber);
  field.setDecimals(2);
  field.setThousandSep(true);
  field.setText(QStringLiteral("1234.5"));
  EXPECT_EQ(field.text(), QStringLiteral("1,234.5"));
  EXPECT_DOUBLE_EQ(field.value(), 1234.5);
  field.setValue(9876543.215);
  // setValue formats with separators and two decimals, and the expected text shows the third
  // decimal rounded up.
  EXPECT_EQ(field.text(), QStringLiteral("9,876,543.22"));
  field.clear();
  leave(&field);
  // A number field left empty fills in 0 on focus-out, while the default field below stays empty.
  EXPECT_EQ(field.text(), QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(field.value(), 0);

  TextField name;
  name.clearField();
  leave(&name);
  EXPECT_EQ(name.text(), QString());
}

// A digit that would take a number past what the books keep is refused
// and said so; the program's own figures are shown without a word.
TEST_F(SeamTest, ANumberFieldSaysWhenItRefusesADigitPastTheLargest) {
  // Each case types digit by digit. The key that would take the value past twelve integer digits
  // is refused, and a single notice names the bound, with a sign for negatives and a decimal place
  // when the field has decimals. A key refused only by the decimal count raises no notice.
  const struct {
    const char* what;
    int decimals;
    bool negative;
    const char* typed;
    const char* shown;
    const char* told;  // "": nothing
  } cases[] = {
      {"a thirteenth digit", 0, false, "9999999999999", "999,999,999,999",
       "999,999,999,999까지만 입력할 수 있습니다."},
      {"below zero", 0, true, "-1234567890123", "-123,456,789,012",
       "-999,999,999,999까지만 입력할 수 있습니다."},
      {"a half past", 1, false, "999999999999.5", "999,999,999,999.",
       "999,999,999,999.0까지만 입력할 수 있습니다."},
      {"twelve digits", 0, false, "123456789012", "123,456,789,012", ""},
      {"a third decimal", 2, false, "1.234", "1.23", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing notices per case keeps each case's list to its own.
    seam.notices.clear();
    TextField field;
    field.setAcceptType(TextField::AcceptNumber);
    field.setThousandSep(true);
    field.setDecimals(c.decimals);
    field.setAllowNegative(c.negative);
    type(&field, QString::fromLatin1(c.typed));
    EXPECT_EQ(field.text(), QString::fromLatin1(c.shown));
    const QString told = QString::fromUtf8(c.told);
    EXPECT_EQ(seam.notices, told.isEmpty() ? QStringList() : QStringList{told});
  }
  seam.notices.clear();
  TextField shown;
  shown.setAcceptType(TextField::AcceptNumber);
  shown.setThousandSep(true);
  shown.setValue(1e13);
  EXPECT_TRUE(seam.notices.isEmpty());
}

// Every signal carries the index from setIndex. KeyPress passes the key by reference: the handler
// turns 'a' into 'b' and zeroes 'x' and Return (13). A zeroed key is dropped, so the text ends as
// 'bc' and Change fires once for each of the two accepted characters.
TEST_F(SeamTest, TextFieldEventsCarryTheIndexAndKeyPressMayChangeOrCancelAKey) {
  TextField field;
  field.setIndex(7);
  QList<int> changes;
  QObject::connect(&field, &TextField::Change, [&](int index) { changes << index; });
  QList<int> keys;
  QObject::connect(&field, &TextField::KeyPress, [&](int index, int& key) {
    EXPECT_EQ(index, 7);
    keys << key;
    if (key == 'a') key = 'b';
    if (key == 'x' || key == 13) key = 0;
  });
  QTest::keyClicks(&field, QStringLiteral("axc"));
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(field.text(), QStringLiteral("bc"));
  EXPECT_EQ(keys, (QList<int>{'a', 'x', 'c', 13}));
  EXPECT_EQ(changes, (QList<int>{7, 7}));

  bool validated = false;
  // Validate is emitted on focus-out with the same index.
  QObject::connect(&field, &TextField::Validate, [&](int index, bool&) { validated = index == 7; });
  leave(&field);
  EXPECT_TRUE(validated);
}

// changed() is reset by each FocusIn and set only by user edits. setText after focus-in leaves it
// false, one typed key sets it, and a second FocusIn clears it again.
TEST_F(SeamTest, TextFieldChangedFlagCountsOnlyEditsSinceItTookTheFocus) {
  TextField field;
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(&field, &in);
  field.setText(QStringLiteral("set by the window"));
  EXPECT_FALSE(field.changed());
  QTest::keyClicks(&field, QStringLiteral("x"));
  EXPECT_TRUE(field.changed());
  QApplication::sendEvent(&field, &in);
  EXPECT_FALSE(field.changed());
}

// ImeAlpha asks for Latin input, ImeHangul drops that hint, and ImeDisable turns off input-method
// handling for the widget.
TEST_F(SeamTest, ImeModesSetTheInputMethodHints) {
  TextField field;
  field.setImeMode(ImeAlpha);
  EXPECT_TRUE(field.inputMethodHints() & Qt::ImhPreferLatin);
  field.setImeMode(ImeHangul);
  EXPECT_FALSE(field.inputMethodHints() & Qt::ImhPreferLatin);
  field.setImeMode(ImeDisable);
  EXPECT_FALSE(field.testAttribute(Qt::WA_InputMethodEnabled));
}

// ---- dates ---------------------------------------------------------------

struct DateCase {
  QString typed;
  QString taken;
};

class DateFieldShortForms : public SeamTest, public ::testing::WithParamInterface<DateCase> {};

// The seam's clock fixes today, so short forms resolve against a known year and month. Enter
// converts the form, writes the full yyyy-MM-dd text back into the editor, emits Change once and
// shows no box.
TEST_P(DateFieldShortForms, AreReadAgainstTodayOnEnter) {
  seam.clock = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
  DateField field;
  QSignalSpy changed(&field, &DateField::Change);
  QTest::keyClicks(field.editor(), GetParam().typed);
  QTest::keyClick(field.editor(), Qt::Key_Return);
  EXPECT_EQ(field.text(), GetParam().taken);
  EXPECT_EQ(field.editor()->text(), GetParam().taken);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Worked forms: one digit is a day of today's month, and three or four digits are month and day of
// today's year. Six digits read as yymmdd and eight as a full date; dotted parts are zero-padded.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateFieldShortForms,
    ::testing::Values(DateCase{QStringLiteral("5"), QStringLiteral("2026-12-05")},
                      DateCase{QStringLiteral("315"), QStringLiteral("2026-03-15")},
                      DateCase{QStringLiteral("0101"), QStringLiteral("2026-01-01")},
                      DateCase{QStringLiteral("250315"), QStringLiteral("2025-03-15")},
                      DateCase{QStringLiteral("20240229"), QStringLiteral("2024-02-29")},
                      DateCase{QStringLiteral("2025.3.5"), QStringLiteral("2025-03-05")}));

// Each entry is refused on focus-out: a four-digit form with month 13, a day past the month's end,
// and a five-digit form. The field keeps its date, the editor is reset to it, the seam gets one
// box per try and Change stays silent. Clearing the editor does count as a change, and setText
// returns false for a form it cannot read, leaving the text as it was.
TEST_F(SeamTest, ADateFieldRefusesWhatIsNoDateAndKeepsItsDate) {
  DateField field;
  ASSERT_TRUE(field.setText(QStringLiteral("2026-01-31")));
  QSignalSpy changed(&field, &DateField::Change);
  for (const QString& typed :
       {QStringLiteral("1332"), QStringLiteral("20250230"), QStringLiteral("12345")}) {
    field.editor()->setText(typed);
    leave(field.editor());
    EXPECT_EQ(field.text(), QStringLiteral("2026-01-31")) << typed.toStdString();
    EXPECT_EQ(field.editor()->text(), QStringLiteral("2026-01-31"));
  }
  ASSERT_EQ(seam.boxes.size(), 3);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("[1332]는 날짜형식이 아닙니다.")));
  EXPECT_EQ(changed.count(), 0);
  // Emptied, the field holds no date.
  field.editor()->clear();
  leave(field.editor());
  EXPECT_EQ(field.text(), QString());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(field.setText(QStringLiteral("31/01/2026")));
  EXPECT_EQ(field.text(), QString());
}

// Alt+Down opens the calendar on today when the field has no date; Right moves one day and Return
// takes it and closes the calendar. Keys go to the calendar's focused child when it has one, and
// otherwise to the calendar itself.
TEST_F(SeamTest, TheCalendarTakesTheDayChosenWithTheKeyboard) {
  seam.clock = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
  QWidget window;
  auto* field = new DateField(QStringLiteral("hdDate"), &window);
  window.show();
  QTest::keyClick(field->editor(), Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(field->calendarShown());
  EXPECT_EQ(field->calendar()->selectedDate(), QDate(2026, 12, 12));  // no date yet: today
  QTest::keyClick(
      field->calendar()->focusWidget() ? field->calendar()->focusWidget() : field->calendar(),
      Qt::Key_Right);
  QTest::keyClick(
      field->calendar()->focusWidget() ? field->calendar()->focusWidget() : field->calendar(),
      Qt::Key_Return);
  EXPECT_FALSE(field->calendarShown());
  EXPECT_EQ(field->text(), QStringLiteral("2026-12-13"));
}

struct PresetCase {
  QDate today;
  DateRange::Preset preset;
  QString start;
  QString end;
};

class DateRangePresets : public SeamTest, public ::testing::WithParamInterface<PresetCase> {};

// The range first gets an unrelated period, so the checked dates can only come from the preset and
// the seam's clock.
TEST_P(DateRangePresets, CountFromToday) {
  const PresetCase& c = GetParam();
  seam.clock = QDateTime(c.today, QTime(23, 59));
  DateRange range;
  range.setPeriod(QDate(2000, 1, 1), QDate(2000, 1, 2));
  range.applyPreset(c.preset);
  EXPECT_EQ(range.startDate(), c.start);
  EXPECT_EQ(range.endDate(), c.end);
}

// The second case checks a leap year: the current-month preset ends on day 29 of February.
INSTANTIATE_TEST_SUITE_P(
    Periods, DateRangePresets,
    ::testing::Values(PresetCase{QDate(2026, 12, 12), DateRange::PresetCurrentMonth,
                                 QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31")},
                      PresetCase{QDate(2028, 2, 29), DateRange::PresetCurrentMonth,
                                 QStringLiteral("2028-02-01"), QStringLiteral("2028-02-29")},
                      PresetCase{QDate(2026, 4, 1), DateRange::PresetToday,
                                 QStringLiteral("2026-04-01"), QStringLiteral("2026-04-01")}));

// A new range opens on the clock's month. Typing '20' over the selected end date reads as day 20
// of that month and emits one Change.
TEST_F(SeamTest, ANewDateRangeShowsTheCurrentMonthAndReportsEachChange) {
  seam.clock = QDateTime(QDate(2026, 6, 15), QTime(8, 0));
  DateRange range;
  EXPECT_EQ(range.startDate(), QStringLiteral("2026-06-01"));
  EXPECT_EQ(range.endDate(), QStringLiteral("2026-06-30"));
  QSignalSpy changed(&range, &DateRange::Change);
  range.endField()->editor()->selectAll();  // as entering the field does
  QTest::keyClicks(range.endField()->editor(), QStringLiteral("20"));
  QTest::keyClick(range.endField()->editor(), Qt::Key_Return);
  EXPECT_EQ(range.endDate(), QStringLiteral("2026-06-20"));
  EXPECT_EQ(changed.count(), 1);
}

// ---- the code combo ---------------------------------------------------------

TEST_F(SeamTest, CodeComboSelectsAndReadsByCode) {
  // The first entry holds an empty QVariant as its code; the rest hold qint64 codes.
  LookupList list;
  list.items = {{QStringLiteral("전체"), QVariant()},
                {QStringLiteral("본사"), QVariant(qint64(1))},
                {QStringLiteral("공장"), QVariant(qint64(12))},
                {QStringLiteral("매장"), QVariant(qint64(3))}};
  // selected is an index, so entry 2 is current right after fill.
  list.selected = 2;
  CodeCombo combo;
  combo.fill(list);
  EXPECT_EQ(combo.ListCount(), 4);
  EXPECT_EQ(combo.currentText(), QStringLiteral("공장"));
  EXPECT_EQ(combo.code().toLongLong(), 12);

  const struct {
    QVariant code;
    int index;
    QString shown;
  } cases[] = {
      {QVariant(3), 3, QStringLiteral("매장")},  // an int finds a stored qint64
      {QVariant(qint64(1)), 1, QStringLiteral("본사")},
      {QVariant(qint64(99)), -1, QStringLiteral("본사")},  // unknown: the selection stays
      {QVariant(), -1, QStringLiteral("본사")},            // "전체" has no code to find it by
  };
  // selectCode returns the found index or -1. On -1 the current entry is left alone, so each row's
  // expected text follows from the rows before it.
  for (const auto& c : cases) {
    EXPECT_EQ(combo.selectCode(c.code), c.index) << c.code.toString().toStdString();
    EXPECT_EQ(combo.currentText(), c.shown);
  }
  combo.setCurrentIndex(0);
  // The entry without a code reads back as an invalid QVariant.
  EXPECT_FALSE(combo.code().isValid());
  // A refill replaces every entry.
  combo.fill(FillMatchModeCombo(1));
  EXPECT_EQ(combo.ListCount(), 4);
  EXPECT_EQ(combo.currentIndex(), 1);
}

}  // namespace
