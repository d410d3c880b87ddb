#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "business/master_lists.h"
#include "core/database.h"
#include "core/session.h"
#include "platform/db.h"
#include "program_fixture.h"

// The sample database (place 1, the administrator) with rows each test
// adds, and a second place of the session's own when a test moves to it.
class FinanceTest : public ProgramFolderTest {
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
  // The first column of every row of the grid rows.
  static QStringList column(const GridRows& rows, int index = 0) {
    QStringList texts;
    for (const QStringList& row : rows) texts << row.value(index);
    return texts;
  }
};
