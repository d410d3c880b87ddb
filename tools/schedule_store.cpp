/*
 * Reads and writes the calendar's `schedules` table. Both readers share one column list, one
 * ordering and readScheduleRows, which turns each result row into a ScheduleRow by column index;
 * ReadDaySchedules then narrows its rows with ListedOnDay. Each writer wraps its statements in
 * RunWriteAction, under the handler and window it reports with. Its lambda returns true to commit,
 * or WriteEnd::Refused with the message to show.
 */
#include "tools/schedule_store.h"

#include "common/dates.h"
#include "core/database.h"
#include "core/user_action.h"

namespace {

const QString kScheduleDayWindow = QStringLiteral("FrmTool_SCED_sub");
// The column order must match the indexes readScheduleRows reads: seq 0, sdate 1, stime 2, note 3,
// hidden 4, cyclic 5.
const QString kScheduleColumns = QStringLiteral("SELECT seq, sdate, stime, note, hidden, cyclic");
// Sorting by cyclic first puts one-off entries (0) before monthly (1) and yearly (2). seq breaks
// ties, so rows with the same date and time keep a fixed order.
const QString kScheduleOrder = QStringLiteral(" ORDER BY cyclic, sdate, stime, seq");

QList<ScheduleRow> readScheduleRows(const QString& sql, const SqlParams& params) {
  QList<ScheduleRow> rows;
  for (DbQuery q(sql, params); q.next();)
    rows.append(
        {int(q.number(0)), q.text(1), q.text(2), q.text(3), int(q.number(4)), int(q.number(5))});
  return rows;
}

}  // namespace

QList<ScheduleRow> ReadMonthSchedules(int ocode, const QString& first, const QString& last,
                                      bool hideClosed) {
  // Every repeating row is fetched whatever its stored date, because only ScheduleDayInMonth can
  // tell where it lands in the shown month. The brackets make the ocode condition apply to both
  // sides of the OR.
  return readScheduleRows(kScheduleColumns +
                              QStringLiteral(" FROM schedules"
                                             " WHERE (sdate >= ? AND sdate <= ? OR cyclic > 0)"
                                             " AND ocode = ?") +
                              (hideClosed ? QStringLiteral(" AND hidden = 0") : QString()) +
                              kScheduleOrder,
                          {first, last, ocode});
}

QList<ScheduleRow> ReadDaySchedules(int ocode, const QDate& day) {
  // The query keeps the day's one-off rows and every repeating row. removeIf then drops repeating
  // rows on another day; for example, a monthly row stored on the 15th stays only when `day` is a
  // 15th.
  QList<ScheduleRow> rows =
      readScheduleRows(kScheduleColumns +
                           QStringLiteral(" FROM schedules WHERE (sdate = ? OR cyclic > 0)"
                                          " AND ocode = ?") +
                           kScheduleOrder,
                       {day.toString(Qt::ISODate), ocode});
  rows.removeIf([&](const ScheduleRow& row) { return !ListedOnDay(row, day); });
  return rows;
}

QString ScheduleTimeText() { return QStringLiteral("시간은 00~23시, 00~59분 사이로 입력하세요."); }

QString ScheduleNoteMissingText() { return QStringLiteral("내용이 입력되지 않았습니다."); }

// The checks run in this order and only the first fault is returned, so a blank note is reported
// even when the date is also wrong.
QString ScheduleEntryFault(const ScheduleEntry& entry) {
  if (entry.note.trimmed().isEmpty()) return ScheduleNoteMissingText();
  if (!IsValidDate(entry.sdate)) return InvalidDateText();
  if (!IsScheduleTime(entry.stime)) return ScheduleTimeText();
  if (entry.cyclic < 0 || entry.cyclic > 2) return QStringLiteral("반복주기를 선택하세요.");
  return QString();
}

bool SaveSchedule(ScheduleEntry& entry) {
  // seq is kept apart from entry until the action ends, so entry.seq is set only when the action
  // committed. A rolled-back insert leaves it at 0.
  int seq = entry.seq;
  const bool saved = RunWriteAction(
      {QStringLiteral("btnSave_Click"), kScheduleDayWindow, ActionHolder::Form}, [&]() -> WriteEnd {
        const QString fault = ScheduleEntryFault(entry);
        if (!fault.isEmpty()) return WriteEnd::Refused(fault);
        // seq 0 marks a new row. hidden is written as 0, so a new entry always starts open.
        if (entry.seq == 0) {
          seq = GetSQLValue(QStringLiteral("INSERT INTO schedules"
                                           " (ocode, sdate, stime, note, hidden, cyclic)"
                                           " VALUES (?, ?, ?, ?, 0, ?) RETURNING seq"),
                            {entry.ocode, entry.sdate, entry.stime, entry.note, entry.cyclic})
                    .toInt();
          return true;
        }
        // The entry takes the date shown: a change may move it to another day.
        if (ExecOrThrow(
                QStringLiteral("UPDATE schedules SET sdate = ?, stime = ?, note = ?,"
                               " cyclic = ? WHERE seq = ? AND ocode = ?"),
                {entry.sdate, entry.stime, entry.note, entry.cyclic, entry.seq, entry.ocode}) == 0)
          return WriteEnd::Refused(SaveFailedText());
        // True here commits the update. Zero affected rows, meaning the seq no longer exists for
        // that ocode, was refused just above.
        return true;
      });
  if (saved) entry.seq = seq;
  return saved;
}

bool DeleteSchedule(int seq) {
  return RunWriteAction(
      {QStringLiteral("btnRecDel_Click"), kScheduleDayWindow, ActionHolder::Form},
      [&]() -> WriteEnd {
        // Zero affected rows means the entry is already gone, and that is refused rather than
        // reported as a success.
        if (ExecOrThrow(QStringLiteral("DELETE FROM schedules WHERE seq = ?"), {seq}) == 0)
          return WriteEnd::Refused(CannotDeleteText());
        return true;
      });
}

bool SetScheduleClosed(int seq, bool closed) {
  return RunWriteAction(
      {QStringLiteral("spList_ButtonClicked"), kScheduleDayWindow, ActionHolder::Form},
      [&]() -> WriteEnd {
        // closed becomes 1 and reopened becomes 0 in the hidden column that ReadMonthSchedules
        // filters on when hideClosed is set.
        if (ExecOrThrow(QStringLiteral("UPDATE schedules SET hidden = ? WHERE seq = ?"),
                        {closed ? 1 : 0, seq}) == 0)
          return WriteEnd::Refused(QStringLiteral("종결처리도중 오류가 발생하였습니다."));
        return true;
      });
}

bool DeleteDayEntries(int ocode, const QString& sdate, const QList<int>& seqs, int* deleted) {
  int count = 0;
  const bool done = RunWriteAction(
      {QStringLiteral("btnRecDel_Click"), QStringLiteral("FrmTool_SCED"), ActionHolder::Form},
      [&]() -> WriteEnd {
        // count is reset inside the action, so it covers only the run that ends it.
        count = 0;
        // Only what the day showed and is still a one-off entry of it: an
        // entry another workstation moved or made repeating meanwhile stays.
        for (int seq : seqs)
          count += ExecOrThrow(QStringLiteral("DELETE FROM schedules WHERE seq = ? AND ocode = ?"
                                              " AND sdate = ? AND cyclic <> 1 AND cyclic <> 2"),
                               {seq, ocode, sdate});
        // When every seq was already moved, made repeating or deleted, nothing changed, and the
        // action is refused instead of committed.
        if (count == 0) return WriteEnd::Refused(CannotDeleteText());
        return true;
      });
  // An action that was refused or failed reports 0, because its deletes were not committed.
  if (deleted) *deleted = done ? count : 0;
  return done;
}
