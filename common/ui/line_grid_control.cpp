// The commit of a line grid and the Enter key's moves. A cell's edit ends;
// its column's rule says whether it is committed at all; a changed cell
// meets the column's refusal, the window's checks and the lock question;
// then the window's write, and what its outcome leaves in the cell. Up
// from the entry row back to the line just typed.
#include <QAbstractButton>
#include <QApplication>
#include <QScopedValueRollback>
#include <utility>

#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/user_action.h"
#include "platform/ui/SpreadGrid.h"

LineGrid::LineGrid(sheet::SpreadGrid& grid, Setup setup, QObject* parent)
    : QObject(parent), m_grid(grid), m_setup(std::move(setup)) {
  applyColumns();
  connectLayout();
  connectControl();
  watchClose();
}

void LineGrid::setLockBox(QAbstractButton* box) { m_lockBox = box; }

const LineColumn* LineGrid::column(int col) const {
  for (const LineColumn& c : m_setup.columns)
    if (c.col == col) return &c;
  return nullptr;
}

void LineGrid::connectControl() {
  // A read-only list commits nothing, whatever a window unlocks in it.
  if (!m_setup.readOnly) {
    connect(&m_grid, &sheet::SpreadGrid::editStarted, this, &LineGrid::onEditStarted);
    connect(&m_grid, &sheet::SpreadGrid::editEnded, this, &LineGrid::onEditEnded);
  }
  connect(&m_grid, &sheet::SpreadGrid::keyPressed, this, [this](QChar ch) {
    if (ch.unicode() == 13) m_enter = true;
  });
  connect(&m_grid, &sheet::SpreadGrid::keyDown, this, [this](const sheet::KeyDownEvent& event) {
    const bool up = event.key == Qt::Key_Up && isEntry(m_grid.activeRow());
    m_upTo = up ? upTarget(m_grid.activeCol()) : 0;
  });
  connect(&m_grid, &sheet::SpreadGrid::leavingCell, this, &LineGrid::onLeavingCell);
}

int LineGrid::upTarget(int col) const {
  for (const LineColumn& c : m_setup.columns)
    if (c.upFromEntry != 0 && c.col != col && (c.upFromEntry == kAnyColumn || c.upFromEntry == col))
      return c.col;
  return 0;
}

void LineGrid::onEditStarted(int row, int col) {
  const LineColumn* c = column(col);
  if (col == m_setup.tickCol || (c && c->commit == CommitRule::None)) return;
  m_kept = m_grid.sheet().text(row, col);
  m_enter = false;
  // Back on a search word left waiting: the word is what was typed, the
  // text before it what the cell kept.
  m_resumed =
      m_waiting && m_waiting->row == row && m_waiting->col == col && m_waiting->word == m_kept;
  if (m_resumed) m_kept = m_waiting->kept;
}

void LineGrid::onEditEnded(int row, int col, bool changed) {
  const LineColumn* c = column(col);
  const CommitRule rule = c ? c->commit : CommitRule::Changed;
  sheet::Sheet& s = m_grid.sheet();
  if (rule == CommitRule::None || col == m_setup.tickCol || row < 1 || row > s.rows()) return;
  if (std::exchange(m_resumed, false)) {
    changed = s.text(row, col) != m_kept;
    m_waiting.reset();
  }
  LineEdit edit{row, col, m_kept, s.text(row, col), changed, m_enter, isEntry(row)};
  if (m_closing) {
    if (!changed) return;
    if (rule == CommitRule::Search) {
      s.setText(row, col, m_kept);
      return;
    }
    edit.enter = true;
  } else if (!changed) {
    const bool search = rule == CommitRule::Search && edit.text.isEmpty();
    if (!m_enter || !(search || rule == CommitRule::Enter)) return;
  }
  // An edit ended by the user going elsewhere leaves the focus there.
  QWidget* focus = QApplication::focusWidget();
  m_focusElsewhere = !focus || (focus != &m_grid && !m_grid.isAncestorOf(focus));
  if (rule == CommitRule::Search && m_focusElsewhere && !m_closing) {
    // A word is searched when the user asks: a click elsewhere (the close
    // button among others) leaves it waiting for Enter, not searched and
    // stored behind the user's back.
    m_waiting = WaitingWord{row, col, m_kept, edit.text};
    m_focusElsewhere = false;
    return;
  }
  const CommitOutcome outcome = commitAsAction(edit);
  if (outcome != CommitOutcome::Stands) m_closeRefused = m_closing;
  finish(edit, outcome);
  if (std::exchange(m_outcomeUnknown, false)) readAgain(edit.row);
  focusBack();
  m_focusElsewhere = false;
}

CommitOutcome LineGrid::commitAsAction(const LineEdit& edit) {
  CommitOutcome outcome = CommitOutcome::Restore;
  const QScopedValueRollback<bool> committing(m_committing, true);
  m_outcomeUnknown = false;
  if (m_setup.procedure.isEmpty()) return runCommit(edit);
  // A read failing before the write's own transaction is told in the
  // standard box, and the cell shows what it held.
  const QString holder = m_setup.form ? m_setup.form->objectName() : QString();
  RunUserAction(
      m_setup.procedure, holder, [&] { outcome = runCommit(edit); }, ActionHolder::Form);
  return outcome;
}

CommitOutcome LineGrid::runCommit(const LineEdit& edit) {
  if (edit.changed) {
    const LineColumn* c = column(edit.col);
    if (c && !c->refusal.isEmpty()) {
      MsgInfo(c->refusal);
      return CommitOutcome::Restore;
    }
    if (m_setup.check) {
      const CommitOutcome checked = m_setup.check(edit);
      if (checked != CommitOutcome::Stands) return checked;
    }
    const bool asks =
        (m_lockBox && m_lockBox->isChecked()) || (m_setup.asks && m_setup.asks(edit.row));
    if (asks && !ReallyEdit(m_grid, edit.kept, edit.col, edit.row)) return CommitOutcome::Restore;
  }
  return m_setup.commit ? m_setup.commit(edit) : CommitOutcome::Stands;
}

void LineGrid::finish(const LineEdit& edit, CommitOutcome outcome) {
  sheet::Sheet& s = m_grid.sheet();
  switch (outcome) {
    case CommitOutcome::Stands:
      emit committed(edit.row, edit.col);
      return;
    case CommitOutcome::KeepTyped:
      return;
    case CommitOutcome::Failed: {
      // The stored row is written back as one change: only the cells the
      // failed write had changed repaint.
      bool shown = false;
      if (m_setup.showStored) {
        const sheet::Sheet::ChangeBatch batch(s);
        shown = m_setup.showStored(edit.row);
      }
      if (shown) return;
      break;
    }
    case CommitOutcome::Restore:
      break;
  }
  if (edit.row <= s.rows() && edit.col <= s.cols()) s.setText(edit.row, edit.col, edit.kept);
}

void LineGrid::focusBack() {
  if (m_focusElsewhere || !m_grid.isVisible()) return;
  m_grid.setFocus(Qt::OtherFocusReason);
}

void LineGrid::onLeavingCell(sheet::CellMove& move) {
  const sheet::Sheet& s = m_grid.sheet();
  if (move.newRow != move.row) {
    if (move.newRow <= 0) return;
    if (m_upTo > 0 && isEntry(move.row) && move.newRow == move.row - 1) {
      const int to = m_upTo;
      m_upTo = 0;
      move.cancel = true;
      m_grid.setActiveCell(move.newRow, to);
    } else {
      emit leavingRow(move);
    }
    if (move.cancel) {
      emit arrived(move.row, m_grid.activeRow());
      return;
    }
    // A new line begins at its first input column.
    const int entry = entryRow();
    const int first = m_setup.entryCol;
    if (move.newRow == entry && first > 0 && move.newCol != first &&
        s.text(entry, first).isEmpty()) {
      move.cancel = true;
      m_grid.setActiveCell(entry, first);
    }
    emit arrived(move.row, move.newRow);
    return;
  }
  // Within a row only the Enter key's moves are led.
  if (!m_enter || !m_setup.enterMove) return;
  const std::optional<std::pair<int, int>> to = m_setup.enterMove(move.row, move.col);
  if (!to) return;
  const int row = qMin(to->first, s.rows());
  move.cancel = true;
  m_grid.setActiveCell(row, to->second);
  if (row != move.row) emit arrived(move.row, row);
}
