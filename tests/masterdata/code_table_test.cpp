/*
 * Exercises CodeTableEditor against the test database through two editors, one on qlty and one on
 * saletype, each set in SetUp to list code and name only where code is above 1. saveName inserts
 * when given code 0 and writes the new key back, and renames when given an existing code.
 * deleteRecord refuses codes still used by product_m, sale or buy, and refuses codes already gone.
 * Dialogs and notices are read back from the fixture's seam, and most tests end by checking that
 * g_oMainConn holds no open transaction.
 */
#include <gtest/gtest.h>

#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "masterdata/code_table.h"
#include "platform/db.h"
#include "platform/settings_store.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

// Text of the exclamation box shown when a delete removes nothing; an unexpected database error
// shows the same text followed by a CRLF and an error-number line.
const QString kCannotDelete = QStringLiteral(
    "자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다.");

class CodeTableTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The filter "code > 1" keeps the sample rows 0 and 1 out of every list, so a fresh table
    // lists nothing and every key added here is above 1.
    materials.SetFormMode(QStringLiteral("재질관리"), QStringLiteral("qlty"),
                          QStringLiteral("code"), QStringLiteral("name"),
                          QStringLiteral("code > 1"));
    saleTypes.SetFormMode(QStringLiteral("출고구분"), QStringLiteral("saletype"),
                          QStringLiteral("code"), QStringLiteral("name"),
                          QStringLiteral("code > 1"));
  }

  // Code 0 makes saveName insert; it writes the new key into code through the reference, so a
  // failed save records a test failure and returns 0.
  qint64 add(const CodeTableEditor& editor, const QString& name) {
    qint64 code = 0;
    EXPECT_TRUE(editor.saveName(code, name));
    return code;
  }

  static QStringList names(const QList<CodeTableEditor::Row>& rows) {
    QStringList n;
    for (const auto& r : rows) n << r.name;
    return n;
  }

  // NullToStr turns a missing row into empty text, so an empty result also means the record is
  // gone.
  QString stored(const QString& table, qint64 code) {
    return NullToStr(
        GetSQLValue(QStringLiteral("SELECT name FROM %1 WHERE code = ?").arg(table), {code}));
  }

  // The slip line's tcode names a sale-type code, which is what makes that code count as used; a
  // failed insert stops the test.
  void insertSlipLine(const QString& table, const QString& lineCode, qint64 tcode) {
    ASSERT_EQ(ExecuteSQL(QStringLiteral(
                             "INSERT INTO %1 (code, ocode, ccode, scode, pcode, dealdate, tcode) "
                             "VALUES (?, 1, '000001', 1, '000000', '2026-12-01', ?)")
                             .arg(table),
                         {lineCode, tcode}),
              1);
  }

  // Level 0 shows the editor committed or rolled back before returning, on failing paths as well
  // as succeeding ones.
  void expectNoTransactionOpen() { EXPECT_EQ(g_oMainConn->transactionLevel(), 0); }

  CodeTableEditor materials;
  CodeTableEditor saleTypes;
};

TEST_F(CodeTableTest, AnEmptyTableListsNothingAndTellsSoOnlyWhenShown) {
  // The sample rows 0 and 1 lie outside the filter.
  EXPECT_TRUE(materials.loadList(false).isEmpty());
  EXPECT_TRUE(seam.notices.isEmpty());
  // With the flag set, the same empty result adds exactly one no-results notice.
  EXPECT_TRUE(materials.loadList(true).isEmpty());
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
}

TEST_F(CodeTableTest, TypingIntoTheEmptyRowInsertsAndGivesTheNewKey) {
  const qint64 steel = add(materials, QStringLiteral("스테인리스"));
  const qint64 quoted = add(materials, QStringLiteral("O'Brien 합금"));
  EXPECT_GT(steel, 1);
  // Keys are handed out consecutively, so the second insert gets the first key plus one.
  EXPECT_EQ(quoted, steel + 1);
  EXPECT_EQ(stored(QStringLiteral("qlty"), quoted), QStringLiteral("O'Brien 합금"));

  // Rows come sorted by name, so the quoted Latin name sorts before the Hangul one and heads the
  // list.
  const auto rows = materials.loadList(true);
  EXPECT_EQ(names(rows),
            (QStringList{QStringLiteral("O'Brien 합금"), QStringLiteral("스테인리스")}));
  EXPECT_EQ(rows.first().code, quoted);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_TRUE(seam.notices.isEmpty());
  expectNoTransactionOpen();
}

TEST_F(CodeTableTest, RenamingWritesOnlyThatRecord) {
  qint64 a = add(saleTypes, QStringLiteral("샘플"));
  const qint64 b = add(saleTypes, QStringLiteral("증정"));
  const qint64 before = a;
  // Given a nonzero code, saveName renames that record and leaves the code unchanged.
  EXPECT_TRUE(saleTypes.saveName(a, QStringLiteral("견본'품")));
  EXPECT_EQ(a, before);
  EXPECT_EQ(stored(QStringLiteral("saletype"), a), QStringLiteral("견본'품"));
  EXPECT_EQ(stored(QStringLiteral("saletype"), b), QStringLiteral("증정"));
  // Row 1 lies outside the filter and must keep its original name.
  EXPECT_EQ(stored(QStringLiteral("saletype"), 1), QStringLiteral("일반매출"));

  // A record deleted meanwhile on another workstation is not written back.
  ExecuteSQL(QStringLiteral("DELETE FROM saletype WHERE code = ?"), {b});
  qint64 gone = b;
  // Renaming a record deleted elsewhere fails and must not bring the row back.
  EXPECT_FALSE(saleTypes.saveName(gone, QStringLiteral("다시")));
  EXPECT_EQ(CountRows(QStringLiteral("saletype"), QStringLiteral("code = ?"), {b}), 0);
  expectNoTransactionOpen();
}

TEST_F(CodeTableTest, AFailedInsertWritesNothingAndShowsTheError) {
  // Every INSERT on qlty now fails, so code stays 0, one error box appears and only the two sample
  // rows remain.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("qlty"), QStringLiteral("INSERT")));
  qint64 code = 0;
  EXPECT_FALSE(materials.saveName(code, QStringLiteral("주철")));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(CountRows(QStringLiteral("qlty")), 2);
  expectNoTransactionOpen();
}

TEST_F(CodeTableTest, DeletesAreRefusedWhileRowsOfTheNamedWindowUseTheCode) {
  const qint64 used = add(materials, QStringLiteral("알루미늄"));
  ExecuteSQL(
      QStringLiteral("INSERT INTO product_m (code, name, qcode) VALUES ('000001', '판재', ?)"),
      {used});
  const qint64 sold = add(saleTypes, QStringLiteral("샘플"));
  const qint64 bought = add(saleTypes, QStringLiteral("반품"));
  // sold is used by both sale and buy, yet its expected box names only the sale window, so sale is
  // checked before buy; bought is used only by buy.
  insertSlipLine(QStringLiteral("sale"), QStringLiteral("261201000001"), sold);
  insertSlipLine(QStringLiteral("buy"), QStringLiteral("261201000001"), sold);
  insertSlipLine(QStringLiteral("buy"), QStringLiteral("261201000002"), bought);

  struct Case {
    const CodeTableEditor* editor;
    qint64 code;
    const char* label;
  } cases[] = {{&materials, used, "상품관리"},
               {&saleTypes, sold, "샘플출고"},
               {&saleTypes, bought, "샘플입고"}};
  for (const Case& c : cases) {
    // Cleared per case, so boxTexts holds only the box of the current delete.
    seam.clear();
    EXPECT_FALSE(c.editor->deleteRecord(c.code));
    EXPECT_EQ(seam.boxTexts(),
              QStringList{QStringLiteral("해당 데이터가 「") + QString::fromUtf8(c.label) +
                          QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다.")});
    EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);
    // The refused record must still have its name.
    EXPECT_EQ(stored(c.editor->table(), c.code).isEmpty(), false);
    expectNoTransactionOpen();
  }
}

TEST_F(CodeTableTest, AnUnusedRecordIsDeletedAndASecondDeleteIsRefused) {
  const qint64 code = add(materials, QStringLiteral("구리"));
  const qint64 other = add(materials, QStringLiteral("황동"));
  EXPECT_TRUE(materials.deleteRecord(code));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(names(materials.loadList(false)), QStringList{QStringLiteral("황동")});

  // The code no longer exists, so the second delete shows kCannotDelete as an exclamation box.
  EXPECT_FALSE(materials.deleteRecord(code));
  EXPECT_EQ(seam.boxTexts(), QStringList{kCannotDelete});
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbExclamation);
  EXPECT_EQ(stored(QStringLiteral("qlty"), other), QStringLiteral("황동"));
  expectNoTransactionOpen();
}

TEST_F(CodeTableTest, AnUnexpectedErrorWhileCheckingKeepsTheRecord) {
  const qint64 code = add(materials, QStringLiteral("니켈"));
  // With product_m dropped, the in-use check fails with a database error; the delete must report
  // it in one box titled as an error and keep the record.
  g_oMainConn->execScript(QStringLiteral("DROP TABLE product_m"), nullptr);
  EXPECT_FALSE(materials.deleteRecord(code));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(kCannotDelete + QStringLiteral("\r\n오류번호 : ")));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("오류"));
  EXPECT_EQ(stored(QStringLiteral("qlty"), code), QStringLiteral("니켈"));
  expectNoTransactionOpen();
}

TEST_F(CodeTableTest, TheDeleteQuestionComesOnlyForARecord) {
  // An empty cell yields no record, so confirmDelete only asks the user to select a row first and
  // returns false without a question.
  EXPECT_FALSE(CodeTableEditor::confirmDelete(CodeTableEditor::codeOfCell(QString())));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요.")});

  seam.clear();
  // Queued answers are used in order: the first question gets No and the second Yes.
  seam.answer(vbNo);
  seam.answer(vbYes);
  EXPECT_FALSE(CodeTableEditor::confirmDelete(CodeTableEditor::codeOfCell(QStringLiteral("5"))));
  EXPECT_TRUE(CodeTableEditor::confirmDelete(5));
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"));
  EXPECT_EQ(seam.boxes[0].style, vbYesNo + vbQuestion);
}

TEST_F(CodeTableTest, TheCursorReturnsToItsRowAfterAReloadOrToTheFirst) {
  const struct {
    int remembered, rows, expected;
  } cases[] = {{3, 5, 3}, {5, 5, 5}, {6, 5, 1}, {0, 5, 1}, {2, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CodeTableEditor::rowAfterReload(c.remembered, c.rows), c.expected)
        << c.remembered << " " << c.rows;
}

TEST_F(CodeTableTest, TheLockIsOffByDefaultAndRemembered) {
  EXPECT_FALSE(CodeTableEditor::editLock());
  CodeTableEditor::setEditLock(true);
  // The lock is stored as "1" under g_sAppName, section Config, key CommEdit_Lock.
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("CommEdit_Lock")),
            QStringLiteral("1"));
  EXPECT_TRUE(CodeTableEditor::editLock());
  CodeTableEditor::setEditLock(false);
  EXPECT_FALSE(CodeTableEditor::editLock());
}

}  // namespace
