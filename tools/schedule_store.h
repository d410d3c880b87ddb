#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "tools/schedules.h"

// The table `schedules` of the calendar and its day window. Reads throw
// DbException; each write is one user action (RunWriteAction) that shows its
// own failure and refusal and returns true when it was committed.

// The rows of a place that a month grid from `first` to `last` may show:
// the one-off entries of those dates and every repeating entry, in the
// order the days list them (one-off, then monthly, then yearly; by date,
// time and key).
QList<ScheduleRow> ReadMonthSchedules(int ocode, const QString& first, const QString& last,
                                      bool hideClosed);
// The entries the day window lists on `day`, closed ones included.
QList<ScheduleRow> ReadDaySchedules(int ocode, const QDate& day);

// An entry as the day window saves it; `seq` 0 is a new entry.
struct ScheduleEntry {
  int seq = 0;
  int ocode = 0;
  QString sdate;
  QString stime;
  QString note;
  int cyclic = 0;
};
// What is wrong with an entry before it may be written: a blank note, a
// date that is no day, a time out of 00:00 to 23:59, a cycle other than
// 0 to 2. Empty when nothing is.
QString ScheduleEntryFault(const ScheduleEntry& entry);
// "시간은 00~23시, 00~59분 사이로 입력하세요."
QString ScheduleTimeText();
// "내용이 입력되지 않았습니다."
QString ScheduleNoteMissingText();

// Inserts a new entry (open, never closed) and sets its `seq`, or changes
// the entry of its `seq`: date, time, note and cycle. A faulty entry or one
// that is gone is refused with its message.
bool SaveSchedule(ScheduleEntry& entry);
// Deletes one entry; one that is gone gives "자료를 삭제 할 수 없습니다.".
bool DeleteSchedule(int seq);
// Closes (1) or reopens (0) an entry.
bool SetScheduleClosed(int seq, bool closed);
// Deletes of the entries `seqs` that a day showed those that are still
// one-off entries of that place and date; repeating entries stay. Refused
// with "자료를 삭제 할 수 없습니다." when none is left to delete. `deleted`
// receives how many went.
bool DeleteDayEntries(int ocode, const QString& sdate, const QList<int>& seqs,
                      int* deleted = nullptr);
