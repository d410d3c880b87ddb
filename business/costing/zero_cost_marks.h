#pragma once

#include <QString>

// The marks of the sales lines a costing run left at cost 0
// (`sale_zerocost`): AutoCalc passes over a marked line while a run would
// leave it at 0 again. A mark names the line as the run saw it, the method
// (and the average's window), how far the run read when that matters (first
// in, first out's end) and the settings the result depends on (the
// average's price decimals). What the line's cost is made from besides —
// the product's receipts and issues at the place, its opening layers, its
// registered buy price — is watched by triggers of the main database,
// which drop a method's marks of the product at the place whenever such a
// row is written, whatever its date and whichever window or workstation
// writes it. The costing run's own writes (`sale.cost`, the unit cost of an
// issuing adjustment) drop none.
//
// The triggers are one set of one version. A database without the set, with
// part of it or with an older one gets the current set from the next run,
// which drops every mark in the same write: a mark is evidence only of what
// the current set watched.

// Makes the marks' table and the current trigger set where a database lacks
// them (one made before them, a copy, an older program's), dropping every
// mark when it does. Joins the caller's transaction; throws DbException.
void PrepareZeroCostMarks();

// True when the marks can be trusted: the table is there and every trigger
// of the current set too. Throws DbException.
bool ZeroCostMarksKept();

// The month layers' own write: the month closing's, which stores the
// layers of the months from `firstDay` ("YYYY-MM-DD", a month's first day)
// on, or the reopening's, which deletes them. First in, first out walks
// from them, and its marks of the lines from that day on go (a run of an
// earlier line starts from an earlier month). No trigger watches the month
// layers: they are written by the hundred thousand. On SQLite, where a row
// trigger's program runs for every row whatever its condition, the opening
// layers' triggers are lifted for the write and put back by finish(); a
// write that ends without finish() commits an incomplete set, whose marks
// are not trusted until the next run makes it again. Joins the caller's
// transaction; throws DbException.
class MonthLayersWrite {
 public:
  explicit MonthLayersWrite(const QString& firstDay);
  void finish();

 private:
  bool m_lifted = false;
};
