#pragma once

#include <gtest/gtest.h>

#include <QChar>
#include <QTemporaryDir>
#include <memory>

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
  // Opens g_oMainConn on the test's main database again (a new run).
  void reopenMainDatabase();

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
