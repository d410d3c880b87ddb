#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>

// The record of the last costing run of each product at each place
// (`cost_lastrun`): its method, averaging window, price decimals, period,
// base month, and how far the run's start may move on and leave the
// product's costs as they are (docs/costing.md, "The records of the last
// run"). AutoCalc leaves a product's lines as they stand where its record
// stands for the run AutoCalc would make. What a run reads of a product at
// a place — its receipts and issues there, its opening and month layers,
// its registered buy price, its hidden flag — and what a run writes
// (`sale.cost`, the unit cost of an issuing adjustment) written by anything
// but a run, are watched by triggers of the main database, which drop the
// product's record at the place whatever the row's date and whichever
// window or workstation writes it.
//
// The triggers are one set of one version. A database without the set,
// with part of it or with an older one trusts no record until the next run
// makes the current set, which drops every record as it does: a record is
// evidence only of what the current set watched.

// At most so many products are named, one bound value each, to a
// statement of a run or of its records; beyond, the statement reads every
// product of the place.
constexpr int kListedProducts = 200;

// A costing run as each product it walked records it.
struct CostRunRecord {
  int method = 0;
  int sub = 0;     // the averaging window; 0 where the method has none
  int pridec = 0;  // the unit-price decimals; 0 where the method rounds nothing
  QString from;
  QString to;
  QString baseMonth;  // the month layers first in, first out started from
};

// A product walked by a run, and the last start that run stands for
// (first in, first out; the run's end for the price methods).
struct WalkedProduct {
  QString pcode;
  QString reach;
};

// Makes the records' table and the current trigger set where a database
// lacks them (one made before them, a copy, an older program's), dropping
// every record and the older program's marks when it does. Joins the
// caller's transaction; throws DbException. Run it in a write of its own
// before a costing run: on the server dropping a trigger locks its table
// until the commit.
void PrepareCostRecords();

// True when the records can be trusted: the table is there and every
// trigger of the current set too. Throws DbException.
bool CostRecordsKept();

// The condition, for SQL, that the record of the product `pcodeColumn` at
// the session's place stands for `run`, the run AutoCalc would make: its
// lines of the run's period hold what that run would write. Its values to
// bind come second.
std::pair<QString, QVariantList> StandsForRun(const QString& pcodeColumn, const CostRunRecord& run);

// Records `run` for the products it walked at the session's place, each
// only where its record differs. Joins the caller's transaction; throws
// DbException.
void RecordCostRun(const CostRunRecord& run, const QList<WalkedProduct>& walked);

// The costing run's own writes of `sale.cost` and of the unit costs of
// issuing adjustments, which drop no record: on SQLite, where a row
// trigger's program runs for every row a statement updates in its columns,
// the two triggers watching them are lifted and put back by finish(); on
// the server their condition passes over the rows this transaction writes
// until finish(). A write that ends without finish() rolls back or, on
// SQLite, commits an incomplete set, whose records are not trusted. Joins
// the caller's transaction; throws DbException.
class CostRunWrites {
 public:
  CostRunWrites();
  void finish();

 private:
  bool m_lifted = false;
  bool m_flagged = false;
};

// The month layers' own write: the month closing's, which stores the
// layers of the months from `firstDay` ("YYYY-MM-DD", a month's first day)
// on, or the reopening's, which deletes them. First in, first out walks
// from them: its records of runs from that day on go (a run from an
// earlier day starts from an earlier month, and a query from that day on
// starts from another base month than a record from before it). No trigger
// watches the month layers' inserts and deletes: they are written by the
// hundred thousand. On SQLite, where a row trigger's program runs for every
// row whatever its condition, the layers' triggers are lifted for the
// write and put back by finish(); a write that ends without finish()
// commits an incomplete set, whose records are not trusted until the next
// run makes it again. Joins the caller's transaction; throws DbException.
class MonthLayersWrite {
 public:
  explicit MonthLayersWrite(const QString& firstDay);
  void finish();

 private:
  bool m_lifted = false;
};
