#pragma once

#include <gtest/gtest.h>

#include <QChar>
#include <QTemporaryDir>
#include <memory>

#include "platform/db.h"
#include "scripted_seam.h"

// What separates the fields of a picker's result.
inline const QChar kNul(0);

// Each test gets a fresh program folder with the sample databases, a
// temporary settings store, reset session values, the scripted seam, and the
// main database open as g_oMainConn: the SQLite file in DBS/, or with
// BELMOOR_TEST_DB=postgres a fresh server database that the workstation's
// settings name (test_database.h), DBS/ then holding no main database file.
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The name of the test's server database; empty on SQLite.
  QString serverDatabase() const { return m_serverDatabase; }
  // The main database as the probe programs take it: the file, or
  // "postgresql:" and the server database.
  QString probeTarget() const {
    return m_serverDatabase.isEmpty() ? dbsFolder() + QStringLiteral("/dbMain.db")
                                      : QStringLiteral("postgresql:") + m_serverDatabase;
  }
  // Opens g_oMainConn on the test's main database again (a new run).
  void reopenMainDatabase();
  // The same for reading only: a read-only file, or a server session that
  // may not write.
  void reopenMainDatabaseReadOnly();
  // A connection of its own to the test's main database: another
  // workstation's program.
  std::unique_ptr<db::Connection> openOtherWorkstation();

  QString programFolder() const;
  QString dbsFolder() const;
  // Opens the report database of the session (as start-up does).
  void openReportDatabase();

  ScriptedSeam seam;
  std::unique_ptr<QTemporaryDir> dir;

 private:
  void openMainDatabase();

  Interaction* m_previousSeam = nullptr;
  QString m_serverDatabase;
};

// For tests that need the seam and settings but no databases.
class SeamTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScriptedSeam seam;
  std::unique_ptr<QTemporaryDir> dir;

 private:
  Interaction* m_previousSeam = nullptr;
};

// The permission bits of a file (0600 for its owner's alone); -1 when it is
// missing.
int FileMode(const QString& path);

// A stand-in archiver in the program folder ("Pellacomp.EXE", a program that
// does nothing), so that backup commands find it.
void InstallFakeArchiver();
