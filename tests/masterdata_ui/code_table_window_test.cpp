/*
 * Drives the frmCommSprEdit window with QTest key and mouse events, on qlty or saletype opened
 * with the "code > 1" filter, and checks both the grid and the stored rows. Sheet column 1 holds
 * names and column 2 codes, and rows are numbered from 1. The last row is an empty entry row:
 * typing a name there inserts a record, and typing over a listed name renames it at once. With the
 * edit lock on, each change is asked first. F4 asks before deleting and refuses codes still in
 * use, and F5 or Refresh_Sheet reloads onto the remembered row. Answers to boxes are queued on the
 * fixture's seam before the action.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "masterdata/ui/frmCommSprEdit.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "program_fixture.h"

namespace {

class CodeTableWindowTest : public ProgramFolderTest {
 protected:
  void open(const QString& title, const QString& table) {
    // Assigning a new window destroys any earlier one, so each open call starts from a freshly
    // loaded list.
    window = std::make_unique<frmCommSprEdit>();
    window->SetFormMode(title, table, QStringLiteral("code"), QStringLiteral("name"),
                        QStringLiteral("code > 1"));
    window->show();  // the list comes with the first showing
    // Activating the window and focusing the grid lets the simulated keys reach the grid.
    QApplication::setActiveWindow(window.get());
    window->grid()->setFocus();
  }
  void openMaterials() { open(QStringLiteral("재질관리"), QStringLiteral("qlty")); }
  void openSaleTypes() { open(QStringLiteral("출고구분"), QStringLiteral("saletype")); }

  sheet::Sheet& sheet() { return window->grid()->sheet(); }

  // Once typing opens a cell editor, focus moves to it, so each key goes to the focused widget,
  // else to the open editor, else to the grid.
  QWidget* keyTarget() {
    if (QWidget* w = QApplication::focusWidget()) return w;
    return window->grid()->editorWidget() ? window->grid()->editorWidget() : window->grid();
  }
  // Types a name into the name cell of a row and commits it with Enter.
  void typeName(int row, const QString& text) {
    window->grid()->setActiveCell(row, 1);
    for (const QChar c : text) {
      // ASCII characters are sent with their upper-case key code, and others with Key_unknown,
      // carrying the character only as event text.
      const auto key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, keyTarget(), key, QString(c), Qt::NoModifier);
    }
    // Return commits the cell, which is when the window saves the name.
    QTest::keyClick(keyTarget(), Qt::Key_Return);
  }

  QStringList shownNames() {
    QStringList names;
    // The loop reaches the last sheet row, so the entry row appears as a trailing empty name.
    for (int r = 1; r <= sheet().rows(); ++r) names << sheet().text(r, 1);
    return names;
  }

  QString stored(const QString& table, qint64 code) {
    return NullToStr(
        GetSQLValue(QStringLiteral("SELECT name FROM %1 WHERE code = ?").arg(table), {code}));
  }
  qint64 codeOf(const QString& table, const QString& name) {
    return GetSQLValue(QStringLiteral("SELECT code FROM %1 WHERE name = ?").arg(table), {name})
        .toLongLong();
  }
  qint64 insert(const QString& table, const QString& name) {
    // No code is given, so the table assigns it, and the new key is read back by name.
    EXPECT_EQ(ExecuteSQL(QStringLiteral("INSERT INTO %1 (name) VALUES (?)").arg(table), {name}), 1);
    return codeOf(table, name);
  }

  std::unique_ptr<frmCommSprEdit> window;
};

TEST_F(CodeTableWindowTest, TypedNamesAreAddedAndRenamedAtOnce) {
  openMaterials();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("재질관리"));
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
  // An empty table still shows one row, the entry row, and raises the no-results notice.
  EXPECT_EQ(shownNames(), QStringList{QString()});  // only the entry row

  typeName(1, QStringLiteral("스텐"));
  const qint64 steel = codeOf(QStringLiteral("qlty"), QStringLiteral("스텐"));
  ASSERT_GT(steel, 1);
  // After the save, the new key appears in column 2 of the row that was typed.
  EXPECT_EQ(sheet().text(1, 2), QString::number(steel));
  // A fresh entry row is appended after the row that now holds a record.
  EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("스텐"), QString()}));
  typeName(2, QStringLiteral("PVC"));
  const qint64 pvc = codeOf(QStringLiteral("qlty"), QStringLiteral("PVC"));
  EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("스텐"), QStringLiteral("PVC"), QString()}));

  // A rename writes that record only; the cell is typed over.
  typeName(1, QStringLiteral("STS304"));
  EXPECT_EQ(stored(QStringLiteral("qlty"), steel), QStringLiteral("STS304"));
  EXPECT_EQ(stored(QStringLiteral("qlty"), pvc), QStringLiteral("PVC"));
  // A quote belongs to the name.
  typeName(2, QStringLiteral("P'C"));
  EXPECT_EQ(stored(QStringLiteral("qlty"), pvc), QStringLiteral("P'C"));
  // Only two records lie above the filter, so the renames inserted nothing.
  EXPECT_EQ(CountRows(QStringLiteral("qlty"), QStringLiteral("code > 1")), 2);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(CodeTableWindowTest, WithTheLockEveryChangeIsAskedAndNoKeepsTheOldText) {
  // The lock is stored before the window opens, so the window's checkbox starts ticked from the
  // setting.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("CommEdit_Lock"),
              QStringLiteral("1"));
  const qint64 steel = insert(QStringLiteral("qlty"), QStringLiteral("스텐"));
  openMaterials();
  EXPECT_TRUE(window->lockBox()->isChecked());

  // No on a rename restores the old text in the cell and leaves the stored name unchanged.
  seam.answer(vbNo);
  typeName(1, QStringLiteral("철"));
  EXPECT_EQ(sheet().text(1, 1), QStringLiteral("스텐"));
  EXPECT_EQ(stored(QStringLiteral("qlty"), steel), QStringLiteral("스텐"));
  seam.answer(vbNo);
  // Typing into the entry row is asked too, and No adds no record.
  typeName(2, QStringLiteral("철"));
  EXPECT_EQ(CountRows(QStringLiteral("qlty"), QStringLiteral("code > 1")), 1);
  ASSERT_EQ(seam.boxes.size(), 2);
  // The question shows the name being replaced after a CRLF.
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("정말 수정하시겠습니까?\r\n이전 데이터: 스텐"));

  seam.answer(vbYes);
  typeName(1, QStringLiteral("철"));
  EXPECT_EQ(stored(QStringLiteral("qlty"), steel), QStringLiteral("철"));

  // Unticking is remembered for the next opening.
  QTest::mouseClick(window->lockBox(), Qt::LeftButton);
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("CommEdit_Lock")),
            QStringLiteral("0"));
}

TEST_F(CodeTableWindowTest, DeletesAreRefusedWhileOtherRowsUseTheCode) {
  const struct {
    const char* title;
    const char* table;
    const char* user;  // the statement that makes a row use the code, "?" the code
    const char* label;
  } cases[] = {
      {"재질관리", "qlty", "INSERT INTO product_m (code, name, qcode) VALUES ('000001', 'Bolt', ?)",
       "상품관리"},
      {"출고구분", "saletype",
       "INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, tcode) "
       "VALUES ('S1', 1, '000001', 1, '000000', '2026-12-01', ?)",
       "샘플출고"},
      {"출고구분", "saletype",
       "INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, tcode) "
       "VALUES ('B1', 1, '000001', 1, '000000', '2026-12-01', ?)",
       "샘플입고"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString table = QString::fromUtf8(c.table);
    // Each case inserts its own record and removes it at the end, so that record is always the
    // first listed row.
    const qint64 used = insert(table, QStringLiteral("사용중"));
    ASSERT_EQ(ExecuteSQL(QString::fromUtf8(c.user), {used}), 1);
    open(QString::fromUtf8(c.title), table);
    seam.clear();
    window->grid()->setActiveCell(1, 1);
    // Yes is queued for the delete question, so the second box is the refusal.
    seam.answer(vbYes);
    QTest::keyClick(keyTarget(), Qt::Key_F4);
    ASSERT_EQ(seam.boxes.size(), 2);
    EXPECT_EQ(seam.boxes[0].text, QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"));
    EXPECT_EQ(seam.boxes[1].text,
              QStringLiteral("해당 데이터가 「") + QString::fromUtf8(c.label) +
                  QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다."));
    EXPECT_EQ(stored(table, used), QStringLiteral("사용중"));
    EXPECT_EQ(shownNames().first(), QStringLiteral("사용중"));
    // Removing every referencing row leaves the next case only the reference that it adds itself.
    for (const char* user : {"product_m", "sale", "buy"})
      ExecuteSQL(QStringLiteral("DELETE FROM ") + QLatin1String(user));
    ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE code = ?").arg(table), {used});
  }
}

TEST_F(CodeTableWindowTest, AnUnusedRecordIsDeletedAndTheEntryRowStaysLast) {
  const qint64 a = insert(QStringLiteral("saletype"), QStringLiteral("가 견본"));
  const qint64 b = insert(QStringLiteral("saletype"), QStringLiteral("나 증정"));
  openSaleTypes();
  EXPECT_EQ(shownNames(),
            (QStringList{QStringLiteral("가 견본"), QStringLiteral("나 증정"), QString()}));

  // The entry row holds no record.
  window->grid()->setActiveCell(3, 1);
  window->DeleteActiveRecord();
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));

  // No keeps it.
  window->grid()->setActiveCell(1, 1);
  seam.answer(vbNo);
  window->DeleteActiveRecord();
  EXPECT_EQ(stored(QStringLiteral("saletype"), a), QStringLiteral("가 견본"));

  seam.notices.clear();
  seam.answer(vbYes);
  window->DeleteActiveRecord();
  EXPECT_EQ(CountRows(QStringLiteral("saletype"), QStringLiteral("code = ?"), {a}), 0);
  EXPECT_EQ(stored(QStringLiteral("saletype"), b), QStringLiteral("나 증정"));
  // A successful delete raises a notice, not a box, and the list reloads with the entry row still
  // last.
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료를 삭제하였습니다.")});
  EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("나 증정"), QString()}));
  // The ordinary sale (code 1) was never listed and is still there.
  EXPECT_EQ(CountRows(QStringLiteral("saletype"), QStringLiteral("code = 1")), 1);
}

TEST_F(CodeTableWindowTest, F5ReloadsOntoTheRowItWasOnOrTheFirst) {
  insert(QStringLiteral("qlty"), QStringLiteral("가"));
  insert(QStringLiteral("qlty"), QStringLiteral("나"));
  const qint64 c = insert(QStringLiteral("qlty"), QStringLiteral("다"));
  openMaterials();
  // Row 3 is the row that the reload should return to.
  window->grid()->setActiveCell(3, 1);
  // Another workstation renames a record meanwhile.
  ExecuteSQL(QStringLiteral("UPDATE qlty SET name = '라' WHERE code = ?"), {c});
  // F5 reloads the list, showing the name changed elsewhere, and keeps row 3 active.
  QTest::keyClick(keyTarget(), Qt::Key_F5);
  EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("가"), QStringLiteral("나"),
                                       QStringLiteral("라"), QString()}));
  EXPECT_EQ(window->grid()->activeRow(), 3);

  // Only the entry row will remain, so the remembered row 3 no longer exists and the cursor falls
  // back to row 1.
  ExecuteSQL(QStringLiteral("DELETE FROM qlty WHERE code > 1"));
  window->Refresh_Sheet();
  EXPECT_EQ(shownNames(), QStringList{QString()});
  EXPECT_EQ(window->grid()->activeRow(), 1);
}

}  // namespace
