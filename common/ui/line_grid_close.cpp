// The window of a line grid closing while a cell is being typed in, and the
// lines read again after a commit whose outcome is not known. A bookkeeper
// who types a quantity and closes the window expects it kept, as Enter
// would keep it; a product name typed and never searched is no line yet,
// and closing does not search it and store what the search happens to find.
#include <QEvent>
#include <QScopedValueRollback>

#include "common/ui/forms.h"
#include "common/ui/line_grid.h"
#include "core/app_events.h"
#include "core/user_action.h"
#include "platform/ui/SpreadGrid.h"

void LineGrid::watchClose() {
  // The form that closes: the window named, else the grid's own window,
  // which every line editor's close reaches (its button, the frame's close
  // box, the main window closing its children at the end of the program).
  QWidget* form = m_setup.form;
  for (QWidget* w = m_grid.parentWidget(); w && !form; w = w->parentWidget())
    if (qobject_cast<FormBase*>(w) || qobject_cast<DialogBase*>(w)) form = w;
  if (!form) form = m_grid.window();
  form->installEventFilter(this);
  connect(&AppEvents::instance(), &AppEvents::writeOutcomeUnknown, this, [this] {
    if (m_committing) m_outcomeUnknown = true;
  });
}

bool LineGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && !endTypingForClose()) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

bool LineGrid::endTypingForClose() {
  if (m_grid.isEditing()) {
    const QScopedValueRollback<bool> closing(m_closing, true);
    m_closeRefused = false;
    // Out of edit mode and back: the grid ends the edit where it stands,
    // stores the text and tells the edit's end, as Enter would.
    const bool permanent = m_grid.permanentEdit();
    m_grid.setPermanentEdit(false);
    m_grid.setPermanentEdit(permanent);
    if (m_closeRefused) return false;
  }
  dropWaitingWord();
  return true;
}

void LineGrid::dropWaitingWord() {
  if (!m_waiting) return;
  const WaitingWord w = *m_waiting;
  m_waiting.reset();
  sheet::Sheet& s = m_grid.sheet();
  if (w.row <= s.rows() && w.col <= s.cols() && s.text(w.row, w.col) == w.word)
    s.setText(w.row, w.col, w.kept);
}

void LineGrid::readAgain(int row) {
  if (m_setup.reload) {
    if (m_setup.procedure.isEmpty()) {
      m_setup.reload();
      return;
    }
    const QString holder = m_setup.form ? m_setup.form->objectName() : QString();
    RunUserAction(m_setup.procedure, holder, m_setup.reload, ActionHolder::Form);
    return;
  }
  if (!m_setup.showStored || row < 1 || row > lastStored()) return;
  const sheet::Sheet::ChangeBatch batch(m_grid.sheet());
  m_setup.showStored(row);
}
