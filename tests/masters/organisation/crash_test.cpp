#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "core/server_db.h"
#include "org_fixture.h"
#include "test_database.h"

namespace {

// A PostgreSQL cluster of the test's own with the server's safe settings.
// The shared test cluster runs without them, for speed, and a crash of its
// server loses the saves it acknowledged last; an office's server keeps them.
class DurableCluster {
 public:
  ~DurableCluster() {
    if (m_started) script({QStringLiteral("stop")}, nullptr);
  }
  bool start(QString* output) {
    m_started = script({QStringLiteral("start"), QStringLiteral("durable")}, output);
    QString env;
    if (m_started && m_server.host.isEmpty() && script({QStringLiteral("env")}, &env)) {
      const auto value = [&](const char* name) {
        const QRegularExpression re(QStringLiteral("%1='?([^';]*)'?;").arg(QLatin1String(name)));
        return re.match(env).captured(1);
      };
      m_server = {value("PGHOST"), value("PGPORT").toInt(), QString(), value("PGUSER")};
    }
    return m_started;
  }
  // The server stopped at once, as a power cut or a killed server leaves it.
  bool crash(QString* output) { return script({QStringLiteral("crash")}, output); }

  db::ServerParams server(const QString& database) const {
    db::ServerParams s = m_server;
    s.database = database;
    return s;
  }
  // A process of the program on this cluster: libpq's environment names it.
  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), m_server.host);
    env.insert(QStringLiteral("PGPORT"), QString::number(m_server.port));
    env.insert(QStringLiteral("PGUSER"), m_server.user);
    return env;
  }

 private:
  bool script(QStringList arguments, QString* output) {
    arguments.insert(1, m_dir.path());
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(BELMOOR_PG_CLUSTER_SCRIPT), arguments);
    const bool ok =
        p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output) *output = QString::fromUtf8(p.readAll());
    return ok;
  }

  QTemporaryDir m_dir;
  bool m_started = false;
  db::ServerParams m_server;
};

// A program that dies at any moment (power cut, killed process) loses at
// most the save it was in: the database stays whole, every save it had
// reported is there, and no record is there without its rows. On a server
// the server itself may die too.
class CrashTest : public OrgTest {
 protected:
  static constexpr const char* kDatabase = "belmoor_crash";

  void SetUp() override {
    OrgTest::SetUp();
    if (TestOnServer()) {
      ASSERT_NO_FATAL_FAILURE(moveToDurableCluster());
    }
    // Products, so that each place and warehouse brings rows of its own.
    for (int p = 1; p <= 20; ++p) {
      const QString code = QStringLiteral("P%1").arg(p, 5, 10, QLatin1Char('0'));
      ExecuteSQL(QStringLiteral("INSERT INTO product_m (code, name) VALUES (?, ?)"),
                 {code, QStringLiteral("품목 %1").arg(p)});
      ExecuteSQL(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice) VALUES (?, 1, ?)"),
                 {code, p * 100});
    }
    // The stock rows the product editor gives them at place 1, warehouse 1.
    exec(
        "INSERT INTO invn_real (ocode, scode, pcode, qnt)"
        " SELECT 1, 1, code, 0 FROM product_m WHERE code <> '000000';"
        "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
        " SELECT '000000', 1, 1, code, 0, '0000-00-00', 0 FROM product_m WHERE code <> '000000'");
    ASSERT_EQ(incomplete(), QStringList());
    CloseAdoObj(g_oMainConn);
  }
  void TearDown() override {
    CloseAdoObj(g_oMainConn);
    m_cluster.reset();
    OrgTest::TearDown();
  }

  // The sample business on a cluster of the test's own, one whose acknowledged
  // saves survive a crash of its server.
  void moveToDurableCluster() {
    m_cluster = std::make_unique<DurableCluster>();
    QString error;
    ASSERT_TRUE(m_cluster->start(&error)) << error.toStdString();
    db::Error e;
    auto admin =
        db::openPostgres(m_cluster->server(QStringLiteral("postgres")), db::OpenOptions{}, &e);
    ASSERT_TRUE(admin) << e.message.toStdString();
    ASSERT_TRUE(CreateServerDatabase(admin.get(), QLatin1String(kDatabase), &error))
        << error.toStdString();
    auto business =
        db::openPostgres(m_cluster->server(QLatin1String(kDatabase)), db::OpenOptions{}, &e);
    ASSERT_TRUE(business) << e.message.toStdString();
    ASSERT_TRUE(PrepareServerDatabase(business.get(), true, &error)) << error.toStdString();
    ASSERT_TRUE(OpenServerConnection(g_oMainConn, m_cluster->server(QLatin1String(kDatabase))));
  }
  // What the next start opens.
  void reopen() {
    if (m_cluster) {
      ASSERT_TRUE(OpenServerConnection(g_oMainConn, m_cluster->server(QLatin1String(kDatabase))));
    } else {
      reopenMainDatabase();
    }
  }

  // The rows every place, warehouse and product combination must have.
  QStringList incomplete() {
    QStringList missing;
    const auto check = [&](const char* what, const char* sql) {
      const int n = GetSQLValue(QString::fromUtf8(sql)).toInt();
      if (n != 0) missing << QStringLiteral("%1: %2").arg(QLatin1String(what)).arg(n);
    };
    check("live stock",
          "SELECT COUNT(*) FROM product_m AS p, office AS o, storehouse AS s"
          " WHERE p.code <> '000000' AND NOT EXISTS (SELECT 1 FROM invn_real AS r"
          " WHERE r.ocode = o.code AND r.scode = s.code AND r.pcode = p.code)");
    check("opening stock",
          "SELECT COUNT(*) FROM product_m AS p, office AS o, storehouse AS s"
          " WHERE p.code <> '000000' AND NOT EXISTS (SELECT 1 FROM invn_base AS b"
          " WHERE b.yyyymm = '000000' AND b.ocode = o.code AND b.scode = s.code"
          " AND b.pcode = p.code)");
    check("prices",
          "SELECT COUNT(*) FROM product_m AS p, office AS o WHERE p.code <> '000000'"
          " AND NOT EXISTS (SELECT 1 FROM product_d AS d WHERE d.ocode = o.code"
          " AND d.pcode = p.code)");
    return missing;
  }

  std::unique_ptr<DurableCluster> m_cluster;  // on the server only
};

TEST_F(CrashTest, KilledAtRandomMomentsTheDatabaseKeepsEveryReportedSaveWhole) {
  const quint32 seed = QRandomGenerator::securelySeeded().generate();
  SCOPED_TRACE("seed " + std::to_string(seed));
  QRandomGenerator random(seed);
  const QString target =
      m_cluster ? QStringLiteral("postgresql:") + QLatin1String(kDatabase) : probeTarget();
  QSet<QString> acknowledged;
  for (int run = 1; run <= 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // Killed after a number of reported saves, either at once or just as
    // the next save has begun; on a server, every fourth time the server
    // dies first.
    const int acks = random.bounded(1, 6);
    const bool inTheNextSave = random.bounded(2) == 1;
    const bool serverDies = m_cluster && run % 4 == 0;
    SCOPED_TRACE(serverDies ? "the server dies" : "the program dies");
    QProcess child;
    if (m_cluster) child.setProcessEnvironment(m_cluster->environment());
    child.start(QStringLiteral(BELMOOR_CRASH_PROBE), {target, QString::number(run)});
    int seen = 0;
    bool killed = false;
    while (!killed && child.waitForReadyRead(-1)) {
      while (child.canReadLine()) {
        const QString line = QString::fromUtf8(child.readLine()).trimmed();
        ASSERT_NE(line, QStringLiteral("failed"));
        if (line.startsWith(QLatin1String("ack "))) {
          acknowledged << line.mid(4);
          ++seen;
        }
        if (seen == acks && (!inTheNextSave || line == QLatin1String("begin"))) {
          QString output;
          if (serverDies) {
            ASSERT_TRUE(m_cluster->crash(&output)) << output.toStdString();
          }
          child.kill();
          killed = true;
          break;
        }
      }
    }
    ASSERT_TRUE(killed) << child.readAllStandardError().toStdString();
    child.waitForFinished(-1);
    // A program whose server died may have ended on its own first.
    if (!serverDies) {
      EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }
    if (serverDies) {
      QString output;
      ASSERT_TRUE(m_cluster->start(&output)) << output.toStdString();
    }

    // What the next start finds. The server keeps its files whole itself;
    // the SQLite file is checked page by page.
    ASSERT_NO_FATAL_FAILURE(reopen());
    if (!m_cluster) {
      EXPECT_EQ(GetSQLValue(QStringLiteral("PRAGMA integrity_check")).toString(),
                QStringLiteral("ok"));
    }
    for (const QString& save : std::as_const(acknowledged)) {
      const QStringList parts = save.split(QLatin1Char(' '));
      ASSERT_EQ(parts.size(), 2) << save.toStdString();
      EXPECT_EQ(CountRows(parts[0], QStringLiteral("code = ?"), {parts[1]}), 1)
          << save.toStdString();
    }
    EXPECT_EQ(incomplete(), QStringList());
    CloseAdoObj(g_oMainConn);
  }
}

}  // namespace
