// What a costing run leaves for the next: a run writes only the costs that
// change, and AutoCalc starts a run only for lines no run of the stored
// method has visited as they now stand.
#include <gtest/gtest.h>

#include <functional>

#include "business/costing/cost_of_sales.h"
#include "business/costing/cost_run_records.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "costing_fixture.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

using namespace costing_test;
using rules_test::RecordingProgress;

const QString kA = QStringLiteral("A00001");
const QString kB = QStringLiteral("B00001");
const QString kZ = QStringLiteral("Z00001");

class CostingRerunTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_iOCode = 1;
    g_nPriDec = 0;
    clearMovements();
  }

  // Every row an UPDATE, INSERT or DELETE touches in the costs' tables from
  // now on, as "table:code" (an adjustment without its code), counted by
  // triggers; written() lists them sorted.
  void countWrites() {
    ExecOrThrow(QStringLiteral("CREATE TABLE written_rows (what TEXT NOT NULL)"));
    const struct {
      const char* table;
      const char* events;
      const char* code;
    } watched[] = {
        {"sale", "UPDATE", "'sale:' || NEW.code"},
        {"invn_edit", "UPDATE", "'invn_edit'"},
        {"sale_zerocost", "INSERT", "'mark:' || NEW.code"},
        {"sale_zerocost", "UPDATE", "'mark:' || NEW.code"},
        {"sale_zerocost", "DELETE", "'mark-:' || OLD.code"},
    };
    int n = 0;
    for (const auto& w : watched) {
      const QString insert =
          QStringLiteral("INSERT INTO written_rows (what) VALUES (%1)").arg(QLatin1String(w.code));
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
  static QString written() {
    return JoinRows(QStringLiteral("SELECT what FROM written_rows ORDER BY what"), {},
                    QStringLiteral(" "));
  }
  static void forgetWrites() { ExecOrThrow(QStringLiteral("DELETE FROM written_rows")); }
};

struct RerunCase {
  const char* what;
  int method;
  int sub;
  std::function<void()> rows;
  const char* costs;  // after the first run
  std::function<void()> change;
  const char* rewritten;  // by the run after the change
  const char* changedCosts;
};

std::vector<RerunCase> rerunCases() {
  // Z at registered price 0, bought at 0: every method leaves its line at 0.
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
       "S1=400 S2=400 S3=440 SZ=0",
       [] { ExecOrThrow(QStringLiteral("UPDATE buy SET price = 130 WHERE code = 'B2'")); },
       "invn_edit sale:S3", "S1=400 S2=400 S3=460 SZ=0"},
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
       "S1=428 S2=428 S3=800 SZ=0",
       [] { ExecOrThrow(QStringLiteral("UPDATE buy SET total = 900 WHERE code = 'B2'")); },
       "sale:S1 sale:S2", "S1=508 S2=508 S3=800 SZ=0"},
      {"the registered buy price of one product", kCostBuyPrice, 0,
       [=] {
         product(kA, 500);
         product(kB, 300);
         sold(QStringLiteral("S1"), kA, QStringLiteral("2026-03-10"), 4);
         sold(QStringLiteral("S2"), kB, QStringLiteral("2026-03-12"), 4);
         sold(QStringLiteral("S3"), kA, QStringLiteral("2026-04-15"), 1);
         zeroLine();
       },
       "S1=2000 S2=1200 S3=500 SZ=0", [] { rules_test::setPrices(kA, 1, 550, 0); },
       "sale:S1 sale:S3", "S1=2200 S2=1200 S3=550 SZ=0"},
  };
}

// A run again over an unchanged period writes nothing; after a purchase
// price changes, it rewrites the lines whose cost changes and no other.
TEST_F(CostingRerunTest, ARunWritesOnlyTheCostsThatChange) {
  countWrites();
  for (const RerunCase& c : rerunCases()) {
    SCOPED_TRACE(c.what);
    clearMovements();
    ExecOrThrow(
        QStringLiteral("DELETE FROM product_d WHERE pcode IN ('A00001', 'B00001',"
                       " 'Z00001')"));
    ExecOrThrow(
        QStringLiteral("DELETE FROM product_m WHERE code IN ('A00001', 'B00001',"
                       " 'Z00001')"));
    c.rows();
    const auto run = [&] {
      forgetWrites();
      EXPECT_TRUE(RunCostOfSales(c.method, c.sub, QStringLiteral("2026-03-01"),
                                 QStringLiteral("2026-04-30"), true, nullptr));
    };
    run();
    EXPECT_EQ(saleCosts().toStdString(), std::string(c.costs));
    run();
    EXPECT_EQ(written().toStdString(), "");
    c.change();
    run();
    EXPECT_EQ(written().toStdString(), std::string(c.rewritten));
    EXPECT_EQ(saleCosts().toStdString(), std::string(c.changedCosts));
    run();
    EXPECT_EQ(written().toStdString(), "");
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  }
}

struct MemoryCase {
  const char* what;
  int method;  // stored before the first AutoCalc
  int sub;
  std::function<void()> then;
  bool runs;  // the next AutoCalc
  const char* costs;
};

// The costing leaves SZ at 0 under every method; A1 costs. After the first
// AutoCalc, what happens decides whether the next one runs.
std::vector<MemoryCase> memoryCases(const std::function<void()>& reopen) {
  const auto setting = [](Setting s, int v) { ASSERT_TRUE(WriteSetting(s, QString::number(v))); };
  const QString from = QStringLiteral("2026-03-01");
  const QString to = QStringLiteral("2026-03-31");
  return {
      {"nothing, first in first out", kCostFifo, 0, [] {}, false, "A1=200 SZ=0"},
      {"nothing, the day's average", kCostAverage, kWindowDay, [] {}, false, "A1=200 SZ=0"},
      {"nothing, the buy price", kCostBuyPrice, 0, [] {}, false, "A1=1000 SZ=0"},
      {"the program started again", kCostAverage, kWindowDay, reopen, false, "A1=200 SZ=0"},
      {"a new line at 0", kCostFifo, 0,
       [] { sold(QStringLiteral("A2"), kA, QStringLiteral("2026-03-20"), 1); }, true,
       "A1=200 A2=100 SZ=0"},
      {"a quantity typed over the line left at 0", kCostFifo, 0,
       [] { ExecOrThrow(QStringLiteral("UPDATE sale SET qnt = 2 WHERE code = 'SZ'")); }, true,
       "A1=200 SZ=0"},
      {"the line left at 0 deleted and entered again under its code", kCostFifo, 0,
       [] {
         ExecOrThrow(QStringLiteral("DELETE FROM sale WHERE code = 'SZ'"));
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
       },
       true, "A1=200 SZ=0"},
      {"another method stored", kCostFifo, 0, [=] { setting(Setting::CostMethod, kCostAverage); },
       true, "A1=200 SZ=0"},
      {"another averaging window under the average", kCostAverage, kWindowDay,
       [=] { setting(Setting::CostMethodSub, kWindowMonth); }, true, "A1=200 SZ=0"},
      {"another averaging window under first in, first out", kCostFifo, 0,
       [=] { setting(Setting::CostMethodSub, kWindowMonth); }, false, "A1=200 SZ=0"},
      {"the window's run by the stored method", kCostAverage, kWindowDay,
       [=] { EXPECT_TRUE(RunCostOfSales(kCostAverage, kWindowDay, from, to, true, nullptr)); },
       false, "A1=200 SZ=0"},
      {"the window's run by another method", kCostFifo, 0,
       [=] { EXPECT_TRUE(RunCostOfSales(kCostBuyPrice, 0, from, to, true, nullptr)); }, true,
       "A1=1000 SZ=0"},
  };
}

TEST_F(CostingRerunTest, AutoCalcRunsOnlyForLinesNoRunOfTheStoredMethodLeftAsTheyStand) {
  for (const MemoryCase& c : memoryCases([this] { reopenMainDatabase(); })) {
    SCOPED_TRACE(c.what);
    clearMovements();
    ExecOrThrow(QStringLiteral("DELETE FROM product_d WHERE pcode IN ('A00001', 'Z00001')"));
    ExecOrThrow(QStringLiteral("DELETE FROM product_m WHERE code IN ('A00001', 'Z00001')"));
    product(kA, 500);
    bought(QStringLiteral("BA"), kA, QStringLiteral("2026-03-05"), 10, 100);
    sold(QStringLiteral("A1"), kA, QStringLiteral("2026-03-05"), 2);
    // Bought at 0 on the day of its sale, at registered price 0.
    product(kZ, 0);
    boughtTotal(QStringLiteral("BZ"), kZ, QStringLiteral("2026-03-10"), 2, 0);
    sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
    ASSERT_TRUE(WriteSetting(Setting::CostMethod, QString::number(c.method)));
    ASSERT_TRUE(WriteSetting(Setting::CostMethodSub, QString::number(c.sub)));
    const QString from = QStringLiteral("2026-03-01");
    const QString to = QStringLiteral("2026-03-31");

    RecordingProgress first;
    EXPECT_TRUE(AutoCalc(from, to, &first));
    EXPECT_FALSE(first.calls.isEmpty());
    c.then();
    RecordingProgress next;
    EXPECT_TRUE(AutoCalc(from, to, &next));
    EXPECT_EQ(!next.calls.isEmpty(), c.runs) << next.calls.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saleCosts().toStdString(), std::string(c.costs));
    // Whatever came before, a run leaves nothing for the one after it.
    RecordingProgress last;
    EXPECT_TRUE(AutoCalc(from, to, &last));
    EXPECT_TRUE(last.calls.isEmpty()) << last.calls.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  }
}

// A database made before the costing kept its marks: AutoCalc makes their
// table and runs once.
TEST_F(CostingRerunTest, ADatabaseMadeBeforeTheMarksGetsTheirTable) {
  ExecOrThrow(QStringLiteral("DROP TABLE sale_zerocost"));
  ASSERT_FALSE(TableNames(g_oMainConn.get()).contains(QStringLiteral("sale_zerocost")));
  product(kZ, 0);
  sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
  ASSERT_TRUE(WriteSetting(Setting::CostMethod, QString::number(kCostFifo)));
  RecordingProgress first;
  EXPECT_TRUE(AutoCalc(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), &first));
  EXPECT_FALSE(first.calls.isEmpty());
  EXPECT_TRUE(TableNames(g_oMainConn.get()).contains(QStringLiteral("sale_zerocost")));
  RecordingProgress next;
  EXPECT_TRUE(AutoCalc(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), &next));
  EXPECT_TRUE(next.calls.isEmpty()) << next.calls.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

// What a line's cost is made from, written by whatever window: the marks
// it can change go, the others stay. A is marked at place 1 by each method
// (SF first in first out, SV the month's average, SP the buy price) and at
// place 2 (S2), B at place 1 (SB), all on 03-10. A was bought (BA),
// adjusted in and out and sold (SA0) on 03-01 at place 1, and is there the
// component of an entry of C. First in, first out reads every movement of
// the product in date order, the average the purchases, all three the buy
// price.
TEST_F(CostingRerunTest, AWriteOfWhatACostIsMadeFromDropsTheMarksItCanChange) {
  const QString kC = QStringLiteral("C00001");
  struct Case {
    const char* what;
    const char* sql;
    const char* kept;
  } const cases[] = {
      {"a purchase",
       "INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, qnt, price,"
       " total) VALUES ('BN', 1, 'S00001', 1, 'A00001', '2026-03-02', 1, 300, 300)",
       "S2 SB SP"},
      // A line short of stock draws on the next layer received, whatever
      // its date.
      {"a purchase after the lines",
       "INSERT INTO buy (code, ocode, ccode, scode, pcode,"
       " dealdate, qnt, price, total) VALUES ('BN', 1, 'S00001', 1, 'A00001', '2026-03-20', 1,"
       " 300, 300)",
       "S2 SB SP"},
      {"a purchase's price", "UPDATE buy SET price = 310 WHERE code = 'BA'", "S2 SB SP"},
      {"a purchase's total", "UPDATE buy SET total = 330 WHERE code = 'BA'", "S2 SB SP"},
      {"a purchase moved to place 2", "UPDATE buy SET ocode = 2 WHERE code = 'BA'", "SB SP"},
      {"a purchase deleted", "DELETE FROM buy WHERE code = 'BA'", "S2 SB SP"},
      {"a purchase saved as it was", "UPDATE buy SET price = price, qnt = qnt WHERE code = 'BA'",
       "S2 SB SF SP SV"},
      {"a purchase's memo", "UPDATE buy SET regucode = '01' WHERE code = 'BA'", "S2 SB SF SP SV"},
      {"an earlier sale's quantity", "UPDATE sale SET qnt = 3 WHERE code = 'SA0'", "S2 SB SP SV"},
      {"an earlier sale deleted", "DELETE FROM sale WHERE code = 'SA0'", "S2 SB SP SV"},
      {"a later sale",
       "INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, qnt)"
       " VALUES ('SN', 1, 'C00001', 1, 'A00001', '2026-03-20', 1)",
       "S2 SB SP SV"},
      {"a move in after the lines",
       "INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i,"
       " pcode, qnt, price, dealdate) VALUES (1, 1, 2, 1, 'A00001', 1, 100, '2026-03-25')",
       "S2 SB SP SV"},
      {"the run's cost of a sale", "UPDATE sale SET cost = 500 WHERE code = 'SA0'",
       "S2 SB SF SP SV"},
      {"an adjustment in",
       "INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price)"
       " VALUES ('2026-03-02', 1, 1, 'A00001', 2, 100)",
       "S2 SB SP SV"},
      {"an adjustment in's price", "UPDATE invn_edit SET price = 120 WHERE qnt > 0", "S2 SB SP SV"},
      {"the run's unit cost of an adjustment out", "UPDATE invn_edit SET price = 120 WHERE qnt < 0",
       "S2 SB SF SP SV"},
      {"an adjustment out's quantity", "UPDATE invn_edit SET qnt = -2 WHERE qnt < 0",
       "S2 SB SP SV"},
      {"a move from place 2 to 1",
       "INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i,"
       " pcode, qnt, price, dealdate) VALUES (2, 1, 1, 1, 'A00001', 1, 100, '2026-03-02')",
       "SB SP SV"},
      {"a production entry of B",
       "INSERT INTO makelist_m (ocode, scode, dealdate, pcode, qnt,"
       " price) VALUES (1, 1, '2026-03-02', 'B00001', 1, 100)",
       "S2 SF SP SV"},
      {"a production entry deleted with its components",
       "DELETE FROM makelist_m WHERE pcode = 'C00001'", "SB SP SV"},
      {"a production entry moved to another day",
       "UPDATE makelist_m SET dealdate = '2026-03-03' WHERE pcode = 'C00001'", "S2 SB SP SV"},
      {"a component's quantity", "UPDATE makelist_d SET qnt = 2 WHERE pcode = 'A00001'",
       "SB SP SV"},
      {"an opening layer's price",
       "UPDATE invn_base SET price = 50 WHERE pcode = 'A00001'"
       " AND ocode = 1",
       "S2 SB SP SV"},
      {"an opening layer",
       "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate,"
       " qnt) VALUES ('000000', 1, 2, 'A00001', 100, '0000-00-00', 1)",
       "S2 SB SP SV"},
      // The closing and its reopening drop the marks themselves.
      {"a month's layer",
       "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
       " VALUES ('202602', 1, 1, 'A00001', 100, '2026-02-01', 1)",
       "S2 SB SF SP SV"},
      {"a buy price", "UPDATE product_d SET buyprice = 280 WHERE pcode = 'A00001' AND ocode = 1",
       "S2 SB"},
      {"a sale price", "UPDATE product_d SET saleprice = 900 WHERE pcode = 'A00001'",
       "S2 SB SF SP SV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearMovements();
    ExecOrThrow(
        QStringLiteral("DELETE FROM product_d WHERE pcode IN ('A00001', 'B00001',"
                       " 'C00001')"));
    ExecOrThrow(
        QStringLiteral("DELETE FROM product_m WHERE code IN ('A00001', 'B00001',"
                       " 'C00001')"));
    product(kA, 0);
    product(kB, 0);
    product(kC, 0);
    rules_test::setPrices(kA, 2, 0, 0);
    carried(QStringLiteral("000000"), kA, QStringLiteral("2026-01-01"), 0, 0);
    bought(QStringLiteral("BA"), kA, QStringLiteral("2026-03-01"), 1, 100);
    adjusted(kA, QStringLiteral("2026-03-01"), 1, 100);
    adjusted(kA, QStringLiteral("2026-03-01"), -1, 0);
    produced(kC, QStringLiteral("2026-03-01"), 1, 100, {{kA, 1, 1}});
    sold(QStringLiteral("SA0"), kA, QStringLiteral("2026-03-01"), 2);
    for (const char* code : {"SF", "SV", "SP"})
      sold(QString::fromLatin1(code), kA, QStringLiteral("2026-03-10"), 1);
    sold(QStringLiteral("S2"), kA, QStringLiteral("2026-03-10"), 1, 1, 0, 2);
    sold(QStringLiteral("SB"), kB, QStringLiteral("2026-03-10"), 1);
    {
      DbTransaction tx;
      PrepareCostRecords();
      ASSERT_TRUE(tx.commit());
    }
    ExecOrThrow(QStringLiteral(
        "INSERT INTO sale_zerocost (code, method, sub, ocode, scode, pcode, dealdate, qnt)"
        " SELECT code, CASE code WHEN 'SV' THEN 1 WHEN 'SP' THEN 2 ELSE 0 END,"
        " CASE code WHEN 'SV' THEN 1 ELSE 0 END, ocode, scode, pcode, dealdate, qnt"
        " FROM sale WHERE code <> 'SA0'"));
    ExecOrThrow(QString::fromUtf8(c.sql));
    EXPECT_EQ(JoinRows(QStringLiteral("SELECT code FROM sale_zerocost ORDER BY code"), {},
                       QStringLiteral(" "))
                  .toStdString(),
              c.kept);
  }
}

// The marks' triggers by name, on either engine.
QStringList markTriggers() {
  return JoinRows(TestOnServer()
                      ? QStringLiteral("SELECT t.tgname || ' ON ' || c.relname FROM pg_trigger AS t"
                                       " JOIN pg_class AS c ON c.oid = t.tgrelid WHERE NOT"
                                       " t.tgisinternal AND t.tgname LIKE 'zerocost%'"
                                       " ORDER BY t.tgname")
                      : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"
                                       " AND name LIKE 'zerocost%' ORDER BY name"),
                  {}, QStringLiteral("|"))
      .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

void dropMarkTriggers(const QString& containing) {
  for (const QString& trigger : markTriggers())
    if (trigger.contains(containing)) ExecOrThrow(QStringLiteral("DROP TRIGGER ") + trigger);
}

// A trigger of the marks under the name an earlier program gave it, one
// that watches nothing any more.
void makeOlderTrigger() {
  if (TestOnServer()) {
    ExecOrThrow(
        QStringLiteral("CREATE FUNCTION belmoor_zerocost_buy() RETURNS trigger LANGUAGE"
                       " plpgsql AS $f$BEGIN RETURN NULL; END$f$"));
    ExecOrThrow(
        QStringLiteral("CREATE TRIGGER zerocost_buy_ins AFTER INSERT ON buy FOR EACH ROW"
                       " EXECUTE FUNCTION belmoor_zerocost_buy()"));
  } else {
    ExecOrThrow(QStringLiteral(
        "CREATE TRIGGER zerocost_buy_ins AFTER INSERT ON buy FOR EACH ROW BEGIN SELECT 1; END"));
  }
}

// The marks' table as an earlier program made it, without the end a run
// read to and the decimals, its marks kept.
void makeOlderTable() {
  ExecOrThrow(
      QStringLiteral("CREATE TABLE older_marks AS SELECT code, method, sub, ocode, scode, pcode,"
                     " dealdate, qnt FROM sale_zerocost"));
  ExecOrThrow(QStringLiteral("DROP TABLE sale_zerocost"));
  ExecOrThrow(QStringLiteral(
      "CREATE TABLE sale_zerocost (code TEXT NOT NULL, method INTEGER NOT NULL,"
      " sub INTEGER NOT NULL DEFAULT 0, ocode INTEGER NOT NULL, scode INTEGER NOT NULL,"
      " pcode TEXT NOT NULL, dealdate TEXT NOT NULL, qnt DOUBLE PRECISION NOT NULL DEFAULT 0,"
      " PRIMARY KEY (code), FOREIGN KEY (code) REFERENCES sale (code) ON DELETE CASCADE)"));
  ExecOrThrow(QStringLiteral("INSERT INTO sale_zerocost SELECT * FROM older_marks"));
  ExecOrThrow(QStringLiteral("DROP TABLE older_marks"));
}

// A mark is evidence only of what the current trigger set watched. Marks
// kept while a write went unwatched — by an older program without the
// triggers (or a copy of its database), with part of them, or with an
// older set — are dropped by the next run, of whatever period, when it
// makes the set again; until then AutoCalc does not read them.
TEST_F(CostingRerunTest, MarksKeptWithoutTheCurrentTriggersAreNotTrusted) {
  const struct {
    const char* what;
    std::function<void()> keep;
  } cases[] = {
      {"no trigger", [] { dropMarkTriggers(QStringLiteral("zerocost")); }},
      {"part of the set", [] { dropMarkTriggers(QStringLiteral("_buy_")); }},
      {"an older set",
       [] {
         dropMarkTriggers(QStringLiteral("zerocost"));
         makeOlderTrigger();
       }},
      {"an older program's set and table",
       [] {
         dropMarkTriggers(QStringLiteral("zerocost"));
         makeOlderTrigger();
         makeOlderTable();
       }},
  };
  ASSERT_TRUE(WriteSetting(Setting::CostMethod, QString::number(kCostFifo)));
  const auto runs = [] {
    RecordingProgress progress;
    EXPECT_TRUE(AutoCalc(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), &progress));
    return !progress.calls.isEmpty();
  };
  QStringList made;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearMovements();
    ExecOrThrow(QStringLiteral("DELETE FROM product_d WHERE pcode IN ('A00001', 'Z00001')"));
    ExecOrThrow(QStringLiteral("DELETE FROM product_m WHERE code IN ('A00001', 'Z00001')"));
    product(kZ, 0);
    product(kA, 100);
    sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
    sold(QStringLiteral("SA"), kA, QStringLiteral("2026-05-10"), 1);
    EXPECT_TRUE(runs());
    EXPECT_FALSE(runs());
    if (made.isEmpty()) made = markTriggers();

    c.keep();
    EXPECT_FALSE(CostRecordsKept());
    // Nothing watches the purchase that costs SZ.
    bought(QStringLiteral("BZ"), kZ, QStringLiteral("2026-03-20"), 5, 300);
    EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM sale_zerocost")).toInt(), 1);
    EXPECT_TRUE(RunCostOfSales(kCostFifo, 0, QStringLiteral("2026-05-01"),
                               QStringLiteral("2026-05-31"), true, nullptr));
    EXPECT_TRUE(CostRecordsKept());
    EXPECT_EQ(markTriggers(), made);
    EXPECT_TRUE(runs());
    EXPECT_EQ(saleCosts().toStdString(), "SA=100 SZ=300");
    EXPECT_FALSE(runs());
  }
  EXPECT_EQ(made.size(), 24);
  if (TestOnServer()) {
    EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname LIKE"
                                         " 'belmoor_zerocost%'"))
                  .toInt(),
              8);
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

// A run leaves a line at 0 as far as it reads and under the settings it
// reads: first in, first out draws a line short of stock from the next
// layer received, which a later end can bring (a purchase past the
// marking run's end) and an earlier end can leave last (a purchase return
// before the line, while a free production after it is last to the later
// end); the average rounds at the unit-price decimals. A query that reads
// to another end, or under other settings, runs again.
TEST_F(CostingRerunTest, AMarkIsTrustedOnlyByAQueryReadingToItsEndUnderItsSettings) {
  const struct {
    const char* what;
    int method;
    std::function<void()> rows;
    const char* marking;  // the first query's period, "from..to"
    std::function<void()> then;
    const char* query;
    const char* cost;  // of SZ after the query
  } cases[] = {
      {"a later end", kCostFifo,
       [] {
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 1);
         bought(QStringLiteral("BZ"), kZ, QStringLiteral("2026-04-05"), 5, 300);
       },
       "2026-03-01..2026-03-31", [] {}, "2026-03-01..2026-04-30", "SZ=300"},
      {"an earlier end", kCostFifo,
       [] {
         bought(QStringLiteral("BR"), kZ, QStringLiteral("2026-01-03"), -2, 100);
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-01-12"), 4);
         produced(kZ, QStringLiteral("2026-02-03"), 1, 0, {});
       },
       "2026-01-01..2026-04-30", [] {}, "2026-01-12..2026-01-21", "SZ=400"},
      {"the price decimals raised", kCostAverage,
       [] {
         boughtTotal(QStringLiteral("BZ"), kZ, QStringLiteral("2026-03-10"), 5, 2);
         sold(QStringLiteral("SZ"), kZ, QStringLiteral("2026-03-10"), 10);
       },
       "2026-03-01..2026-03-31",
       [] { ASSERT_TRUE(WriteSetting(Setting::PriDec, QStringLiteral("1"))); },
       "2026-03-01..2026-03-31", "SZ=4"},
  };
  const auto runs = [](const char* period) {
    const QStringList days = QString::fromLatin1(period).split(QStringLiteral(".."));
    RecordingProgress progress;
    EXPECT_TRUE(AutoCalc(days.at(0), days.at(1), &progress));
    return !progress.calls.isEmpty();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearMovements();
    ExecOrThrow(QStringLiteral("DELETE FROM product_d WHERE pcode = 'Z00001'"));
    ExecOrThrow(QStringLiteral("DELETE FROM product_m WHERE code = 'Z00001'"));
    ASSERT_TRUE(WriteSetting(Setting::PriDec, QStringLiteral("0")));
    ASSERT_TRUE(WriteSetting(Setting::CostMethod, QString::number(c.method)));
    ASSERT_TRUE(WriteSetting(Setting::CostMethodSub, QString::number(kWindowDay)));
    product(kZ, 0);
    c.rows();
    EXPECT_TRUE(runs(c.marking));
    EXPECT_EQ(saleCosts().toStdString(), "SZ=0");
    EXPECT_FALSE(runs(c.marking));
    c.then();
    EXPECT_TRUE(runs(c.query));
    EXPECT_EQ(saleCosts().toStdString(), c.cost);
    EXPECT_FALSE(runs(c.query));
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
