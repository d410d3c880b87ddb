#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "spread_recorder.h"

using namespace sheet;

namespace {

// Five columns: 1 text, 2 number, 3 locked, 4 text, 5 hidden (row 1 of it
// holds the sum of column 2); three rows; permanent edit.
void design(SpreadGrid* g) {
  Sheet& s = g->sheet();
  s.setCols(5);
  s.setRows(3);
  s.setKind(Range::column(2), CellKind::Number);
  s.setLocked(Range::column(3), true);
  s.setColumnHidden(5, true);
  s.setFormula(Range::cell(1, 5), QStringLiteral("SUM(R1C2:R3C2)"));
  s.setText(1, 1, QStringLiteral("a"));
  g->setPermanentEdit(true);
}

struct EnterCase {
  const char* name;
  int row, col;                               // where the cell editor is when Enter comes
  const char* typed;                          // typed before Enter ("" for none)
  std::function<void(SpreadGrid*)> handlers;  // connected once the cell is in edit mode
  QStringList expected;                       // the signals of the Enter, in order
};

TEST(SpreadEvents, OneEnterRaisesItsSignalsInTheOrderTheEditorsNeed) {
  const EnterCase cases[] = {
      {"changed cell", 1, 1, "x", nullptr,
       lines({"keyDown Return", "keyPressed 13", "cellChanged 1,1 User", "editEnded 1,1 changed",
              "leaving 1,1>1,2", "editStarted 1,2"})},
      {"unchanged cell", 1, 1, "", nullptr,
       lines({"keyDown Return", "keyPressed 13", "editEnded 1,1", "leaving 1,1>1,2",
              "editStarted 1,2"})},
      {"a changed number reports the hidden sum before the edit ends", 1, 2, "7", nullptr,
       lines({"keyDown Return", "keyPressed 13", "cellChanged 1,2 User", "cellChanged 1,5 Formula",
              "editEnded 1,2 changed", "leaving 1,2>1,4", "editStarted 1,4"})},
      {"the same number typed differently is no change", 2, 2, "5,000", nullptr,
       lines({"keyDown Return", "keyPressed 13", "editEnded 2,2", "leaving 2,2>2,4",
              "editStarted 2,4"})},
      {"locked column skipped", 1, 2, "", nullptr,
       lines({"keyDown Return", "keyPressed 13", "editEnded 1,2", "leaving 1,2>1,4",
              "editStarted 1,4"})},
      {"after the last column the next row", 1, 4, "", nullptr,
       lines({"keyDown Return", "keyPressed 13", "editEnded 1,4", "leaving 1,4>2,1",
              "editStarted 2,1"})},
      {"leaving cancelled", 1, 1, "",
       [](SpreadGrid* g) {
         QObject::connect(g, &SpreadGrid::leavingCell, g, [](CellMove& m) { m.cancel = true; });
       },
       lines({"keyDown Return", "keyPressed 13", "editEnded 1,1", "leaving 1,1>1,2",
              "editStarted 1,1"})},
      {"leaving cancelled and redirected", 1, 1, "",
       [](SpreadGrid* g) {
         QObject::connect(g, &SpreadGrid::leavingCell, g, [g](CellMove& m) {
           m.cancel = true;
           g->setActiveCell(m.row + 1, 4);
         });
       },
       lines({"keyDown Return", "keyPressed 13", "editEnded 1,1", "leaving 1,1>1,2",
              "editStarted 2,4"})},
      {"active cell set while the edit ends: no leaving", 1, 1, "",
       [](SpreadGrid* g) {
         QObject::connect(g, &SpreadGrid::editEnded, g,
                          [g](int r, int, bool) { g->setActiveCell(r, 4); });
       },
       lines({"keyDown Return", "keyPressed 13", "editEnded 1,1", "editStarted 1,4"})},
      {"past the last row: advance, no move", 3, 4, "", nullptr,
       lines({"keyDown Return", "keyPressed 13", "editEnded 3,4", "advance +", "editStarted 3,4"})},
      {"past the last row with wrapping", 3, 4, "", [](SpreadGrid* g) { g->setWrapRows(true); },
       lines({"keyDown Return", "keyPressed 13", "editEnded 3,4", "advance +", "leaving 3,4>1,1",
              "editStarted 1,1"})},
      {"key consumed by the window", 1, 1, "x",
       [](SpreadGrid* g) {
         QObject::connect(g, &SpreadGrid::keyDown, g,
                          [](KeyDownEvent& e) { e.consumed = e.key == Qt::Key_Return; });
       },
       lines({"keyDown Return"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GridWindow w;
    design(w.grid);
    w.grid->sheet().setText(2, 2, QStringLiteral("5000"));
    w.grid->setFocus();
    w.grid->setActiveCell(c.row, c.col);
    ASSERT_TRUE(w.grid->isEditing());
    if (c.handlers) c.handlers(w.grid);
    w.type(QString::fromUtf8(c.typed));
    Recorder rec(w.grid);
    w.key(Qt::Key_Return);
    EXPECT_EQ(rec.log, c.expected);
  }
}

struct KeyCase {
  const char* name;
  int row, col;
  const char* typed;
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  QStringList expected;
};

TEST(SpreadEvents, ArrowsAndTabMoveWithoutTheEnterCharacter) {
  const KeyCase cases[] = {
      {"down",
       1,
       1,
       "",
       Qt::Key_Down,
       {},
       lines({"keyDown Down", "editEnded 1,1", "leaving 1,1>2,1", "editStarted 2,1"})},
      {"up from the first row",
       1,
       1,
       "",
       Qt::Key_Up,
       {},
       lines({"keyDown Up", "editEnded 1,1", "advance -", "editStarted 1,1"})},
      {"right onto a locked cell: no edit there",
       1,
       2,
       "",
       Qt::Key_Right,
       {},
       lines({"keyDown Right", "editEnded 1,2", "leaving 1,2>1,3"})},
      {"right inside typed text moves the caret only",
       1,
       1,
       "ab",
       Qt::Key_Left,
       {},
       lines({"keyDown Left"})},
      {"right at the end of typed text leaves",
       1,
       1,
       "ab",
       Qt::Key_Right,
       {},
       lines({"keyDown Right", "cellChanged 1,1 User", "editEnded 1,1 changed", "leaving 1,1>1,2",
              "editStarted 1,2"})},
      {"tab",
       1,
       2,
       "",
       Qt::Key_Tab,
       {},
       lines({"keyDown Tab", "editEnded 1,2", "leaving 1,2>1,4", "editStarted 1,4"})},
      {"shift+tab", 1, 4, "", Qt::Key_Tab, Qt::ShiftModifier,
       lines({"keyDown Shift+Tab", "editEnded 1,4", "leaving 1,4>1,2", "editStarted 1,2"})},
      {"escape restores the text and keeps editing",
       1,
       1,
       "zz",
       Qt::Key_Escape,
       {},
       lines({"keyDown Esc", "keyPressed 27"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GridWindow w;
    design(w.grid);
    w.grid->setFocus();
    w.grid->setActiveCell(c.row, c.col);
    w.type(QString::fromUtf8(c.typed));
    Recorder rec(w.grid);
    w.key(c.key, c.mods);
    EXPECT_EQ(rec.log, c.expected);
  }
}

TEST(SpreadEvents, EscapeGivesBackTheStartTextAndLeavingThenStoresNothing) {
  GridWindow w;
  design(w.grid);
  w.grid->setFocus();
  w.grid->setActiveCell(1, 1);
  w.type(QStringLiteral("zz"));
  w.key(Qt::Key_Escape);
  ASSERT_TRUE(w.grid->isEditing());
  EXPECT_EQ(qobject_cast<QLineEdit*>(w.grid->editorWidget())->text(), QStringLiteral("a"));
  Recorder rec(w.grid);
  w.key(Qt::Key_Down);
  EXPECT_EQ(rec.log.value(1), QStringLiteral("editEnded 1,1"));
  EXPECT_EQ(w.grid->sheet().text(1, 1), QStringLiteral("a"));
}

// A handler that asks something (a real modal dialog) while the grid is in
// the middle of a move must not end, restart or refocus the edit.
void openModalDialog(QWidget* parent) {
  QDialog dialog(parent);
  auto* field = new QLineEdit(&dialog);
  QTimer::singleShot(0, &dialog, [&dialog, field] {
    // As a window manager would: the dialog is active and its field has the
    // focus before it closes.
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    EXPECT_TRUE(field->hasFocus());
    dialog.accept();
  });
  dialog.exec();
  QApplication::setActiveWindow(parent->window());
}

TEST(SpreadEvents, AModalDialogInsideAHandlerLeavesTheEditAndTheEnterFlagAlone) {
  GridWindow w;
  design(w.grid);
  // The slip editor's flag: set by Enter, cleared when the next cell is edited.
  bool enterKey = false;
  QObject::connect(w.grid, &SpreadGrid::keyPressed, w.grid,
                   [&](QChar c) { enterKey = enterKey || c.unicode() == 13; });
  QObject::connect(w.grid, &SpreadGrid::editStarted, w.grid, [&](int, int) { enterKey = false; });
  QObject::connect(w.grid, &SpreadGrid::editEnded, w.grid, [&](int r, int c, bool changed) {
    if (r == 1 && c == 1 && changed) openModalDialog(w.window.get());
  });
  // Within the row only on Enter: the product column jumps to column 4.
  QObject::connect(w.grid, &SpreadGrid::leavingCell, w.grid, [&](CellMove& m) {
    if (m.col == 1 && m.newRow == m.row && enterKey) {
      m.cancel = true;
      w.grid->setActiveCell(m.row, 4);
    }
  });
  w.grid->setFocus();
  w.grid->setActiveCell(1, 1);
  w.type(QStringLiteral("볼트"));
  Recorder rec(w.grid);
  w.key(Qt::Key_Return);
  EXPECT_EQ(rec.take(), lines({"keyDown Return", "keyPressed 13", "cellChanged 1,1 User",
                               "editEnded 1,1 changed", "leaving 1,1>1,2", "editStarted 1,4"}));
  EXPECT_EQ(w.grid->sheet().text(1, 1), QStringLiteral("볼트"));
  EXPECT_FALSE(enterKey);

  // The same while the key is still arriving: a question asked in keyDown
  // keeps the cell in edit mode with what was typed.
  QObject::connect(w.grid, &SpreadGrid::keyDown, w.grid, [&](KeyDownEvent& e) {
    if (e.key == Qt::Key_F4) {
      openModalDialog(w.window.get());
      e.consumed = true;
    }
  });
  w.type(QStringLiteral("12"));
  rec.take();
  w.key(Qt::Key_F4);
  EXPECT_EQ(rec.take(), lines({"keyDown F4"}));
  ASSERT_TRUE(w.grid->isEditing());
  EXPECT_EQ(w.grid->activeCol(), 4);
  w.key(Qt::Key_Return);
  EXPECT_EQ(rec.take(), lines({"keyDown Return", "keyPressed 13", "cellChanged 1,4 User",
                               "editEnded 1,4 changed", "leaving 1,4>2,1", "editStarted 2,1"}));
  EXPECT_EQ(w.grid->sheet().text(1, 4), QStringLiteral("12"));
}

// F4 deletes the line being edited: the edit goes with the row, nothing is
// stored anywhere, and the row that takes its place is edited next.
TEST(SpreadEvents, AKeyHandlerDeletingTheEditedRowDropsTheEdit) {
  GridWindow w;
  design(w.grid);
  Sheet& s = w.grid->sheet();
  s.setText(3, 1, QStringLiteral("third"));
  QObject::connect(w.grid, &SpreadGrid::keyDown, w.grid, [&](KeyDownEvent& e) {
    if (e.key != Qt::Key_F4) return;
    s.removeRows(w.grid->activeRow());
    e.consumed = true;
  });
  w.grid->setFocus();
  w.grid->setActiveCell(2, 1);
  w.type(QStringLiteral("zz"));
  Recorder rec(w.grid);
  w.key(Qt::Key_F4);
  EXPECT_EQ(rec.take(), lines({"keyDown F4", "editStarted 2,1"}));
  EXPECT_EQ(s.rows(), 2);
  EXPECT_EQ(s.text(2, 1), QStringLiteral("third"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(w.grid->editorWidget())->text(), QStringLiteral("third"));
}

// F4 deleting ticked lines elsewhere: moving to each before it goes ends
// the edit being typed (the cell commit sees it), and the row that is
// active in the end is edited next.
TEST(SpreadEvents, AKeyHandlerMovingToAnotherRowAndDeletingItEndsTheEditFirst) {
  GridWindow w;
  design(w.grid);
  Sheet& s = w.grid->sheet();
  s.setText(3, 1, QStringLiteral("third"));
  Recorder rec(w.grid);
  QObject::connect(w.grid, &SpreadGrid::keyDown, w.grid, [&](KeyDownEvent& e) {
    if (e.key != Qt::Key_F4) return;
    w.grid->setActiveCell(1, w.grid->activeCol());
    s.removeRows(1);
    e.consumed = true;
  });
  w.grid->setFocus();
  w.grid->setActiveCell(2, 1);
  w.type(QStringLiteral("zz"));
  rec.take();
  w.key(Qt::Key_F4);
  EXPECT_EQ(rec.take(), lines({"keyDown F4", "cellChanged 2,1 User", "editEnded 2,1 changed",
                               "editStarted 1,1"}));
  EXPECT_EQ(s.rows(), 2);
  EXPECT_EQ(s.text(1, 1), QStringLiteral("zz"));
  EXPECT_EQ(s.text(2, 1), QStringLiteral("third"));
}

TEST(SpreadEvents, FocusLeavingEndsTheEditAndComingBackStartsIt) {
  GridWindow w;
  design(w.grid);
  w.grid->setFocus();
  w.grid->setActiveCell(2, 1);
  w.type(QStringLiteral("q"));
  Recorder rec(w.grid);
  w.other->setFocus();
  EXPECT_EQ(rec.take(), lines({"cellChanged 2,1 User", "editEnded 2,1 changed", "focus -"}));
  EXPECT_FALSE(w.grid->isEditing());
  w.grid->setFocus();
  EXPECT_EQ(rec.take(), lines({"focus +", "editStarted 2,1"}));
  // A program move outside a key ends the edit without leavingCell.
  w.grid->setActiveCell(3, 4);
  EXPECT_EQ(rec.take(), lines({"editEnded 2,1", "editStarted 3,4"}));
  // One edit start, on the cell finally set, when a handler moves as well.
  QObject::connect(w.grid, &SpreadGrid::editEnded, w.grid,
                   [&](int, int, bool) { w.grid->setActiveCell(1, 1); });
  w.grid->setActiveCell(3, 1);
  EXPECT_EQ(rec.take(), lines({"editEnded 3,4", "editStarted 3,1"}));
}

// A slip editor in small: the entry row is the last row; a product typed
// there becomes a stored line, a new entry row is appended, and the cursor
// lands on the line's quantity; Up from the entry row returns to it.
class ToyEditor {
 public:
  enum { kDate = 1, kProduct, kQty, kPrice, kAmount, kCode };
  explicit ToyEditor(GridWindow& w) : m_w(w), m_s(w.grid->sheet()) {
    m_s.setCols(6);
    m_s.setKind(Range::columns(kQty, kAmount), CellKind::Number);
    m_s.setLocked(Range::column(kAmount), true);
    m_s.setFormula(Range::column(kAmount), QStringLiteral("RC3*RC4"));
    m_s.setColumnHidden(kCode, true);
    m_s.setPinnedBottomRows(1);
    w.grid->setPermanentEdit(true);
    addEntryRow();
    QObject::connect(w.grid, &SpreadGrid::editEnded, w.grid,
                     [this](int r, int c, bool changed) { ended(r, c, changed); });
    QObject::connect(w.grid, &SpreadGrid::leavingCell, w.grid, [this](CellMove& m) { leaving(m); });
  }
  void addEntryRow() {
    m_s.setRows(m_s.rows() + 1);
    m_s.setText(m_s.rows(), kDate, QStringLiteral("05"));
  }
  int saved = 0;

 private:
  void ended(int row, int col, bool changed) {
    if (row != m_s.rows() || col != kProduct || !changed) return;
    m_s.setText(row, kCode, QStringLiteral("P%1").arg(++saved, 3, 10, QLatin1Char('0')));
    addEntryRow();
    m_w.grid->setActiveCell(row, kQty);
  }
  void leaving(CellMove& m) {
    if (m.row == m_s.rows() && m.newRow == m.row - 1) {
      m.cancel = true;
      m_w.grid->setActiveCell(m.newRow, kQty);
    }
  }
  GridWindow& m_w;
  Sheet& m_s;
};

TEST(SpreadEvents, EntryRowFlowOfASlipEditor) {
  GridWindow w;
  ToyEditor editor(w);
  Sheet& s = w.grid->sheet();
  w.grid->setFocus();
  w.grid->setActiveCell(1, ToyEditor::kProduct);
  Recorder rec(w.grid);
  w.type(QStringLiteral("볼트"));
  w.key(Qt::Key_Return);
  EXPECT_EQ(s.rows(), 2);
  EXPECT_EQ(s.text(1, ToyEditor::kCode), QStringLiteral("P001"));
  EXPECT_EQ(w.grid->activeRow(), 1);
  EXPECT_EQ(w.grid->activeCol(), ToyEditor::kQty);
  rec.take();
  w.type(QStringLiteral("5"));
  w.key(Qt::Key_Return);
  w.type(QStringLiteral("1,200"));
  w.key(Qt::Key_Return);
  EXPECT_EQ(s.displayText(1, ToyEditor::kAmount), QStringLiteral("6,000"));
  // The locked amount and the hidden code are passed over: the entry row.
  EXPECT_EQ(rec.take().filter(QStringLiteral("editStarted")),
            lines({"editStarted 1,4", "editStarted 2,1"}));
  w.key(Qt::Key_Up);
  EXPECT_EQ(rec.take(),
            lines({"keyDown Up", "editEnded 2,1", "leaving 2,1>1,1", "editStarted 1,3"}));
  EXPECT_EQ(editor.saved, 1);
  EXPECT_EQ(s.lastDataRow(), 2);
  EXPECT_EQ(s.text(2, ToyEditor::kProduct), QString());
}

}  // namespace
