#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "archiver_fixture.h"
#include "platform/settings_store.h"

namespace {

// The archiver as the program starts it, a process of its own, on a sample
// business. Its settings and the program's single-instance lock live in
// folders of the test.
class ArchiverProcessTest : public ArchiverTest {
 protected:
  void SetUp() override {
    ArchiverTest::SetUp();
    // The archiver finds this workstation's settings under XDG_CONFIG_HOME.
    QDir().mkpath(dir->filePath(QStringLiteral("xdg")));
    ASSERT_TRUE(QFile::link(SettingsFolder(), dir->filePath(QStringLiteral("xdg/belmoor"))));
  }

  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir->filePath(QStringLiteral("xdg")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    return env;
  }

  struct Run {
    int exitCode = -1;
    QString output;
  };
  Run archiver(const QStringList& arguments) {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral(BELMOOR_ARCHIVER), arguments);
    EXPECT_TRUE(p.waitForFinished(-1));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed()};
  }

  QStringList logLines() {
    QFile log(ArchiverLogFile());
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
};

TEST_F(ArchiverProcessTest, BacksUpThenRestoresTheBusinessAsItWas) {
  change(QStringLiteral("UPDATE office SET compname = '우리상사' WHERE code = 1"));
  const QStringList backedUp = rows();
  const Run backup = archiver({QStringLiteral("--batch")});
  ASSERT_EQ(backup.exitCode, 0) << backup.output.toStdString();
  ASSERT_TRUE(QFileInfo(backup.output).isFile()) << backup.output.toStdString();
  EXPECT_EQ(QFileInfo(backup.output).absolutePath(), backupFolder());

  change(
      QStringLiteral("UPDATE office SET compname = '나중상사' WHERE code = 1;"
                     "INSERT INTO storehouse (code, name) VALUES (9, '새창고');"));
  const Run restored =
      archiver({QStringLiteral("UNZIP"), QStringLiteral("--batch"), QStringLiteral("--archive"),
                backup.output, QStringLiteral("--wait"), QStringLiteral("0")});
  ASSERT_EQ(restored.exitCode, 0) << restored.output.toStdString();
  EXPECT_EQ(rows(), backedUp);
  EXPECT_TRUE(QFileInfo(restored.output).fileName().startsWith(QStringLiteral("복구전_")));

  const QStringList log = logLines();
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].contains(QStringLiteral("하드백업  성공")));
  EXPECT_TRUE(log[1].contains(QStringLiteral("데이터 복구  성공")));
}

TEST_F(ArchiverProcessTest, ARestoreRefusesWhileTheProgramRunsAndChangesNothing) {
  const Run backup = archiver({QStringLiteral("--batch")});
  ASSERT_EQ(backup.exitCode, 0) << backup.output.toStdString();
  change(QStringLiteral("UPDATE office SET compname = '나중상사' WHERE code = 1"));
  const QStringList now = rows();

  // The program on this PC: its single-instance lock, held by another process.
  QProcess program;
  program.setProcessEnvironment(environment());
  program.start(QStringLiteral(BELMOOR_SINGLE_INSTANCE_PROBE), {QString::fromUtf8(kAppTitle)});
  ASSERT_TRUE(program.waitForReadyRead(-1));
  ASSERT_EQ(program.readLine().trimmed(), QByteArray("acquired"));

  const QStringList restoreArgs = {QStringLiteral("UNZIP"), QStringLiteral("--batch"),
                                   QStringLiteral("--wait"), QStringLiteral("0")};
  const Run refused = archiver(restoreArgs);
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_EQ(refused.output, QStringLiteral("이 컴퓨터에서 프로그램이 아직 실행 중입니다"));
  EXPECT_EQ(rows(), now);
  EXPECT_EQ(archivesIn(backupFolder()).size(), 1);

  program.closeWriteChannel();
  ASSERT_TRUE(program.waitForFinished(-1));
  const Run restored = archiver(restoreArgs);
  EXPECT_EQ(restored.exitCode, 0) << restored.output.toStdString();
  EXPECT_NE(rows(), now);
}

TEST_F(ArchiverProcessTest, ADamagedArchiveIsRefusedByTheArchiver) {
  const Run backup = archiver({QStringLiteral("--batch")});
  ASSERT_EQ(backup.exitCode, 0);
  {
    QFile f(backup.output);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(f.size() / 2);
    f.write(QByteArray(256, '\0'));
  }
  change(QStringLiteral("UPDATE office SET compname = '나중상사' WHERE code = 1"));
  const QStringList now = rows();
  const Run refused = archiver({QStringLiteral("UNZIP"), QStringLiteral("--batch"),
                                QStringLiteral("--archive"), backup.output});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.output.contains(QStringLiteral("손상"))) << refused.output.toStdString();
  EXPECT_EQ(rows(), now);
  EXPECT_TRUE(logLines().last().contains(QStringLiteral("데이터 복구  실패")));
}

}  // namespace
