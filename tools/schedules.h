#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The schedule calendar's rules, free of windows: the cycle codes, the
// days of a shown month, where a stored entry falls in it and the line a
// day shows for it.

// `cyclic`: 0 "없음", 1 "매월", 2 "매년"; 3 "매주" has a name but is never
// written and is placed like a one-off entry.
QString GetCycleName(int cyclic);
// The code of a name; any other text is 0.
int GetCycleCode(const QString& name);
// A monthly or yearly entry: shown on a day other than its own date.
bool IsRepeating(int cyclic);

// One row of `schedules`.
struct ScheduleRow {
  int seq = 0;
  QString
      sdate;  // "YYYY-MM-DD"; of a repeating entry only its day (monthly) or month and day count
  QString stime;   // "hh:mm" or empty
  QString note;    // lines joined by CR LF
  int hidden = 0;  // 1: closed ("종결")
  int cyclic = 0;
  bool operator==(const ScheduleRow&) const = default;
};

// An entry shown on a day of the month grid, with the line it shows there.
struct ScheduleMark {
  int seq = 0;
  int cyclic = 0;
  QString line;
  QString sdate;  // the row's own, which the day window lists it by
  bool operator==(const ScheduleMark&) const = default;
};

// One of the 42 days of a month grid: six weeks from Sunday, the days of
// the month with the last days of the month before and the first of the
// month after.
struct MonthDay {
  QDate date;
  bool inMonth = false;
  bool today = false;
  QList<ScheduleMark> entries;
};

// A month as the calendar lays it out: day position p (0 … 41) stands in
// column p % 7 (Sunday first) of week p / 7.
struct MonthLayout {
  int year = 0;
  int month = 0;
  int firstWeekday = 1;  // of the 1st: 1 Sunday … 7 Saturday
  int days = 0;
  // False when the sixth week holds no day of the month.
  bool sixWeeks = true;
  std::array<MonthDay, 42> cells;

  QDate first() const { return cells.front().date; }
  QDate last() const { return cells.back().date; }
  // The position of a date of the grid; -1 outside it.
  int position(const QDate& date) const;
};

// The days of `month` of `year`, today marked where the month shows it.
MonthLayout LayOutMonth(int year, int month, const QDate& today);
// Puts each row on its day of the shown month, in the order given: a
// one-off entry on its date (grey days included), a monthly entry on its
// day of the month (the 29th to the 31st on the month's last day when the
// month is shorter), a yearly entry on its month and day when its month is
// shown (29 February on the 28th in a common year). Rows that fall on no
// day of the grid are left out.
void PlaceSchedules(MonthLayout& layout, const QList<ScheduleRow>& rows);
// The day of the shown month on which a row falls, by its cycle.
std::optional<QDate> ScheduleDayInMonth(const ScheduleRow& row, int year, int month);
// Whether the day window lists a row on `day`: a monthly entry on the same
// day of the month only, a yearly one on the same month and day.
bool ListedOnDay(const ScheduleRow& row, const QDate& day);

// The first day from `from` (itself included) on which the day window
// lists a repeating row: its day of the month in the first month that has
// it, its month and day in the first year that has them. Invalid for a
// one-off row and for a row whose date no day has.
QDate NextListedDay(const ScheduleRow& row, const QDate& from);

// The line a day shows for an entry: "-" and the time, a blank and the
// note; "+" and at most 19 bytes of it (a Korean letter counting 2) when
// it is wider or the note has further lines.
QString ScheduleLineText(const QString& stime, const QString& note);

// "hh:mm" of an hour 00 to 23 and a minute 00 to 59, or the empty text.
bool IsScheduleTime(const QString& stime);
