#include <gtest/gtest.h>

#include <vector>

#include "core/database.h"
#include "core/recordset.h"
#include "core/session.h"
#include "masterdata/master_fields.h"
#include "masterdata/master_lists.h"
#include "platform/db.h"
#include "program_fixture.h"

namespace {

// A small table of three records, one of them all Null, read as the lists
// read their rows: each field by its column's name, the rest by position.
class MasterListsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    db::Error err;
    ASSERT_TRUE(g_oMainConn->execScript(
        QStringLiteral("CREATE TABLE gadget (code INTEGER, name TEXT, price DOUBLE PRECISION,"
                       " memo TEXT);"
                       "INSERT INTO gadget (code, name, price, memo) VALUES"
                       " (1, '볼트', 1500, '첫째'), (2, NULL, NULL, NULL),"
                       " (3, 'Nut', 1234567.5, '셋째');"),
        &err))
        << err.message.toStdString();
  }

  // Code, name, price (an amount without decimals), memo, and a field no
  // column fills.
  static QList<EditorField> fields() {
    return {{0, "code", 0, FieldInput::Number},
            {1, "name"},
            {2, "price", 0, FieldInput::Amount, 0},
            {3, "memo"},
            {4, "absent"}};
  }
  // The record's texts, then the query's last column by position.
  static QStringList rowOf(const DbQuery& row, std::span<const QString> record) {
    QStringList texts(record.begin(), record.end());
    texts << row.text(row.columnCount() - 1);
    return texts;
  }
  // The same rows read the way an editor loads one record: the whole result
  // first, each field's column looked up by name on every row.
  static GridRows byRecordset(const QString& sql) {
    Recordset rs;
    EXPECT_TRUE(OpenRecordsetOn(g_oMainConn.get(), rs, sql));
    GridRows rows;
    for (; !rs.atEnd(); rs.moveNext()) {
      std::vector<QString> record(5);
      ReadFields(rs, fields(), record);
      QStringList texts(record.begin(), record.end());
      texts << rs.text(rs.fieldCount() - 1);
      rows << texts;
    }
    return rows;
  }
};

TEST_F(MasterListsTest, RowsReadForwardAsTheRecordEditorReadsThem) {
  struct Case {
    const char* what;
    const char* sql;
  };
  const Case cases[] = {
      {"plain names", "SELECT code, name, price, memo, code AS tail FROM gadget ORDER BY code"},
      // Names match without regard to case; the first of two equal names is
      // the field's.
      {"case and doubles",
       "SELECT code AS CODE, name AS Name, price AS PRICE, memo, 'x' AS memo, name AS tail"
       " FROM gadget ORDER BY code DESC"},
      {"nothing found", "SELECT code, name, price, memo, memo AS tail FROM gadget WHERE code > 9"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const GridRows rows = ReadGridRows(sql, {}, fields(), 5, rowOf);
    EXPECT_EQ(rows, byRecordset(sql)) << c.what;
  }

  const GridRows rows = ReadGridRows(QString::fromUtf8(cases[1].sql), {}, fields(), 5, rowOf);
  ASSERT_EQ(rows.size(), 3);
  // Amounts read as their plain number; a Null as the empty text (an
  // amount as 0); nothing of one row is left in the next.
  EXPECT_EQ(rows.at(0), (QStringList{"3", "Nut", "1234568", "셋째", "", "Nut"}));
  EXPECT_EQ(rows.at(1), (QStringList{"2", "", "0", "", "", ""}));
  EXPECT_EQ(rows.at(2), (QStringList{"1", "볼트", "1500", "첫째", "", "볼트"}));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(MasterListsTest, AFailedReadShowsItsStatementOnceAndSaysItWasShown) {
  const QString sql = QStringLiteral("SELECT code, name FROM no_such_gadget ORDER BY code");
  EXPECT_THROW(ReadGridRows(sql, {}, fields(), 5, rowOf), DbFailureShown);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes.first().text.endsWith(QLatin1Char('\r') + sql));
}

}  // namespace
