#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "archiver_fixture.h"
#include "core/program_folder.h"
#include "platform/settings_store.h"

namespace {

// The archiver as the program starts it, a process of its own installed in
// the program folder of a sample business. Its settings and the program's
// single-instance lock live in folders of the test.
class ArchiverProcessTest : public ArchiverTest {
 protected:
  void SetUp() override {
    ArchiverTest::SetUp();
    // The archiver finds this workstation's settings under XDG_CONFIG_HOME.
    QDir().mkpath(dir->filePath(QStringLiteral("xdg")));
    ASSERT_TRUE(QFile::link(SettingsFolder(), dir->filePath(QStringLiteral("xdg/belmoor"))));
    ASSERT_NO_FATAL_FAILURE(install(programFolder()));
  }

  // The archiver in a program folder, as the set-up puts it there: it works
  // on the folder it lies in.
  static void install(const QString& folder) {
    const QString target = folder + QStringLiteral("/Pellacomp.EXE");
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(BELMOOR_ARCHIVER), target));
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
    QString errors;
  };
  // The archiver of a program folder (the test's business by default).
  Run archiver(const QStringList& arguments, const QString& folder = QString()) {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start((folder.isEmpty() ? programFolder() : folder) + QStringLiteral("/Pellacomp.EXE"),
            arguments);
    EXPECT_TRUE(p.waitForFinished(-1));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError()).trimmed()};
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

// A test copy of the program beside the real business, on one account: the
// setting the programs leave for the archiver names the folder that started
// last, and the archiver of the other folder must not follow it. Each
// archiver backs up and restores its own folder's database, keeps what it
// replaces in its own folder's Backup, and says which folder it left alone.
TEST_F(ArchiverProcessTest, EachProgramFoldersArchiverWorksOnItsOwnDatabase) {
  if (TestOnServer()) GTEST_SKIP() << "the database files of program folders";
  // The real business; its program started last.
  change(QStringLiteral("UPDATE office SET compname = '우리상사' WHERE code = 1"));
  const QStringList business = rows();
  ASSERT_EQ(ReadSetting(Setting::BackupDBFolder), dbsFolder() + QStringLiteral("/"));
  // Each program folder keeps its archives in its own Backup.
  ASSERT_TRUE(WriteSetting(Setting::BackupHardDiskFolder, QString()));
  const QString copy = dir->filePath(QStringLiteral("test-copy"));
  QString error;
  ASSERT_TRUE(SetupProgramFolder(copy, &error)) << error.toStdString();
  ASSERT_NO_FATAL_FAILURE(install(copy));

  // The test copy's sample backed up, then changed, then restored.
  const Run backup = archiver({QStringLiteral("--batch")}, copy);
  ASSERT_EQ(backup.exitCode, 0) << backup.output.toStdString();
  EXPECT_EQ(QFileInfo(backup.output).absolutePath(), copy + QStringLiteral("/Backup"));
  ArchiveInfo info;
  ASSERT_TRUE(ReadArchiveInfo(backup.output, &info, nullptr));
  EXPECT_EQ(info.manifest.source, copy + QStringLiteral("/DBS/dbMain.db"));
  EXPECT_TRUE(backup.errors.contains(QDir::toNativeSeparators(dbsFolder())))
      << backup.errors.toStdString();
  EXPECT_TRUE(backup.errors.contains(QDir::toNativeSeparators(copy + QStringLiteral("/DBS"))))
      << backup.errors.toStdString();

  const QString copyFile = copy + QStringLiteral("/DBS/dbMain.db");
  {
    db::Error e;
    auto conn = db::openSqlite(copyFile, db::OpenOptions{}, &e);
    ASSERT_TRUE(conn) << e.message.toStdString();
    ASSERT_TRUE(conn->execScript(
        QStringLiteral("UPDATE office SET compname = '시험상사' WHERE code = 1"), &e));
  }
  const Run restored = archiver({QStringLiteral("UNZIP"), QStringLiteral("--batch"),
                                 QStringLiteral("--wait"), QStringLiteral("0")},
                                copy);
  ASSERT_EQ(restored.exitCode, 0) << restored.output.toStdString();
  EXPECT_EQ(QFileInfo(restored.output).absolutePath(), copy + QStringLiteral("/Backup"));
  EXPECT_TRUE(QFileInfo(restored.output).fileName().startsWith(QStringLiteral("복구전_")));
  {
    db::Error e;
    auto conn = db::openSqlite(copyFile, db::OpenOptions{}, &e);
    ASSERT_TRUE(conn) << e.message.toStdString();
    EXPECT_EQ(
        GetSQLValueOn(conn.get(), QStringLiteral("SELECT compname FROM office WHERE code = 1"))
            .toString(),
        QString::fromUtf8(kSampleOfficeName));
  }

  // The real business is as it was, and nothing of the copy's went beside it.
  EXPECT_EQ(rows(), business);
  EXPECT_FALSE(QFileInfo::exists(programFolder() + QStringLiteral("/Backup")));
  EXPECT_TRUE(archivesIn(backupFolder()).isEmpty());
}

}  // namespace
