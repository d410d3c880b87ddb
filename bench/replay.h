#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "platform/db.h"
#include "platform/sqlite_log.h"

// The program beside its bare SQL: every statement a timed user action runs
// is recorded (its text and the values bound), and the recordings are run
// again on a second copy of the business, each statement prepared once,
// bound and stepped through all its rows with every value read, in the
// transactions the action had: what the action costs the engine alone, in
// the same run, through the data layer (which db_layer.cpp sets beside the
// bare client libraries).
namespace bench {

// One statement as an action ran it.
struct Run {
  QString sql;
  QVariantList values;
};
using Recording = std::vector<Run>;

class Replayer;

// The program's connection, recording into `log` while it is set.
class RecordingConnection : public ForwardingConnection {
 public:
  using ForwardingConnection::ForwardingConnection;
  std::unique_ptr<db::Statement> prepare(const QString& sql, db::Error* error) override;
  bool execScript(const QString& sql, db::Error* error) override;
  bool begin(db::Error* error) override;
  bool commit(db::Error* error) override;
  bool rollback(db::Error* error) override;

  Recording* log = nullptr;
  // Microseconds the commits took while `log` was set, added up: how much
  // of a slow action was the wait for the disk.
  double committedUs = 0;
  // The bare SQL taking turns with the program, when set: each action's
  // recording is run again right after it (Measure), so that a change in
  // the machine's load between two long runs does not land in the ratio.
  Replayer* partner = nullptr;
};

// Microseconds of each repetition; percentiles of them.
struct Times {
  std::vector<double> us;
  double at(double q) const;
  void add(double micro) { us.push_back(micro); }
};

// Where the bare SQL's time goes: statement text → microseconds and runs.
using Spent = QHash<QString, std::pair<double, int>>;

// Runs recordings again on `conn` one at a time: each statement text is
// prepared once, untimed (prepare), before it is run (run: the action's
// microseconds). A recording with a BEGIN runs in one transaction (the
// savepoints of nested ones left out); `spent`, when set, adds up the time
// of each statement text.
class Replayer {
 public:
  explicit Replayer(db::Connection& conn) : m_conn(conn) {}
  void prepare(const Recording& action);
  double run(const Recording& action);
  db::Connection& connection() const { return m_conn; }
  Spent* spent = nullptr;
  double committedUs = 0;  // the last run's commits

 private:
  db::Connection& m_conn;
  QHash<QString, std::shared_ptr<db::Statement>> m_prepared;
};

// The recordings again on `conn`, all prepared first; a recording with a BEGIN runs in one
// transaction (the savepoints of nested ones left out). `spent`, when given,
// adds up the time of each statement text.
Times Replay(db::Connection& conn, const std::vector<Recording>& actions, Spent* spent = nullptr);

// The statements per action, on average.
double StatementsPer(const std::vector<Recording>& actions);

// One line of the table: what, the program's p50 and p99, the bare SQL's,
// their ratios and the statements of one action.
void ReportLine(const QString& what, const Times& program, const Times& bare, double statements);
// A line of one side's figures alone (`who`: "program" or "bare").
void ReportLine(const QString& what, const Times& times, const char* who = "program");

// The statements whose bare time is the largest, `top` of them.
void ReportSpent(const Spent& spent, int top);

// Runs `action` `n` times, each recorded into its own recording and timed;
// `between` runs after each, timed apart (the events a person's pause lets
// run: what follows the action until the program is idle), and `prepare`
// before each, untimed (the keys typed before the one timed).
//
// On SQLite each side's commits ask a thread of its own to copy its
// write-ahead log into its file now and then (platform/sqlite_log.h); each
// repetition notes whose copies ran during its timed parts and how long
// each side's commits took (the wait for the disk), and the row what its
// copies cost.
struct CopiesMet {
  bool program = false;  // the program's copy
  bool bare = false;     // the bare SQL's copy
};
struct Measured {
  Times program;
  Times after;
  Times bare;  // the partner's turns, when the connection has one
  std::vector<Recording> recordings;
  std::vector<CopiesMet> programMet;  // during each action
  std::vector<CopiesMet> bareMet;     // during each of the partner's turns
  db::LogCopies programCopies;        // the row's copies of each side
  db::LogCopies bareCopies;
  std::vector<double> programCommitUs;  // each action's commits
  std::vector<double> bareCommitUs;     // each of the partner's turns' commits
  // The CPU time of this thread in each action and each partner's turn: what
  // the program works out itself, apart from its waits for the database.
  Times programCpu;
  Times bareCpu;
};
Measured Measure(RecordingConnection& conn, int n, const std::function<void(int)>& action,
                 const std::function<void()>& between = {},
                 const std::function<void()>& prepare = {});

}  // namespace bench
