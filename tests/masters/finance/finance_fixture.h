#pragma once

#include <QStringList>

#include "core/session.h"
#include "database_fixture.h"
#include "masterdata/master_lists.h"

// The sample database (place 1, the administrator) with rows each test
// adds.
class FinanceTest : public DatabaseTest {
 protected:
  // One column (the first by default) of every row of the grid rows.
  static QStringList column(const GridRows& rows, int index = 0) {
    QStringList texts;
    for (const QStringList& row : rows) texts << row.value(index);
    return texts;
  }
};
