#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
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
// trigger of the current set too, and on SQLite the table by whose row a
// run's own writes pass the triggers (CostRunWrites), empty. Throws
// DbException.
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
// issuing adjustments, each only where it changes, which drop no record
// where the records are kept (`recorded`; where they are not, the writes
// drop those they meet, which nothing trusts).
// - On the server the `out` triggers' condition passes over the rows this
//   transaction writes (a setting of the transaction, from the first cost
//   written to finish()); the costs go many to a statement, so that the
//   server sets the triggers' condition up once a statement, not a row.
// - SQLite runs a row trigger's program for every row a statement updates
//   in its columns, whatever its condition, and then keeps a statement
//   journal of every page the statement changes (so does a statement of
//   many rows: the costs go one to a statement). A run writing up to
//   kHeldRows costs writes them while a row of the run's own table, which
//   only this transaction sees, lets the `out` triggers' condition pass
//   over them; one writing more lifts the two triggers for its writes and
//   puts them back in finish(): a change of the schema, after which every
//   connection to the file compiles its statements again, worth it only
//   for many rows.
// finish() writes what is held back and lets the triggers watch this
// transaction's writes again. A write that ends without it rolls back or,
// on SQLite, commits a set not whole or a row of the run's table, whose
// records are not trusted. Joins the caller's transaction; throws
// DbException.
class CostRunWrites {
 public:
  // On SQLite, the costs held back before the run writes them: a run
  // writing more lifts the triggers (bench/README.md, "The cost run's
  // fixed cost").
  static constexpr int kHeldRows = 512;

  explicit CostRunWrites(bool recorded);
  ~CostRunWrites();
  CostRunWrites(const CostRunWrites&) = delete;
  CostRunWrites& operator=(const CostRunWrites&) = delete;

  void saleCost(const QString& code, double stored, double cost);
  void adjustmentPrice(qint64 code, double stored, double price);
  void finish();

 private:
  enum class Passed { Not, ByTheSetting, ByTheRow, Lifted };
  struct Held {
    bool sale;
    QVariant code;
    double value;
  };
  class Output;
  void write(bool sale, const QVariant& code, double value);
  void pass(Passed how);
  void writeHeld();

  bool m_recorded;
  Passed m_passed = Passed::Not;
  QList<Held> m_held;
  std::unique_ptr<Output> m_sales;
  std::unique_ptr<Output> m_adjustments;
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
