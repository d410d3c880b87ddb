#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "platform/db.h"
#include "tools/archiver/main_database.h"

namespace {

// The server's command-line tools take the same connection as the program;
// what the settings leave empty comes from libpq's environment, the
// password from the user's password file.
QStringList connectionArguments(const db::ServerParams& server) {
  QStringList args{QStringLiteral("--no-password")};
  if (!server.database.isEmpty()) args << QStringLiteral("--dbname=") + server.database;
  if (!server.host.isEmpty()) args << QStringLiteral("--host=") + server.host;
  if (server.port > 0) args << QStringLiteral("--port=") + QString::number(server.port);
  if (!server.user.isEmpty()) args << QStringLiteral("--username=") + server.user;
  return args;
}

struct ToolRun {
  bool ok = false;
  QByteArray output;
  QString error;
};

// Runs a tool to its end; the window repaints through `progress` meanwhile.
ToolRun runTool(const char* tool, const QStringList& arguments, const StepProgress& progress) {
  ToolRun run;
  const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  if (program.isEmpty()) {
    run.error = QStringLiteral("%1 프로그램이 없습니다 (postgresql-client 패키지)")
                    .arg(QLatin1String(tool));
    return run;
  }
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForStarted(-1)) {
    run.error = QStringLiteral("%1 프로그램을 시작할 수 없습니다").arg(QLatin1String(tool));
    return run;
  }
  // The progress repaints the window, and the events it handles can see the
  // tool's end first: waitForFinished then answers false for good.
  while (p.state() != QProcess::NotRunning && !p.waitForFinished(200))
    if (progress) progress(0, 0);
  run.output = p.readAllStandardOutput();
  run.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (!run.ok)
    run.error =
        QString::fromLocal8Bit(p.readAllStandardError()).trimmed().section(QLatin1Char('\n'), 0, 0);
  return run;
}

class ServerDatabase final : public MainDatabase {
 public:
  explicit ServerDatabase(db::ServerParams server) : m_server(std::move(server)) {}
  ~ServerDatabase() override { release(); }

  QString engine() const override { return QStringLiteral("postgresql"); }
  QString entryName() const override { return QStringLiteral("dbMain.pgdump"); }
  QString shownName() const override { return m_server.display(); }
  bool exists() const override {
    db::Error e;
    return db::openPostgres(m_server, db::OpenOptions{}, &e) != nullptr;
  }

  bool snapshot(const QString& file, const StepProgress& progress, int* version,
                QString* error) override {
    db::Error e;
    auto conn = db::openPostgres(m_server, db::OpenOptions{}, &e);
    if (!conn || !ReadStoredVersion(conn.get(), version, error)) {
      if (!conn)
        *error = QStringLiteral("데이터베이스 서버에 연결할 수 없습니다 (") + e.message +
                 QLatin1Char(')');
      return false;
    }
    conn.reset();
    // One consistent snapshot of the whole database, whatever the
    // workstations write meanwhile.
    const ToolRun run = runTool(
        "pg_dump",
        connectionArguments(m_server) +
            QStringList{QStringLiteral("--format=custom"), QStringLiteral("--no-owner"),
                        QStringLiteral("--no-privileges"), QStringLiteral("--file=") + file},
        progress);
    if (!run.ok)
      *error = QStringLiteral("데이터베이스를 복사할 수 없습니다 (") + run.error + QLatin1Char(')');
    return run.ok;
  }

  bool verify(const QString& file, int* version, QString* error) override {
    // The dump's table of contents must read, and its version row say ours.
    const ToolRun run = runTool("pg_restore",
                                {QStringLiteral("--data-only"), QStringLiteral("--table=dbversion"),
                                 QStringLiteral("--file=-"), file},
                                {});
    if (!run.ok) {
      *error = QStringLiteral("데이터베이스가 손상되었습니다 (") + run.error + QLatin1Char(')');
      return false;
    }
    bool found = false;
    for (const QByteArray& line : run.output.split('\n')) {
      const QList<QByteArray> cells = line.split('\t');
      if (cells.size() == 2 && cells[0] == "main") *version = cells[1].trimmed().toInt(&found);
    }
    if (!found) {
      *error = QStringLiteral("이 프로그램의 데이터베이스가 아닙니다");
      return false;
    }
    return true;
  }

  Take take(QString* error) override {
    release();
    if (!m_programLock.take(error)) return Take::InUse;
    db::Error e;
    auto conn = db::openPostgres(m_server, db::OpenOptions{}, &e);
    if (!conn) {
      release();
      *error =
          QStringLiteral("데이터베이스 서버에 연결할 수 없습니다 (") + e.message + QLatin1Char(')');
      return Take::Failed;
    }
    // Every workstation's program holds a connection while it runs. A
    // program that has just ended may still be listed for a moment.
    for (int look = 0;; ++look) {
      auto stmt = conn->prepare(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity"
                                               " WHERE datname = current_database()"
                                               " AND backend_type = 'client backend'"
                                               " AND pid <> pg_backend_pid()"),
                                &e);
      if (!stmt || stmt->step() != db::Statement::StepResult::Row) {
        release();
        *error = QStringLiteral("데이터베이스 서버에 물어볼 수 없습니다");
        return Take::Failed;
      }
      if (stmt->value(0).toInt() == 0) return Take::Taken;
      if (look == 10) break;
      QThread::msleep(50);
    }
    release();
    *error = QStringLiteral("다른 컴퓨터에서 데이터베이스를 사용 중입니다");
    return Take::InUse;
  }

  // One transaction on the server: a failure leaves the database as it was.
  bool replace(const QString& file, const StepProgress& progress, QString* error) override {
    // Without a database named, pg_restore would only print the script.
    if (m_server.database.isEmpty()) {
      *error = QStringLiteral("설정에 서버의 데이터베이스 이름이 없습니다");
      return false;
    }
    const ToolRun run = runTool(
        "pg_restore",
        connectionArguments(m_server) +
            QStringList{QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                        QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
                        QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), file},
        progress);
    if (!run.ok)
      *error = QStringLiteral("데이터베이스를 복구할 수 없습니다 (") + run.error + QLatin1Char(')');
    return run.ok;
  }

  void release() override { m_programLock.release(); }

 private:
  db::ServerParams m_server;
  ProgramLock m_programLock;
};

}  // namespace

std::unique_ptr<MainDatabase> ServerMainDatabase(const db::ServerParams& server) {
  return std::make_unique<ServerDatabase>(server);
}
