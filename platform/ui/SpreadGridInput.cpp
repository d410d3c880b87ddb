// Keys, mouse and focus: each input is one transaction in the order the
// windows' handlers are written for (see SpreadGrid.h).
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/ui/SpreadEditors.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadView.h"

namespace sheet {

// Only the outermost Transaction owns the grid's transaction state: it marks it active with no
// redirect, while one made while another is active does nothing.
SpreadGrid::Transaction::Transaction(SpreadGrid& grid) : m_grid(grid), m_outer(!grid.m_txn.active) {
  if (m_outer) m_grid.m_txn = {true, false};
}

// Destroying the outer one runs finishTransaction, so every return out of a scope that holds a
// Transaction still ends the transaction.
SpreadGrid::Transaction::~Transaction() {
  if (m_outer) m_grid.finishTransaction();
}

// Step 7, once; a handler of editStarted that moves the active cell again
// gets the edit moved with it.
void SpreadGrid::finishTransaction() {
  // ensureEdit runs again whenever it ends with m_txn.redirected set, up to four rounds in all, so
  // a chain of redirects is followed but a handler that keeps redirecting stops after the fourth.
  for (int round = 0; round < 4; ++round) {
    m_txn.redirected = false;
    ensureEdit();
    if (!m_txn.redirected) break;
  }
  // The transaction is closed before reconcileFocus, so any Transaction that reconcileFocus makes
  // is an outer one and finishes on its own.
  m_txn = {false, false};
  reconcileFocus();
}

bool SpreadGrid::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Handlers of shortcutOverride can claim a key; accepting the ShortcutOverride event makes Qt
  // deliver it to the editor or view as a normal key press instead of firing a matching shortcut.
  if (type == QEvent::ShortcutOverride && (watched == m_editor.data() || watched == m_view)) {
    auto* key = static_cast<QKeyEvent*>(event);
    KeyDownEvent wanted{key->key(), key->modifiers()};
    emit shortcutOverride(wanted);
    if (wanted.consumed) {
      key->accept();
      return true;
    }
  }
  if (watched == m_editor.data()) {
    // An editor key the grid does not use (handleKey false) goes on to the editor itself.
    if (type == QEvent::KeyPress) return handleKey(static_cast<QKeyEvent*>(event), true);
    return false;
  }
  if (watched == m_view) {
    if (type == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // The view's own key handling is always kept out; a key the grid did not use is ignored so
      // that it travels on to the view's parents.
      if (!handleKey(key, false)) key->ignore();
      return true;
    }
    if (type == QEvent::InputMethod && m_editor) {
      // The cell is open but the view has the focus (the grid was focused
      // while its window was not active yet): Korean belongs in the cell,
      // as typed keys do.
      m_editor->setFocus(Qt::OtherFocusReason);
      QCoreApplication::sendEvent(m_editor, event);
      return true;
    }
    if (type == QEvent::InputMethod && !m_editor) {
      // Korean typed through the input method starts an edit like a key.
      const int r = activeRow(), c = activeCol();
      if (editable(r, c)) {
        // The transaction stays open until the return, so the edit opened here receives the
        // input-method event before finishTransaction runs.
        Transaction txn(*this);
        const QString none;
        // An empty string, not the nullptr that F2 passes, just as typing passes its text.
        startEdit(r, c, &none);
        if (m_editor) QCoreApplication::sendEvent(m_editor, event);
        return true;
      }
    }
    return false;
  }
  if (watched == m_view->viewport()) {
    switch (type) {
      // Every mouse event on the cell area is consumed, so the view's own selection and editing
      // never see it.
      case QEvent::MouseButtonPress:
        handleMousePress(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseMove:
        handleMouseMove(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseButtonRelease:
        handleMouseRelease(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseButtonDblClick:
        handleDoubleClick(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::ToolTip:
        if (!toolTip().isEmpty())
          QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTip(), this);
        // Returning true even with no tooltip text keeps the view from showing a tooltip of its
        // own.
        return true;
      default:
        return false;
    }
  }
  if (watched == m_view->horizontalHeader()->viewport() ||
      watched == m_view->verticalHeader()->viewport())
    return handleHeaderEvent(watched, event);
  // Any watched button is painted here in full, and returning true skips the button's own
  // painting.
  if (type == QEvent::Paint && qobject_cast<QAbstractButton*>(watched)) {
    // The corner above the row numbers, in the header's colours.
    auto* corner = static_cast<QWidget*>(watched);
    QPainter p(corner);
    const HeaderStyle st = m_sheet->look().header;
    const QColor back(red(st.back), green(st.back), blue(st.back));
    p.fillRect(corner->rect(), back);
    // Borders on the right and bottom edges use a darker shade (factor 135) of the header
    // background.
    p.setPen(back.darker(135));
    p.drawLine(corner->rect().topRight(), corner->rect().bottomRight());
    p.drawLine(corner->rect().bottomLeft(), corner->rect().bottomRight());
    p.setPen(QColor(red(st.fore), green(st.fore), blue(st.fore)));
    QFont f = font();
    f.setPointSizeF(st.fontSize);
    p.setFont(f);
    p.drawText(corner->rect(), Qt::AlignCenter, m_sheet->look().cornerText);
    return true;
  }
  return false;
}

// ---- keys -------------------------------------------------------------------

bool SpreadGrid::editorKeepsKey(QKeyEvent* event) const {
  const int key = event->key();
  // Left and Right stay with the editor only when editorWantsHorizontalKey says the current editor
  // wants them.
  if (key == Qt::Key_Left || key == Qt::Key_Right) return editorWantsHorizontalKey(m_editor, key);
  // Plain Home and End move inside the editor; with Ctrl they fall through to the grid, which
  // turns them into First and Last.
  if (key == Qt::Key_Home || key == Qt::Key_End) return !(event->modifiers() & Qt::ControlModifier);
  // A line break inside a multi-line cell.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event->modifiers() & Qt::AltModifier))
    return true;
  return false;
}

// True when the grid used the key; false lets the editor (or, outside an
// edit, the grid's parents) have it.
bool SpreadGrid::handleKey(QKeyEvent* event, bool fromEditor) {
  // Keys that reach the grid while a handler's dialog runs belong to nobody.
  if (m_txn.active) return true;
  // Shift, Ctrl and the like come with the keys they modify.
  switch (event->key()) {
    // Lone modifier keys return false without opening a transaction or emitting any signal.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
      return false;
    default:
      break;
  }
  // From here on the key is handled in one transaction, and its end (ensureEdit, then focus) runs
  // on every return below, including those returning false.
  Transaction txn(*this);
  KeyDownEvent down{event->key(), event->modifiers()};
  // A keyDown handler that sets consumed stops all further handling, keyPressed included.
  emit keyDown(down);
  if (down.consumed) return true;

  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  const QString text = event->text();
  // keyPressed fires before the editor decides whether it keeps the key, so it also sees keys
  // typed into an open edit; Enter is reported as character 13, and Tab, Backtab and Delete are
  // not reported.
  if (enter)
    emit keyPressed(QChar(13));
  else if (!text.isEmpty() && key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Delete)
    emit keyPressed(text.front());

  // Only keys arriving from the editor can be kept by it; the same keys reaching the view are
  // handled below.
  if (fromEditor && m_editor && editorKeepsKey(event)) return false;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  static const std::pair<int, Move> arrows[] = {
      {Qt::Key_Up, Move::Up},         {Qt::Key_Down, Move::Down},
      {Qt::Key_Left, Move::Left},     {Qt::Key_Right, Move::Right},
      {Qt::Key_PageUp, Move::PageUp}, {Qt::Key_PageDown, Move::PageDown},
      {Qt::Key_Home, Move::Home},     {Qt::Key_End, Move::End}};
  // Arrow, page, Home and End keys always move and are always used; Ctrl turns Home into First and
  // End into Last, and no other modifier is looked at.
  for (const auto& [k, move] : arrows) {
    if (k != key) continue;
    moveBy(ctrl && move == Move::Home  ? Move::First
           : ctrl && move == Move::End ? Move::Last
                                       : move);
    return true;
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter is always used, but it moves only during an edit or when m_permanentEdit is set.
      if (m_editor || m_permanentEdit) moveBy(Move::Enter);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // Backtab is always backward, and Tab with Shift held counts as backward too.
      const bool forward = key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
      // A grid with nothing to type into passes the focus on.
      if (!m_permanentEdit && !m_editor &&
          m_sheet->nextUnlockedCell(activeRow(), activeCol(), forward).first == 0) {
        focusNextPrevChild(forward);
        return true;
      }
      moveBy(forward ? Move::Tab : Move::BackTab);
      return true;
    }
    case Qt::Key_Escape:
      // Outside an edit Escape goes on to the parents; inside one it is used to restore the
      // editor's text.
      if (!m_editor) return false;
      restoreEditorText();
      return true;
    default:
      break;
  }
  // During an edit every key not handled above belongs to the editor.
  if (m_editor) return false;

  const int r = activeRow(), c = activeCol();
  // Row 0 means there is no active cell, so Space does nothing there.
  if (key == Qt::Key_Space && r > 0 && !m_sheet->isLocked(r, c)) {
    const CellKind kind = m_sheet->kind(r, c);
    if (kind == CellKind::Check || kind == CellKind::Button) {
      pressCell(r, c);
      return true;
    }
  }
  // F2 passes nullptr as the text, unlike typing, which passes what was typed.
  if (key == Qt::Key_F2 && editable(r, c)) {
    startEdit(r, c, nullptr);
    return true;
  }
  // Typing on an editable cell starts an edit with what was typed.
  if (!text.isEmpty() && text.front().isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && editable(r, c)) {
    // Shifted characters start an edit too; only Ctrl and Alt combinations are left to others.
    startEdit(r, c, &text);
    return true;
  }
  return false;
}

// Where a key moves from (row, col). `past` is set when the move runs off
// the last or before the first row, with its direction in `forward`.
std::pair<int, int> SpreadGrid::target(Move move, int row, int col, bool* past,
                                       bool* forward) const {
  const Sheet& s = *m_sheet;
  *past = false;
  *forward = true;
  // Rows per page is how many default-height rows the viewport holds, less one, and at least one:
  // a 400-pixel viewport with 20-pixel rows gives 19.
  const int page =
      qMax(1, m_view->viewport()->height() / qMax(1, pixelsForPoints(s.look().rowHeight)) - 1);
  // Steps through visible rows until the sheet has no further one (0); past is set only when not a
  // single step was possible, so PageDown near the end stops on the last visible row without
  // setting it.
  const auto vertical = [&](int steps, int dir) {
    int r = row;
    for (int i = 0; i < steps; ++i) {
      const int next = s.nextVisibleRow(r, dir);
      if (next == 0) break;
      r = next;
    }
    if (r == row) {
      *past = true;
      *forward = dir > 0;
    }
    return std::make_pair(r, col);
  };
  switch (move) {
    case Move::Enter:
    case Move::Tab:
    case Move::BackTab: {
      const bool fwd = move != Move::BackTab;
      // Enter and Tab look for the next unlocked cell forward and BackTab backward; row 0 means
      // none was found, which counts as running past the end.
      const auto next = s.nextUnlockedCell(row, col, fwd);
      if (next.first == 0) {
        *past = true;
        *forward = fwd;
        return {row, col};
      }
      return next;
    }
    case Move::Up:
      return vertical(1, -1);
    case Move::Down:
      return vertical(1, 1);
    case Move::PageUp:
      return vertical(page, -1);
    case Move::PageDown:
      return vertical(page, 1);
    case Move::Left: {
      // With no visible column beyond, Left and Right stay in place and never set past.
      const int c = s.nextVisibleColumn(col, -1);
      return {row, c > 0 ? c : col};
    }
    case Move::Right: {
      const int c = s.nextVisibleColumn(col, 1);
      return {row, c > 0 ? c : col};
    }
    case Move::Home:
      return {row, s.firstVisibleColumn()};
    case Move::End: {
      // Searching backward from one past the last column finds the last visible column.
      const int c = s.nextVisibleColumn(s.cols() + 1, -1);
      return {row, c > 0 ? c : col};
    }
    case Move::First: {
      // Searching forward from row 0 finds the first visible row; a sheet with none keeps the
      // current row.
      const int r = s.nextVisibleRow(0, 1);
      return {r > 0 ? r : row, s.firstVisibleColumn()};
    }
    case Move::Last: {
      const int r = s.nextVisibleRow(s.rows() + 1, -1);
      const int c = s.nextVisibleColumn(s.cols() + 1, -1);
      return {r > 0 ? r : row, c > 0 ? c : col};
    }
  }
  return {row, col};
}

// Steps 3 to 6 of a keyboard move.
void SpreadGrid::moveBy(Move move) {
  // The edit is committed before anything moves; a handler that redirected during the commit ends
  // the move here.
  commitEdit();
  if (m_txn.redirected) return;
  const int row = activeRow(), col = activeCol();
  // With no active cell (row 0), any move lands on the first visible column of the first visible
  // row.
  if (row == 0) {
    if (m_sheet->rows() > 0) moveTo(m_sheet->nextVisibleRow(0, 1), m_sheet->firstVisibleColumn());
    return;
  }
  bool past = false, forward = true;
  auto [r, c] = target(move, row, col, &past, &forward);
  if (past) {
    // advance lets handlers react to running off the sheet; wrapping follows only when none of
    // them redirected and m_wrapRows is set.
    emit advance(forward);
    if (m_txn.redirected || !m_wrapRows) return;
    if (move == Move::Enter || move == Move::Tab || move == Move::BackTab) {
      // The search starts just outside the sheet, at row 0 and the last column going forward or at
      // row rows()+1 and column 1 going back, so it can reach the sheet's first or last unlocked
      // cell.
      const auto wrapped = m_sheet->nextUnlockedCell(forward ? 0 : m_sheet->rows() + 1,
                                                     forward ? m_sheet->cols() : 1, forward);
      if (wrapped.first == 0) return;
      std::tie(r, c) = wrapped;
    } else {
      // Other moves only get past when a vertical step was impossible, so the column stays and the
      // row wraps to the first or last visible row.
      const int wrapped =
          m_sheet->nextVisibleRow(forward ? 0 : m_sheet->rows() + 1, forward ? 1 : -1);
      if (wrapped == 0) return;
      r = wrapped;
    }
  }
  moveTo(r, c);
}

// Step 6: the handlers may refuse the move or make another.
void SpreadGrid::moveTo(int row, int col) {
  // Non-positive coordinates and the current cell are ignored, so no leavingCell is emitted for
  // them.
  if (row <= 0 || col <= 0) return;
  const int fromRow = activeRow(), fromCol = activeCol();
  if (row == fromRow && col == fromCol) return;
  CellMove move{fromRow, fromCol, row, col};
  // A handler may set cancel or redirect the transaction; either way this move is dropped.
  emit leavingCell(move);
  if (move.cancel || m_txn.redirected) return;
  // m_ownMove is true only while setActiveCell runs, so code reached from that call can tell the
  // change came from this method.
  m_ownMove = true;
  m_sheet->setActiveCell(row, col);
  m_ownMove = false;
  scrollToActive();
}

// A click or Space on a check or button cell the user may change.
void SpreadGrid::pressCell(int row, int col) {
  // Locked cells ignore the press whatever their kind.
  if (m_sheet->isLocked(row, col)) return;
  const CellKind kind = m_sheet->kind(row, col);
  if (kind == CellKind::Check) {
    // A check cell toggles by writing "1" when unchecked and "0" when checked, as a user change,
    // before buttonClicked is emitted.
    m_sheet->setText(row, col,
                     m_sheet->isChecked(row, col) ? QStringLiteral("0") : QStringLiteral("1"),
                     Source::User);
    emit buttonClicked(row, col);
  } else if (kind == CellKind::Button) {
    emit buttonClicked(row, col);
  }
}

// ---- mouse ------------------------------------------------------------------

void SpreadGrid::handleMousePress(QMouseEvent* event) {
  const auto [row, col] = m_view->cellAt(event->position().toPoint());
  // A right press asks for a context menu anywhere, even over row or column 0, and even during a
  // transaction.
  if (event->button() == Qt::RightButton) {
    emit contextMenuRequested(row, col, event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // Left presses during a transaction are dropped, like keys.
  if (m_txn.active) return;
  // Focus goes to the view only when neither it nor the editor has it, so a click while an edit is
  // open does not take the editor's focus.
  if (!m_view->hasFocus() && !(m_editor && m_editor->hasFocus()))
    m_view->setFocus(Qt::MouseFocusReason);
  m_pressRow = row;
  m_pressCol = col;
  m_pressMoved = false;
  // A press outside any cell still resets the press record, so its release cannot count as a
  // click.
  if (row == 0 || col == 0) return;
  {
    // The move runs in its own transaction, which closes before m_pressMoved is read, so
    // ensureEdit and any redirects have already run.
    Transaction txn(*this);
    if (row != activeRow() || col != activeCol()) {
      commitEdit();
      if (!m_txn.redirected) moveTo(row, col);
    }
  }
  // True when the pressed cell is now active, whether it was just moved to or already active; if
  // leavingCell refused, the release will not press the cell.
  m_pressMoved = row == activeRow() && col == activeCol();
  // In block mode a press starts a drag with no block shown.
  if (m_blockSelection && !m_permanentEdit) {
    m_dragging = true;
    showBlock(std::nullopt);
  }
}

void SpreadGrid::handleMouseMove(QMouseEvent* event) {
  if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return;
  const auto [row, col] = m_view->cellAt(event->position().toPoint());
  if (row == 0 || col == 0) return;
  // Back on the pressed cell the block is cleared; in Row mode it spans whole rows (columns -1).
  // Example: press at row 5, column 2 and drag to row 3, column 4 gives Block{2, 3, 4, 5}.
  if (row == m_pressRow && col == m_pressCol) {
    showBlock(std::nullopt);
  } else if (m_select == Select::Row) {
    showBlock(Block{-1, qMin(row, m_pressRow), -1, qMax(row, m_pressRow)});
  } else {
    showBlock(Block{qMin(col, m_pressCol), qMin(row, m_pressRow), qMax(col, m_pressCol),
                    qMax(row, m_pressRow)});
  }
}

void SpreadGrid::handleMouseRelease(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const auto [row, col] = m_view->cellAt(event->position().toPoint());
  if (m_dragging) {
    m_dragging = false;
    // A drag that ends with a block shown reports the block and is not a click.
    if (m_block) {
      emit blockSelected(m_block->col1, m_block->row1, m_block->col2, m_block->row2);
      return;
    }
  }
  // A click needs the release to land on the cell that was pressed.
  if (row == 0 || col == 0 || row != m_pressRow || col != m_pressCol) return;
  emit clicked(row, col);
  // pressCell runs only when the press made its cell active and that cell still is.
  if (m_pressMoved && row == activeRow() && col == activeCol()) pressCell(row, col);
}

void SpreadGrid::handleDoubleClick(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const auto [row, col] = m_view->cellAt(event->position().toPoint());
  if (row > 0 && col > 0) emit doubleClicked(row, col);
}

// Header clicks: a column header sorts (or selects the column in block
// mode); a row header moves to its row.
bool SpreadGrid::handleHeaderEvent(QObject* header, QEvent* event) {
  const bool columns = header == m_view->horizontalHeader()->viewport();
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseButtonDblClick)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint pos = mouse->position().toPoint();
  const int section = columns ? m_view->horizontalHeader()->logicalIndexAt(pos.x())
                              : m_view->verticalHeader()->logicalIndexAt(pos.y());
  // Header sections count from 0 and cells from 1, so section 2 is column or row 3; a point past
  // the last section gives 0.
  const int index = section < 0 ? 0 : section + 1;
  if (mouse->button() == Qt::RightButton) {
    // Right button: a menu on press only, at (0, column) or (row, 0); its release and double click
    // are consumed without action.
    if (type == QEvent::MouseButtonPress)
      emit contextMenuRequested(columns ? 0 : index, columns ? index : 0,
                                mouse->globalPosition().toPoint());
    return true;
  }
  if (mouse->button() != Qt::LeftButton) return false;
  if (columns) {
    const bool border = static_cast<SpreadHeader*>(m_view->horizontalHeader())->onBorder(pos);
    if (type == QEvent::MouseButtonPress) {
      // A press on a section border is stored as 0 so its release does not sort; returning false
      // lets the header carry out the resize.
      m_headerPress = border ? 0 : index;
      return false;  // the header resizes columns from here
    }
    if (type == QEvent::MouseButtonDblClick) {
      if (!border && index > 0) emit doubleClicked(0, index);
      // Double clicks on a border are left to the header.
      return !border;
    }
    // The stored press is taken and cleared, so each press leads to at most one release action.
    const int pressed = std::exchange(m_headerPress, 0);
    if (pressed == 0 || index == 0 || m_txn.active) return false;
    if (m_blockSelection) {
      commitEdit();
      // The block spans the columns from press to release in either drag direction, with rows -1.
      showBlock(Block{qMin(pressed, index), -1, qMax(pressed, index), -1});
      emit blockSelected(m_block->col1, -1, m_block->col2, -1);
      return false;
    }
    // Sorting needs the release to land on the pressed column.
    if (pressed != index) return false;
    emit clicked(0, index);
    if (m_userSort) sortByHeader(index);
    return false;
  }
  // Row header events are always consumed, so the vertical header's own selection never runs.
  if (index == 0 || m_txn.active) return true;
  if (type == QEvent::MouseButtonPress) {
    m_view->setFocus(Qt::MouseFocusReason);
    {
      Transaction txn(*this);
      // The active column is kept; with no active cell the first visible column is used.
      const int col = activeCol() > 0 ? activeCol() : m_sheet->firstVisibleColumn();
      if (index != activeRow()) {
        commitEdit();
        if (!m_txn.redirected) moveTo(index, col);
      }
    }
    // clicked is emitted after the transaction has closed, even when the move was refused.
    emit clicked(index, 0);
  } else if (type == QEvent::MouseButtonDblClick) {
    emit doubleClicked(index, 0);
  }
  return true;
}

void SpreadGrid::sortByHeader(int col) {
  Transaction txn(*this);
  commitEdit();
  // Clicking the column last sorted ascending sorts it descending; any other click sorts
  // ascending, so clicking column 3 three times gives ascending, descending, ascending.
  const Qt::SortOrder order = col == m_sortCol && m_sortOrder == Qt::AscendingOrder
                                  ? Qt::DescendingOrder
                                  : Qt::AscendingOrder;
  emit beforeUserSort(col);
  m_sheet->sortRows(col, order);
  m_sortCol = col;
  m_sortOrder = order;
  static_cast<SpreadHeader*>(m_view->horizontalHeader())->setSortMark(col, order);
  emit afterUserSort(col);
  scrollToActive();
}

// ---- focus ------------------------------------------------------------------

bool SpreadGrid::inside(QWidget* w) const {
  // Walks up the parent chain; a null widget gives false.
  for (; w; w = w->parentWidget()) {
    if (w == this) return true;
  }
  return false;
}

// The grid counts as focused while its window's focus is in it, even when
// another window (a message box, another program) is active for a moment.
bool SpreadGrid::focusInside() const {
  if (inside(QApplication::focusWidget())) return true;
  const QWidget* win = window();
  // The second case: the window's own remembered focus widget is in the grid while the
  // application's focus is nowhere or in another window.
  return win && inside(win->focusWidget()) &&
         (!QApplication::focusWidget() || QApplication::focusWidget()->window() != win);
}

void SpreadGrid::onAppFocusChanged(QWidget*, QWidget*) {
  // During a transaction focus changes wait for finishTransaction, which reconciles at its end.
  if (m_txn.active) return;
  reconcileFocus();
}

// Focus leaving the grid ends an edit; focus coming back starts one.
void SpreadGrid::reconcileFocus() {
  const bool now = focusInside();
  // Acts only when the state stored in m_focused changes, so repeated focus events do nothing.
  if (now == m_focused) return;
  m_focused = now;
  if (!now) {
    {
      // The edit is committed in a transaction that ends before focusChanged(false), so handlers
      // see the committed state.
      Transaction txn(*this);
      commitEdit();
    }
    emit focusChanged(false);
  } else {
    emit focusChanged(true);
    // An empty outer transaction whose destructor runs finishTransaction, and with it ensureEdit,
    // after the focusChanged(true) handlers have run.
    Transaction txn(*this);
  }
}

}  // namespace sheet
