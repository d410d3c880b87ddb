#pragma once

#include <QString>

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

// The line as it became, for the `part` 1 row.
struct LoggedLine {
  int scode = 0;
  QString ccode;
  QString pcode;
  double qnt = 0, price = 0, amount = 0, tax = 0, dc = 0, total = 0;
  QString dealdate;
};

// Writes the stored sales line `code` as part `part` (kLogBefore before the
// line changes, kLogDeleted before it goes) under the next log number,
// stamped with the seam's now and the session's user.
SaleLogEntry WriteSaleLog(const QString& code, int part);
// Writes `part` 1 of the entry: the line as it became, under the session's
// business place.
void WriteSaleLogAfter(const SaleLogEntry& entry, const QString& code, const LoggedLine& after);

}  // namespace slip
