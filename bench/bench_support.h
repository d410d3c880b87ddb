#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "business_shape.h"
#include "core/database.h"
#include "platform/db.h"
#include "platform/forwarding_connection.h"
#include "platform/interaction.h"

class QTemporaryDir;

namespace bench {

// Tells every box on the console and answers it with its default; "today"
// is `today` once set, the clock's before.
class QuietSeam : public SystemInteraction {
 public:
  int messageBox(const QString& text, const QString& title, int style) override;
  void floatNotice(const QString&, int) override {}
  QDateTime now() override;
  QDateTime today;
};

// Answers like a user at the keyboard: takes most special prices, counts
// the stock and credit-limit warnings, and reports every other box (a
// failure) on stderr.
class AnsweringSeam : public SystemInteraction {
 public:
  explicit AnsweringSeam(std::uint64_t seed) : m_random(seed) {}
  int messageBox(const QString& text, const QString& title, int style) override;
  void floatNotice(const QString&, int) override {}
  QDateTime now() override { return m_now; }

  qint64 stockWarnings = 0;
  qint64 limitWarnings = 0;
  qint64 questions = 0;
  qint64 failures = 0;
  QDateTime m_now;

 private:
  shape::Random m_random;
};

using db::ForwardingConnection;

// A connection that counts the statements run over it: every statement
// stepped (prepared or taken from the connection's cache), every script, and
// the beginning and end of each transaction.
class CountingConnection : public ForwardingConnection {
 public:
  using ForwardingConnection::ForwardingConnection;
  std::unique_ptr<db::Statement> prepare(const QString& sql, db::Error* error) override {
    ++statements;
    return ForwardingConnection::prepare(sql, error);
  }
  bool execScript(const QString& sql, db::Error* error) override {
    ++statements;
    return ForwardingConnection::execScript(sql, error);
  }
  bool begin(db::Error* error) override {
    ++statements;
    return ForwardingConnection::begin(error);
  }
  bool commit(db::Error* error) override {
    ++statements;
    return ForwardingConnection::commit(error);
  }
  bool rollback(db::Error* error) override {
    ++statements;
    return ForwardingConnection::rollback(error);
  }

  qint64 statements = 0;
};

// The middle value (the upper one of an even count).
double median(std::vector<double> values);

// The times of `repeats` runs of `work` in milliseconds; `before`, when
// given, runs ahead of each run and is not timed.
struct Timings {
  double median = 0;
  double min = 0;
  double max = 0;
};
Timings timeRuns(int repeats, const std::function<void()>& work,
                 const std::function<void()>& before = {});
double medianMs(int repeats, const std::function<void()>& work,
                const std::function<void()>& before = {});

// A line of figures: what was measured, the rows it gave, the time.
void report(const char* what, qint64 rows, double ms);
// The runs of `work` timed and printed as one line: what, the median, the
// fastest and the slowest; `before` runs ahead of each, untimed.
void measure(const char* what, int runs, const std::function<void()>& work,
             const std::function<void()>& before = {});

// A statement on the main database; false when it failed (the box has
// told why).
bool run(const QString& sql, const SqlParams& params = {});

// A new program folder below `dir` with the settings beside it, the session
// reset to the administrator "00" at place 1, and its main database open as
// g_oMainConn. The folder; empty, told on stderr, when it could not be made.
QString OpenNewProgramFolder(const QTemporaryDir& dir);
// For a bench that writes (costs and layers): the program folder named first
// on the command line copied into `dir`, and argv[1] pointed at the copy,
// whose path `kept` holds. False after saying why the copy failed.
bool CopyBusinessOfArgs(int argc, char** argv, const QTemporaryDir& dir, std::string& kept);
// The generated business in `folder` (gen_business) as the administrator
// "00" at place 1 works in it: the program folder set, its main database
// open as g_oMainConn, the shared settings read. False, told on stdout,
// when it cannot be opened.
bool OpenGeneratedBusiness(const QString& folder);
// With BELMOOR_BENCH_MARKS=1 in the environment: the records of the last
// costing run (cost_lastrun) and their triggers made in the main database
// open (or in `conn`), a record for every product at every place with a
// price row there, as costing runs leave a business, so that the writes
// measured run the triggers and drop records; a generated business has
// neither. (The name of the variable is that of the zero-cost marks the
// records replaced.) False, told on stdout, when they could not be made;
// true when not asked.
bool MakeCostRecordsIfAsked(db::Connection* conn = nullptr);
// The last day place 1 sold on in the business open: the end of the
// periods the report benchmarks list. Invalid, told on stdout, when the
// place has no sales.
QDate LastSaleDay();

// The customer of place 1 with the most sales lines from `from` to `end`
// (the lowest code of equals).
QString BusiestCustomer(const QString& from, const QString& end);

// A database made for the run on the PostgreSQL server of libpq's
// environment (PGHOST, PGPORT, PGUSER) as the main database needs it, and
// dropped when this ends. No server: not ok, and why.
class ServerDatabase {
 public:
  ServerDatabase();
  ~ServerDatabase();
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;

  bool ok() const { return !m_name.isEmpty(); }
  QString name() const { return m_name; }
  QString error() const { return m_error; }

 private:
  std::unique_ptr<db::Connection> m_admin;
  QString m_name;
  QString m_error;
};

// Runs `measure` again on a copy of the open business in a database made
// on the server (ServerDatabase), analysed, the copy standing in the main
// connection meanwhile; `params` open further connections to it. Without a
// server, or when the copy fails, says why on stdout and measures nothing.
void MeasureOnServerCopy(const std::function<void(const db::ServerParams& params)>& measure);

}  // namespace bench
