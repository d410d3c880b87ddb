// The one cell editor of a grid: when it opens, what it stores when it
// closes, and how it follows the active cell.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/sheet_number.h"
#include "platform/ui/SpreadDelegate.h"
#include "platform/ui/SpreadEditors.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadView.h"

namespace sheet {

bool SpreadGrid::editable(int row, int col) const {
  if (row < 1 || col < 1 || row > m_sheet->rows() || col > m_sheet->cols()) return false;
  if (m_sheet->isRowHidden(row) || m_sheet->isColumnHidden(col)) return false;
  return m_sheet->style(row, col).editable();
}

// Step 7: in permanent edit mode the focused grid keeps its active cell in
// edit mode.
void SpreadGrid::ensureEdit() {
  if (m_sheet->updatesBlocked()) return;
  const int r = activeRow(), c = activeCol();
  if (m_editor) {
    if (r == m_editRow && c == m_editCol) return;
    commitEdit();
  }
  if (!m_permanentEdit || !focusInside() || !editable(r, c)) return;
  startEdit(r, c, nullptr);
}

// `typed`: the text the user began with (it replaces the cell's); null
// opens the cell with its text selected (permanent mode) or, from F2, with
// the caret at its end.
void SpreadGrid::startEdit(int row, int col, const QString* typed) {
  const CellStyle st = m_sheet->style(row, col);
  m_startText = m_sheet->text(row, col);
  QWidget* editor = nullptr;
  if (m_spareEditor && reuseCellEditor(m_spareEditor, st, m_startText)) {
    editor = m_spareEditor;
    m_spareEditor = nullptr;
  } else {
    editor = createCellEditor(m_view->viewport(), st, m_sheet->items(st.itemsId), m_startText);
  }
  if (!editor) return;
  m_editor = editor;
  m_editRow = row;
  m_editCol = col;
  QFont f = m_view->font();
  if (st.fontSize > 0) f.setPointSizeF(st.fontSize);
  f.setBold(st.bold);
  editor->setFont(f);
  if (typed)
    typeIntoEditor(editor, *typed, m_startText);
  else
    setEditorText(editor, m_startText, m_permanentEdit);
  scrollToActive();
  placeEditor();
  editor->installEventFilter(this);
  editor->show();
  if (focusInside()) editor->setFocus(Qt::OtherFocusReason);
  updateCell(row, col);
  emit editStarted(row, col);
}

// Step 3: the editor closes and its text is stored; cellChanged(User) and
// the formula notices come only when the text differs from the start
// (numbers by value), editEnded always.
bool SpreadGrid::commitEdit() {
  if (!m_editor) return false;
  QWidget* editor = m_editor;
  m_editor = nullptr;
  QString text = editorText(editor);
  editor->removeEventFilter(this);
  if (editor->hasFocus() || QApplication::focusWidget() == editor)
    m_view->setFocus(Qt::OtherFocusReason);
  releaseEditor(editor);
  const int row = m_editRow, col = m_editCol;
  updateCell(row, col);

  bool changed = text != m_startText;
  const CellKind kind = m_sheet->kind(row, col);
  if (kind == CellKind::Number || kind == CellKind::Percent) {
    const auto typed = parseNumber(text);
    const NumberFormat f = m_sheet->numberFormat(row, col);
    if (!text.trimmed().isEmpty() && (!typed || *typed < f.min || *typed > f.max)) {
      // Half-typed ("-") or out of range: the cell keeps its value.
      changed = false;
    } else {
      const auto before = parseNumber(m_startText);
      changed = typed.has_value() != before.has_value() || (typed && *typed != *before) ||
                (!typed && !before && text.trimmed() != m_startText.trimmed());
    }
  }
  if (changed && row <= m_sheet->rows() && col <= m_sheet->cols())
    m_sheet->setText(row, col, text, Source::User);
  emit editEnded(row, col, changed);
  return true;
}

void SpreadGrid::restoreEditorText() {
  if (m_editor) setEditorText(m_editor, m_startText, true);
}

void SpreadGrid::placeEditor() {
  if (!m_editor) return;
  const QRect r = m_view->cellRect(m_editRow, m_editCol);
  if (r.isEmpty()) {
    m_editor->setGeometry(QRect(-1000, -1000, 10, 10));
    return;
  }
  // A multi-line editor needs more room than its cell may give. Inside the
  // cursor's frame, so that the frame shows where the typing goes.
  const bool tall = qobject_cast<QPlainTextEdit*>(m_editor) != nullptr;
  const int f = m_select == Select::Cell ? kCursorFrame : 0;
  const QRect inner = r.adjusted(f, f, -f, -f);
  m_editor->setGeometry(tall ? inner.adjusted(0, 0, 0, qMax(0, 2 * r.height())) : inner);
}

// Any setActiveCell: inside a transaction it cancels the grid's own move;
// outside one it is a transaction of its own (the edit ends, and one edit
// starts on the cell finally set, whatever the handlers set meanwhile).
void SpreadGrid::onCursorAboutToChange() {
  m_cursorRowBefore = activeRow();
  m_cursorColBefore = activeCol();
  if (m_ownMove) return;
  ++m_cursorCalls;
  if (!m_txn.active) {
    m_txn = {true, false};
    m_cursorTransaction = true;
  } else {
    m_txn.redirected = true;
  }
  commitEdit();
}

void SpreadGrid::onCursorChanged() {
  updateCursorAt(m_cursorRowBefore, m_cursorColBefore);
  updateCursorAt(activeRow(), activeCol());
  if (m_ownMove) return;
  scrollToActive();
  if (--m_cursorCalls == 0 && m_cursorTransaction) {
    m_cursorTransaction = false;
    finishTransaction();
  }
}

void SpreadGrid::onSheetCellChanged(int row, int col, Source source) {
  // A window that writes into the cell being edited sees it in the editor.
  if (source == Source::Program && m_editor && row == m_editRow && col == m_editCol)
    setEditorText(m_editor, m_sheet->text(row, col), false);
  emit cellChanged(row, col, source);
}

// A window deleting the row being edited (a key handler deleting the
// line) drops the edit with the row; rows deleted above it move it up.
void SpreadGrid::onRowsAboutToBeRemoved(const QModelIndex&, int first, int last) {
  if (!m_editor) return;
  if (m_editRow > last + 1) {
    m_editRow -= last - first + 1;
    return;
  }
  if (m_editRow < first + 1) return;
  QWidget* editor = m_editor;
  m_editor = nullptr;
  editor->removeEventFilter(this);
  if (editor->hasFocus()) m_view->setFocus(Qt::OtherFocusReason);
  releaseEditor(editor);
}

void SpreadGrid::releaseEditor(QWidget* editor) {
  // What the editor covered is repainted as a change of the view, which a
  // scroll carries along. Hidden the usual way it would be an area of the
  // window waiting to be painted, over which the window moves no pixels:
  // the scroll that keeps a new line in view would repaint the whole view.
  if (editor->isVisible()) {
    m_view->viewport()->update(editor->geometry());
    editor->setUpdatesEnabled(false);
    editor->hide();
    editor->setUpdatesEnabled(true);
  }
  if (!m_spareEditor && qobject_cast<QLineEdit*>(editor))
    m_spareEditor = editor;
  else
    editor->deleteLater();
}

void SpreadGrid::onBatchAboutToBegin() {
  commitEdit();
  m_view->setUpdatesEnabled(false);
}

void SpreadGrid::onBatchEnded() {
  m_view->setUpdatesEnabled(true);
  if (m_block) m_block.reset();
  if (!m_txn.active) {
    Transaction txn(*this);
  }
}

}  // namespace sheet
