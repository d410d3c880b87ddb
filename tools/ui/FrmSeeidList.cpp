/*
 * Shows a read-only, growing log of text lines in one scrolling pane. AddMsg appends at the end,
 * and showOver opens the log modeless, centred over its owner only on the first call. While the
 * log is shown, a close request only hides it, so its text lasts until it is closed while hidden.
 */
#include "tools/ui/FrmSeeidList.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

FrmSeeidList::FrmSeeidList(QWidget* parent) : FormBase(QStringLiteral("FrmSeeidList"), parent) {
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("수신번호 내역"));
  resize(TwipsToPx(6975), TwipsToPx(8595));

  m_txtMsg = new QPlainTextEdit(this);
  m_txtMsg->setObjectName(QStringLiteral("txtMsg"));
  m_txtMsg->setReadOnly(true);
  m_txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_txtMsg);
}

void FrmSeeidList::AddMsg(const QString& sMsg) {
  // Moving to the end first means a click or selection by the user cannot make new text land in
  // the middle of the log.
  m_txtMsg->moveCursor(QTextCursor::End);
  m_txtMsg->insertPlainText(sMsg + QLatin1Char('\n'));
}

void FrmSeeidList::showOver(QWidget* owner) {
  if (!m_placed && owner) {
    QRect frame(QPoint(), frameGeometry().size());
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen* s = owner->screen()) {
      const QRect avail = s->availableGeometry();
      // Keeps the window inside the screen's available area. For example, on a 1920-wide screen a
      // 500-wide frame centred at x 1900 would start at 1650, and is moved to 1419. The qMax stops
      // a frame wider than the screen from giving an inverted bound.
      frame.moveLeft(
          qBound(avail.left(), frame.left(), qMax(avail.left(), avail.right() - frame.width())));
      frame.moveTop(
          qBound(avail.top(), frame.top(), qMax(avail.top(), avail.bottom() - frame.height())));
    }
    move(frame.topLeft());
  }
  // Later calls keep wherever the user has moved the window.
  m_placed = true;
  if (isMinimized())
    showNormal();
  else
    show();
  raise();
  activateWindow();
}

bool FrmSeeidList::queryUnload() {
  // The log is kept for the whole run; the frame's close button only hides it.
  if (isVisible()) {
    hide();
    return false;
  }
  m_unloaded = true;
  return true;
}

void FrmSeeidList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized()) showNormal();
  FormBase::changeEvent(event);
}
