#include <QProcess>
#include <QSet>
#include <memory>
#include <vector>

#include "slip_fixture.h"

namespace {

// Workstations entering lines of the same date under the same user code at
// the same moment, each a process of its own through the line save, on the
// engine the tests run on: every line gets a code of its own, every
// reported save is there and posted once.
class ConcurrentLinesTest : public SlipTest {
 protected:
  static constexpr int kWorkstations = 2;
  static constexpr int kLinesEach = 25;
};

TEST_F(ConcurrentLinesTest, DistinctCodesAndEveryLinePostedOnce) {
  std::vector<std::unique_ptr<QProcess>> workstations;
  for (int w = 0; w < kWorkstations; ++w) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QStringLiteral(BELMOOR_SLIP_SAVE_PROBE), {probeTarget(), QString::number(kLinesEach)});
    workstations.push_back(std::move(p));
  }
  QStringList codes;
  for (auto& p : workstations) {
    ASSERT_TRUE(p->waitForFinished(-1));
    const QString out = QString::fromUtf8(p->readAll());
    EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      if (line.startsWith(QLatin1String("line "))) codes << line.mid(5);
  }
  const int lines = kWorkstations * kLinesEach;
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

}  // namespace
