#pragma once

#include <QString>
#include <QVariant>
#include <vector>

// The edit log of sales lines (전표수정로그기록): a change of a stored line
// leaves the line as it was (`part` 0) and as it became (`part` 1) under one
// new log number; a deletion leaves the line as it was (`part` 2). Purchase
// lines are never logged; the callers decide whether to log.
//
// Both writers join the caller's transaction and throw DbException, so that
// no log row outlives a change or deletion that fails.
namespace slip {

enum LogPart { kLogBefore = 0, kLogAfter = 1, kLogDeleted = 2 };

// A log entry begun: its number (0 when the line is no longer stored and
// nothing was written) and its time stamp "yymmddHHMM".
struct SaleLogEntry {
  int logno = 0;
  QString logtime;
};

// One assignment of a stored line's UPDATE: the column set to the value or,
// with `add`, increased by it.
struct ColumnChange {
  const char* column;
  bool add = false;
  QVariant value;
};

// Writes the stored sales line `code` as part `part` (kLogDeleted before it
// goes) under the next log number, stamped with the seam's now and the
// session's user.
SaleLogEntry WriteSaleLog(const QString& code, int part);
// Both rows of a change, written before the line's UPDATE in one statement:
// the line as stored (part 0) and the line as `changes` will leave it (part
// 1: each logged column worked out as the UPDATE works it out, the day
// `dealdate`, under the session's business place), under one new number.
// Nobody waits for its answer: on the server it goes with the UPDATE
// (DbQuery::Sent), and its failure is the UPDATE's read's or the commit's.
void WriteSaleLogChange(const QString& code, const std::vector<ColumnChange>& changes,
                        const QString& dealdate);

}  // namespace slip
