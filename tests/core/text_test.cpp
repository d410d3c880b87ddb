/*
 * Tests the text helpers that measure, cut, pad and convert strings by their width in code page
 * 949 bytes. A Hangul or Hanja character counts two, and a character the code page lacks counts
 * one. It also covers date checking, word splitting, cutting at NUL and writing amounts in Korean
 * words. Most tests run a table of cases in a loop and tag each failure with its input. Only the
 * padding tests use a fixture, whose recorded message boxes show whether a call reported an error.
 */
#include <gtest/gtest.h>

#include "core/session.h"
#include "core/text.h"
#include "program_fixture.h"

namespace {

// Adds nothing to SeamTest; it gives the padding tests the `seam` object that records each box
// shown.
class TextTest : public SeamTest {};

// U+1F600 and U+0E01 (Thai) are not in code page 949.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString kThai = QString::fromUtf8("\xE0\xB8\x81");

// Traced widths: "ab가" is 1 + 1 + 2 = 4. The emoji is two UTF-16 units but counts one, so "a" +
// emoji + "b" gives 3.
TEST(Cp949, WidthCountsHangulAndHanjaTwiceAndWhatTheCodePageLacksOnce) {
  const struct {
    QString text;
    short width;
  } cases[] = {
      {QString(), 0},
      {QStringLiteral("ab가"), 4},
      {QStringLiteral("가나다"), 6},
      {QStringLiteral("A-1 (x)"), 7},
      {QStringLiteral("韓國"), 4},
      {QStringLiteral("ㄱ①"), 4},
      {kThai, 1},
      {QStringLiteral("a") + kEmoji + QStringLiteral("b"), 3},
  };
  for (const auto& c : cases) EXPECT_EQ(LenAnsi(c.text), c.width) << c.text.toStdString();
}

TEST(Cp949, ConvertsBothWaysAndMarksMissingCharacters) {
  EXPECT_EQ(ToCp949(QStringLiteral("가a")), QByteArray("\xB0\xA1"
                                                       "a"));
  EXPECT_EQ(FromCp949(QByteArray("\xB0\xA1"
                                 "a")),
            QStringLiteral("가a"));
  // Each character the code page lacks becomes one "?" byte, so the Thai letter and the emoji each
  // leave a single question mark around the two-byte Hangul.
  EXPECT_EQ(ToCp949(kThai + QStringLiteral("가") + kEmoji), QByteArray("?\xB0\xA1?"));
  // Half a character left over from a byte cut reads as "?".
  EXPECT_EQ(FromCp949(QByteArray("a\xB0")), QStringLiteral("a?"));
}

// A cut that would split a two-byte character drops it and puts a blank in its place, so the
// result keeps the asked width. For example, "가나다" at 3 keeps 가 (2) and adds one blank. The text
// passes through the code page, so the Thai letter comes back as "?".
TEST(LeftAnsi, CutsByBytesAndPadsABrokenCharacterWithABlank) {
  const struct {
    QString text;
    short width;
    QString expected;
  } cases[] = {
      {QStringLiteral("가나다"), 3, QStringLiteral("가 ")},
      {QStringLiteral("가나다"), 5, QStringLiteral("가나 ")},
      {QStringLiteral("가나다"), 6, QStringLiteral("가나다")},
      {QStringLiteral("ab가"), 3, QStringLiteral("ab ")},
      {QStringLiteral("ab가"), 4, QStringLiteral("ab가")},
      {QStringLiteral("ab가"), 10, QStringLiteral("ab가")},
      {QStringLiteral("ab가"), 0, QString()},
      {QStringLiteral("a") + kThai + QStringLiteral("b"), 2, QStringLiteral("a?")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LeftAnsi(c.text, c.width), c.expected) << c.text.toStdString() << " / " << c.width;
}

// Checks every width from 0 to two past the full width of 13 (1+2+1+2+2+1+2+2). The result's width
// is min(width, full). No "?" appears, since every character is in the code page. With the padding
// blank trimmed, the result is a prefix of the text.
TEST(LeftAnsi, NeverWiderThanAskedAndNeverEndsInHalfACharacter) {
  const QString text = QStringLiteral("a가b나다c라마");
  const short full = LenAnsi(text);
  for (short width = 0; width <= full + 2; ++width) {
    const QString cut = LeftAnsi(text, width);
    EXPECT_EQ(LenAnsi(cut), std::min(width, full)) << width;
    EXPECT_FALSE(cut.contains(QLatin1Char('?'))) << width;
    EXPECT_TRUE(text.startsWith(cut.trimmed())) << width;
  }
}

// Start is a 1-based byte position: "0012" is bytes 1–4, "가나다" bytes 5–10, and the two blanks
// bytes 11–12. A length running past the end stops there, and a start past the end gives empty
// text.
TEST(MidAnsi, TakesFieldsOutOfAFixedWidthRecord) {
  const QString record = QStringLiteral("0012가나다  OK");
  const struct {
    int start;
    int length;
    QString expected;
  } cases[] = {
      {1, 4, QStringLiteral("0012")},
      {5, 6, QStringLiteral("가나다")},
      {11, 2, QStringLiteral("  ")},
      {13, 10, QStringLiteral("OK")},
      {20, 3, QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(MidAnsi(record, c.start, c.length), c.expected) << c.start;
}

TEST_F(TextTest, PaddingAlignsInTheWidthOrCutsToIt) {
  const struct {
    // A function pointer lets one table cover both LPad and rpad.
    QString (*pad)(const QString&, short, const QString&);
    QString text;
    short width;
    QString fill;
    QString expected;
  } cases[] = {
      {LPad, QStringLiteral("가"), 5, QStringLiteral(" "), QStringLiteral("   가")},
      {rpad, QStringLiteral("가"), 5, QStringLiteral(" "), QStringLiteral("가   ")},
      {rpad, QStringLiteral("가나다"), 5, QStringLiteral(" "), QStringLiteral("가나 ")},
      {LPad, QStringLiteral("가나다"), 5, QStringLiteral(" "), QStringLiteral("가나 ")},
      {LPad, QStringLiteral("ab가"), 4, QStringLiteral(" "), QStringLiteral("ab가")},
      {rpad, QStringLiteral("ab가"), 4, QStringLiteral(" "), QStringLiteral("ab가")},
      {LPad, QStringLiteral("12"), 5, QStringLiteral("0x"), QStringLiteral("00012")},
      {rpad, QStringLiteral("12"), 5, QStringLiteral("*-"), QStringLiteral("12***")},
      // An exact fit needs no fill, so an empty one does no harm.
      {LPad, QStringLiteral("abc"), 3, QString(), QStringLiteral("abc")},
  };
  // Text wider than the width is cut from its start on either side, as LeftAnsi cuts it. A fill of
  // several characters pads with its first character only, so "0x" gives "00012".
  for (const auto& c : cases)
    EXPECT_EQ(c.pad(c.text, c.width, c.fill), c.expected)
        << c.text.toStdString() << " / " << c.width;
  // No case, not even the empty fill on an exact fit, raises a box.
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// When padding is needed, an empty fill makes each call return empty text. Each call shows one
// box, in call order, with error 5 and its procedure and module names.
TEST_F(TextTest, PaddingWithAnEmptyFillShowsTheErrorBoxAndGivesEmptyText) {
  EXPECT_EQ(LPad(QStringLiteral("ab"), 5, QString()), QString());
  EXPECT_EQ(rpad(QStringLiteral("ab"), 5, QString()), QString());
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("Error 5 (프로시저 호출 또는 인수가 잘못되었습니다.) in procedure LPad "
                           "of Module modString"));
  EXPECT_EQ(seam.boxes[1].text,
            QStringLiteral("Error 5 (프로시저 호출 또는 인수가 잘못되었습니다.) in procedure rpad "
                           "of Module modString"));
  EXPECT_EQ(seam.boxes[0].title, g_sAppName);
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly);
}

// Width is counted per character rather than by converting the text, so characters outside the
// code page keep their own form. Schedule case: "10:00 거래처 방문 " reaches 18, and 상 would make 20,
// over 19, so a blank takes its place.
TEST(CutByWidth, CountsCharacterByCharacterAndKeepsTheOriginalCharacters) {
  const QString schedule = QStringLiteral("10:00 거래처 방문 상담 및 계약");
  const struct {
    QString text;
    int width;
    QString expected;
  } cases[] = {
      {QStringLiteral("가나다"), 3, QStringLiteral("가 ")},
      {QStringLiteral("가나다"), 4, QStringLiteral("가나")},
      {QStringLiteral("ab가"), 3, QStringLiteral("ab ")},
      {QStringLiteral("ab가"), 4, QStringLiteral("ab가")},
      {QStringLiteral("abc"), 2, QStringLiteral("ab")},
      {QStringLiteral("abc"), 5, QStringLiteral("abc")},
      {QStringLiteral("abc"), 0, QString()},
      {schedule, 19, QStringLiteral("10:00 거래처 방문  ")},
      // Characters the code page lacks count one and stay as they are.
      {QStringLiteral("a") + kEmoji + QStringLiteral("bc"), 2, QStringLiteral("a") + kEmoji},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CutByWidth(c.text, c.width), c.expected) << c.text.toStdString() << " / " << c.width;
}

// Only a space splits, never a tab, and only that one space is removed. "A001  두칸" therefore keeps
// one leading space in the rest. With no space, the first word is empty and the rest is the whole
// text.
TEST(Words, SplitCodeAndNameAtTheFirstBlank) {
  const struct {
    QString text;
    QString first;
    QString after;
  } cases[] = {
      {QStringLiteral("A001 볼펜 검정"), QStringLiteral("A001"), QStringLiteral("볼펜 검정")},
      {QStringLiteral("A001  두칸"), QStringLiteral("A001"), QStringLiteral(" 두칸")},
      {QStringLiteral("nospace"), QString(), QStringLiteral("nospace")},
      {QStringLiteral(" lead"), QString(), QStringLiteral("lead")},
      {QStringLiteral("   "), QString(), QStringLiteral("  ")},
      {QString(), QString(), QString()},
      {QStringLiteral("a\tb c"), QStringLiteral("a\tb"), QStringLiteral("c")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetFirstWord(c.text), c.first) << c.text.toStdString();
    EXPECT_EQ(GetAfterFirstWord(c.text), c.after) << c.text.toStdString();
  }
}

// Text with no NUL comes back whole; a NUL first gives empty text.
TEST(CutAtNul, KeepsWhatComesBeforeTheFirstNul) {
  const QChar nul(0);
  const struct {
    QString text;
    QString kept;
  } cases[] = {
      {QStringLiteral("ab") + nul + QStringLiteral("cd") + nul, QStringLiteral("ab")},
      {nul + QStringLiteral("x"), QString()},
      {QStringLiteral("벨무어"), QStringLiteral("벨무어")},
      {QString(), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(CutAtNul(c.text), c.kept) << c.text.toStdString();
}

// Only the exact four-two-two digit form with ASCII digits and hyphens passes, with nothing before
// or after it. The day must also exist on the calendar, leap days included, and year 0 fails.
TEST(IsValidDate, TakesOnlyADayThatExistsInTheStoredForm) {
  const struct {
    const char* date;
    bool valid;
  } cases[] = {
      {"2026-12-28", true},
      {"2024-02-29", true},   // a leap day
      {"2026-02-29", false},  // no leap year
      {"2026-02-30", false},
      {"2026-12-32", false},
      {"2026-13-01", false},
      {"2026-00-10", false},
      {"0000-00-00", false},
      {"0000-01-01", false},  // there is no year 0
      {"", false},
      {"2026-1-5", false},
      {"2026-01-5 ", false},
      {" 2026-1-05", false},
      {"2026/12/28", false},
      {"20261228", false},
      {"+026-12-28", false},
      {"2026-12-2a", false},
      {"2026-12-28 10:00", false},
      {"\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x96-12-28", false},  // full-width digits
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidDate(QString::fromUtf8(c.date)), c.valid) << c.date;
}

// Digits are read in groups of 만, 억 and 조, and an all-zero group is left out, so 100010000 reads
// 일억일만. Surrounding blanks are trimmed. Zero, all zeros, empty text and the 15-digit
// 100000000000000 give empty text, while 14 nines still convert.
TEST(AmountToKorean, WritesTheAmountInKoreanWords) {
  const struct {
    const char* digits;
    const char* words;
  } cases[] = {
      {"7", "일금 칠 원정"},
      {"15", "일금 일십오 원정"},
      {"1234", "일금 일천이백삼십사 원정"},
      {"10001", "일금 일만일 원정"},
      {"105000", "일금 일십만오천 원정"},
      {"100000000", "일금 일억 원정"},
      {"100010000", "일금 일억일만 원정"},
      {"123456789", "일금 일억이천삼백사십오만육천칠백팔십구 원정"},
      {"1000000000000", "일금 일조 원정"},
      {"1000050000000", "일금 일조오천만 원정"},
      {"99999999999999", "일금 구십구조구천구백구십구억구천구백구십구만구천구백구십구 원정"},
      {"  2500 ", "일금 이천오백 원정"},
      {"0", ""},
      {"000000", ""},
      {"", ""},
      {"100000000000000", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AmountToKorean(QString::fromUtf8(c.digits)), QString::fromUtf8(c.words)) << c.digits;
}

}  // namespace
