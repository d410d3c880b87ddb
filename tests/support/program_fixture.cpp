/*
 * Sets up and restores the global program state around each test. prepareCommon points the program
 * and settings folders into a fresh temporary folder and installs the test's seam, and
 * restoreCommon undoes that. ProgramFolderTest adds the sample program folder and the main
 * database, either on SQLite or on a server. It keeps the server database's name so that the
 * reopen methods, openOtherWorkstation and TearDown reach that same database.
 */
#include "program_fixture.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "core/database.h"
#include "core/messages.h"
#include "core/program_folder.h"
#include "core/report_db.h"
#include "core/server_db.h"
#include "core/session.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "test_database.h"

namespace {

void prepareCommon(std::unique_ptr<QTemporaryDir>& dir, ScriptedSeam& seam,
                   Interaction*& previous) {
  dir = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir->isValid());
  ResetSession();
  g_sAppName = QString::fromUtf8(kAppTitle);
  SetProgramFolder(dir->filePath(QStringLiteral("program")));
  SetSettingsFolder(dir->filePath(QStringLiteral("settings")));
  // The seam that was in place is kept so that restoreCommon can put it back.
  previous = InstallSeam(&seam);
  InitFloatMsg();
}

void restoreCommon(Interaction* previous) {
  ResetSession();
  InstallSeam(previous);
  SetSettingsFolder(QString());
}

}  // namespace

void ProgramFolderTest::SetUp() {
  // Must come first: SetupProgramFolder and the database open below rely on the temporary folders
  // it sets.
  prepareCommon(dir, seam, m_previousSeam);
  QString error;
  ASSERT_TRUE(SetupProgramFolder(programFolder(), &error)) << error.toStdString();
  // Needed because an ASSERT inside the helper returns only from the helper; without this check,
  // set-up would go on with no main database.
  ASSERT_NO_FATAL_FAILURE(openMainDatabase());
  g_sDBFolder = dbsFolder();
  g_sUCode = QStringLiteral("00");
  g_iOCode = 1;
}

void ProgramFolderTest::TearDown() {
  restoreCommon(m_previousSeam);
  // Does nothing on SQLite, where the name is empty.
  DropTestServerDatabase(m_serverDatabase);
}

void ProgramFolderTest::openMainDatabase() {
  const QString file = dbsFolder() + QStringLiteral("/dbMain.db");
  if (!TestOnServer()) {
    ASSERT_TRUE(OpenConnection(g_oMainConn, file, QString()));
    return;
  }
  QString error;
  m_serverDatabase = CreateTestServerDatabase(&error);
  ASSERT_FALSE(m_serverDatabase.isEmpty()) << error.toStdString();
  // Nothing may fall back on the file unnoticed.
  ASSERT_TRUE(QFile::remove(file));
  SaveServerSetting(TestServer(m_serverDatabase));
  ASSERT_TRUE(OpenServerConnection(g_oMainConn, TestServer(m_serverDatabase)));
}

void ProgramFolderTest::reopenMainDatabase() {
  if (m_serverDatabase.isEmpty())
    ASSERT_TRUE(OpenConnection(g_oMainConn, dbsFolder() + QStringLiteral("/dbMain.db"), QString()));
  else
    ASSERT_TRUE(OpenServerConnection(g_oMainConn, TestServer(m_serverDatabase)));
}

void ProgramFolderTest::reopenMainDatabaseReadOnly() {
  if (m_serverDatabase.isEmpty()) {
    ASSERT_TRUE(
        OpenConnection(g_oMainConn, dbsFolder() + QStringLiteral("/dbMain.db"), QString(), true));
    return;
  }
  ASSERT_TRUE(OpenServerConnection(g_oMainConn, TestServer(m_serverDatabase)));
  // On the server the session itself is made read-only, so every transaction it starts afterwards
  // refuses writes, as a read-only file would.
  ASSERT_TRUE(
      g_oMainConn->execScript(QStringLiteral("SET default_transaction_read_only = on"), nullptr));
}

std::unique_ptr<db::Connection> ProgramFolderTest::openOtherWorkstation() {
  std::unique_ptr<db::Connection> conn;
  // EXPECT rather than ASSERT, because GoogleTest's ASSERT cannot be used in a function that
  // returns a value; after a failure the returned pointer may be empty.
  if (m_serverDatabase.isEmpty())
    EXPECT_TRUE(OpenConnection(conn, dbsFolder() + QStringLiteral("/dbMain.db"), QString()));
  else
    EXPECT_TRUE(OpenServerConnection(conn, TestServer(m_serverDatabase)));
  return conn;
}

QString ProgramFolderTest::programFolder() const {
  return dir->filePath(QStringLiteral("program"));
}
QString ProgramFolderTest::dbsFolder() const { return programFolder() + QStringLiteral("/DBS"); }

void ProgramFolderTest::openReportDatabase() { ASSERT_TRUE(CreateRPTFile(dbsFolder())); }

void SeamTest::SetUp() { prepareCommon(dir, seam, m_previousSeam); }
void SeamTest::TearDown() { restoreCommon(m_previousSeam); }

void InstallFakeArchiver() {
  QDir().mkpath(ProgramFolder());
  QFile archiver(ProgramPath(QString::fromUtf8(kArchiverFile)));
  ASSERT_TRUE(archiver.open(QIODevice::WriteOnly));
  // A shell script that exits with 0, so a backup that runs the archiver sees success.
  archiver.write("#!/bin/sh\nexit 0\n");
  archiver.close();
  // Adds the owner's execute bit to the existing permissions so that the script can be started.
  archiver.setPermissions(archiver.permissions() | QFileDevice::ExeOwner);
}

int FileMode(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
  // The mask keeps the nine permission bits and drops the file-type bits; a file only its owner
  // may read and write gives 0600.
  return int(info.st_mode & 0777);
}
