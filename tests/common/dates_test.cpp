/*
 * Tests date entry checking, telephone formatting, ID number checking and the calendar helpers.
 * DateInputTest fixes the fixture clock, so that short forms which borrow the year or month from
 * today give fixed results. On success CheckDateInput rewrites its argument in place as
 * yyyy-MM-dd. On refusal it leaves the argument as typed and records one message box in
 * seam.boxes. The remaining tests call free functions and use no fixture.
 */
#include <gtest/gtest.h>

#include "common/dates.h"
#include "core/messages.h"
#include "core/session.h"
#include "program_fixture.h"

namespace {

class DateInputTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    // Short forms take their missing year and month from this clock, so "5" reads as 2005-08-05
    // and "101" as 2005-01-01.
    seam.clock = QDateTime(QDate(2005, 8, 25), QTime(9, 0));
  }
};

TEST_F(DateInputTest, ShortFormsBecomeFullDatesReadAgainstToday) {
  const struct {
    const char* typed;
    const char* date;
  } cases[] = {
      {"5", "2005-08-05"},        {"25", "2005-08-25"},       {"101", "2005-01-01"},
      {"1001", "2005-10-01"},     {"0101", "2005-01-01"},     {"040101", "2004-01-01"},
      {"991231", "2099-12-31"},   {"20040101", "2004-01-01"}, {"2004-01-01", "2004-01-01"},
      {"20040229", "2004-02-29"}, {"2004/3/1", "2004-03-01"}, {"2004.12.05", "2004-12-05"},
  };
  // The accepted forms are: one or two digits for a day of this month, three digits as MDD, four
  // as MMDD, six as YYMMDD and eight as YYYYMMDD. Separated forms may use '-', '/' or '.', and
  // their parts may be a single digit.
  for (const auto& c : cases) {
    QString date = QString::fromLatin1(c.typed);
    EXPECT_TRUE(CheckDateInput(date)) << c.typed;
    EXPECT_EQ(date, QLatin1String(c.date)) << c.typed;
  }
  // Accepted input raises no message box.
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(DateInputTest, SixDigitsAlwaysMeanThisCentury) {
  for (int yy = 0; yy < 100; ++yy) {
    // For yy = 7 this builds "070315", which must become 2007-03-15; even 99 stays in the 2000s.
    QString date = QStringLiteral("%1").arg(yy, 2, 10, QLatin1Char('0')) + QStringLiteral("0315");
    ASSERT_TRUE(CheckDateInput(date)) << yy;
    EXPECT_EQ(date, QStringLiteral("%1-03-15").arg(2000 + yy));
  }
}

TEST_F(DateInputTest, AWrongDateIsRefusedWithTheFormatMessageAndLeftAsTyped) {
  // Each entry fails for its own reason: a day or month out of range, February 29 in the non-leap
  // year 2005, five or seven digits, letters, mixed separators, or year zero.
  const char* refused[] = {"0",          "32",         "1301",    "050229",  "0229",
                           "2005-02-29", "2004-13-01", "12345",   "1234567", "abc",
                           "1a",         "2004-1/05",  "00000101"};
  for (const char* typed : refused) {
    // The recorded boxes are cleared so that each refusal must raise exactly one box of its own.
    seam.clear();
    QString date = QString::fromLatin1(typed);
    EXPECT_FALSE(CheckDateInput(date)) << typed;
    EXPECT_EQ(date, QLatin1String(typed));
    ASSERT_EQ(seam.boxes.size(), 1) << typed;
    // The message quotes the typed text in brackets, lists the accepted forms, and uses CRLF line
    // breaks.
    const QString expected = QStringLiteral("[") + QLatin1String(typed) +
                             QStringLiteral(
                                 "]는 날짜형식이 아닙니다.             \r\n"
                                 "\r\n"
                                 " 가능한 형식은 아래와 같습니다.\r\n"
                                 "\r\n"
                                 "   * 2004-01-01\r\n"
                                 "   * 20040101\r\n"
                                 "   * 040101\r\n"
                                 "   * 0101\r\n"
                                 "   * 101 (※10월1일은 1001)\r\n"
                                 "   * 1 (당월의 일자지정시)");
    EXPECT_EQ(seam.boxes[0].text, expected) << typed;
    EXPECT_EQ(seam.boxes[0].title, g_sAppName);
    EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);
  }
}

TEST_F(DateInputTest, TheDayAndMonthFormsFollowTheClock) {
  // In the leap year 2004, "0229" becomes February 29, while "30" names a day that a 29-day
  // February lacks.
  seam.clock = QDateTime(QDate(2004, 2, 10), QTime(9, 0));
  QString leapDay = QStringLiteral("0229");
  EXPECT_TRUE(CheckDateInput(leapDay));
  EXPECT_EQ(leapDay, QStringLiteral("2004-02-29"));
  QString day = QStringLiteral("7");
  EXPECT_TRUE(CheckDateInput(day));
  EXPECT_EQ(day, QStringLiteral("2004-02-07"));
  QString noSuchDay = QStringLiteral("30");
  EXPECT_FALSE(CheckDateInput(noSuchDay));
}

TEST(TelNo, InsertsDashesAndGivesTheLocalPart) {
  const QString untouched = QStringLiteral("untouched");
  const struct {
    const char* typed;
    const char* formatted;
    const char* local;  // nullptr: the local number is left alone
  } cases[] = {
      {"0212345678", "02-1234-5678", "1234-5678"},
      {"021234567", "02-123-4567", "123-4567"},
      {"(031) 123-4567", "031-123-4567", "123-4567"},
      {"01012345678", "010-1234-5678", "1234-5678"},
      {"03112345", "0311-2345", "0311-2345"},
      {"1234567", "123-4567", "123-4567"},
      {"02-1234-5678", "02-1234-5678", "1234-5678"},
      {"010-1234-5678", "010-1234-5678", "1234-5678"},
      // "02" with nothing between it and the last four reads as a short number.
      {"021234", "02-1234", "02-1234"},
      {"12345", "12345", nullptr},
      {"ab12cd", "12", nullptr},
      {"tel 1234", "1234", nullptr},
  };
  // FormatTelNo keeps only the digits. It puts a dash after the area code (two digits for 02,
  // three otherwise) and another before the last four, and writes the part after the area code to
  // local. Eight digits such as "03112345" get a single dash. Numbers of five digits or fewer come
  // back as bare digits, and local is left unwritten.
  for (const auto& c : cases) {
    // local is preset to a marker so the test can tell whether it was written.
    QString local = untouched;
    EXPECT_EQ(FormatTelNo(QString::fromLatin1(c.typed), &local), QLatin1String(c.formatted))
        << c.typed;
    EXPECT_EQ(local, c.local ? QString::fromLatin1(c.local) : untouched) << c.typed;
  }
  // The local pointer may be left out.
  EXPECT_EQ(FormatTelNo(QStringLiteral("0212345678")), QStringLiteral("02-1234-5678"));
}

TEST(IdNo, ChecksTheCheckDigit) {
  const struct {
    const char* idNo;
    bool valid;
  } cases[] = {
      {"123456-1234563", true},
      {"1234561234563", true},
      {"123456 1234563", true},
      {"123456-1234567", false},
      {"1234561234567", false},
      {"123456123456", false},
      {"12345a-1234563", false},
      {"123456-123456a", false},
      {"", false},
      // A check value of 10 is written 0, one of 11 is written 1.
      {"0000000000090", true},
      {"0000000000091", false},
      {"0000000000001", true},
      {"0000000000000", false},
  };
  // The number is 13 digits, with an optional dash or space after the sixth. Fewer digits, any
  // letter, or a wrong last digit makes it invalid.
  for (const auto& c : cases) EXPECT_EQ(IDNo_Check(QString::fromLatin1(c.idNo)), c.valid) << c.idNo;
}

TEST(Calendar, LastDayOfTheMonth) {
  const struct {
    const char* year;
    const char* month;
    const char* lastDay;
  } cases[] = {
      {"2004", "02", "2004-02-29"}, {"2005", "2", "2005-02-28"},  {"2000", "2", "2000-02-29"},
      {"1900", "2", "1900-02-28"},  {"2005", "12", "2005-12-31"}, {"2005", "04", "2005-04-30"},
      {"2005", "1", "2005-01-31"},
  };
  // Year and month are passed as text, and the month may have a leading zero or not. 2000 is a
  // leap year as a multiple of 400; 1900 is not, being a multiple of 100 only.
  for (const auto& c : cases)
    EXPECT_EQ(GetLastDay(QLatin1String(c.year), QLatin1String(c.month)), QLatin1String(c.lastDay))
        << c.year << "-" << c.month;
}

TEST(Calendar, KoreanWeekdayNames) {
  const struct {
    QDate date;
    const char* longName;
    const char* shortName;
  } cases[] = {
      {QDate(2005, 8, 25), "목요일", "목"},
      {QDate(2005, 8, 28), "일요일", "일"},
      {QDate(2005, 8, 29), "월요일", "월"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetWeekdayName(c.date, false), QString::fromUtf8(c.longName));
    // The short name is the first syllable of the long one.
    EXPECT_EQ(GetWeekdayName(c.date, true), QString::fromUtf8(c.shortName));
  }
}

}  // namespace
