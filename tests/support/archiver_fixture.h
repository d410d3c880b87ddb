#pragma once

#include <QDir>
#include <QFile>

#include "core/database.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "platform/db.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tools/archiver/archiver_jobs.h"

// A sample business whose program has ended: the archiver's settings point
// at its database (the file, or on the server run the server database the
// workstation's settings name) and at a backup folder of the test's own;
// the session's connection is closed, as the program closes it before the
// archiver starts.
class ArchiverTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The program's single-instance lock lives in the runtime folder: the
    // test's own, so that no other test or running program meets it.
    m_runtime = qgetenv("XDG_RUNTIME_DIR");
    QDir().mkpath(runtimeFolder());
    QFile::setPermissions(runtimeFolder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeFolder().toLocal8Bit());
    ASSERT_TRUE(WriteSetting(Setting::BackupDBFolder, dbsFolder() + QStringLiteral("/")));
    ASSERT_TRUE(WriteSetting(Setting::BackupHardDiskFolder, backupFolder()));
    CloseAdoObj(g_oMainConn);
  }
  void TearDown() override {
    CloseAdoObj(g_oMainConn);
    if (m_runtime.isNull())
      qunsetenv("XDG_RUNTIME_DIR");
    else
      qputenv("XDG_RUNTIME_DIR", m_runtime);
    ProgramFolderTest::TearDown();
  }

  QString runtimeFolder() const { return dir->filePath(QStringLiteral("runtime")); }
  QString backupFolder() const { return dir->filePath(QStringLiteral("backup")); }
  QString mainFile() const { return dbsFolder() + QStringLiteral("/dbMain.db"); }
  QString engine() const {
    return TestOnServer() ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
  }

  // Another workstation's program, connected to the business.
  std::unique_ptr<db::Connection> otherWorkstation() {
    auto conn = openOtherWorkstation();
    // A reader of a WAL file holds it from its first read on.
    if (conn) GetSQLValueOn(conn.get(), QStringLiteral("SELECT COUNT(*) FROM office"));
    return conn;
  }

  // Runs statements on the business as the program would, and closes again.
  void change(const QString& sql) {
    auto conn = otherWorkstation();
    ASSERT_TRUE(conn);
    db::Error e;
    ASSERT_TRUE(conn->execScript(sql, &e)) << e.message.toStdString();
  }

  // What the business holds, table by table, row by row.
  QStringList rows() {
    auto conn = otherWorkstation();
    QStringList all;
    if (!conn) return all;
    for (const char* table :
         {"office", "storehouse", "local_user", "options", "app_menu", "priv_menu", "invn_real"}) {
      DbQuery q(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(table)), {},
                conn.get());
      while (q.next()) {
        QStringList cells{QLatin1String(table)};
        for (int c = 0; c < q.columnCount(); ++c) cells << q.text(c);
        all << cells.join(QLatin1Char('|'));
      }
    }
    return all;
  }

  QStringList archivesIn(const QString& folder) const {
    return QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
  }

 private:
  QByteArray m_runtime;
};
