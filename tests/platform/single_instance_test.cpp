#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "platform/single_instance.h"

namespace {

// Each test takes a name of its own, so that the lock this test process
// keeps for the rest of its life does not meet another test.
QString uniqueName(const char* what) {
  return QStringLiteral("belmoor-test-%1-%2")
      .arg(QCoreApplication::applicationPid())
      .arg(QLatin1String(what));
}

// A second copy of "the program" as a real process.
std::unique_ptr<QProcess> startProbe(const QString& appName) {
  auto p = std::make_unique<QProcess>();
  p->setProgram(QStringLiteral(BELMOOR_SINGLE_INSTANCE_PROBE));
  p->setArguments({appName});
  p->start();
  EXPECT_TRUE(p->waitForStarted(-1));
  return p;
}

QString firstLine(QProcess& p) {
  while (!p.canReadLine() && p.state() == QProcess::Running) p.waitForReadyRead(-1);
  return QString::fromUtf8(p.readLine()).trimmed();
}

int finish(QProcess& p) {
  p.closeWriteChannel();
  p.waitForFinished(-1);
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(SingleInstanceTest, ASecondCopyIsRefusedWhileTheFirstRunsAndAdmittedAfterIt) {
  const QString name = uniqueName("second");
  auto first = startProbe(name);
  ASSERT_EQ(firstLine(*first), QStringLiteral("acquired"));
  // A session lasts hours: the age of its lock must not free it.
  QFile lock(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') +
             name + QStringLiteral(".lock"));
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-8 * 3600),
                               QFileDevice::FileModificationTime));
  lock.close();

  auto second = startProbe(name);
  EXPECT_EQ(firstLine(*second), QStringLiteral("refused"));
  EXPECT_EQ(finish(*second), 3);
  EXPECT_FALSE(AcquireSingleInstance(name));
  // The running copy is untouched by the refused ones.
  EXPECT_EQ(first->state(), QProcess::Running);

  EXPECT_EQ(finish(*first), 0);
  auto third = startProbe(name);
  EXPECT_EQ(firstLine(*third), QStringLiteral("acquired"));
  EXPECT_EQ(finish(*third), 0);
}

TEST(SingleInstanceTest, ACrashedCopyLeavesNoLastingLock) {
  const QString name = uniqueName("crash");
  auto crashed = startProbe(name);
  ASSERT_EQ(firstLine(*crashed), QStringLiteral("acquired"));
  crashed->kill();
  crashed->waitForFinished(-1);

  auto next = startProbe(name);
  EXPECT_EQ(firstLine(*next), QStringLiteral("acquired"));
  EXPECT_EQ(finish(*next), 0);
}

TEST(SingleInstanceTest, TheHolderKeepsItsLockAndOtherNamesAreIndependent) {
  const QString name = uniqueName("holder");
  ASSERT_TRUE(AcquireSingleInstance(name));
  EXPECT_TRUE(AcquireSingleInstance(name));  // asking again in the same run

  auto other = startProbe(name);
  EXPECT_EQ(firstLine(*other), QStringLiteral("refused"));
  EXPECT_EQ(finish(*other), 3);

  auto elsewhere = startProbe(uniqueName("holder-other"));
  EXPECT_EQ(firstLine(*elsewhere), QStringLiteral("acquired"));
  EXPECT_EQ(finish(*elsewhere), 0);
}

}  // namespace
