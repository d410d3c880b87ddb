#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <memory>
#include <vector>

#include "pos_fixture.h"

namespace {

// Counters of the same user saving deals of the same date at the same
// moment, each a process of its own: every deal gets a number of its own
// and its line, and every reported deal is there and posted once. (Four
// counters of fifty deals meet often enough that a number drawn outside
// the save's transaction is drawn twice.)
TEST_F(PosTest, CountersSavingAtOnceDrawDifferentNumbers) {
  constexpr int kCounters = 4;
  constexpr int kDealsEach = 50;
  std::vector<std::unique_ptr<QProcess>> running;
  for (int w = 0; w < kCounters; ++w) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QStringLiteral(BELMOOR_POS_DEAL_PROBE), {probeTarget(), QString::number(kDealsEach)});
    running.push_back(std::move(p));
  }
  QStringList numbers;
  for (auto& p : running) {
    EXPECT_TRUE(p->waitForFinished(-1));
    const QString out = QString::fromUtf8(p->readAll());
    EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      if (line.startsWith(QLatin1String("deal "))) numbers << line.mid(5);
  }
  constexpr int kDeals = kCounters * kDealsEach;
  EXPECT_EQ(numbers.size(), kDeals);
  EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), kDeals);
  for (const QString& number : numbers)
    EXPECT_EQ(count(QStringLiteral("sale"), QStringLiteral("deallistno = ?"), {number}), 1)
        << number.toStdString();
  EXPECT_EQ(value(QStringLiteral("SELECT MAX(deallistno) FROM sale")).toString(),
            QStringLiteral("05082501%1").arg(kDeals, 4, 10, QLatin1Char('0')));
  EXPECT_EQ(receivable("C1"), 1000.0 * kDeals);
  EXPECT_EQ(stock("P1"), -kDeals);
}

}  // namespace
