// What one committed cell of the slip editor costs, on a copy of a
// generated business (gen_business): the sales slip of the busiest
// customer, listing its month, typed into offscreen as a person types —
// a product's barcode on the entry row and Enter (searched, priced, the
// line inserted with its postings, the sums read again, the next entry
// row), then quantities typed over stored lines and Enter with the edit
// log on (the log's two rows, the difference, the postings, the sums).
// Questions are answered as a user answers them. Every statement a commit
// runs is recorded, and the same statements are run again on a second
// copy of the business, prepared once, bound and in one transaction per
// commit: the bare SQL of the commit. Prints p50 and p99 of both; it is
// not a test.
//
//   slip_commit_bench FOLDER [--commits N] [--seed N] [--profile]
//
// N is 1000 unless told; --profile adds where the bare SQL's time goes.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "app/windows.h"
#include "bench_support.h"
#include "business/ui/ucFindBox.h"
#include "business_shape.h"
#include "common/ui/form_look.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/options.h"
#include "core/program_folder.h"
#include "core/report_db.h"
#include "core/session.h"
#include "masters/products/product_lists.h"
#include "masters/products/ui/FrmProd_sel.h"
#include "platform/paths.h"
#include "platform/sqlite_file.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_state.h"
#include "slips/trade/ui/FrmSlip_sale.h"

namespace {

QTextStream out(stdout);

// One statement as a commit ran it: its text and the values bound.
struct Run {
  QString sql;
  QVariantList values;
};
using Recording = std::vector<Run>;

// A statement that writes down each run of it into the recording.
class RecordingStatement : public db::Statement {
 public:
  RecordingStatement(std::unique_ptr<db::Statement> inner, QString sql, Recording*& log)
      : m_inner(std::move(inner)), m_sql(std::move(sql)), m_log(log) {}
  bool bindValue(int position, const QVariant& value) override {
    if (position > m_values.size()) m_values.resize(position);
    m_values[position - 1] = value;
    return m_inner->bind(position, value);
  }
  StepResult step() override {
    if (!m_stepped && m_log) m_log->push_back({m_sql, m_values});
    m_stepped = true;
    return m_inner->step();
  }
  int columnCount() const override { return m_inner->columnCount(); }
  QString columnName(int column) const override { return m_inner->columnName(column); }
  QVariant value(int column) const override { return m_inner->value(column); }
  bool reset() override {
    m_stepped = false;
    return m_inner->reset();
  }
  db::Error error() const override { return m_error.isError() ? m_error : m_inner->error(); }

 private:
  std::unique_ptr<db::Statement> m_inner;
  QString m_sql;
  Recording*& m_log;
  QVariantList m_values;
  bool m_stepped = false;
};

class RecordingConnection : public bench::ForwardingConnection {
 public:
  using ForwardingConnection::ForwardingConnection;
  std::unique_ptr<db::Statement> prepare(const QString& sql, db::Error* error) override {
    std::unique_ptr<db::Statement> inner = ForwardingConnection::prepare(sql, error);
    if (!inner) return inner;
    return std::make_unique<RecordingStatement>(std::move(inner), sql, log);
  }
  bool execScript(const QString& sql, db::Error* error) override {
    if (log) log->push_back({sql, {}});
    return ForwardingConnection::execScript(sql, error);
  }

  Recording* log = nullptr;  // where runs go; none while null
};

struct Times {
  std::vector<double> us;
  double at(double q) const {
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    return sorted[size_t(q * double(sorted.size() - 1))];
  }
};

double microseconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1000.0; }

// The savepoints of a transaction inside another.
bool nested(const QString& sql) {
  for (const char* word : {"SAVEPOINT", "RELEASE", "ROLLBACK"})
    if (sql.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return true;
  return false;
}

// The statements of each commit again, on their own connection: prepared
// once, then bound and stepped through all their rows, one transaction per
// commit (the savepoints of nested transactions left out).
// Where the bare SQL's time goes: statement text → microseconds, runs.
QHash<QString, std::pair<double, int>> g_spent;

Times bare(db::Connection& conn, const std::vector<Recording>& commits) {
  QHash<QString, std::shared_ptr<db::Statement>> prepared;
  db::Error err;
  for (const Recording& c : commits)
    for (const Run& r : c) {
      if (prepared.contains(r.sql) || nested(r.sql)) continue;
      std::unique_ptr<db::Statement> s = conn.prepare(r.sql, &err);
      if (!s) {
        out << "cannot prepare: " << r.sql << ": " << err.message << "\n";
        continue;
      }
      prepared.insert(r.sql, std::shared_ptr<db::Statement>(std::move(s)));
    }
  Times t;
  for (const Recording& c : commits) {
    QElapsedTimer one;
    one.start();
    conn.begin(&err);
    for (const Run& r : c) {
      const auto s = prepared.value(r.sql);
      if (!s) continue;
      QElapsedTimer statement;
      statement.start();
      s->reset();
      s->bindAll(r.values);
      db::Statement::StepResult step;
      while ((step = s->step()) == db::Statement::StepResult::Row) {
      }
      auto& spent = g_spent[r.sql];
      spent.first += microseconds(statement);
      ++spent.second;
      if (step == db::Statement::StepResult::Failed)
        out << "bare statement failed: " << r.sql << ": " << s->error().message << "\n";
    }
    QElapsedTimer commit;
    commit.start();
    conn.commit(&err);
    auto& spent = g_spent[QStringLiteral("COMMIT")];
    spent.first += microseconds(commit);
    ++spent.second;
    t.us.push_back(microseconds(one));
  }
  return t;
}

void report(const char* what, const Times& program, const Times& plain, double statements) {
  out << QStringLiteral(
             "%1  program p50 %2 us  p99 %3 us   bare SQL p50 %4 us  p99 %5 us"
             "   ratio p50 %6  p99 %7   %8 statements\n")
             .arg(QLatin1String(what), -26)
             .arg(program.at(0.5), 6, 'f', 0)
             .arg(program.at(0.99), 6, 'f', 0)
             .arg(plain.at(0.5), 6, 'f', 0)
             .arg(plain.at(0.99), 6, 'f', 0)
             .arg(program.at(0.5) / plain.at(0.5), 0, 'f', 2)
             .arg(program.at(0.99) / plain.at(0.99), 0, 'f', 2)
             .arg(statements, 0, 'f', 1);
  out.flush();
}

// What the focused cell editor is given: typed text, then Enter, which is
// the commit timed.
double typeAndCommit(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  if (auto* editor = qobject_cast<QLineEdit*>(focus)) {
    editor->setText(text);
  }
  QElapsedTimer t;
  t.start();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  return microseconds(t);
}

bool copyDatabase(const QString& from, const QString& folder) {
  QDir().mkpath(folder + QStringLiteral("/DBS"));
  for (const char* suffix : {"", "-wal"}) {
    const QString source = from + QStringLiteral("/DBS/dbMain.db") + QLatin1String(suffix);
    if (QFile::exists(source) &&
        !QFile::copy(source, folder + QStringLiteral("/DBS/dbMain.db") + QLatin1String(suffix)))
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ApplyProgramLook();
  const QStringList args = app.arguments();
  QString source;
  int commits = 1000;
  std::uint64_t seed = 11;
  bool profile = false;
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--commits") && i + 1 < args.size())
      commits = args[++i].toInt();
    else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
      seed = args[++i].toULongLong();
    else if (args[i] == QLatin1String("--profile"))
      profile = true;
    else
      source = args[i];
  }
  if (source.isEmpty() || commits <= 0) {
    QTextStream(stderr) << "usage: slip_commit_bench FOLDER [--commits N] [--seed N]\n";
    return 2;
  }

  // Two copies of the business as it was made: the program's, and the one
  // the bare SQL runs on.
  QTemporaryDir copies;
  const QString folder = copies.filePath(QStringLiteral("program"));
  const QString bareFolder = copies.filePath(QStringLiteral("bare"));
  if (!copyDatabase(source, folder) || !copyDatabase(source, bareFolder)) {
    QTextStream(stderr) << source << "/DBS/dbMain.db cannot be copied\n";
    return 1;
  }
  QString error;
  SetProgramFolder(folder);
  if (!SetupProgramFolder(folder, &error)) return 1;
  RegisterAppWindows();
  bench::AnsweringSeam seam(seed);
  InstallSeam(&seam);
  int pickers = 0;
  // A search of several products would wait for the user: none is typed.
  SetModalHook([&pickers](QDialog*) {
    ++pickers;
    return 0;
  });
  g_sAppName = QString::fromUtf8(kAppTitle);
  if (!OpenConnection(g_oMainConn, folder + QStringLiteral("/DBS/dbMain.db"), QString())) return 1;
  const bool wal = db::journalMode(g_oMainConn.get()) == db::JournalMode::Wal;
  auto* recording = new RecordingConnection(std::move(g_oMainConn));
  g_oMainConn.reset(recording);
  g_sUCode = QStringLiteral("00");
  g_iOCode = 1;
  g_sDBFolder = folder + QStringLiteral("/DBS");
  if (!ReadOptions()) return 1;
  if (!CreateRPTFile(g_sDBFolder)) return 1;

  // The busiest customer of the place's sales in the last open month, of
  // those without a credit limit (one reached would refuse the new lines).
  const QString month =
      GetSQLValue(QStringLiteral("SELECT SUBSTR(MAX(dealdate), 1, 7) FROM sale")).toString();
  const QString busiest =
      GetSQLValue(QStringLiteral("SELECT s.ccode FROM sale AS s INNER JOIN customer AS c ON"
                                 " c.code = s.ccode WHERE s.dealdate >= ? AND s.dealdate < ?"
                                 " AND s.tcode = 1 AND c.limitbaln = 0 GROUP BY s.ccode"
                                 " ORDER BY COUNT(*) DESC, s.ccode LIMIT 1"),
                  {month + QLatin1Char('-'), month + QLatin1Char('.')})
          .toString();
  seam.m_now =
      QDateTime(QDate::fromString(month + QStringLiteral("-28"), Qt::ISODate), QTime(10, 0));

  // Products typed by their barcode, each found alone by the search.
  std::vector<QString> words;
  {
    ProdFindOptions options;
    options.warehouse = 1;
    options.customer = busiest;
    options.side = 1;
    options.multiSelect = true;
    FrmProd_sel picker;
    DbQuery q(
        QStringLiteral("SELECT p.bcode FROM product_m AS p INNER JOIN product_d AS d ON"
                       " d.pcode = p.code AND d.ocode = 1 WHERE p.hidden = 0 AND"
                       " p.classcode <> '' AND p.code <> '000000' ORDER BY p.code"
                       " LIMIT 400"));
    std::vector<QString> barcodes;
    while (q.next()) barcodes.push_back(q.text(0));
    for (const QString& b : barcodes)
      if (picker.FindRecords(b, options.text()) == 1) words.push_back(b);
  }
  if (words.empty()) {
    QTextStream(stderr) << "no product is found alone by its barcode\n";
    return 1;
  }

  FrmSlip_sale window;
  window.resize(1020, 613);
  window.show();
  QApplication::setActiveWindow(&window);
  window.InitForm(1);
  window.findChild<QRadioButton*>(QStringLiteral("optListDay(1)"))->click();
  auto* customer = window.findChild<ucFindBox*>(QStringLiteral("fbCust"));
  // Chosen as the picker hands it over: the customer's code shown, then
  // the search finished.
  customer->FindName(busiest);
  emit customer->FindComplete(true);
  auto* grid = window.findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
  sheet::Sheet& s = grid->sheet();
  const int listed = s.rows() - 1;
  grid->setFocus();
  QApplication::processEvents();

  out << QStringLiteral(
             "built as %1; %2 mode; customer %3, %4 lines listed in %5; %6 products"
             " typed by barcode\n")
             .arg(QLatin1String(BELMOOR_BUILD_FLAGS),
                  wal ? QStringLiteral("WAL") : QStringLiteral("rollback journal"))
             .arg(busiest)
             .arg(listed)
             .arg(month)
             .arg(words.size());

  shape::Random r(seed);
  std::vector<Recording> newLines(static_cast<size_t>(commits));
  std::vector<Recording> changes(static_cast<size_t>(commits));
  Times newTimes, changeTimes;
  for (int i = 0; i < commits; ++i) {
    grid->setActiveCell(s.rows(), slip::kColPName);
    recording->log = &newLines[size_t(i)];
    newTimes.us.push_back(typeAndCommit(words[size_t(r.below(int(words.size())))]));
    recording->log = nullptr;
  }
  // Quantities typed over stored lines of the month, the edit log on.
  window.setProperty("m_iEditLog", 1);
  window.setProperty("m_iNoLOCK", 1);
  for (int i = 0; i < commits; ++i) {
    grid->setActiveCell(1 + r.below(s.rows() - 1), slip::kColQnt);
    recording->log = &changes[size_t(i)];
    changeTimes.us.push_back(typeAndCommit(QString::number(1 + r.below(40))));
    recording->log = nullptr;
  }
  const qint64 logRows = GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM sale_log")).toLongLong();
  out << QStringLiteral(
             "%1 lines listed after; %2 log rows; %3 questions, %4 stock warnings,"
             " %5 credit-limit warnings, %6 other boxes, %7 pickers shown\n")
             .arg(s.rows() - 1)
             .arg(logRows)
             .arg(seam.questions)
             .arg(seam.stockWarnings)
             .arg(seam.limitWarnings)
             .arg(seam.failures)
             .arg(pickers);

  std::unique_ptr<db::Connection> plain;
  if (!OpenConnection(plain, bareFolder + QStringLiteral("/DBS/dbMain.db"), QString())) return 1;
  const auto statements = [](const std::vector<Recording>& c) {
    double n = 0;
    for (const Recording& one : c) n += double(one.size());
    return n / double(c.size());
  };
  const Times newBare = bare(*plain, newLines);
  const Times changeBare = bare(*plain, changes);
  report("a new line", newTimes, newBare, statements(newLines));
  report("a quantity, logged", changeTimes, changeBare, statements(changes));
  if (profile) {
    std::vector<std::pair<double, QString>> top;
    for (auto it = g_spent.cbegin(); it != g_spent.cend(); ++it)
      top.push_back({it.value().first, QStringLiteral("%1 x %2: %3")
                                           .arg(it.value().second)
                                           .arg(it.value().first / it.value().second, 0, 'f', 0)
                                           .arg(it.key().left(150))});
    std::sort(top.rbegin(), top.rend());
    out << "\nthe bare SQL's time by statement (runs x us):\n";
    for (size_t i = 0; i < top.size() && i < 15; ++i) out << "  " << top[i].second << "\n";
  }
  window.close();
  CloseRPTFile();
  return 0;
}
