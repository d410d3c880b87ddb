// What a person at the keyboard waits for on a generated business
// (gen_business), each beside the bare SQL of the same actions in the same
// run: the slip editor (a customer's month listed, a product typed by
// barcode and Enter, a quantity typed over a stored line and Enter with the
// edit log on), the cash book (the year listed, an income changed), the
// customer list, a stock move's quantity and a production entry's total
// typed over a stored row and Enter, and the data layer against the bare client library. Real
// windows are driven offscreen as a person types, questions answered as a
// user answers them, and the events a person's pause lets run are let run
// between keys (timed apart: "until painted"). Every statement an action
// runs is recorded and run again on a second copy of the business, prepared
// once and bound, right after the action (the two take turns, so that the
// machine's load is the same for both, and each side's copy of its log
// into its file ends before the other side's turn): the bare SQL. Prints
// p50 and p99 of both; it is not a test.
//
//   slip_commit_bench FOLDER [--repeats N] [--seed N] [--server DATABASE]
//                     [--profile] [--only slip|cashbook|customers|stock|layer]
//
// N is 1000 unless told. SQLite: FOLDER's main database, copied twice.
// --server: the main database on the PostgreSQL server of libpq's
// environment (PGHOST, PGPORT, PGUSER), DATABASE holding the business
// (belmoor-setup --copy); the program and the bare SQL each run on a copy
// made from it for the run and dropped at the end. --profile adds where the
// bare SQL's time goes. BELMOOR_BENCH_MARKS=1 gives both copies the
// cost records' triggers and records (bench_support.h).

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "app/windows.h"
#include "bench_support.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_look.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/options.h"
#include "core/program_folder.h"
#include "core/report_db.h"
#include "core/session.h"
#include "db_layer.h"
#include "keyboard_rows.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/sqlite_file.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/moves/ui/FrmSlip_invnmove.h"
#include "slips/production/ui/FrmSlip_make.h"

namespace {

// A quantity typed over the first stored row of a window's grid and Enter,
// as a person types it (Enter until painted): the window lists the month
// of its table's last row first. Every run a real change, the next one
// putting it back.
template <typename Window>
void measureTyped(const bench::KeyboardRun& run, const char* what, const QString& table, int col) {
  const QString last = GetSQLValue(QStringLiteral("SELECT MAX(dealdate) FROM ") + table).toString();
  if (last.isEmpty()) {
    std::printf("no %s: generate the business again\n", qPrintable(table));
    return;
  }
  const QDate end = QDate::fromString(last, Qt::ISODate);
  Window window;
  window.resize(1020, 613);
  window.show();
  QApplication::setActiveWindow(&window);
  window.template findChild<DateRange*>(QStringLiteral("hmDate"))
      ->setPeriod(QDate(end.year(), end.month(), 1), end);
  window.template findChild<QAbstractButton*>(QStringLiteral("btnQuery"))->click();
  bench::LetEventsRun();
  auto* grid = window.template findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
  const sheet::Sheet& s = grid->sheet();
  if (s.rows() < 2) {
    std::printf("%s: nothing listed in %s\n", what,
                qPrintable(end.toString(QStringLiteral("yyyy-MM"))));
    return;
  }
  const double original = s.value(1, col);
  const auto typeValue = [&](double value) {
    grid->setFocus();
    grid->setActiveCell(1, col);
    QTest::keyClicks(QApplication::focusWidget(), QString::number(qint64(value)));
    bench::LetEventsRun();
  };
  const bench::Measured m = bench::Measure(
      *run.program, run.repeats,
      [&](int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
      bench::LetEventsRun,
      [&] { typeValue(s.value(1, col) == original ? original + 1 : original); });
  bench::ReportLine(QString::fromUtf8(what), m.program, m.bare, bench::StatementsPer(m.recordings));
  if (s.value(1, col) != original) {
    typeValue(original);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  window.close();
  bench::LetEventsRun();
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

// The server's copies of the business for one run, dropped at its end.
class ServerCopies {
 public:
  explicit ServerCopies(const QString& source) : m_source(source) {
    db::Error err;
    m_admin =
        db::openPostgres(db::ServerParams{QString(), 0, QStringLiteral("postgres"), QString()},
                         db::OpenOptions{}, &err);
    if (!m_admin) std::fprintf(stderr, "no server: %s\n", qPrintable(err.message));
  }
  ~ServerCopies() {
    for (const QString& name : m_made)
      m_admin->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name),
                          nullptr);
  }
  // A copy named after the source and this run (two runs at once on one
  // server must not drop each other's copies); empty when it cannot be made.
  QString make(const QString& suffix) {
    if (!m_admin) return QString();
    const QString name =
        QStringLiteral("%1_%2_%3").arg(m_source, suffix).arg(QCoreApplication::applicationPid());
    db::Error err;
    m_admin->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name),
                        nullptr);
    if (!m_admin->execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, m_source),
                             &err)) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(err.message));
      return QString();
    }
    m_made << name;
    return name;
  }

 private:
  QString m_source;
  std::unique_ptr<db::Connection> m_admin;
  QStringList m_made;
};

db::ServerParams onServer(const QString& database) {
  return db::ServerParams{QString(), 0, database, QString()};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ApplyProgramLook();
  const QStringList args = app.arguments();
  QString source, server, onlyRow;
  bench::KeyboardRun run;
  for (int i = 1; i < args.size(); ++i) {
    const bool value = i + 1 < args.size();
    if (args[i] == QLatin1String("--repeats") && value)
      run.repeats = args[++i].toInt();
    else if (args[i] == QLatin1String("--seed") && value)
      run.seed = args[++i].toULongLong();
    else if (args[i] == QLatin1String("--server") && value)
      server = args[++i];
    else if (args[i] == QLatin1String("--only") && value)
      onlyRow = args[++i];
    else if (args[i] == QLatin1String("--profile"))
      run.profile = true;
    else
      source = args[i];
  }
  if (source.isEmpty() || run.repeats <= 0) {
    std::fprintf(stderr,
                 "usage: slip_commit_bench FOLDER [--repeats N] [--seed N] [--server DATABASE]"
                 " [--profile] [--only slip|cashbook|customers|stock|layer]\n");
    return 2;
  }
  const auto wanted = [&](const char* row) {
    return onlyRow.isEmpty() || onlyRow == QLatin1String(row);
  };

  // The program's folder (its settings, report database and, on SQLite, its
  // copy of the business) and the bare SQL's copy.
  QTemporaryDir copies;
  const QString folder = copies.filePath(QStringLiteral("program"));
  const QString bareFolder = copies.filePath(QStringLiteral("bare"));
  std::unique_ptr<ServerCopies> serverCopies;
  QString programDb, bareDb;
  if (server.isEmpty()) {
    if (!copyDatabase(source, folder) || !copyDatabase(source, bareFolder)) {
      std::fprintf(stderr, "%s/DBS/dbMain.db cannot be copied\n", qPrintable(source));
      return 1;
    }
  } else {
    serverCopies = std::make_unique<ServerCopies>(server);
    programDb = serverCopies->make(QStringLiteral("program"));
    bareDb = serverCopies->make(QStringLiteral("bare"));
    if (programDb.isEmpty() || bareDb.isEmpty()) return 1;
  }
  QString error;
  SetProgramFolder(folder);
  SetSettingsFolder(copies.filePath(QStringLiteral("settings")));
  if (!SetupProgramFolder(folder, &error)) return 1;
  RegisterAppWindows();
  bench::AnsweringSeam seam(run.seed);
  InstallSeam(&seam);
  // A search of several products would wait for the user: none is typed.
  SetModalHook([](QDialog*) { return 0; });
  g_sAppName = QString::fromUtf8(kAppTitle);
  const bool opened =
      server.isEmpty()
          ? OpenConnection(g_oMainConn, folder + QStringLiteral("/DBS/dbMain.db"), QString())
          : OpenServerConnection(g_oMainConn, onServer(programDb));
  if (!opened || !bench::MakeCostRecordsIfAsked()) return 1;
  const db::Engine engine = g_oMainConn->engine();
  QString mode = QStringLiteral("PostgreSQL ") + programDb;
  if (engine == db::Engine::Sqlite)
    mode = db::journalMode(g_oMainConn.get()) == db::JournalMode::Wal
               ? QStringLiteral("SQLite, WAL")
               : QStringLiteral("SQLite, rollback journal");
  auto* recording = new bench::RecordingConnection(std::move(g_oMainConn));
  g_oMainConn.reset(recording);
  run.program = recording;
  g_sUCode = QStringLiteral("00");
  g_iOCode = 1;
  g_sDBFolder = folder + QStringLiteral("/DBS");
  if (!ReadOptions()) return 1;
  if (!CreateRPTFile(g_sDBFolder)) return 1;
  // "Today" is the 28th of the business's last month.
  const QString month =
      GetSQLValue(QStringLiteral("SELECT SUBSTR(MAX(dealdate), 1, 7) FROM sale")).toString();
  seam.m_now =
      QDateTime(QDate::fromString(month + QStringLiteral("-28"), Qt::ISODate), QTime(10, 0));

  std::unique_ptr<db::Connection> bare;
  const bool bareOpened =
      server.isEmpty()
          ? OpenConnection(bare, bareFolder + QStringLiteral("/DBS/dbMain.db"), QString())
          : OpenServerConnection(bare, onServer(bareDb));
  if (!bareOpened || !bench::MakeCostRecordsIfAsked(bare.get())) return 1;
  run.bare = bare.get();
  // The bare SQL takes its turn right after each action (see Measure).
  bench::Spent spent;
  auto partner = std::make_unique<bench::Replayer>(*bare);
  if (run.profile) partner->spent = &spent;
  recording->partner = partner.get();
  std::printf("built as %s; %s; %d repetitions of each\n", BELMOOR_BUILD_FLAGS, qPrintable(mode),
              run.repeats);

  if (wanted("slip")) bench::MeasureSlip(run);
  if (wanted("cashbook")) bench::MeasureCashBook(run);
  if (wanted("customers")) bench::MeasureCustomerList(run);
  if (wanted("stock")) {
    measureTyped<FrmSlip_invnmove>(run, "stock move: a quantity typed (Enter)",
                                   QStringLiteral("invn_move"), kMoveQnt);
    measureTyped<FrmSlip_make>(run, "production: a total typed (Enter)",
                               QStringLiteral("makelist_m"), kMakeTotal);
  }
  if (wanted("layer")) bench::MeasureDataLayer(engine, run.repeats, run.repeats, 10000);
  recording->partner = nullptr;
  partner.reset();  // its statements before their connection
  bare.reset();
  CloseRPTFile();
  CloseAdoObj(g_oMainConn);
  return 0;
}
