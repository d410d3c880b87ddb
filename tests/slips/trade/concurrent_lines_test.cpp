#include <QProcess>
#include <QSet>
#include <memory>
#include <vector>

#include "core/program_folder.h"
#include "slip_fixture.h"
#include "test_database.h"

namespace {

// Workstations entering lines of the same date under the same user code at
// the same moment, each a process of its own through the line save: every
// line gets a code of its own, every reported save is there and posted once.
class ConcurrentLinesTest : public SlipTest {
 protected:
  // Runs the workstations to their end; the codes of the lines they saved.
  QStringList enterAtOnce(int workstations, int linesEach) {
    std::vector<std::unique_ptr<QProcess>> running;
    for (int w = 0; w < workstations; ++w) {
      auto p = std::make_unique<QProcess>();
      p->setProcessChannelMode(QProcess::MergedChannels);
      p->start(QStringLiteral(BELMOOR_SLIP_SAVE_PROBE),
               {probeTarget(), QString::number(linesEach)});
      running.push_back(std::move(p));
    }
    QStringList codes;
    for (auto& p : running) {
      EXPECT_TRUE(p->waitForFinished(-1));
      const QString out = QString::fromUtf8(p->readAll());
      EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
      for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("line "))) codes << line.mid(5);
    }
    return codes;
  }
  // What the lines left in the database, each saved once.
  void expectEveryLineOnce(const QStringList& codes, int lines) {
    EXPECT_EQ(codes.size(), lines);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), lines);
    EXPECT_EQ(rows(QStringLiteral("sale")), lines);
    for (const QString& code : codes)
      EXPECT_EQ(rows(QStringLiteral("sale"), QStringLiteral("code = ?"), {code}), 1);
    // The day's serials follow on without a gap.
    EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT MAX(code) FROM sale")).toString(),
              QStringLiteral("26121200%1").arg(lines, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(qnt) FROM sale")), 2 * lines);
    EXPECT_EQ(receivable(), 2200.0 * lines);
    EXPECT_EQ(stock(QStringLiteral("P1")), -2.0 * lines);
  }
};

// On the engine the tests run on.
TEST_F(ConcurrentLinesTest, DistinctCodesAndEveryLinePostedOnce) {
  constexpr int kWorkstations = 2;
  constexpr int kLinesEach = 25;
  const QStringList codes = enterAtOnce(kWorkstations, kLinesEach);
  expectEveryLineOnce(codes, kWorkstations * kLinesEach);
}

// A file in a shared folder is locked whole by every commit. Under steady
// work on several workstations each still gets its turn at the lock in
// time: no save is refused as "database is locked".
TEST_F(ConcurrentLinesTest, OnASharedFolderFileEveryWorkstationGetsItsTurn) {
  if (TestOnServer()) GTEST_SKIP() << "the SQLite file of a shared folder";
  CloseAdoObj(g_oMainConn);
  QString error;
  ASSERT_TRUE(ConvertDatabaseUse(dbsFolder() + QStringLiteral("/dbMain.db"),
                                 DatabaseUse::SharedFolder, &error))
      << error.toStdString();
  ASSERT_NO_FATAL_FAILURE(reopenMainDatabase());
  constexpr int kWorkstations = 4;
  constexpr int kLinesEach = 300;
  const QStringList codes = enterAtOnce(kWorkstations, kLinesEach);
  expectEveryLineOnce(codes, kWorkstations * kLinesEach);
}

}  // namespace
