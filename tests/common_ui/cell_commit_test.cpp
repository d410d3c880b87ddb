/*
 * Drives a CellCommit on a two-row SpreadGrid by typing real keys, then checks what reaches the
 * write callback, the committed signal and the seam's question box. The fixture's write lambda
 * records row, column, the cell's current text and the commit's kept text, and returns whatever
 * the stands flag says. The lock checkbox decides whether the seam is asked to confirm before
 * writing. One fixture serves a whole loop of cases, so each case resets the cell and every record
 * before it types.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include "common/ui/cell_commit.h"
#include "common/ui/spread_helpers.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "program_fixture.h"

namespace {

// A grid of two rows whose column 1 is written at once; the test's write
// answers as each case says and records what it was asked.
class CellCommitTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    grid = std::make_unique<sheet::SpreadGrid>();
    CommonSpreadDesign(*grid, false, true, false, false, false);
    grid->sheet().setCols(2);
    grid->sheet().setRows(2);
    grid->sheet().setText(1, 1, QStringLiteral("before"));
    // The lambda captures this and reads commit at call time, so commit->keptText() works as long
    // as commit is assigned before any edit ends.
    commit = new CellCommit(
        *grid,
        [this](int row, int col) {
          writes << QStringLiteral("%1,%2:%3|%4")
                        .arg(row)
                        .arg(col)
                        .arg(grid->sheet().text(row, col), commit->keptText());
          // A false return means the write did not stand: the cases show the cell then gets its
          // earlier text back and committed is not emitted.
          return stands;
        },
        grid.get());
    // Row and column go in as one number, so row 1 column 1 is recorded as 11.
    QObject::connect(commit, &CellCommit::committed,
                     [this](int row, int col) { committed << row * 10 + col; });
    lock = new QCheckBox(grid.get());
    grid->resize(400, 200);
    grid->show();
    QApplication::setActiveWindow(grid.get());
    grid->setFocus();
  }
  QWidget* keyTarget() {
    // Keys go to whatever holds focus, usually the cell editor once typing has opened it; with no
    // focus they fall back to the grid's editor or the grid itself.
    if (QWidget* w = QApplication::focusWidget()) return w;
    return grid->editorWidget() ? grid->editorWidget() : grid.get();
  }
  void typeInto(int row, int col, const QString& text) {
    grid->setActiveCell(row, col);
    // Each character is sent with its upper-case code as the key and the character itself as the
    // text, as a keyboard would; Return then ends the edit and starts the commit.
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
    QTest::keyClick(keyTarget(), Qt::Key_Return);
  }

  std::unique_ptr<sheet::SpreadGrid> grid;
  CellCommit* commit = nullptr;
  QCheckBox* lock = nullptr;
  bool stands = true;
  QStringList writes;
  QList<int> committed;
};

TEST_F(CellCommitTest, AChangedCellIsWrittenAtOnceAndARefusedOneGetsItsTextBack) {
  const struct {
    bool locked;
    int answer;  // to the lock's question; 0 none asked
    bool stands;
    const char* typed;
    const char* cell;  // after the commit
    bool written;
  } cases[] = {
      {false, 0, true, "new", "new", true},        {false, 0, false, "new", "before", true},
      {true, vbYes, true, "new", "new", true},     {true, vbNo, true, "new", "before", false},
      {true, vbYes, false, "new", "before", true}, {false, 0, true, "before", "before", false},
  };
  for (const auto& c : cases) {
    const QString what = QStringLiteral("%1 %2 %3 %4")
                             .arg(c.locked)
                             .arg(c.answer)
                             .arg(c.stands)
                             .arg(QLatin1String(c.typed));
    // Restoring 'before' and clearing every record keeps each case independent of the ones run
    // earlier in the loop.
    grid->sheet().setText(1, 1, QStringLiteral("before"));
    writes.clear();
    committed.clear();
    seam.clear();
    commit->setLockBox(lock);
    lock->setChecked(c.locked);
    stands = c.stands;
    // An answer is queued only when a question is expected; the box count checked below is exactly
    // one in those cases and zero otherwise.
    if (c.answer) seam.answer(c.answer);
    typeInto(1, 1, QLatin1String(c.typed));
    EXPECT_EQ(grid->sheet().text(1, 1), QLatin1String(c.cell)) << what.toStdString();
    // The write sees the typed text in the cell and the pre-edit text as kept text, e.g.
    // '1,1:new|before'; typing the same text as before writes nothing.
    EXPECT_EQ(writes, c.written ? QStringList{QStringLiteral("1,1:") + QLatin1String(c.typed) +
                                              QStringLiteral("|before")}
                                : QStringList())
        << what.toStdString();
    EXPECT_EQ(committed, c.written && c.stands ? QList<int>{11} : QList<int>())
        << what.toStdString();
    EXPECT_EQ(seam.boxes.size(), c.answer ? 1 : 0) << what.toStdString();
    if (c.answer) {
      EXPECT_EQ(seam.boxes[0].text,
                QStringLiteral("정말 수정하시겠습니까?\r\n이전 데이터: before"));
    }
    // Whether the commit is written or refused, focus stays on the grid or on one of its children.
    EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
  }
}

// Both cells start empty, so each write's kept text must be empty even though row 2 exists only
// because the first commit added it.
TEST_F(CellCommitTest, TheKeptTextIsTheCellsOwnEvenInARowAddedByTheWrite) {
  // The write of a new row appends the next entry row, as the windows do.
  stands = true;
  grid->sheet().setRows(1);
  grid->sheet().setText(1, 1, QString());
  grid->setActiveCell(1, 2);  // the edit open since the start ends here
  writes.clear();
  // Adds a row whenever the last row is committed, which lets the second typing reach row 2 and
  // leaves the sheet with 3 rows.
  QObject::connect(commit, &CellCommit::committed, [this](int row, int) {
    if (row == grid->sheet().rows()) grid->sheet().setRows(row + 1);
  });
  typeInto(1, 1, QStringLiteral("a"));
  typeInto(2, 1, QStringLiteral("b"));
  EXPECT_EQ(writes, (QStringList{QStringLiteral("1,1:a|"), QStringLiteral("2,1:b|")}));
  EXPECT_EQ(grid->sheet().rows(), 3);
}

}  // namespace
