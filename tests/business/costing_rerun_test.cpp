// What a costing run leaves for the next: a run writes only the costs and
// the records of its last run (cost_lastrun) that change, and AutoCalc
// walks again only the products whose record does not stand for the run it
// would make. The triggers drop a product's record at a place whenever what
// a run reads of it, or what a run writes, is written by anything else.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "business/costing/cost_of_sales.h"
#include "business/costing/cost_run_records.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "costing_fixture.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tools/month_closing.h"

namespace {

using namespace costing_test;
using rules_test::RecordingProgress;

const QString kA = QStringLiteral("A00001");
const QString kB = QStringLiteral("B00001");
const QString kC = QStringLiteral("C00001");
const QString kY = QStringLiteral("Y00001");
const QString kZ = QStringLiteral("Z00001");

// The records as "product@place", by place and product.
std::string records(const QString& where = QString()) {
  return JoinRows(QStringLiteral("SELECT pcode || '@' || CAST(ocode AS TEXT) FROM cost_lastrun") +
                      where + QStringLiteral(" ORDER BY ocode, pcode"),
                  {}, QStringLiteral(" "))
      .toStdString();
}

// The server's functions of the triggers, of whatever version.
int recordFunctions() {
  return GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname LIKE"
                                    " 'belmoor_costrun%' OR proname LIKE 'belmoor_zerocost%'"))
      .toInt();
}

// The marks of lines left at 0 as the older program kept them: its table,
// a mark on every sales line, and its trigger dropping them on a purchase.
void makeOlderMarks() {
  ExecOrThrow(QStringLiteral(
      "CREATE TABLE sale_zerocost (code TEXT NOT NULL, method INTEGER NOT NULL,"
      " sub INTEGER NOT NULL DEFAULT 0, ocode INTEGER NOT NULL, scode INTEGER NOT NULL,"
      " pcode TEXT NOT NULL, dealdate TEXT NOT NULL, qnt DOUBLE PRECISION NOT NULL DEFAULT 0,"
      " todate TEXT NOT NULL DEFAULT '', pridec INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (code),"
      " FOREIGN KEY (code) REFERENCES sale (code) ON DELETE CASCADE)"));
  ExecOrThrow(QStringLiteral(
      "INSERT INTO sale_zerocost (code, method, ocode, scode, pcode, dealdate, qnt, todate)"
      " SELECT code, 0, ocode, scode, pcode, dealdate, qnt, '2026-03-31' FROM sale"));
  makeOlderTrigger(QStringLiteral("zerocost_v2_buy_ins"), QStringLiteral("belmoor_zerocost_v2_buy"),
                   QStringLiteral("DELETE FROM sale_zerocost WHERE ocode = NEW.ocode"
                                  " AND pcode = NEW.pcode"));
}

// A database as a program before the records left it: no table, no
// trigger.
void forgetRecords() {
  dropRecordTriggers(QStringLiteral("costrun"));
  if (TestOnServer()) {
    const QStringList functions =
        JoinRows(QStringLiteral("SELECT proname FROM pg_proc WHERE proname LIKE"
                                " 'belmoor_costrun%'"),
                 {}, QStringLiteral("|"))
            .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& f : functions) ExecOrThrow(QStringLiteral("DROP FUNCTION %1()").arg(f));
  }
  ExecOrThrow(QStringLiteral("DROP TABLE cost_lastrun"));
}

// On the server: switches the triggers of the records whose name holds
// `containing` as `how` says ("DISABLE", "ENABLE REPLICA", …).
void switchTriggers(const char* containing, const char* how) {
  for (const QString& trigger : recordTriggers()) {
    if (!trigger.contains(QLatin1String(containing))) continue;
    const QStringList nameOnTable = trigger.split(QStringLiteral(" ON "));
    ExecOrThrow(QStringLiteral("ALTER TABLE %1 %2 TRIGGER %3")
                    .arg(nameOnTable.at(1), QLatin1String(how), nameOnTable.at(0)));
  }
}

// True when AutoCalc over the period ("from..to") started a run.
bool runs(const char* period) {
  const QStringList days = QString::fromLatin1(period).split(QStringLiteral(".."));
  RecordingProgress progress;
  EXPECT_TRUE(AutoCalc(days.at(0), days.at(1), &progress));
  return !progress.calls.isEmpty();
}

void forgetProducts(std::initializer_list<const char*> codes) {
  for (const char* code : codes) {
    ExecOrThrow(QStringLiteral("DELETE FROM product_d WHERE pcode = ?"), {QLatin1String(code)});
    ExecOrThrow(QStringLiteral("DELETE FROM product_m WHERE code = ?"), {QLatin1String(code)});
  }
}

class CostingRerunTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_iOCode = 1;
    g_nPriDec = 0;
    clearMovements();
  }

  // Every row written from now on of the costs and of the records, counted
  // by triggers: "sale:code" a sales line's update, "invn_edit" an
  // adjustment's, "record:product@place" a record inserted or updated,
  // "record-:product@place" one deleted; written() lists them sorted.
  void countWrites() {
    ExecOrThrow(QStringLiteral("CREATE TABLE written_rows (what TEXT NOT NULL)"));
    const QString record = QStringLiteral("%1.pcode || '@' || CAST(%1.ocode AS TEXT)");
    const struct {
      const char* table;
      const char* events;
      QString what;
    } watched[] = {
        {"sale", "UPDATE", QStringLiteral("'sale:' || NEW.code")},
        {"invn_edit", "UPDATE", QStringLiteral("'invn_edit'")},
        {"cost_lastrun", "INSERT",
         QStringLiteral("'record:' || ") + record.arg(QStringLiteral("NEW"))},
        {"cost_lastrun", "UPDATE",
         QStringLiteral("'record:' || ") + record.arg(QStringLiteral("NEW"))},
        {"cost_lastrun", "DELETE",
         QStringLiteral("'record-:' || ") + record.arg(QStringLiteral("OLD"))},
    };
    int n = 0;
    for (const auto& w : watched) {
      const QString insert =
          QStringLiteral("INSERT INTO written_rows (what) VALUES (%1)").arg(w.what);
      const QString name = QStringLiteral("count_write_%1").arg(++n);
      if (TestOnServer())
        ExecOrThrow(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS"
                                   " $f$BEGIN %2; RETURN NULL; END$f$")
                        .arg(name, insert));
      ExecOrThrow(TestOnServer()
                      ? QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW EXECUTE"
                                       " FUNCTION %1()")
                            .arg(name, QLatin1String(w.events), QLatin1String(w.table))
                      : QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW BEGIN %4;"
                                       " END")
                            .arg(name, QLatin1String(w.events), QLatin1String(w.table), insert));
    }
  }
  static std::string written() {
    return JoinRows(QStringLiteral("SELECT what FROM written_rows ORDER BY what"), {},
                    QStringLiteral(" "))
        .toStdString();
  }
  // The records inserted or updated, as "product@place".
  static std::string recordWrites() {
    return JoinRows(QStringLiteral("SELECT SUBSTR(what, 8) FROM written_rows WHERE what LIKE"
                                   " 'record:%' ORDER BY what"),
                    {}, QStringLiteral(" "))
        .toStdString();
  }
  static void forgetWrites() { ExecOrThrow(QStringLiteral("DELETE FROM written_rows")); }
};

struct RerunCase {
  const char* what;
  int method;
  int sub;
  std::function<void()> rows;
  const char* firstWrites;  // of the first run
  const char* costs;        // after it
  std::function<void()> change;
  const char* dropped;    // by the change
  const char* rewritten;  // by the run after it
  const char* changedCosts;
  // A run by another method, which writes other costs over lines whose
  // records are there: those it writes, and its own records.
  int otherMethod;
  const char* otherWrites;
};

std::vector<RerunCase> rerunCases() {
  // Z at registered price 0, bought at 0: every method leaves its line at 0,
  // and its record stands through the change of another product.
  const auto zeroLine = [] {
    product(kZ, 0);
    boughtTotal(QStringLiteral("BZ"), kZ, QStringLiteral("2026-03-01"), 2, 0);
    sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
  };
  return {
      {"first in, first out: the later layer's price", kCostFifo, 0,
       [=] {
         product(kA, 500);
         bought(QStringLiteral("B1"), kA, QStringLiteral("2026-03-01"), 10, 100);
         bought(QStringLiteral("B2"), kA, QStringLiteral("2026-03-05"), 5, 120);
         sold(QStringLiteral("S1"), kA, QStringLiteral("2026-03-10"), 4);
         sold(QStringLiteral("S2"), kA, QStringLiteral("2026-03-12"), 4);
         sold(QStringLiteral("S3"), kA, QStringLiteral("2026-03-15"), 4);
         adjusted(kA, QStringLiteral("2026-03-20"), -1, 0);
         zeroLine();
       },
       "invn_edit record:A00001@1 record:Z00001@1 sale:S1 sale:S2 sale:S3",
       "S1=400 S2=400 S3=440 SZ=0",
       [] { ExecOrThrow(QStringLiteral("UPDATE buy SET price = 130 WHERE code = 'B2'")); },
       "record-:A00001@1", "invn_edit record:A00001@1 sale:S3", "S1=400 S2=400 S3=460 SZ=0",
       kCostBuyPrice, "record:A00001@1 record:Z00001@1 sale:S1 sale:S2 sale:S3"},
      {"the month's average: one month's purchase", kCostAverage, kWindowMonth,
       [=] {
         product(kA, 500);
         boughtTotal(QStringLiteral("B1"), kA, QStringLiteral("2026-03-01"), 10, 1000);
         boughtTotal(QStringLiteral("B2"), kA, QStringLiteral("2026-03-05"), 5, 600);
         boughtTotal(QStringLiteral("B3"), kA, QStringLiteral("2026-04-02"), 10, 2000);
         sold(QStringLiteral("S1"), kA, QStringLiteral("2026-03-10"), 4);
         sold(QStringLiteral("S2"), kA, QStringLiteral("2026-03-12"), 4);
         sold(QStringLiteral("S3"), kA, QStringLiteral("2026-04-15"), 4);
         zeroLine();
       },
       "record:A00001@1 record:Z00001@1 sale:S1 sale:S2 sale:S3", "S1=428 S2=428 S3=800 SZ=0",
       [] { ExecOrThrow(QStringLiteral("UPDATE buy SET total = 900 WHERE code = 'B2'")); },
       "record-:A00001@1", "record:A00001@1 sale:S1 sale:S2", "S1=508 S2=508 S3=800 SZ=0",
       kCostBuyPrice, "record:A00001@1 record:Z00001@1 sale:S1 sale:S2 sale:S3"},
      {"the registered buy price of one product", kCostBuyPrice, 0,
       [=] {
         product(kA, 500);
         product(kB, 300);
         bought(QStringLiteral("B1"), kA, QStringLiteral("2026-03-01"), 10, 100);
         sold(QStringLiteral("S1"), kA, QStringLiteral("2026-03-10"), 4);
         sold(QStringLiteral("S2"), kB, QStringLiteral("2026-03-12"), 4);
         sold(QStringLiteral("S3"), kA, QStringLiteral("2026-04-15"), 1);
         zeroLine();
       },
       "record:A00001@1 record:B00001@1 record:Z00001@1 sale:S1 sale:S2 sale:S3",
       "S1=2000 S2=1200 S3=500 SZ=0", [] { rules_test::setPrices(kA, 1, 550, 0); },
       "record-:A00001@1", "record:A00001@1 sale:S1 sale:S3", "S1=2200 S2=1200 S3=550 SZ=0",
       kCostFifo, "record:A00001@1 record:B00001@1 record:Z00001@1 sale:S1 sale:S3"},
  };
}

// A run again over an unchanged period writes nothing, neither a cost nor a
// record; after a purchase or a buy price changes, it rewrites the costs
// that change and the records the change dropped, and nothing else. A
// run's own cost writes drop no record: a run by another method updates
// the records it finds.
TEST_F(CostingRerunTest, ARunWritesOnlyTheCostsAndRecordsThatChange) {
  countWrites();
  for (const RerunCase& c : rerunCases()) {
    SCOPED_TRACE(c.what);
    clearMovements();
    forgetProducts({"A00001", "B00001", "Z00001"});
    c.rows();
    const auto run = [&] {
      forgetWrites();
      EXPECT_TRUE(RunCostOfSales(c.method, c.sub, QStringLiteral("2026-03-01"),
                                 QStringLiteral("2026-04-30"), true, nullptr));
    };
    run();
    EXPECT_EQ(written(), c.firstWrites);
    EXPECT_EQ(saleCosts().toStdString(), std::string(c.costs));
    run();
    EXPECT_EQ(written(), "");
    forgetWrites();
    c.change();
    EXPECT_EQ(written(), c.dropped);
    run();
    EXPECT_EQ(written(), c.rewritten);
    EXPECT_EQ(saleCosts().toStdString(), std::string(c.changedCosts));
    run();
    EXPECT_EQ(written(), "");
    forgetWrites();
    EXPECT_TRUE(RunCostOfSales(c.otherMethod, 0, QStringLiteral("2026-03-01"),
                               QStringLiteral("2026-04-30"), true, nullptr));
    EXPECT_EQ(written(), c.otherWrites);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  }
}

// How many rows of the costs and the records written since the count
// began (countWrites) are of a kind: "sale:", "record:", "record-:".
int writesOf(const char* kind) {
  return GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM written_rows WHERE what LIKE ?"),
                     {QLatin1String(kind) + QLatin1Char('%')})
      .toInt();
}

// The schema as the other connections compiled their statements against
// it: SQLite's schema version, the server's triggers of the set by their
// object ids.
std::string schemaState() {
  if (TestOnServer())
    return JoinRows(QStringLiteral("SELECT CAST(oid AS TEXT) FROM pg_trigger WHERE tgname LIKE"
                                   " 'costrun%' ORDER BY oid"),
                    {}, QStringLiteral(" "))
        .toStdString();
  return GetSQLValue(QStringLiteral("PRAGMA schema_version")).toString().toStdString();
}

// A run's own cost writes drop none of the records it writes, few or many:
// few while the triggers stand, the schema as it was (no connection
// compiles its statements again); many — more than a run holds back on
// SQLite, which lifts the two triggers for them, many statements of them on
// the server, more products than a statement names — with the set whole
// again after. Its records stand for the next run, which writes nothing,
// and a cost typed over one line afterwards drops its product's record
// alone. Each product is bought 10 at 100 + its number and sold 1 a line.
TEST_F(CostingRerunTest, ARunsOwnCostWritesFewOrManyDropNoRecord) {
  const struct {
    const char* what;
    int products;
    int lines;  // a product's
    bool schemaKept;
  } cases[] = {
      {"a few costs", 3, 2, true},
      {"many costs", 210, 3, TestOnServer()},
  };
  const QString from = QStringLiteral("2026-03-01");
  const QString to = QStringLiteral("2026-03-31");
  {
    DbTransaction tx;
    PrepareCostRecords();
    ASSERT_TRUE(tx.commit());
  }
  const QStringList triggers = recordTriggers();
  countWrites();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearMovements();
    ExecOrThrow(QStringLiteral("DELETE FROM product_d WHERE pcode LIKE 'M%'"));
    ExecOrThrow(QStringLiteral("DELETE FROM product_m WHERE code LIKE 'M%'"));
    ExecOrThrow(QStringLiteral("DELETE FROM cost_lastrun"));
    QString lastProduct;
    for (int p = 0; p < c.products; ++p) {
      lastProduct = QStringLiteral("M%1").arg(p, 5, 10, QLatin1Char('0'));
      product(lastProduct, 0);
      bought(QStringLiteral("B%1").arg(p), lastProduct, from, 10, 100 + p);
      for (int l = 0; l < c.lines; ++l)
        sold(QStringLiteral("S%1-%2").arg(p).arg(l), lastProduct,
             QStringLiteral("2026-03-%1").arg(10 + l), 1);
    }
    const std::string schema = schemaState();
    forgetWrites();
    EXPECT_TRUE(RunCostOfSales(kCostFifo, 0, from, to, true, nullptr));
    EXPECT_EQ(writesOf("sale:"), c.products * c.lines);
    EXPECT_EQ(writesOf("record:"), c.products);
    EXPECT_EQ(writesOf("record-:"), 0);
    EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM sale WHERE cost <> 100 +"
                                         " CAST(SUBSTR(pcode, 2) AS INTEGER)"))
                  .toInt(),
              0);
    EXPECT_EQ(recordTriggers(), triggers);
    EXPECT_TRUE(CostRecordsKept());
    if (c.schemaKept) {
      EXPECT_EQ(schemaState(), schema);
    }

    forgetWrites();
    EXPECT_TRUE(RunCostOfSales(kCostFifo, 0, from, to, true, nullptr));
    EXPECT_EQ(written(), "");

    const QString line = QStringLiteral("S%1-0").arg(c.products - 1);
    const std::string sale = "sale:" + line.toStdString();
    const std::string record = lastProduct.toStdString() + "@1";
    ExecOrThrow(QStringLiteral("UPDATE sale SET cost = 1 WHERE code = ?"), {line});
    EXPECT_EQ(written(), "record-:" + record + " " + sale);
    forgetWrites();
    EXPECT_TRUE(RunCostOfSales(kCostFifo, 0, from, to, true, nullptr));
    EXPECT_EQ(written(), "record:" + record + " " + sale);
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

// On SQLite a run's own cost writes pass the triggers while a row of a
// table of the set is there, which only the run's transaction sees. A row
// committed there — by an outside program, or a write that ended without
// taking it away — lets every cost written pass: the records are not
// trusted, and the next run makes the set again, which takes the row away.
TEST_F(CostingRerunTest, ARowLeftInTheRunsOwnTableLeavesNoRecordTrusted) {
  if (TestOnServer()) GTEST_SKIP() << "the server passes a run's writes by a setting of its own";
  setting(Setting::CostMethod, kCostFifo);
  // Y, without stock or buy price, stays at 0 and starts every query.
  product(kY, 0);
  product(kZ, 0);
  sold(QStringLiteral("SY"), kY, QStringLiteral("2026-03-05"), 1);
  sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
  EXPECT_TRUE(runs("2026-03-01..2026-03-31"));
  EXPECT_EQ(records(), "Y00001@1 Z00001@1");

  ExecOrThrow(QStringLiteral("INSERT INTO cost_runwriting (run) VALUES (1)"));
  EXPECT_FALSE(CostRecordsKept());
  ExecOrThrow(QStringLiteral("UPDATE sale SET cost = 5 WHERE code = 'SZ'"));
  EXPECT_EQ(records(), "Y00001@1 Z00001@1") << "the cost typed passed unwatched";
  EXPECT_TRUE(runs("2026-03-01..2026-03-31"));
  EXPECT_EQ(saleCosts().toStdString(), "SY=0 SZ=0");
  EXPECT_TRUE(CostRecordsKept());
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM cost_runwriting")).toInt(), 0);
  EXPECT_FALSE(runs("2026-03-01..2026-03-31"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

struct MemoryCase {
  const char* what;
  int method;  // stored before the first AutoCalc
  int sub;
  std::function<void()> then;
  bool runs;             // the next AutoCalc
  const char* recorded;  // the records it writes: the products it walked
  const char* costs;
};

// A bought 10 at 100 on 03-05 and sold on 03-05 (A1) and 03-20 (A3); Z,
// bought at 0 at registered price 0, sold on 03-10 (SZ) and left at 0 by
// every method: after the first AutoCalc of March every query starts the
// long way at SZ, and walks the products with a line from 03-10 on (A, Z)
// whose record does not stand for that run.
std::vector<MemoryCase> memoryCases(const std::function<void()>& reopen) {
  const QString from = QStringLiteral("2026-03-01");
  const QString to = QStringLiteral("2026-03-31");
  const char* fifo = "A1=200 A3=100 SZ=0";
  const char* average = "A1=200 A3=500 SZ=0";  // nothing bought on 03-20: the buy price
  return {
      {"nothing, first in first out", kCostFifo, 0, [] {}, false, "", fifo},
      {"nothing, the day's average", kCostAverage, kWindowDay, [] {}, false, "", average},
      {"nothing, the buy price", kCostBuyPrice, 0, [] {}, false, "", "A1=1000 A3=500 SZ=0"},
      {"the program started again", kCostAverage, kWindowDay, reopen, false, "", average},
      {"a new line at 0", kCostFifo, 0,
       [] { sold(QStringLiteral("A2"), kA, QStringLiteral("2026-03-25"), 1); }, true, "A00001@1",
       "A1=200 A2=100 A3=100 SZ=0"},
      {"a quantity typed over the line left at 0", kCostFifo, 0,
       [] { ExecOrThrow(QStringLiteral("UPDATE sale SET qnt = 2 WHERE code = 'SZ'")); }, true,
       "Z00001@1", fifo},
      {"the line left at 0 deleted and entered again under its code", kCostFifo, 0,
       [] {
         ExecOrThrow(QStringLiteral("DELETE FROM sale WHERE code = 'SZ'"));
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
       },
       true, "Z00001@1", fifo},
      // A1, before the start, keeps what first in, first out wrote.
      {"another method stored", kCostFifo, 0, [] { setting(Setting::CostMethod, kCostAverage); },
       true, "A00001@1 Z00001@1", average},
      {"another averaging window under the average", kCostAverage, kWindowDay,
       [] { setting(Setting::CostMethodSub, kWindowMonth); }, true, "A00001@1 Z00001@1",
       "A1=200 A3=100 SZ=0"},
      {"another averaging window under first in, first out", kCostFifo, 0,
       [] { setting(Setting::CostMethodSub, kWindowMonth); }, false, "", fifo},
      {"the window's run by the stored method", kCostAverage, kWindowDay,
       [=] { EXPECT_TRUE(RunCostOfSales(kCostAverage, kWindowDay, from, to, true, nullptr)); },
       false, "", average},
      {"the window's run by another method", kCostFifo, 0,
       [=] { EXPECT_TRUE(RunCostOfSales(kCostBuyPrice, 0, from, to, true, nullptr)); }, true,
       "A00001@1 Z00001@1", "A1=1000 A3=100 SZ=0"},
      // First in, first out reads to its end: a record to April stands for
      // no query to March.
      {"the window's run of another period, first in first out", kCostFifo, 0,
       [] {
         EXPECT_TRUE(RunCostOfSales(kCostFifo, 0, QStringLiteral("2026-03-15"),
                                    QStringLiteral("2026-04-30"), true, nullptr));
       },
       true, "A00001@1", fifo},
      // An average from 03-15 on wrote nothing before it.
      {"the window's run of a later part, the day's average", kCostAverage, kWindowDay,
       [=] {
         EXPECT_TRUE(RunCostOfSales(kCostAverage, kWindowDay, QStringLiteral("2026-03-15"), to,
                                    true, nullptr));
       },
       true, "A00001@1", average},
      // A cost is the runs' to write.
      {"a cost typed by hand", kCostFifo, 0,
       [] { ExecOrThrow(QStringLiteral("UPDATE sale SET cost = 150 WHERE code = 'A3'")); }, true,
       "A00001@1", fifo},
      // The long way starts at A1 again; Z's record from 03-05 stands for it.
      {"a cost typed over to 0", kCostBuyPrice, 0,
       [] { ExecOrThrow(QStringLiteral("UPDATE sale SET cost = 0 WHERE code = 'A1'")); }, true,
       "A00001@1", "A1=1000 A3=500 SZ=0"},
      {"a product hidden and shown again", kCostFifo, 0,
       [] {
         ExecOrThrow(QStringLiteral("UPDATE product_m SET hidden = 1 WHERE code = 'A00001'"));
         ExecOrThrow(QStringLiteral("UPDATE product_m SET hidden = 0 WHERE code = 'A00001'"));
       },
       true, "A00001@1", fifo},
  };
}

TEST_F(CostingRerunTest, AutoCalcWalksOnlyTheProductsWhoseRecordDoesNotStandForItsRun) {
  countWrites();
  for (const MemoryCase& c : memoryCases([this] { reopenMainDatabase(); })) {
    SCOPED_TRACE(c.what);
    clearMovements();
    forgetProducts({"A00001", "Z00001"});
    product(kA, 500);
    bought(QStringLiteral("BA"), kA, QStringLiteral("2026-03-05"), 10, 100);
    sold(QStringLiteral("A1"), kA, QStringLiteral("2026-03-05"), 2);
    sold(QStringLiteral("A3"), kA, QStringLiteral("2026-03-20"), 1);
    product(kZ, 0);
    boughtTotal(QStringLiteral("BZ"), kZ, QStringLiteral("2026-03-10"), 2, 0);
    sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
    setting(Setting::CostMethod, c.method);
    setting(Setting::CostMethodSub, c.sub);

    forgetWrites();
    EXPECT_TRUE(runs("2026-03-01..2026-03-31"));
    EXPECT_EQ(recordWrites(), "A00001@1 Z00001@1");
    c.then();
    forgetWrites();
    EXPECT_EQ(runs("2026-03-01..2026-03-31"), c.runs);
    EXPECT_EQ(recordWrites(), c.recorded);
    EXPECT_EQ(saleCosts().toStdString(), std::string(c.costs));
    // Whatever came before, a run leaves nothing for the one after it.
    forgetWrites();
    EXPECT_FALSE(runs("2026-03-01..2026-03-31"));
    EXPECT_EQ(written(), "");
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  }
}

// A database made before the records — or by the program that kept marks
// of lines left at 0, its table, its marks and its trigger still there —
// gets the table and the trigger set from the first AutoCalc, which runs
// once, counts no mark, and leaves none of the marks' table or trigger
// behind: a purchase saved after it finds nothing missing.
TEST_F(CostingRerunTest, ADatabaseMadeBeforeTheRecordsGetsTheirTableAndTriggers) {
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"without the records", [] { forgetRecords(); }},
      {"with the marks of an older program",
       [] {
         forgetRecords();
         makeOlderMarks();
       }},
  };
  setting(Setting::CostMethod, kCostFifo);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearMovements();
    forgetProducts({"A00001", "Z00001"});
    product(kA, 100);
    product(kZ, 0);
    sold(QStringLiteral("SA"), kA, QStringLiteral("2026-03-05"), 1);
    sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
    c.make();
    ASSERT_FALSE(TableNames(g_oMainConn.get()).contains(QStringLiteral("cost_lastrun")));
    EXPECT_FALSE(CostRecordsKept());

    EXPECT_TRUE(runs("2026-03-01..2026-03-31"));
    EXPECT_EQ(saleCosts().toStdString(), "SA=100 SZ=0");
    const QStringList tables = TableNames(g_oMainConn.get());
    EXPECT_TRUE(tables.contains(QStringLiteral("cost_lastrun")));
    EXPECT_FALSE(tables.contains(QStringLiteral("sale_zerocost")));
    EXPECT_TRUE(CostRecordsKept());
    EXPECT_EQ(recordTriggers().filter(QStringLiteral("zerocost")), QStringList());
    if (TestOnServer()) {
      EXPECT_EQ(recordFunctions(), 9);
    }
    EXPECT_EQ(records(), "A00001@1 Z00001@1");
    EXPECT_FALSE(runs("2026-03-01..2026-03-31"));
    EXPECT_NO_THROW(bought(QStringLiteral("BZ"), kZ, QStringLiteral("2026-03-20"), 1, 300));
    EXPECT_EQ(records(), "A00001@1");
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

// What a run reads of a product at a place, or writes, written by whatever
// window: the records it can change go, the others stay. Records of A at
// places 1 and 2, of B at places 1 and 2 and of C at place 1 are kept (each
// of some method: a record goes whatever its method). At place 1, A was
// carried in as an opening layer and in February's month row, bought (BA),
// adjusted in and out, moved from warehouse 1 to 2, sold (SA0) on 03-01
// and is the component of an entry of C; B, which has no price row at
// place 2, has an entry without components on 03-02. A is sold at place 2
// (S2) and B at place 1 (SB) on 03-10.
TEST_F(CostingRerunTest, AWriteOfWhatARunReadsOrWritesDropsTheRecordsItCanChange) {
  const auto run = [] {
    EXPECT_TRUE(RunCostOfSales(kCostFifo, 0, QStringLiteral("2026-03-01"),
                               QStringLiteral("2026-03-01"), true, nullptr));
  };
  const auto sql = [](const char* text) {
    return [text] { ExecOrThrow(QString::fromUtf8(text)); };
  };
  const char* all = "A00001@1 B00001@1 C00001@1 A00001@2 B00001@2";
  const char* notA1 = "B00001@1 C00001@1 A00001@2 B00001@2";
  const char* noA = "B00001@1 C00001@1 B00001@2";
  const char* aToB = "C00001@1 A00001@2 B00001@2";  // A's row made B's at place 1
  struct Case {
    const char* what;
    std::function<void()> write;
    const char* kept;           // the records kept
    const char* recorded = "";  // the records written by a run
  } const cases[] = {
      // clang-format off
      {"a purchase before the lines", sql("INSERT INTO buy (code, ocode, ccode, scode, pcode,"
       " dealdate, qnt, price, total) VALUES ('BN', 1, 'S00001', 1, 'A00001', '2026-02-20', 1,"
       " 300, 300)"), notA1},
      // A line short of stock draws on the next layer received, whatever
      // its date.
      {"a purchase after the lines", sql("INSERT INTO buy (code, ocode, ccode, scode, pcode,"
       " dealdate, qnt, price, total) VALUES ('BN', 1, 'S00001', 1, 'A00001', '2027-01-20', 1,"
       " 300, 300)"), notA1},
      {"a purchase's code", sql("UPDATE buy SET code = 'BX' WHERE code = 'BA'"), notA1},
      {"a purchase moved to place 2", sql("UPDATE buy SET ocode = 2 WHERE code = 'BA'"), noA},
      {"a purchase's warehouse", sql("UPDATE buy SET scode = 2 WHERE code = 'BA'"), notA1},
      {"a purchase's product", sql("UPDATE buy SET pcode = 'B00001' WHERE code = 'BA'"), aToB},
      {"a purchase's date", sql("UPDATE buy SET dealdate = '2026-03-02' WHERE code = 'BA'"), notA1},
      {"a purchase's quantity", sql("UPDATE buy SET qnt = 2 WHERE code = 'BA'"), notA1},
      {"a purchase's price", sql("UPDATE buy SET price = 310 WHERE code = 'BA'"), notA1},
      {"a purchase's total", sql("UPDATE buy SET total = 330 WHERE code = 'BA'"), notA1},
      {"a purchase deleted", sql("DELETE FROM buy WHERE code = 'BA'"), notA1},
      {"a purchase saved as it was", sql("UPDATE buy SET price = price, qnt = qnt WHERE code = 'BA'"), all},
      {"a purchase's memo", sql("UPDATE buy SET regucode = '01' WHERE code = 'BA'"), all},

      {"a sale's code", sql("UPDATE sale SET code = 'SX' WHERE code = 'SA0'"), notA1},
      {"a sale moved to place 2", sql("UPDATE sale SET ocode = 2 WHERE code = 'SA0'"), noA},
      {"a sale's warehouse", sql("UPDATE sale SET scode = 2 WHERE code = 'SA0'"), notA1},
      {"a sale's product", sql("UPDATE sale SET pcode = 'B00001' WHERE code = 'SA0'"), aToB},
      {"a sale's date", sql("UPDATE sale SET dealdate = '2026-03-02' WHERE code = 'SA0'"), notA1},
      {"a sale's quantity", sql("UPDATE sale SET qnt = 3 WHERE code = 'SA0'"), notA1},
      {"a later sale", sql("INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, qnt)"
       " VALUES ('SN', 1, 'C00001', 1, 'A00001', '2026-03-20', 1)"), notA1},
      {"a sale deleted", sql("DELETE FROM sale WHERE code = 'SA0'"), notA1},
      {"a sale's price and total", sql("UPDATE sale SET price = 9, total = 18 WHERE code = 'SA0'"), all},
      // The cost is the runs' to write; a run's own writes drop nothing.
      {"the cost of a sale typed by hand", sql("UPDATE sale SET cost = 500 WHERE code = 'SA0'"), notA1},
      {"a sale's cost saved as it was", sql("UPDATE sale SET cost = cost WHERE code = 'SA0'"), all},
      {"a run of A's lines, which writes their costs",
       [&] {
         run();
         EXPECT_NE(GetSQLValue(QStringLiteral("SELECT cost FROM sale WHERE code = 'SA0'")).toDouble(), 0);
         EXPECT_NE(adjustmentPrices().toStdString(), "0");
       }, notA1, "A00001@1"},
      {"the cost of a sale typed by hand after a run",
       [&] {
         run();
         ExecOrThrow(QStringLiteral("UPDATE sale SET cost = 7 WHERE code = 'SA0'"));
       }, notA1},
      {"an adjustment out's unit cost typed by hand after a run",
       [&] {
         run();
         ExecOrThrow(QStringLiteral("UPDATE invn_edit SET price = 7 WHERE qnt < 0"));
       }, notA1},

      {"an adjustment in", sql("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price)"
       " VALUES ('2026-03-02', 1, 1, 'A00001', 2, 100)"), notA1},
      {"an adjustment out", sql("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price)"
       " VALUES ('2026-03-02', 1, 1, 'A00001', -2, 0)"), notA1},
      {"an adjustment deleted", sql("DELETE FROM invn_edit WHERE qnt > 0"), notA1},
      {"an adjustment's code", sql("UPDATE invn_edit SET code = code + 100 WHERE qnt > 0"), notA1},
      {"an adjustment moved to place 2", sql("UPDATE invn_edit SET ocode = 2 WHERE qnt > 0"), noA},
      {"an adjustment's warehouse", sql("UPDATE invn_edit SET scode = 2 WHERE qnt > 0"), notA1},
      {"an adjustment's product", sql("UPDATE invn_edit SET pcode = 'B00001' WHERE qnt > 0"), aToB},
      {"an adjustment's date", sql("UPDATE invn_edit SET dealdate = '2026-03-02' WHERE qnt > 0"), notA1},
      {"an adjustment's quantity", sql("UPDATE invn_edit SET qnt = 2 WHERE qnt > 0"), notA1},
      {"an adjustment in's price", sql("UPDATE invn_edit SET price = 120 WHERE qnt > 0"), notA1},
      {"an adjustment out's unit cost typed by hand", sql("UPDATE invn_edit SET price = 120 WHERE qnt < 0"), notA1},
      {"an adjustment out's quantity", sql("UPDATE invn_edit SET qnt = -2 WHERE qnt < 0"), notA1},
      {"an adjustment's memo", sql("UPDATE invn_edit SET bigo = 'x'"), all},

      {"a move from place 2 to 1", sql("INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i,"
       " pcode, qnt, price, dealdate) VALUES (2, 1, 1, 1, 'A00001', 1, 100, '2026-03-02')"), noA},
      {"a move deleted", sql("DELETE FROM invn_move"), notA1},
      {"a move's code", sql("UPDATE invn_move SET code = code + 100"), notA1},
      {"a move's place it leaves", sql("UPDATE invn_move SET ocode_o = 2"), noA},
      {"a move's place it enters", sql("UPDATE invn_move SET ocode_i = 2"), noA},
      {"a move's warehouse it leaves", sql("UPDATE invn_move SET scode_o = 3"), notA1},
      {"a move's warehouse it enters", sql("UPDATE invn_move SET scode_i = 3"), notA1},
      {"a move's product", sql("UPDATE invn_move SET pcode = 'B00001'"), aToB},
      {"a move's date", sql("UPDATE invn_move SET dealdate = '2026-03-02'"), notA1},
      {"a move's quantity", sql("UPDATE invn_move SET qnt = 2"), notA1},
      {"a move's price", sql("UPDATE invn_move SET price = 90"), notA1},
      {"a move's memo", sql("UPDATE invn_move SET prnbigo = 'x', arrive = 0"), all},

      // The entry's product and its components at the place, the
      // components at every place.
      {"a production entry with its components",
       [] { produced(kB, QStringLiteral("2026-03-03"), 1, 100, {{kA, 1, 1}}); },
       "C00001@1 B00001@2"},
      {"a production entry deleted with its components",
       sql("DELETE FROM makelist_m WHERE pcode = 'C00001'"), "B00001@1 B00001@2"},
      {"a production entry's code", sql("UPDATE makelist_m SET code = code + 100"
       " WHERE pcode = 'B00001'"), "A00001@1 C00001@1 A00001@2 B00001@2"},
      {"a production entry moved to place 2", sql("UPDATE makelist_m SET ocode = 2"
       " WHERE pcode = 'C00001'"), "B00001@1 B00001@2"},
      {"a production entry's warehouse", sql("UPDATE makelist_m SET scode = 2"
       " WHERE pcode = 'C00001'"), "B00001@1 A00001@2 B00001@2"},
      {"a production entry's product", sql("UPDATE makelist_m SET pcode = 'B00001'"
       " WHERE pcode = 'C00001'"), "A00001@2 B00001@2"},
      {"a production entry's date", sql("UPDATE makelist_m SET dealdate = '2026-03-03'"
       " WHERE pcode = 'C00001'"), "B00001@1 A00001@2 B00001@2"},
      {"a production entry's quantity", sql("UPDATE makelist_m SET qnt = 2"
       " WHERE pcode = 'C00001'"), "B00001@1 A00001@2 B00001@2"},
      {"a production entry's unit cost", sql("UPDATE makelist_m SET price = 90"
       " WHERE pcode = 'C00001'"), "B00001@1 A00001@2 B00001@2"},
      {"a production entry's memo", sql("UPDATE makelist_m SET bigo = 'x', pccost = 9"), all},

      {"a component line", sql("INSERT INTO makelist_d (code, pcode, unitqnt, qnt)"
       " SELECT code, 'A00001', 1, 1 FROM makelist_m WHERE pcode = 'B00001'"), noA},
      {"a component line deleted", sql("DELETE FROM makelist_d"), noA},
      {"a component line moved to another entry", sql("UPDATE makelist_d SET code ="
       " (SELECT code FROM makelist_m WHERE pcode = 'B00001')"), noA},
      {"a component's product", sql("UPDATE makelist_d SET pcode = 'B00001'"), "C00001@1"},
      {"a component's quantity", sql("UPDATE makelist_d SET qnt = 2"), noA},
      {"a component's unit quantity and price", sql("UPDATE makelist_d SET unitqnt = 2, price = 9"), all},

      {"an opening layer", sql("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate,"
       " qnt) VALUES ('000000', 1, 2, 'A00001', 100, '2026-01-01', 1)"), notA1},
      {"an opening layer deleted", sql("DELETE FROM invn_base WHERE yyyymm = '000000'"), notA1},
      {"an opening layer's price", sql("UPDATE invn_base SET price = 50 WHERE yyyymm = '000000'"), notA1},
      // The closing and its reopening write and delete the month rows by
      // the hundred thousand, and drop the records themselves.
      {"a month row inserted", sql("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price,"
       " indate, qnt) VALUES ('202603', 1, 1, 'A00001', 100, '2026-03-01', 1)"), all},
      {"a month row deleted", sql("DELETE FROM invn_base WHERE yyyymm = '202602'"), all},
      // The product editor reprices the opening lot in every month.
      {"a month row's price", sql("UPDATE invn_base SET price = 50 WHERE yyyymm = '202602'"), notA1},
      {"a month row's code", sql("UPDATE invn_base SET code = code + 100 WHERE yyyymm = '202602'"), notA1},
      {"a month row's month", sql("UPDATE invn_base SET yyyymm = '202601' WHERE yyyymm = '202602'"), notA1},
      {"a month row's place", sql("UPDATE invn_base SET ocode = 2 WHERE yyyymm = '202602'"), noA},
      {"a month row's warehouse", sql("UPDATE invn_base SET scode = 2 WHERE yyyymm = '202602'"), notA1},
      {"a month row's product", sql("UPDATE invn_base SET pcode = 'B00001' WHERE yyyymm = '202602'"), aToB},
      {"a month row's date in", sql("UPDATE invn_base SET indate = '2026-01-15' WHERE yyyymm = '202602'"), notA1},
      {"a month row's quantity", sql("UPDATE invn_base SET qnt = 2 WHERE yyyymm = '202602'"), notA1},

      {"a buy price", sql("UPDATE product_d SET buyprice = 280 WHERE pcode = 'A00001' AND ocode = 1"), notA1},
      {"a sale price", sql("UPDATE product_d SET saleprice = 900 WHERE pcode = 'A00001'"), all},
      {"a price row added", [] { rules_test::setPrices(kB, 2, 0, 0); },
       "A00001@1 B00001@1 C00001@1 A00001@2"},
      {"a price row deleted", sql("DELETE FROM product_d WHERE pcode = 'A00001' AND ocode = 2"),
       "A00001@1 B00001@1 C00001@1 B00001@2"},
      {"a price row's place", sql("UPDATE product_d SET ocode = 2 WHERE pcode = 'B00001'"),
       "A00001@1 C00001@1 A00001@2"},
      {"a price row's product", sql("UPDATE product_d SET pcode = 'D00001' WHERE pcode = 'A00001'"
       " AND ocode = 2"), "A00001@1 B00001@1 C00001@1 B00001@2"},

      {"a product hidden", sql("UPDATE product_m SET hidden = 1 WHERE code = 'A00001'"), noA},
      {"a product's code", sql("UPDATE product_m SET code = 'D00001' WHERE code = 'A00001'"), noA},
      {"a product deleted", sql("DELETE FROM product_m WHERE code = 'B00001'"), "A00001@1 C00001@1 A00001@2"},
      {"a product's name", sql("UPDATE product_m SET name = 'x', bigo = 'x' WHERE code = 'A00001'"), all},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearMovements();
    forgetProducts({"A00001", "B00001", "C00001", "D00001"});
    product(kA, 50);
    product(kB, 0);
    product(kC, 0);
    rules_test::setPrices(kA, 2, 0, 0);
    carried(QStringLiteral("000000"), kA, QStringLiteral("2026-01-01"), 1, 100);
    carried(QStringLiteral("202602"), kA, QStringLiteral("2026-01-01"), 1, 100);
    bought(QStringLiteral("BA"), kA, QStringLiteral("2026-03-01"), 1, 100);
    adjusted(kA, QStringLiteral("2026-03-01"), 1, 100);
    adjusted(kA, QStringLiteral("2026-03-01"), -1, 0);
    moved(kA, QStringLiteral("2026-03-01"), 1, 100, 1, 2);
    produced(kC, QStringLiteral("2026-03-01"), 1, 100, {{kA, 1, 1}});
    produced(kB, QStringLiteral("2026-03-02"), 1, 100, {});
    sold(QStringLiteral("SA0"), kA, QStringLiteral("2026-03-01"), 2);
    sold(QStringLiteral("S2"), kA, QStringLiteral("2026-03-10"), 1, 1, 0, 2);
    sold(QStringLiteral("SB"), kB, QStringLiteral("2026-03-10"), 1);
    {
      DbTransaction tx;
      PrepareCostRecords();
      ExecOrThrow(QStringLiteral("DELETE FROM cost_lastrun"));
      // Each of another method; from a day no run of this case starts.
      ExecOrThrow(QStringLiteral(
          "INSERT INTO cost_lastrun (ocode, pcode, method, sub, pridec, fromdate, todate,"
          " basemonth, reach) VALUES"
          " (1, 'A00001', 0, 0, 0, '2000-01-01', '2026-03-31', '202602', '2026-03-31'),"
          " (2, 'A00001', 0, 0, 0, '2000-01-01', '2026-03-31', '202602', '2026-03-31'),"
          " (1, 'B00001', 1, 1, 0, '2000-01-01', '2026-03-31', '', '2026-03-31'),"
          " (2, 'B00001', 2, 0, 0, '2000-01-01', '2026-03-31', '', '2026-03-31'),"
          " (1, 'C00001', 2, 0, 0, '2000-01-01', '2026-03-31', '', '2026-03-31')"));
      ASSERT_TRUE(tx.commit());
    }
    ASSERT_EQ(records(), all);
    c.write();
    EXPECT_EQ(records(QStringLiteral(" WHERE fromdate = '2000-01-01'")), c.kept);
    EXPECT_EQ(records(QStringLiteral(" WHERE fromdate <> '2000-01-01'")), c.recorded);
    EXPECT_TRUE(CostRecordsKept());
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

// A record is evidence only of what the current trigger set watched.
// Records kept while a write went unwatched — by an older program without
// the triggers (or a copy of its database), with part of them, or with an
// older set — are not trusted until the next run, of whatever period, which
// makes the set again and drops every record as it does: a purchase
// corrected meanwhile is costed by the next query whether that run is the
// query's own or the window's run of another month.
TEST_F(CostingRerunTest, RecordsKeptWithoutTheCurrentTriggersAreNotTrusted) {
  struct Case {
    const char* what;
    std::function<void()> keep;
  };
  std::vector<Case> cases = {
      {"no trigger", [] { dropRecordTriggers(QStringLiteral("costrun")); }},
      {"part of the set", [] { dropRecordTriggers(QStringLiteral("_buy_")); }},
      {"an older set of the records",
       [] {
         dropRecordTriggers(QStringLiteral("costrun"));
         makeOlderTrigger(QStringLiteral("costrun_v2_buy_ins"),
                          QStringLiteral("belmoor_costrun_v2_buy"));
       }},
      {"the older set of the marks",
       [] {
         dropRecordTriggers(QStringLiteral("costrun"));
         makeOlderTrigger(QStringLiteral("zerocost_v2_buy_ins"),
                          QStringLiteral("belmoor_zerocost_v2_buy"));
       }},
      {"an older program's set and its marks",
       [] {
         dropRecordTriggers(QStringLiteral("costrun"));
         makeOlderMarks();
       }},
  };
  // The server keeps a trigger that is switched off, or that fires only on
  // a replica, by its name: it is there and watches nothing.
  if (TestOnServer()) {
    cases.push_back({"a trigger switched off", [] { switchTriggers("_buy_ins", "DISABLE"); }});
    cases.push_back({"a table's triggers switched off, as a restore can leave them", [] {
                       ExecOrThrow(QStringLiteral("ALTER TABLE buy DISABLE TRIGGER USER"));
                     }});
    cases.push_back({"a trigger that fires only on a replica",
                     [] { switchTriggers("_buy_ins", "ENABLE REPLICA"); }});
  }
  setting(Setting::CostMethod, kCostFifo);
  QStringList made;
  for (const auto& c : cases) {
    for (const bool windowFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (windowFirst ? ", the window's run first" : ""));
      clearMovements();
      forgetProducts({"A00001", "Z00001"});
      product(kZ, 0);
      product(kA, 100);
      sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
      sold(QStringLiteral("SA"), kA, QStringLiteral("2026-05-10"), 1);
      EXPECT_TRUE(runs("2026-03-01..2026-03-31"));
      EXPECT_FALSE(runs("2026-03-01..2026-03-31"));
      if (made.isEmpty()) made = recordTriggers();
      EXPECT_EQ(records(), "Z00001@1");

      c.keep();
      EXPECT_FALSE(CostRecordsKept());
      // Nothing watches the purchase that costs SZ: Z's record stays.
      bought(QStringLiteral("BZ"), kZ, QStringLiteral("2026-03-20"), 5, 300);
      EXPECT_EQ(records(), "Z00001@1");
      if (windowFirst) {
        EXPECT_TRUE(RunCostOfSales(kCostFifo, 0, QStringLiteral("2026-05-01"),
                                   QStringLiteral("2026-05-31"), true, nullptr));
        EXPECT_TRUE(CostRecordsKept());
        EXPECT_EQ(records(), "A00001@1");
      }
      EXPECT_TRUE(runs("2026-03-01..2026-03-31"));
      EXPECT_EQ(saleCosts().toStdString(), windowFirst ? "SA=100 SZ=300" : "SA=0 SZ=300");
      EXPECT_TRUE(CostRecordsKept());
      EXPECT_EQ(recordTriggers(), made);
      EXPECT_FALSE(TableNames(g_oMainConn.get()).contains(QStringLiteral("sale_zerocost")));
      if (TestOnServer()) {
        EXPECT_EQ(recordFunctions(), 9);
      }
      EXPECT_EQ(records(), windowFirst ? "A00001@1 Z00001@1" : "Z00001@1");
      EXPECT_FALSE(runs("2026-03-01..2026-03-31"));
    }
  }
  // Nine tables watched for their inserts, deletes and updates, and the two
  // columns a run writes.
  EXPECT_EQ(made.size(), 29);
  EXPECT_EQ(made.filter(QStringLiteral("costrun_v4_")).size(), 29);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

// On the server, counts from a connection of its own, until stopped, the
// lock requests of the test's database that had to wait: what another
// workstation would meet while this one works.
class LockWaitWatch {
 public:
  explicit LockWaitWatch(std::unique_ptr<db::Connection> conn)
      : m_conn(std::move(conn)), m_thread([this] { watch(); }) {}
  ~LockWaitWatch() { stop(); }
  // The most lock requests seen waiting at once.
  int stop() {
    m_going = false;
    if (m_thread.joinable()) m_thread.join();
    return m_most;
  }

 private:
  void watch() {
    db::Error err;
    std::unique_ptr<db::Statement> waiting = m_conn->prepare(
        QStringLiteral("SELECT COUNT(*) FROM pg_locks AS l JOIN pg_database AS d"
                       " ON d.oid = l.database WHERE NOT l.granted"
                       " AND d.datname = current_database()"),
        &err);
    while (waiting && m_going) {
      if (waiting->step() == db::Statement::StepResult::Row)
        m_most = std::max(m_most.load(), int(waiting->value(0).toLongLong()));
      waiting->reset();
    }
  }

  std::unique_ptr<db::Connection> m_conn;
  std::atomic<bool> m_going{true};
  std::atomic<int> m_most{0};
  std::thread m_thread;
};

// On the server, making the trigger set drops and makes triggers, which
// lock their tables until the commit. Another workstation with a
// transaction open that has read a watched table (a long report) holds
// such a lock: the refresh neither waits for it nor fails, nor makes the
// other workstation wait or fail. It runs once without records, walking
// every product, and costs as the long way does; the reader reads a second
// watched table and ends; the next refresh makes the set.
TEST_F(CostingRerunTest, MakingTheTriggerSetWaitsForNoOtherWorkstation) {
  if (!TestOnServer()) GTEST_SKIP() << "SQLite has no table locks to wait for";
  setting(Setting::CostMethod, kCostFifo);
  product(kZ, 0);
  product(kA, 100);
  product(kY, 0);
  sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
  sold(QStringLiteral("SA"), kA, QStringLiteral("2026-03-12"), 1);
  // Y, without stock or buy price, stays at 0 and starts every query.
  sold(QStringLiteral("SY"), kY, QStringLiteral("2026-03-05"), 1);
  EXPECT_TRUE(runs("2026-03-01..2026-03-31"));
  const QStringList made = recordTriggers();
  const struct {
    const char* what;
    std::function<void()> older;
    const char* read;  // by the other workstation before the refresh
    bool madeAtOnce;   // the set, by the refresh: no lock it needs is held
  } cases[] = {
      {"part of the set, a reader of sales", [] { dropRecordTriggers(QStringLiteral("_buy_")); },
       "SELECT COUNT(*) FROM sale", false},
      {"an older set on the purchases, a reader of them",
       [] {
         dropRecordTriggers(QStringLiteral("costrun"));
         makeOlderTrigger(QStringLiteral("costrun_v2_buy_ins"),
                          QStringLiteral("belmoor_costrun_v2_buy"));
       },
       "SELECT COUNT(*) FROM buy", false},
      // Making a trigger locks its table against writers alone.
      {"an older set on the purchases, a reader of product rows",
       [] {
         dropRecordTriggers(QStringLiteral("costrun"));
         makeOlderTrigger(QStringLiteral("costrun_v2_buy_ins"),
                          QStringLiteral("belmoor_costrun_v2_buy"));
       },
       "SELECT COUNT(*) FROM product_m", true},
      // Which an outside program may be.
      {"no set, a writer outside the program", [] { dropRecordTriggers(QStringLiteral("costrun")); },
       "UPDATE product_m SET name = name WHERE code = 'A00001'", false},
  };
  int price = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.older();
    ASSERT_FALSE(CostRecordsKept());
    // What costs SZ changes while no trigger of the set watches it.
    ExecOrThrow(QStringLiteral("DELETE FROM buy"));
    bought(QStringLiteral("BZ"), kZ, QStringLiteral("2026-03-01"), 5, price);
    // A report's read, or a write of a program that knows nothing of the
    // writers' lock.
    std::unique_ptr<db::Connection> other = openOtherWorkstation();
    db::Error err;
    const QString read = QString::fromLatin1(c.read);
    const bool reads = read.startsWith(QStringLiteral("SELECT"));
    ASSERT_TRUE(reads ? other->beginRead(&err) && other->execScript(read, &err)
                      : other->execScript(QStringLiteral("BEGIN; ") + read, &err))
        << err.message.toStdString();

    LockWaitWatch watch(openOtherWorkstation());
    EXPECT_TRUE(runs("2026-03-01..2026-03-31"));
    EXPECT_EQ(watch.stop(), 0) << "a lock request waited while the set was made";
    EXPECT_EQ(saleCosts().toStdString(),
              QStringLiteral("SA=100 SY=0 SZ=%1").arg(price).toStdString());
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(CostRecordsKept(), c.madeAtOnce);
    // The other workstation goes on to another watched table, and ends.
    EXPECT_TRUE(other->execScript(QStringLiteral("SELECT COUNT(*) FROM invn_move"), &err))
        << err.message.toStdString();
    EXPECT_TRUE(reads ? other->commit(&err) : other->execScript(QStringLiteral("COMMIT"), &err))
        << err.message.toStdString();
    other.reset();

    EXPECT_EQ(runs("2026-03-01..2026-03-31"), !c.madeAtOnce);
    EXPECT_TRUE(CostRecordsKept());
    EXPECT_EQ(recordTriggers().join(QLatin1Char(' ')).toStdString(),
              made.join(QLatin1Char(' ')).toStdString());
    EXPECT_FALSE(runs("2026-03-01..2026-03-31"));
    price += 10;
  }
}

// A record stands for a query's run only where that run would write what
// the record's run wrote. First in, first out draws a line short of stock
// from the next layer received, which a later end can bring (a purchase
// past the recording run's end) and an earlier end can leave last (a
// purchase return before the line, while a free production after it is
// last to the later end): its record stands only for its own end, and
// from its own base month. A walk from a later start takes the lines
// before it as one sum a kind, which leaves the layers as they were where
// every line so summed takes stock out: the record stands for a later
// start up to the first return (Y, bought at 10 and at 100, sold, taken
// back and sold again, would take the layer at 10 from after the return).
// The average rounds at the unit-price decimals. The price methods cost each
// line from its own window: a record of a longer period stands for a part
// of it, one of a shorter period not for the longer (Y's April line, costed
// by a run of another method, is not in it).
TEST_F(CostingRerunTest, ARecordStandsOnlyForAQueryItsRunCostsAlike) {
  const struct {
    const char* what;
    int method;
    std::function<void()> rows;
    const char* recording;  // the first query's period, "from..to"
    const char* recorded;   // the costs it leaves
    std::function<void()> then;
    const char* query;
    bool runs;
    const char* costs;  // after the query
  } cases[] = {
      {"first in, first out: a later start before a return", kCostFifo,
       [] {
         product(kY, 0);
         bought(QStringLiteral("B1"), kY, QStringLiteral("2026-03-01"), 1, 10);
         bought(QStringLiteral("B2"), kY, QStringLiteral("2026-03-01"), 1, 100);
         sold(QStringLiteral("SY1"), kY, QStringLiteral("2026-03-02"), 1);
         sold(QStringLiteral("SY3"), kY, QStringLiteral("2026-03-05"), 1);
         sold(QStringLiteral("SY4"), kY, QStringLiteral("2026-03-20"), -1);
         sold(QStringLiteral("SZ1"), kZ, QStringLiteral("2026-03-02"), 1);
         sold(QStringLiteral("SZ2"), kZ, QStringLiteral("2026-03-04"), 1);
       },
       "2026-03-01..2026-03-31", "SY1=10 SY3=100 SY4=-100 SZ1=0 SZ2=0", [] {},
       "2026-03-04..2026-03-31", false, "SY1=10 SY3=100 SY4=-100 SZ1=0 SZ2=0"},
      {"first in, first out: a later start past a return", kCostFifo,
       [] {
         product(kY, 0);
         bought(QStringLiteral("B1"), kY, QStringLiteral("2026-03-01"), 1, 10);
         bought(QStringLiteral("B2"), kY, QStringLiteral("2026-03-01"), 1, 100);
         sold(QStringLiteral("SY1"), kY, QStringLiteral("2026-03-02"), 1);
         sold(QStringLiteral("SY2"), kY, QStringLiteral("2026-03-03"), -1);
         sold(QStringLiteral("SY3"), kY, QStringLiteral("2026-03-05"), 1);
         sold(QStringLiteral("SZ1"), kZ, QStringLiteral("2026-03-02"), 1);
         sold(QStringLiteral("SZ2"), kZ, QStringLiteral("2026-03-04"), 1);
       },
       "2026-03-01..2026-03-31", "SY1=10 SY2=-100 SY3=100 SZ1=0 SZ2=0", [] {},
       "2026-03-04..2026-03-31", true, "SY1=10 SY2=-100 SY3=10 SZ1=0 SZ2=0"},
      // February closed: a walk from March starts from its layers, which
      // hold Z's stock and nothing of Y.
      {"first in, first out: a month closed since", kCostFifo,
       [] {
         product(kY, 0);
         bought(QStringLiteral("B1"), kY, QStringLiteral("2026-02-01"), 1, 0);
         bought(QStringLiteral("B2"), kY, QStringLiteral("2026-02-02"), 1, 100);
         sold(QStringLiteral("SY1"), kY, QStringLiteral("2026-02-10"), 2);
         sold(QStringLiteral("SY3"), kY, QStringLiteral("2026-03-15"), 1);
         bought(QStringLiteral("BZ"), kZ, QStringLiteral("2026-02-03"), 5, 0);
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
       },
       "2026-02-01..2026-03-31", "SY1=100 SY3=100 SZ=0",
       [] { ASSERT_TRUE(CloseMonths(QStringLiteral("2026-02"), QStringLiteral("2026-02"))); },
       "2026-02-01..2026-03-31", true, "SY1=100 SY3=0 SZ=0"},
      {"first in, first out: a later end", kCostFifo,
       [] {
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
         bought(QStringLiteral("BZ"), kZ, QStringLiteral("2026-04-05"), 5, 300);
       },
       "2026-03-01..2026-03-31", "SZ=0", [] {}, "2026-03-01..2026-04-30", true, "SZ=300"},
      {"first in, first out: an earlier end", kCostFifo,
       [] {
         bought(QStringLiteral("BR"), kZ, QStringLiteral("2026-01-03"), -2, 100);
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-01-12"), 4);
         produced(kZ, QStringLiteral("2026-02-03"), 1, 0, {});
       },
       "2026-01-01..2026-04-30", "SZ=0", [] {}, "2026-01-12..2026-01-21", true, "SZ=400"},
      {"the average: the price decimals raised", kCostAverage,
       [] {
         boughtTotal(QStringLiteral("BZ"), kZ, QStringLiteral("2026-03-10"), 5, 2);
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 10);
       },
       "2026-03-01..2026-03-31", "SZ=0", [] { setting(Setting::PriDec, 1); },
       "2026-03-01..2026-03-31", true, "SZ=4"},
      {"the average: a part of the period", kCostAverage,
       [] {
         boughtTotal(QStringLiteral("BZ"), kZ, QStringLiteral("2026-03-10"), 5, 2);
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 10);
       },
       "2026-03-01..2026-03-31", "SZ=0", [] {}, "2026-03-05..2026-03-20", false, "SZ=0"},
      {"the buy price: a part of the period", kCostBuyPrice,
       [] {
         product(kY, 70);
         sold(QStringLiteral("SY"), kY, QStringLiteral("2026-03-20"), 1);
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
       },
       "2026-03-01..2026-03-31", "SY=70 SZ=0", [] {}, "2026-03-10..2026-03-25", false,
       "SY=70 SZ=0"},
      {"the buy price: a longer period", kCostBuyPrice,
       [] {
         product(kY, 70);
         bought(QStringLiteral("BY"), kY, QStringLiteral("2026-04-01"), 2, 50);
         sold(QStringLiteral("SY1"), kY, QStringLiteral("2026-03-15"), 1);
         sold(QStringLiteral("SY2"), kY, QStringLiteral("2026-04-10"), 1);
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
         EXPECT_TRUE(RunCostOfSales(kCostFifo, 0, QStringLiteral("2026-04-01"),
                                    QStringLiteral("2026-04-30"), true, nullptr));
       },
       "2026-03-01..2026-03-31", "SY1=70 SY2=50 SZ=0", [] {}, "2026-03-01..2026-04-30", true,
       "SY1=70 SY2=70 SZ=0"},
  };
  g_sLockMon = QStringLiteral("000000");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (IsMonthClosed(QStringLiteral("2026-02"))) {
      ASSERT_TRUE(ReopenFrom(QStringLiteral("2026-02")));
    }
    clearMovements();
    forgetProducts({"Y00001", "Z00001"});
    setting(Setting::PriDec, 0);
    setting(Setting::CostMethod, c.method);
    setting(Setting::CostMethodSub, kWindowDay);
    product(kZ, 0);
    c.rows();
    EXPECT_TRUE(runs(c.recording));
    EXPECT_EQ(saleCosts().toStdString(), c.recorded);
    EXPECT_FALSE(runs(c.recording));
    c.then();
    EXPECT_EQ(runs(c.query), c.runs);
    EXPECT_EQ(saleCosts().toStdString(), c.costs);
    EXPECT_FALSE(runs(c.query));
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
