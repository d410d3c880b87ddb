#include <QProcess>
#include <QRandomGenerator>
#include <QSet>

#include "org_fixture.h"

namespace {

// A program that dies at any moment (power cut, killed process) loses at
// most the save it was in: the database stays whole, every save it had
// reported is there, and no record is there without its rows.
class CrashTest : public OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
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
};

TEST_F(CrashTest, KilledAtRandomMomentsTheDatabaseKeepsEveryReportedSaveWhole) {
  const quint32 seed = QRandomGenerator::securelySeeded().generate();
  SCOPED_TRACE("seed " + std::to_string(seed));
  QRandomGenerator random(seed);
  const QString target = probeTarget();
  QSet<QString> acknowledged;
  for (int run = 1; run <= 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // Killed after a number of reported saves, either at once or just as
    // the next save has begun.
    const int acks = random.bounded(1, 6);
    const bool inTheNextSave = random.bounded(2) == 1;
    QProcess child;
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
          child.kill();
          killed = true;
          break;
        }
      }
    }
    ASSERT_TRUE(killed) << child.readAllStandardError().toStdString();
    child.waitForFinished(-1);
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // What the next start finds. The server keeps its files whole itself;
    // the SQLite file is checked page by page.
    ASSERT_NO_FATAL_FAILURE(reopenMainDatabase());
    if (serverDatabase().isEmpty()) {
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
