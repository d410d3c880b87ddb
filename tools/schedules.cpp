/*
 * Works out where stored schedule rows appear on a month calendar and the line each one shows.
 * LayOutMonth builds the 42-day grid. ScheduleDayInMonth maps a row to a date of the shown month
 * by its cycle, and PlaceSchedules appends the row to that date's cell through position.
 * ListedOnDay and NextListedDay follow the day window's rule, which, unlike the grid, does not
 * move a monthly 31st to a shorter month's last day.
 */
#include "tools/schedules.h"

#include "core/text.h"

namespace {

// The line holds one mark character and then at most these 19 bytes, as measured by LenAnsi.
constexpr int kScheduleLineWidth = 19;  // bytes of a day's line after its "-" or "+"

// The cycle names in code order.
const char* const kCycleNames[] = {"없음", "매월", "매년", "매주"};

// The day `day` of a month, or its last day when the month is shorter and
// the day is one of the month-end days (29 to 31); nothing otherwise.
std::optional<QDate> dayOrMonthEnd(int year, int month, int day) {
  // A QDate with a day the month lacks is invalid rather than rolled over, and the fallback below
  // relies on that.
  const QDate date(year, month, day);
  if (date.isValid()) return date;
  const QDate first(year, month, 1);
  // Example: day 31 in April is invalid but April 1 is valid, so April 30 is returned. Day 15 in
  // an invalid month returns nothing.
  if (day >= 29 && first.isValid()) return QDate(year, month, first.daysInMonth());
  return std::nullopt;
}

// Two ASCII digits as their number; -1 for anything else.
int scheduleTwoDigits(const QString& text) {
  // The digit check keeps out texts such as "-1" or "+5" that toInt alone would accept.
  return text.size() == 2 && IsAsciiDigits(text) ? text.toInt() : -1;
}

}  // namespace

QString GetCycleName(int cyclic) {
  return cyclic >= 0 && cyclic < int(std::size(kCycleNames))
             ? QString::fromUtf8(kCycleNames[cyclic])
             : QString();
}

int GetCycleCode(const QString& name) {
  for (int i = 0; i < int(std::size(kCycleNames)); ++i)
    if (name == QString::fromUtf8(kCycleNames[i])) return i;
  // An unknown or empty name falls back to 0, the one-off code.
  return 0;
}

bool IsRepeating(int cyclic) { return cyclic == 1 || cyclic == 2; }

int MonthLayout::position(const QDate& date) const {
  // k counts days from the grid's first cell. A date before the grid gives a negative k and one
  // after the 42nd cell gives 42 or more; both return -1.
  const qint64 k = first().daysTo(date);
  return k >= 0 && k < qint64(cells.size()) ? int(k) : -1;
}

MonthLayout LayOutMonth(int year, int month, const QDate& today) {
  MonthLayout m;
  m.year = year;
  m.month = month;
  const QDate first(year, month, 1);
  // Example: a month that starts on a Sunday has Qt weekday 7, and 7 % 7 + 1 = 1. Starting on a
  // Monday gives 1 % 7 + 1 = 2.
  m.firstWeekday = first.dayOfWeek() % 7 + 1;  // Qt counts Monday 1 … Sunday 7
  m.days = first.daysInMonth();
  // The first five weeks hold 35 cells, and firstWeekday − 1 of them come before the 1st. Example:
  // a 31-day month that starts on a Friday (6) gives 43 − 6 − 31 = 6, so it needs six weeks.
  m.sixWeeks = 43 - m.firstWeekday - m.days <= 6;
  // Steps back firstWeekday − 1 days, so cell 0 is the Sunday on or before the 1st.
  const QDate gridStart = first.addDays(1 - m.firstWeekday);
  for (int p = 0; p < int(m.cells.size()); ++p) {
    MonthDay& cell = m.cells[size_t(p)];
    cell.date = gridStart.addDays(p);
    cell.inMonth = cell.date.month() == month;
    // Today is marked only on days of the month itself; the same date in a grey cell is not
    // marked.
    cell.today = cell.inMonth && cell.date == today;
  }
  return m;
}

std::optional<QDate> ScheduleDayInMonth(const ScheduleRow& row, int year, int month) {
  switch (row.cyclic) {
    case 1: {
      // Only the last two characters matter for a monthly row. A non-digit or "00" gives nothing.
      const int day = scheduleTwoDigits(row.sdate.right(2));
      if (day < 1) return std::nullopt;
      return dayOrMonthEnd(year, month, day);
    }
    case 2: {
      // A yearly row shows only in its own month, and its day then goes through the same month-end
      // fallback.
      if (scheduleTwoDigits(row.sdate.mid(5, 2)) != month) return std::nullopt;
      const int day = scheduleTwoDigits(row.sdate.mid(8, 2));
      if (day < 1) return std::nullopt;
      return dayOrMonthEnd(year, month, day);
    }
    default: {
      // Cycle 0, cycle 3 and any other value use the stored date as it is, so it may lie outside
      // the shown month.
      const QDate date = QDate::fromString(row.sdate, Qt::ISODate);
      if (!date.isValid()) return std::nullopt;
      return date;
    }
  }
}

void PlaceSchedules(MonthLayout& layout, const QList<ScheduleRow>& rows) {
  for (const ScheduleRow& row : rows) {
    const std::optional<QDate> day = ScheduleDayInMonth(row, layout.year, layout.month);
    if (!day) continue;
    const int p = layout.position(*day);
    // A date outside the 42 cells, such as a one-off entry from a far month, is skipped.
    if (p < 0) continue;
    layout.cells[size_t(p)].entries.append(
        {row.seq, row.cyclic, ScheduleLineText(row.stime, row.note), row.sdate});
  }
}

bool ListedOnDay(const ScheduleRow& row, const QDate& day) {
  switch (row.cyclic) {
    case 1:
      // A length of 10 requires a full stored date. A monthly 31st matches only days numbered 31.
      return row.sdate.size() == 10 && row.sdate.right(2) == day.toString(QStringLiteral("dd"));
    case 2:
      return row.sdate.size() == 10 && row.sdate.mid(5) == day.toString(QStringLiteral("MM-dd"));
    default:
      return row.sdate == day.toString(Qt::ISODate);
  }
}

QDate NextListedDay(const ScheduleRow& row, const QDate& from) {
  // One-off rows, dates that are not full length and an invalid `from` all give an invalid date.
  if (!IsRepeating(row.cyclic) || row.sdate.size() != 10 || !from.isValid()) return {};
  const int day = scheduleTwoDigits(row.sdate.right(2));
  if (day < 1) return {};
  if (row.cyclic == 1) {
    // Of two months in a row one has a 31st; the day may have passed in
    // the first month.
    const QDate first(from.year(), from.month(), 1);
    // Three months are tried. Example: day 30 from January 31 finds January 30 already past and
    // February without a 30th, so March 30 is returned.
    for (int i = 0; i <= 2; ++i) {
      const QDate month = first.addMonths(i);
      const QDate date(month.year(), month.month(), day);
      if (date.isValid() && date >= from) return date;
    }
    return {};
  }
  // 29 February comes back within eight years (2100 is no leap year).
  const int month = scheduleTwoDigits(row.sdate.mid(5, 2));
  // Nine years are tried, from `from`'s year up to eight years later.
  for (int year = from.year(); year <= from.year() + 8; ++year) {
    const QDate date(year, month, day);
    if (date.isValid() && date >= from) return date;
  }
  return {};
}

QString ScheduleLineText(const QString& stime, const QString& note) {
  // Without a time the note stands alone, with no leading blank.
  QString text = stime.isEmpty() ? note : stime + QLatin1Char(' ') + note;
  bool cut = false;
  // A break at index 0 is not looked for, so the text is never cut down to nothing here.
  for (qsizetype i = 1; i < text.size(); ++i) {
    if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n')) {
      text.truncate(i);
      cut = true;
      break;
    }
  }
  // The "+" mark tells the day there is more of the note than it shows.
  if (cut || LenAnsi(text) > kScheduleLineWidth)
    return QLatin1Char('+') + CutByWidth(text, kScheduleLineWidth);
  return QLatin1Char('-') + text;
}

bool IsScheduleTime(const QString& stime) {
  if (stime.isEmpty()) return true;
  // Only the exact "hh:mm" shape is accepted. Example: "24:00" passes the shape check and then
  // fails on the hour.
  if (stime.size() != 5 || stime.at(2) != QLatin1Char(':')) return false;
  const int hour = scheduleTwoDigits(stime.left(2));
  const int minute = scheduleTwoDigits(stime.mid(3));
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}
