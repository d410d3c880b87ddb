#include <gtest/gtest.h>

#include "print_qstring.h"
#include "tools/schedules.h"

namespace {

const QDate kToday(2026, 2, 11);

// The days of the grid that list something, as "MM-DD: line|line".
QStringList listedDays(const MonthLayout& m) {
  QStringList days;
  for (const MonthDay& day : m.cells) {
    if (day.entries.isEmpty()) continue;
    QStringList lines;
    for (const ScheduleMark& mark : day.entries) lines << mark.line;
    days << day.date.toString(QStringLiteral("MM-dd: ")) + lines.join(QLatin1Char('|'));
  }
  return days;
}

TEST(MonthLayout, FiveAndSixWeekMonthsStartOnTheirSundayWithTheNeighbouringDays) {
  struct Case {
    int year;
    int month;
    int firstWeekday;
    int days;
    bool sixWeeks;
    QDate first;
    QDate last;
    int todayPosition;  // -1: no day marked
  };
  const Case cases[] = {
      // Begins on a Sunday, 28 days: the fifth week is all March.
      {2026, 2, 1, 28, false, QDate(2026, 2, 1), QDate(2026, 3, 14), 10},
      // Begins on a Saturday, 31 days: the sixth week is needed.
      {2026, 8, 7, 31, true, QDate(2026, 7, 26), QDate(2026, 9, 5), -1},
      // Begins on a Tuesday: five weeks, the last one reaching into January.
      {2026, 12, 3, 31, false, QDate(2026, 11, 29), QDate(2027, 1, 9), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    const MonthLayout m = LayOutMonth(c.year, c.month, kToday);
    EXPECT_EQ(m.firstWeekday, c.firstWeekday);
    EXPECT_EQ(m.days, c.days);
    EXPECT_EQ(m.sixWeeks, c.sixWeeks);
    EXPECT_EQ(m.first(), c.first);
    EXPECT_EQ(m.last(), c.last);
    int marked = -1;
    int inMonth = 0;
    for (int p = 0; p < 42; ++p) {
      const MonthDay& day = m.cells[size_t(p)];
      EXPECT_EQ(day.date, c.first.addDays(p));
      EXPECT_EQ(day.inMonth, day.date.month() == c.month);
      inMonth += day.inMonth ? 1 : 0;
      if (day.today) marked = p;
    }
    EXPECT_EQ(inMonth, c.days);
    EXPECT_EQ(marked, c.todayPosition);
  }
  // Today's date in the next month's grey days is not marked.
  const MonthLayout january = LayOutMonth(2026, 1, QDate(2026, 2, 3));
  for (const MonthDay& day : january.cells)
    EXPECT_FALSE(day.today) << day.date.toString().toStdString();
}

TEST(MonthLayout, EntriesFallOnTheDaysTheirCycleGivesInTheShownMonth) {
  const QList<ScheduleRow> rows = {
      {1, QStringLiteral("2026-04-02"), QStringLiteral("09:30"), QStringLiteral("회의"), 0, 0},
      // The last day of the month before lies in the first week's grey days.
      {2, QStringLiteral("2026-03-31"), QString(), QStringLiteral("마감"), 0, 0},
      // A one-off entry of another month is not shown.
      {3, QStringLiteral("2026-06-10"), QString(), QStringLiteral("다른달"), 0, 0},
      // Monthly on the 31st: on 30 April, the month's last day.
      {4, QStringLiteral("2026-01-31"), QString(), QStringLiteral("월말"), 0, 1},
      // Saved for a later year: it repeats before its date as well.
      {5, QStringLiteral("2027-09-15"), QString(), QStringLiteral("월정산"), 0, 1},
      // Yearly: only in its own month.
      {6, QStringLiteral("2020-04-15"), QString(), QStringLiteral("창립일"), 0, 2},
      {7, QStringLiteral("2020-05-15"), QString(), QStringLiteral("오월"), 0, 2},
      // "매주" is never written; one that is found is shown like a one-off entry.
      {8, QStringLiteral("2026-04-20"), QString(), QStringLiteral("주간"), 0, 3},
  };
  MonthLayout april = LayOutMonth(2026, 4, kToday);
  PlaceSchedules(april, rows);
  EXPECT_EQ(listedDays(april),
            (QStringList{QStringLiteral("03-31: -마감"), QStringLiteral("04-02: -09:30 회의"),
                         QStringLiteral("04-15: -월정산|-창립일"), QStringLiteral("04-20: -주간"),
                         QStringLiteral("04-30: -월말")}));
}

TEST(MonthLayout, MonthEndDaysMoveToTheLastDayOfAShorterMonth) {
  struct Case {
    ScheduleRow row;
    int year;
    int month;
    QDate day;  // invalid: not shown in that month
  };
  const Case cases[] = {
      {{1, QStringLiteral("2026-01-31"), {}, {}, 0, 1}, 2026, 2, QDate(2026, 2, 28)},
      {{1, QStringLiteral("2026-01-31"), {}, {}, 0, 1}, 2028, 2, QDate(2028, 2, 29)},
      {{1, QStringLiteral("2026-01-30"), {}, {}, 0, 1}, 2026, 2, QDate(2026, 2, 28)},
      {{1, QStringLiteral("2026-01-29"), {}, {}, 0, 1}, 2026, 2, QDate(2026, 2, 28)},
      {{1, QStringLiteral("2026-01-28"), {}, {}, 0, 1}, 2026, 2, QDate(2026, 2, 28)},
      {{1, QStringLiteral("2026-01-31"), {}, {}, 0, 1}, 2026, 7, QDate(2026, 7, 31)},
      {{1, QStringLiteral("2024-02-29"), {}, {}, 0, 2}, 2026, 2, QDate(2026, 2, 28)},
      {{1, QStringLiteral("2024-02-29"), {}, {}, 0, 2}, 2028, 2, QDate(2028, 2, 29)},
      {{1, QStringLiteral("2024-02-29"), {}, {}, 0, 2}, 2026, 3, QDate()},
      // Rows that hold no date are shown nowhere.
      {{1, QStringLiteral("2026-01-xx"), {}, {}, 0, 1}, 2026, 2, QDate()},
      {{1, QString(), {}, {}, 0, 0}, 2026, 2, QDate()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.sdate.toStdString() + " cycle " + std::to_string(c.row.cyclic) + " in " +
                 std::to_string(c.year) + "-" + std::to_string(c.month));
    const std::optional<QDate> day = ScheduleDayInMonth(c.row, c.year, c.month);
    EXPECT_EQ(day.value_or(QDate()), c.day);
  }
}

TEST(MonthLayout, TheDayWindowListsRepeatingEntriesOnTheirOwnDayOnly) {
  const ScheduleRow monthly{1, QStringLiteral("2026-01-31"), {}, {}, 0, 1};
  const ScheduleRow yearly{2, QStringLiteral("2024-02-29"), {}, {}, 0, 2};
  const ScheduleRow once{3, QStringLiteral("2026-03-31"), {}, {}, 0, 0};
  EXPECT_TRUE(ListedOnDay(monthly, QDate(2026, 3, 31)));
  EXPECT_FALSE(ListedOnDay(monthly, QDate(2026, 4, 30)));
  EXPECT_TRUE(ListedOnDay(yearly, QDate(2028, 2, 29)));
  EXPECT_FALSE(ListedOnDay(yearly, QDate(2026, 2, 28)));
  EXPECT_TRUE(ListedOnDay(once, QDate(2026, 3, 31)));
  EXPECT_FALSE(ListedOnDay(once, QDate(2027, 3, 31)));
}

// Where the calendar sends the user to delete a repeating entry: the first
// day from the one shown whose day window lists it.
TEST(MonthLayout, ARepeatingEntryIsNextListedOnTheFirstDayThatHasItsDate) {
  struct Case {
    ScheduleRow row;
    QDate from;
    QDate listed;  // invalid: no day window lists it
  };
  const Case cases[] = {
      {{1, QStringLiteral("2026-01-31"), {}, {}, 0, 1}, QDate(2026, 4, 30), QDate(2026, 5, 31)},
      {{1, QStringLiteral("2026-01-31"), {}, {}, 0, 1}, QDate(2026, 2, 28), QDate(2026, 3, 31)},
      {{1, QStringLiteral("2026-01-31"), {}, {}, 0, 1}, QDate(2026, 12, 31), QDate(2026, 12, 31)},
      {{1, QStringLiteral("2026-01-30"), {}, {}, 0, 1}, QDate(2027, 2, 28), QDate(2027, 3, 30)},
      {{1, QStringLiteral("2026-01-29"), {}, {}, 0, 1}, QDate(2026, 2, 28), QDate(2026, 3, 29)},
      {{1, QStringLiteral("2024-02-29"), {}, {}, 0, 2}, QDate(2026, 2, 28), QDate(2028, 2, 29)},
      // 2100 is no leap year.
      {{1, QStringLiteral("2024-02-29"), {}, {}, 0, 2}, QDate(2100, 2, 28), QDate(2104, 2, 29)},
      {{1, QStringLiteral("2020-05-15"), {}, {}, 0, 2}, QDate(2026, 5, 16), QDate(2027, 5, 15)},
      {{1, QStringLiteral("2026-03-31"), {}, {}, 0, 0}, QDate(2026, 3, 1), QDate()},
      {{1, QStringLiteral("2026-01-xx"), {}, {}, 0, 1}, QDate(2026, 2, 28), QDate()},
      {{1, QStringLiteral("2026-02-30"), {}, {}, 0, 2}, QDate(2026, 2, 28), QDate()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.sdate.toStdString() + " cycle " + std::to_string(c.row.cyclic) + " from " +
                 c.from.toString(Qt::ISODate).toStdString());
    const QDate day = NextListedDay(c.row, c.from);
    EXPECT_EQ(day, c.listed);
    if (day.isValid()) {
      EXPECT_TRUE(ListedOnDay(c.row, day));
    }
  }
}

TEST(MonthLayout, ADayShowsTheTimeAndTheFirstLineCutAtNineteenBytes) {
  struct Case {
    const char* time;
    const char* note;
    const char* line;
  };
  // clang-format off
  const Case cases[] = {
      {"09:30", "회의 준비",                  "-09:30 회의 준비"},
      {"",      "거래처 방문",                "-거래처 방문"},
      // 19 bytes exactly: shown whole.
      {"",      "가나다라마바사아자a",        "-가나다라마바사아자a"},
      // 20 bytes: cut; a Korean letter is never split, a blank fills its half.
      {"",      "가나다라마바사아자차",       "+가나다라마바사아자 "},
      {"09:30", "거래처 방문 상담 일정",      "+09:30 거래처 방문  "},
      // A second line is cut off even when the first is short.
      {"",      "첫줄\r\n둘째줄",             "+첫줄"},
      {"10:00", "a\r\nb",                     "+10:00 a"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(ScheduleLineText(QString::fromUtf8(c.time), QString::fromUtf8(c.note)),
              QString::fromUtf8(c.line));
  }
}

TEST(MonthLayout, CycleNamesAndCodesGoBothWays) {
  const char* const names[] = {"없음", "매월", "매년", "매주"};
  for (int code = 0; code < 4; ++code) {
    EXPECT_EQ(GetCycleName(code), QString::fromUtf8(names[code]));
    EXPECT_EQ(GetCycleCode(QString::fromUtf8(names[code])), code);
  }
  EXPECT_EQ(GetCycleName(4), QString());
  EXPECT_EQ(GetCycleName(-1), QString());
  EXPECT_EQ(GetCycleCode(QStringLiteral("매일")), 0);
}

TEST(MonthLayout, OnlyHoursToTwentyThreeAndMinutesToFiftyNineAreTimes) {
  for (const char* ok : {"", "00:00", "23:59", "09:05"})
    EXPECT_TRUE(IsScheduleTime(QString::fromLatin1(ok))) << ok;
  for (const char* bad : {"24:00", "12:60", "99:99", "9:30", "09-30", "0930", "ab:cd", "09:3"})
    EXPECT_FALSE(IsScheduleTime(QString::fromLatin1(bad))) << bad;
}

}  // namespace
