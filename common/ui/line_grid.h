#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "platform/sheet_types.h"

class AppendedRows;
class QAbstractButton;
class QWidget;

namespace sheet {
class SpreadGrid;
}

// The grid of a line editor: a slip, an order, an estimate, a stock move,
// the code tables and price lists typed into directly. There is no save
// button: each cell is decided and written the moment its edit ends. A
// window declares its grid as a table of columns with their commit rules
// and hands over what only it knows (the checks, the write, how a stored
// row is read back, where Enter leads); the grid keeps the rest the same
// for every line editor:
//
//  - the text a cell held when its edit began is kept, and a refusal puts
//    it back (or leaves the typed text waiting, where the window says so);
//  - a changed cell is committed; Enter on an empty search cell opens its
//    search with nothing typed; a column may also commit on Enter unchanged;
//  - a column may refuse every typed change with its own message;
//  - the lock question ("정말 수정하시겠습니까?", ReallyEdit) before a change,
//    for the rows the window names or while a lock box is ticked;
//  - a stored row whose write failed shows what the database holds; after a
//    write whose outcome is not known (the connection lost while its commit
//    was under way) the window reads its lines again, so that a line that
//    was written shows as stored and is not typed twice;
//  - a search word is searched when the user asks (Enter, or going on in
//    the grid): left by a click elsewhere it waits in its cell;
//  - the window closing over a cell being typed in: the cell is committed
//    as Enter would commit it (with its questions), and a refusal keeps the
//    window open; a search word not asked for is dropped, never searched;
//  - the focus goes back to the grid after a commit only when the edit
//    ended there: a click elsewhere leaves it where the click put it;
//  - the last row is the entry row for the next line, kept last by sorting;
//    a move onto it while it is empty goes to its first input column; Up
//    from it may go back to the quantity of the line just typed;
//  - the active cell shows at all times (the grid's cell mode frames it);
//  - read only, the grid is a list the window fills line by line (the
//    counter's sale): nothing is typed or committed, whole rows are
//    selected, and a line added at the end is kept in view;
//  - column widths are saved in the window's layout file as they change,
//    the grid menu comes with the right button, a ticked row stands out.
//
// docs/slip-editor.md gives the recipe for a new line editor.
//
// The implementation is split by role: line_grid_layout.cpp (the column
// table onto the grid), line_grid_load.cpp (rows in, the entry row),
// line_grid_model.cpp (which row is what), line_grid_control.cpp (the
// commit and the Enter key's moves), line_grid_close.cpp (the window
// closing over a typed cell, the lines read again after a commit whose
// outcome is not known).

// When the end of an edit in a column is committed.
enum class CommitRule {
  None,     // never: the column is the window's alone (a tick box)
  Changed,  // a changed cell
  Search,   // a changed cell, and Enter on the empty cell (a search for everything)
  Enter,    // a changed cell, and the unchanged cell when Enter ended its edit
};

// A column's `upFromEntry`: Up from any other column of the entry row.
inline constexpr int kAnyColumn = -1;

// One column of a line grid. Columns the table does not name keep the
// grid's defaults (text, typed, shown).
struct LineColumn {
  int col = 0;
  QString header = {};
  double width = 0;  // in the grid's character units
  sheet::CellKind kind = sheet::CellKind::Text;
  int decimals = 0;        // of a number cell
  QStringList items = {};  // of a combo cell
  int maxLength = 0;       // of a text cell; 0 no limit
  bool locked = false;     // filled by the window (its searches and saves), not typed
  bool grey = false;       // locked and shown grey: the product's own values
  // A back colour of the column's own (a computed column set apart from the
  // typed ones); none: the grid's row colours.
  std::optional<sheet::Rgb> back = std::nullopt;
  bool hidden = false;  // a hidden column gives its width to `widthTo` when set
  int widthTo = 0;
  sheet::Merge merge = sheet::Merge::None;
  QString formula = {};  // in every row, R1C1 ("RC14+RC15-RC16"): the grid computes it
  CommitRule commit = CommitRule::Changed;
  QString refusal = {};  // every typed change is refused with this message
  // Up from the entry row lands on this column of the line just above it
  // (the quantity of the line just typed, to be corrected at once): from
  // the column named, or from any other one (kAnyColumn). 0: the grid's
  // own move.
  int upFromEntry = 0;
};

// A column the window keeps to itself: the code beside the name it shows,
// a row's key, a sum another grid reads. Hidden, never committed; locked
// where only the window's pickers fill it.
inline LineColumn KeptColumn(int col, const char* header, double width,
                             sheet::Merge merge = sheet::Merge::None, bool locked = false) {
  return {.col = col,
          .header = QString::fromUtf8(header),
          .width = width,
          .locked = locked,
          .hidden = true,
          .merge = merge,
          .commit = CommitRule::None};
}

// The end of one edit, as the window's checks and write see it.
struct LineEdit {
  int row = 0;
  int col = 0;
  QString kept;          // the cell's text when its edit began
  QString text;          // its text now
  bool changed = false;  // false: Enter on an unchanged cell its column commits
  bool enter = false;    // the edit ended with Enter
  bool entry = false;    // the row is the entry row
};

enum class CommitOutcome {
  Stands,     // the change stands; the row shows what the write left in it
  Restore,    // refused or not written: the cell gets its kept text back
  KeepTyped,  // refused, nothing written: the typed text waits in the cell
  Failed,     // a stored row's write failed: the row shows what is stored
};

// A search in a cell that took nothing: the cell gets its kept text back,
// but after a read that failed (its box shown) the word typed into the
// entry row waits there for another try.
inline CommitOutcome NothingPicked(const LineEdit& edit, bool readFailed) {
  return readFailed && edit.entry ? CommitOutcome::KeepTyped : CommitOutcome::Restore;
}

class LineGrid : public QObject {
  Q_OBJECT

 public:
  struct Setup {
    // The columns; none when the window sets its grid up itself.
    QList<LineColumn> columns = {};
    bool sortable = true;     // a header click sorts (the entry row stays last)
    bool alternating = true;  // alternating row colours
    // A list the user never types into: every cell locked, whole rows
    // selected, nothing committed. The window adds its lines (appendRow).
    bool readOnly = false;
    // The window whose layout file keeps the column widths and whose grid
    // menu the right button opens; none: neither.
    QWidget* form = nullptr;
    // The last row is the entry row of the next line, whose key cell is
    // empty; `entryCol` its first input column.
    bool entryRow = false;
    int keyCol = 0;
    int entryCol = 0;
    // A check column ticking rows; a ticked row stands out.
    int tickCol = 0;

    // ---- the commit: every hook is optional --------------------------------
    // The user action a commit runs as: a database failure ends it with the
    // standard box naming this procedure and the form, and the cell gets its
    // kept text back.
    QString procedure = {};
    // A changed cell's checks before the lock question (refusals by the
    // stored values); anything but Stands ends the commit there.
    std::function<CommitOutcome(const LineEdit&)> check = {};
    // Whether a change of the row asks the lock question first.
    std::function<bool(int row)> asks = {};
    // The write. Without one every change stands.
    std::function<CommitOutcome(const LineEdit&)> commit = {};
    // The row as stored, after a failed write of it; false when it cannot
    // be read (the cell then gets its kept text back).
    std::function<bool(int row)> showStored = {};
    // What the window shows, read again from the database, after a commit
    // whose outcome is not known (AppEvents::writeOutcomeUnknown): the line
    // it may have written shows as stored, once, and nothing is typed
    // twice. Without one, a stored row shows what is stored (showStored).
    std::function<void()> reload = {};

    // ---- rows and the keyboard ----------------------------------------------
    // Fills a new entry row (a day, a default type).
    std::function<void(int row)> newEntry = {};
    // Where Enter leads from a cell when the grid's own move stays in the
    // row; none: the grid's own move.
    std::function<std::optional<std::pair<int, int>>(int row, int col)> enterMove = {};
  };

  LineGrid(sheet::SpreadGrid& grid, Setup setup, QObject* parent = nullptr);

  sheet::SpreadGrid& grid() { return m_grid; }
  const Setup& setup() const { return m_setup; }
  // Ticked, every change asks the lock question first (the window keeps
  // the box's setting).
  void setLockBox(QAbstractButton* box);

  // ---- load (line_grid_load.cpp) ------------------------------------------
  // No rows at all (no entry row either).
  void clear();
  // `count` stored rows, `fill(row, index)` writing each, under one update;
  // then the entry row and the cursor on its first input column.
  void load(int count, const std::function<void(int row, int index)>& fill);
  // The same when the lines come one at a time from a read that only knows
  // their number at its end: `read` writes each line into the row
  // `rows.next()` gives as it reads it. Returns the stored rows. A read that
  // throws leaves the rows written so far and no entry row (clear() them).
  int loadEach(const std::function<void(AppendedRows& rows)>& read);
  // Appends the entry row (`newEntry` fills it); its number.
  int appendEntryRow();
  // Keeps the entry row in view after a line was added above it.
  void keepEntryInView();
  // A grid without an entry row: one line added at the end, `fill(row)`
  // writing it as one change, made the active row and kept in view. Its
  // number.
  int appendRow(const std::function<void(int row)>& fill);
  // Removes a stored row; the entry row stays last.
  void removeRow(int row);
  // Block mode: the cells are not edited in place; a drag selects a block
  // (a header click whole columns), which reverses the ticks of the stored
  // rows in it without colouring them.
  void setBlockMode(bool on);

  // ---- model (line_grid_model.cpp) ------------------------------------------
  // The entry row; 0 without one.
  int entryRow() const;
  bool isEntry(int row) const;
  // The stored row just above the entry row; 0 without one.
  int lastStored() const;
  // A stored row above the last stored one.
  bool isOlder(int row) const;
  // The key of a stored row (-2 the active row); empty on the entry row.
  QString key(int row) const;
  // The first ticked stored row; 0 none.
  int firstTicked() const;
  // Reverses the ticks of the stored rows from row1 to row2 (row1 -1: all
  // of them); the number of rows changed.
  int reverseTicks(int row1, int row2);
  // Each ticked stored row from `from` down, made the active row and handed
  // to `act`, until `act` fails; the rows below a removed row move up. The
  // number of rows `act` took.
  int eachTicked(int from, const std::function<bool(int row)>& act);
  // The text of the cell being edited, or last edited, as its edit began.
  QString keptText() const { return m_kept; }
  // Enter was pressed since the last cell began its edit.
  bool enterPressed() const { return m_enter; }

  // ---- control (line_grid_control.cpp) --------------------------------------
  // After a question or a picker the user goes on in the grid, unless the
  // edit being committed ended with the focus elsewhere.
  void focusBack();
  // Before the window closes: the cell being typed in is committed as
  // Enter would commit it, a search word nobody asked to search is
  // dropped. False when the commit did not stand (refused, a question
  // answered No, a failure): the window stays open. The window's close
  // asks this by itself (the line grid watches the form's close).
  bool endTypingForClose();

 signals:
  // A committed change stands.
  void committed(int row, int col);
  // The cursor arrived on another row (`from` 0 when it came from none).
  void arrived(int from, int row);
  // A move between rows before the grid's own rules (the window may cancel
  // it and set the cell itself).
  void leavingRow(sheet::CellMove& move);

 private:
  // line_grid_layout.cpp
  void applyColumns();
  void connectLayout();
  // line_grid_control.cpp
  void connectControl();
  void onEditStarted(int row, int col);
  void onEditEnded(int row, int col, bool changed);
  void onLeavingCell(sheet::CellMove& move);
  CommitOutcome commitAsAction(const LineEdit& edit);
  CommitOutcome runCommit(const LineEdit& edit);
  int upTarget(int col) const;
  void finish(const LineEdit& edit, CommitOutcome outcome);
  const LineColumn* column(int col) const;
  // line_grid_close.cpp
  void watchClose();
  void readAgain(int row);
  void dropWaitingWord();
  bool eventFilter(QObject* watched, QEvent* event) override;

  sheet::SpreadGrid& m_grid;
  Setup m_setup;
  QPointer<QAbstractButton> m_lockBox;
  QString m_kept;
  bool m_enter = false;
  // Up was pressed on the entry row: the column it leads to on the line
  // above; 0 after any other key.
  int m_upTo = 0;
  // The edit being committed ended with the focus outside the grid.
  bool m_focusElsewhere = false;
  // A search word left in its cell by a click elsewhere, not searched yet:
  // its cell, the text the cell held before it, and the word.
  struct WaitingWord {
    int row = 0;
    int col = 0;
    QString kept;
    QString word;
  };
  std::optional<WaitingWord> m_waiting;
  // The edit going on began over a waiting word.
  bool m_resumed = false;
  // A commit is under way, and a commit inside it had no known outcome.
  bool m_committing = false;
  bool m_outcomeUnknown = false;
  // The window is closing: the edit ends as endTypingForClose says, and
  // whether its commit stood.
  bool m_closing = false;
  bool m_closeRefused = false;
};
