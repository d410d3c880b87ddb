#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "core/database.h"
#include "core/session.h"
#include "platform/db.h"
#include "program_fixture.h"

// The sample database with the rows each test writes as a script, and the
// small reads its expectations take.
class DatabaseTest : public ProgramFolderTest {
 protected:
  void exec(const char* script) {
    db::Error err;
    ASSERT_TRUE(g_oMainConn->execScript(QString::fromUtf8(script), &err))
        << err.message.toStdString();
  }
  static int count(const QString& table, const QString& condition = QString(),
                   const SqlParams& params = {}) {
    return CountRows(table, condition, params);
  }
  static QVariant value(const QString& sql, const SqlParams& params = {}) {
    return GetSQLValue(sql, params);
  }
  static int txLevel() { return g_oMainConn->transactionLevel(); }
};
