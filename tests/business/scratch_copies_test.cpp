/*
 * Tests LoadTmpProduct, LoadTmpSHouse and LoadTmpCustomer, which copy the visible master rows into
 * tmp_ tables on the report connection. The fixture seeds names with apostrophes, hidden rows, a
 * product without a class and one whose class does not exist. The tests show that products and
 * warehouses are recopied at every call and customers only while their table is empty. A failed
 * copy leaves an empty table and one error box, shown after the progress is closed, and the next
 * call copies again.
 */
#include <gtest/gtest.h>

#include "business/scratch_copies.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/session.h"
#include "platform/db.h"
#include "program_fixture.h"
#include "rules_fixture.h"

using namespace rules_test;

namespace {

class ScratchCopiesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openReportDatabase();
    // Doubled quotes store a literal apostrophe, so the copy must keep '문구'류' intact.
    ExecOrThrow(
        QStringLiteral("INSERT INTO pclass (code, name) VALUES ('0101', '문구''류'),"
                       " ('0202', '식품')"));
    addProduct(QStringLiteral("P1"), QStringLiteral("볼'펜"), QStringLiteral("0.5'mm"), 1,
               QStringLiteral("0101"));
    addProduct(QStringLiteral("P2"), QStringLiteral("쌀"), QString(), 0, QStringLiteral("0202"));
    // P3 carries 1 in the last argument and is absent from the expected copy.
    addProduct(QStringLiteral("P3"), QStringLiteral("숨김"), QString(), 1, QStringLiteral("0101"),
               0, 1);
    // P4 has no class and P5 names class 0909, which pclass lacks. Neither appears in tmp_product.
    addProduct(QStringLiteral("P4"), QStringLiteral("분류없음"), QString(), 1, QString());
    addProduct(QStringLiteral("P5"), QStringLiteral("지운분류"), QString(), 1,
               QStringLiteral("0909"));
    addCustomer(QStringLiteral("C1"), 1, 2, 2, 0, QStringLiteral("가'나상사"));
    addCustomer(QStringLiteral("C2"), 2, 1, 2, 0, QStringLiteral("다른곳상회"));
    // C3 has 1 in the last argument and is absent from tmp_customer.
    addCustomer(QStringLiteral("C3"), 1, 1, 2, 0, QStringLiteral("숨김상회"), 1);
    // Warehouse 3 is hidden and left out. Warehouse 1, 기본창고, comes from the base fixture.
    ExecOrThrow(
        QStringLiteral("INSERT INTO storehouse (code, name, hidden) VALUES"
                       " (2, '제2''창고', 0), (3, '숨김창고', 1)"));
  }

  // Each row becomes its fields joined by '|'. An empty field gives an empty text, as in P2's
  // "쌀||12".
  static QStringList rows(const QString& sql) {
    QStringList out;
    Recordset rs;
    OpenRecordsetOn(g_oRptConn.get(), rs, sql);
    for (; !rs.atEnd(); rs.moveNext()) {
      QStringList fields;
      for (int c = 0; c < rs.fieldCount(); ++c) fields << rs.text(c);
      out << fields.join(QLatin1Char('|'));
    }
    return out;
  }
};

TEST_F(ScratchCopiesTest, VisibleRowsAreCopiedWithTheirTextsUnchanged) {
  RecordingProgress products;
  RecordingProgress customers;
  EXPECT_TRUE(LoadTmpProduct(&products));
  EXPECT_TRUE(LoadTmpSHouse());
  EXPECT_TRUE(LoadTmpCustomer(&customers));

  EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tmp_product ORDER BY code")),
            (QStringList{QStringLiteral("P1|880|볼'펜|0.5'mm|12|비고|0101|문구'류|1|EA"),
                         QStringLiteral("P2|880|쌀||12|비고|0202|식품|1|EA")}));
  EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tmp_shouse ORDER BY code")),
            (QStringList{QStringLiteral("1|기본창고"), QStringLiteral("2|제2'창고")}));
  EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tmp_customer ORDER BY code")),
            (QStringList{
                QStringLiteral("C1|가'나상사|가'나상사|02-555-0101|김대표|서울시|1층|비고|0"),
                QStringLiteral("C2|다른곳상회|다른곳상회|02-555-0101|김대표|서울시|1층|비고|0")}));
  // The progress opens with the row count (2), steps once per copied row, then closes.
  EXPECT_EQ(products.calls,
            (QStringList{QStringLiteral("open 자료 준비중(상품).../2"), QStringLiteral("step"),
                         QStringLiteral("step"), QStringLiteral("close")}));
  EXPECT_EQ(customers.calls.first(), QStringLiteral("open 자료 준비중(거래처).../2"));

  // The products and warehouses are copied afresh at every call, as the
  // masters stand then: a product added, one renamed, one hidden, a
  // warehouse added.
  addProduct(QStringLiteral("P6"), QStringLiteral("새상품"), QString(), 1, QStringLiteral("0101"));
  ExecOrThrow(QStringLiteral("UPDATE product_m SET name = '볼펜' WHERE code = 'P1'"));
  ExecOrThrow(QStringLiteral("UPDATE product_m SET hidden = 1 WHERE code = 'P2'"));
  ExecOrThrow(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (4, '제4창고')"));
  RecordingProgress again;
  EXPECT_TRUE(LoadTmpProduct(&again));
  EXPECT_TRUE(LoadTmpSHouse());
  EXPECT_EQ(again.calls,
            (QStringList{QStringLiteral("open 자료 준비중(상품).../2"), QStringLiteral("step"),
                         QStringLiteral("step"), QStringLiteral("close")}));
  // P2, now hidden, drops out of the fresh copy, and P1 shows its new name.
  EXPECT_EQ(rows(QStringLiteral("SELECT code, name FROM tmp_product ORDER BY code")),
            (QStringList{QStringLiteral("P1|볼펜"), QStringLiteral("P6|새상품")}));
  EXPECT_EQ(rows(QStringLiteral("SELECT code FROM tmp_shouse ORDER BY code")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));

  // The customers' copy is made once: a second call finds it and neither
  // copies nor shows progress.
  addCustomer(QStringLiteral("C4"), 1, 1, 2, 0, QStringLiteral("새상회"));
  RecordingProgress kept;
  EXPECT_TRUE(LoadTmpCustomer(&kept));
  EXPECT_TRUE(kept.calls.isEmpty());
  // Still two rows: C4 was added after the copy, and the kept copy does not see it.
  EXPECT_EQ(rows(QStringLiteral("SELECT code FROM tmp_customer")).size(), 2);

  // The window that uses it empties the table as it closes: the next copy
  // is fresh.
  ASSERT_TRUE(ClearTable(QStringLiteral("tmp_customer")));
  // A null progress is accepted; the copy simply runs without showing progress.
  EXPECT_TRUE(LoadTmpCustomer(nullptr));
  EXPECT_EQ(rows(QStringLiteral("SELECT code FROM tmp_customer ORDER BY code")),
            (QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C4")}));
  // None of the successful copies shows a message box.
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(ScratchCopiesTest, ACopyThatFailsLeavesNothingAndTheNextCallCopiesAgain) {
  db::Error err;
  // The trigger aborts the insert of C2, which comes after C1 in code order.
  ASSERT_TRUE(g_oRptConn->execScript(
      QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tmp_customer WHEN NEW.code = 'C2'"
                     " BEGIN SELECT RAISE(ABORT, 'disk full'); END;"),
      &err));
  RecordingProgress progress;
  QStringList callsWhenBoxShown;
  // Records the progress calls at the moment the box appears, to check the order of close and box.
  seam.onBox = [&](const ScriptedSeam::Box&) { callsWhenBoxShown = progress.calls; };
  EXPECT_FALSE(LoadTmpCustomer(&progress));
  // C1 was inserted before the abort and is gone too, so the copy is all or nothing.
  EXPECT_TRUE(rows(QStringLiteral("SELECT code FROM tmp_customer")).isEmpty());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.endsWith(
      QStringLiteral("in procedure LoadTmpCustomer of Module modMain_SQL")))
      << seam.boxes[0].text.toStdString();
  // The error box appears only after the progress has closed.
  EXPECT_EQ(callsWhenBoxShown.last(), QStringLiteral("close"));

  ASSERT_TRUE(g_oRptConn->execScript(QStringLiteral("DROP TRIGGER refuse"), &err));
  EXPECT_TRUE(LoadTmpCustomer(nullptr));
  EXPECT_EQ(rows(QStringLiteral("SELECT code FROM tmp_customer ORDER BY code")),
            (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));
}

}  // namespace
