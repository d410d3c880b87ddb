/*
 * Records every statement a timed action runs through the program's connection and runs the
 * recordings again on a second connection, so the program's time can be set beside the engine's
 * alone. RecordingConnection wraps each prepared statement in a RecordingStatement that appends
 * its text and bound values to the connection's log on its first step or send after a reset, and
 * logs BEGIN, COMMIT and ROLLBACK markers for transaction calls. Replayer::prepare compiles each
 * new text once, untimed; Replayer::run walks a recording, turning markers back into transaction
 * calls and stepping the rest through all their rows. Measure alternates each action with the
 * partner's replay of its recording, waiting for log copies to end before each timed part.
 */
#include "replay.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace bench {

namespace {

// Transaction calls are logged as exactly these texts, and marker and run compare by equality, so
// only these spellings act as markers.
const QString kBegin = QStringLiteral("BEGIN");
const QString kCommit = QStringLiteral("COMMIT");
const QString kRollback = QStringLiteral("ROLLBACK");

double microseconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1000.0; }

// This thread's CPU time so far, in microseconds.
double threadCpuUs() {
  // CLOCK_THREAD_CPUTIME_ID counts only the calling thread's CPU time, so time spent waiting is
  // left out.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1000.0;
}

// A statement that writes down each run of it.
class RecordingStatement : public db::ForwardingStatement {
 public:
  // m_log refers to the connection's own log pointer, not a copy, so setting or clearing conn.log
  // also reaches statements prepared earlier; the statement must not outlive the connection.
  RecordingStatement(std::unique_ptr<db::Statement> inner, QString sql, Recording*& log)
      : ForwardingStatement(std::move(inner)), m_sql(std::move(sql)), m_log(log) {}
  StepResult step() override {
    note();
    return ForwardingStatement::step();
  }
  bool send() override {
    note();
    return ForwardingStatement::send();
  }
  // Clearing m_stepped lets the next run be recorded again; m_values is kept, so a value not bound
  // anew stays in the next record.
  bool reset() override {
    m_stepped = false;
    return ForwardingStatement::reset();
  }

 protected:
  // Positions count from 1: binding position 3 on an empty list grows it to three, leaves the
  // first two null and sets index 2.
  bool bindValue(int position, const QVariant& value) override {
    if (position > m_values.size()) m_values.resize(position);
    m_values[position - 1] = value;
    return ForwardingStatement::bindValue(position, value);
  }

 private:
  // Only the first step after a reset writes a record, so a SELECT stepped through 100 rows gives
  // one Run with the values bound at that moment.
  void note() {
    if (!m_stepped && m_log) m_log->push_back({m_sql, m_values});
    m_stepped = true;
  }

  QString m_sql;
  Recording*& m_log;
  QVariantList m_values;
  bool m_stepped = false;
};

// The savepoints of a transaction inside another: the program's nesting,
// not SQL an action needs.
bool nested(const QString& sql) {
  // Case-insensitive prefix test: 'ROLLBACK TO sp' matches here, a plain ROLLBACK does not and is
  // left to marker.
  for (const char* word : {"SAVEPOINT", "RELEASE", "ROLLBACK TO"})
    if (sql.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return true;
  return false;
}

bool marker(const QString& sql) { return sql == kBegin || sql == kCommit || sql == kRollback; }

}  // namespace

std::unique_ptr<db::Statement> RecordingConnection::prepare(const QString& sql, db::Error* error) {
  std::unique_ptr<db::Statement> inner = ForwardingConnection::prepare(sql, error);
  if (!inner) return inner;
  return std::make_unique<RecordingStatement>(std::move(inner), sql, log);
}

bool RecordingConnection::execScript(const QString& sql, db::Error* error) {
  if (log) log->push_back({sql, {}});
  return ForwardingConnection::execScript(sql, error);
}

bool RecordingConnection::begin(db::Error* error) {
  if (log) log->push_back({kBegin, {}});
  return ForwardingConnection::begin(error);
}

// Commits are timed only while logging; the time adds up until Measure sets committedUs back to 0
// before the next action.
bool RecordingConnection::commit(db::Error* error) {
  if (!log) return ForwardingConnection::commit(error);
  log->push_back({kCommit, {}});
  QElapsedTimer t;
  t.start();
  const bool done = ForwardingConnection::commit(error);
  committedUs += microseconds(t);
  return done;
}

bool RecordingConnection::rollback(db::Error* error) {
  if (log) log->push_back({kRollback, {}});
  return ForwardingConnection::rollback(error);
}

// Nearest rank on a sorted copy, index q × (n − 1) rounded: of 9 samples q = 0.5 picks index 4,
// the median, and q = 0.99 gives 8.42, index 8, the largest. No samples give 0.
double Times::at(double q) const {
  if (us.empty()) return 0;
  std::vector<double> sorted = us;
  std::sort(sorted.begin(), sorted.end());
  return sorted[size_t(q * double(sorted.size() - 1) + 0.5)];
}

// Texts already in m_prepared are skipped, so calling this for each recording prepares every text
// once.
void Replayer::prepare(const Recording& action) {
  db::Error err;
  for (const Run& r : action) {
    if (m_prepared.contains(r.sql) || nested(r.sql) || marker(r.sql)) continue;
    std::unique_ptr<db::Statement> s = m_conn.prepare(r.sql, &err);
    if (!s) {
      std::fprintf(stderr, "cannot prepare: %s: %s\n", qPrintable(r.sql), qPrintable(err.message));
      m_prepared.insert(r.sql, nullptr);  // told once, skipped after
      continue;
    }
    m_prepared.insert(r.sql, std::shared_ptr<db::Statement>(std::move(s)));
  }
}

// Savepoints and texts that failed to prepare hit the continue before the spent update, so they
// neither run nor count; markers are added to spent under their text like statements.
double Replayer::run(const Recording& action) {
  db::Error err;
  committedUs = 0;
  QElapsedTimer one;
  one.start();
  for (const Run& r : action) {
    QElapsedTimer statement;
    statement.start();
    if (r.sql == kBegin) {
      m_conn.begin(&err);
    } else if (r.sql == kCommit) {
      m_conn.commit(&err);
      committedUs += microseconds(statement);
    } else if (r.sql == kRollback) {
      m_conn.rollback(&err);
    } else {
      const auto s = m_prepared.value(r.sql);
      if (!s) continue;
      // Reset before binding clears the previous run, and reset after stepping leaves the
      // statement idle between actions.
      s->reset();
      s->bindAll(r.values);
      // Every value of every row read, as the program must read them.
      db::Statement::StepResult step;
      while ((step = s->step()) == db::Statement::StepResult::Row)
        for (int c = 0; c < s->columnCount(); ++c) s->value(c);
      if (step == db::Statement::StepResult::Failed)
        std::fprintf(stderr, "bare statement failed: %s: %s\n", qPrintable(r.sql),
                     qPrintable(s->error().message));
      s->reset();
    }
    if (spent) {
      auto& once = (*spent)[r.sql];
      once.first += microseconds(statement);
      ++once.second;
    }
  }
  return microseconds(one);
}

// Every recording is prepared before any is timed; each run then adds one sample, so Times holds
// one entry per recording, in order.
Times Replay(db::Connection& conn, const std::vector<Recording>& actions, Spent* spent) {
  Replayer bare(conn);
  bare.spent = spent;
  for (const Recording& action : actions) bare.prepare(action);
  Times t;
  for (const Recording& action : actions) t.add(bare.run(action));
  return t;
}

// Counts entries, markers and savepoints included: recordings of 3 and 5 entries give 4.
double StatementsPer(const std::vector<Recording>& actions) {
  if (actions.empty()) return 0;
  double n = 0;
  for (const Recording& one : actions) n += double(one.size());
  return n / double(actions.size());
}

// Ratios divide the program's percentile by the bare one; with no bare samples the divisor is 0
// and the ratio prints as inf or nan.
void ReportLine(const QString& what, const Times& program, const Times& bare, double statements) {
  std::printf(
      "%-44s program p50 %8.2f ms p99 %8.2f ms | bare p50 %8.2f ms p99 %8.2f ms | ratio p50 %5.2f"
      " p99 %5.2f | %5.1f statements\n",
      qPrintable(what), program.at(0.5) / 1000, program.at(0.99) / 1000, bare.at(0.5) / 1000,
      bare.at(0.99) / 1000, program.at(0.5) / bare.at(0.5), program.at(0.99) / bare.at(0.99),
      statements);
  std::fflush(stdout);
}

void ReportLine(const QString& what, const Times& times, const char* who) {
  std::printf("%-44s %7s p50 %8.2f ms p99 %8.2f ms\n", qPrintable(what), who, times.at(0.5) / 1000,
              times.at(0.99) / 1000);
  std::fflush(stdout);
}

// Largest total first, by sorting through reverse iterators; each line shows runs, mean
// microseconds per run rounded to whole numbers, and the text's first 150 characters.
void ReportSpent(const Spent& spent, int top) {
  std::vector<std::pair<double, QString>> order;
  for (auto it = spent.cbegin(); it != spent.cend(); ++it)
    order.push_back({it.value().first, QStringLiteral("%1 x %2 us: %3")
                                           .arg(it.value().second)
                                           .arg(it.value().first / it.value().second, 0, 'f', 0)
                                           .arg(it.key().left(150))});
  std::sort(order.rbegin(), order.rend());
  for (size_t i = 0; i < order.size() && int(i) < top; ++i)
    std::printf("    %s\n", qPrintable(order[i].second));
}

namespace {

db::LogCopies since(const db::LogCopies& now, const db::LogCopies& then) {
  db::LogCopies d;
  d.asked = now.asked - then.asked;
  d.begun = now.begun - then.begun;
  d.ended = now.ended - then.ended;
  d.pages = now.pages - then.pages;
  d.spentNs = now.spentNs - then.spentNs;
  return d;
}

// Both sides' copies, looked at before and after a timed part: whether one
// was under way when it began or began during it.
class CopyWatch {
 public:
  CopyWatch(db::Connection* program, db::Connection* bare) : m_program(program), m_bare(bare) {}
  void start() {
    m_programAt = db::logCopies(m_program);
    m_bareAt = m_bare ? db::logCopies(m_bare) : db::LogCopies{};
  }
  CopiesMet met() const {
    const db::LogCopies program = db::logCopies(m_program);
    const db::LogCopies bare = m_bare ? db::logCopies(m_bare) : db::LogCopies{};
    // A side met a copy when one was under way at start() or the count of begun copies has changed
    // since.
    return {m_programAt.underWay() || program.begun != m_programAt.begun,
            m_bareAt.underWay() || bare.begun != m_bareAt.begun};
  }

 private:
  db::Connection* m_program;
  db::Connection* m_bare;
  db::LogCopies m_programAt;
  db::LogCopies m_bareAt;
};

// Lets the connection's copy of its log end, if one was asked for. The two
// sides' databases lie on one disk: a copy that one side's commit asked for
// writes and flushes its file while the other side's turn commits, and that
// turn waits for the disk the copy holds. A person's next key comes long
// after a copy ends (tens of milliseconds at most), so the program never
// meets its own copy, nor another's, at the keyboard; taking turns without
// this wait would time the other side's copy into each side's tail.
void LetLogCopyEnd(db::Connection* conn) {
  // A null connection is passed over; after the bounded wait only a message is printed and the run
  // goes on.
  if (conn && !db::waitForLogCopies(conn, 60000))
    std::fprintf(stderr, "a copy of the log did not end within a minute\n");
}

}  // namespace

Measured Measure(RecordingConnection& conn, int n, const std::function<void(int)>& action,
                 const std::function<void()>& between, const std::function<void()>& prepare) {
  Measured m;
  // Sized up front so the pointers handed to conn.log stay valid: the vector never reallocates
  // inside the loop.
  m.recordings.resize(size_t(n));
  db::Connection* programDb = conn.inner();
  db::Connection* bareDb = conn.partner ? &conn.partner->connection() : nullptr;
  const db::LogCopies programFirst = db::logCopies(programDb);
  const db::LogCopies bareFirst = bareDb ? db::logCopies(bareDb) : db::LogCopies{};
  CopyWatch copies(programDb, bareDb);
  for (int i = 0; i < n; ++i) {
    if (prepare) prepare();
    // Both sides wait after the untimed prepare callback, so no copy begun earlier runs into the
    // action.
    LetLogCopyEnd(programDb);
    LetLogCopyEnd(bareDb);
    // The log is set only around the action, so statements run by between are neither recorded nor
    // replayed.
    conn.log = &m.recordings[size_t(i)];
    conn.committedUs = 0;
    copies.start();
    QElapsedTimer t;
    const double cpu = threadCpuUs();
    t.start();
    action(i);
    m.program.add(microseconds(t));
    m.programCpu.add(threadCpuUs() - cpu);
    m.programMet.push_back(copies.met());
    m.programCommitUs.push_back(conn.committedUs);
    conn.log = nullptr;
    if (between) {
      t.restart();
      between();
      m.after.add(microseconds(t));
    }
    if (conn.partner) {
      // The partner prepares the fresh recording untimed and runs it right after the action, so
      // both sides meet the same machine load.
      conn.partner->prepare(m.recordings[size_t(i)]);
      LetLogCopyEnd(programDb);
      LetLogCopyEnd(bareDb);
      copies.start();
      const double bareCpu = threadCpuUs();
      m.bare.add(conn.partner->run(m.recordings[size_t(i)]));
      m.bareCpu.add(threadCpuUs() - bareCpu);
      m.bareMet.push_back(copies.met());
      m.bareCommitUs.push_back(conn.partner->committedUs);
    }
  }
  m.programCopies = since(db::logCopies(programDb), programFirst);
  if (bareDb) m.bareCopies = since(db::logCopies(bareDb), bareFirst);
  return m;
}

}  // namespace bench
