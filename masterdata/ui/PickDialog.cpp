/*
 * Gives picker dialogs a fixed client size in twips, a search strip laid over a list panel, and a
 * grid that takes the focus when the window shows or is activated with rows in it. A picker calls
 * shapePicker before fillListPanel, which reads the list panel and grid that shapePicker records.
 */
#include "masterdata/ui/PickDialog.h"

#include <QEvent>
#include <QFrame>

#include "common/ui/form_look.h"
#include "platform/ui/SpreadGrid.h"

namespace {

constexpr int kPickStripHeight = 480;  // twips
constexpr int kPickListMargin = 45;

}  // namespace

void PickDialog::shapePicker(int clientWidth, int clientHeight, sheet::SpreadGrid* grid) {
  m_grid = grid;
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToPx(clientWidth), TwipsToPx(clientHeight));
}

void PickDialog::shapePicker(int clientWidth, int clientHeight, QFrame* top, QFrame* list,
                             sheet::SpreadGrid* grid) {
  shapePicker(clientWidth, clientHeight, grid);
  m_list = list;
  const int w = TwipsToPx(clientWidth), h = TwipsToPx(clientHeight);
  // The strip is 480 twips tall and the list starts 15 twips below it, so with a 6000-twip client
  // the list panel covers everything below 495 twips.
  top->setGeometry(0, 0, w, TwipsToPx(kPickStripHeight));
  const int listTop = TwipsToPx(kPickStripHeight + 15);
  list->setGeometry(0, listTop, w, h - listTop);
}

void PickDialog::fillListPanel() {
  const int m = TwipsToPx(kPickListMargin);
  // Needs the four-argument shapePicker first; otherwise m_list is still null.
  m_grid->setGeometry(m, m, m_list->width() - 2 * m, m_list->height() - 2 * m);
}

void PickDialog::focusGridWithRows() {
  // An empty grid is left unfocused, so the focus stays where the dialog put it.
  if (m_grid && m_grid->sheet().rows() > 0) m_grid->setFocus(Qt::OtherFocusReason);
}

void PickDialog::focusOnActivation() { focusGridWithRows(); }

void PickDialog::changeEvent(QEvent* event) {
  DialogBase::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) focusOnActivation();
}

void PickDialog::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  focusOnActivation();
}
