/*
 * Fills and runs the result list of the memo search. setLines replaces the lines and selects the
 * first one. A double click, or Enter, Return or Space caught by the event filter, calls choose,
 * which keeps the first word of the current line as the result and accepts the dialog. The result
 * is cleared at construction, so a dialog closed without a choice leaves it empty. The list is
 * stretched over the whole client area on every resize.
 */
#include "masters/customers/ui/FrmCust_memoFind.h"

#include <QKeyEvent>
#include <QListWidget>

#include "common/ui/form_look.h"
#include "core/text.h"

FrmCust_memoFind::FrmCust_memoFind(QWidget* parent)
    : DialogBase(QStringLiteral("FrmCust_memoFind"), parent), m_list(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("메모검색"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(TwipsToPx(9000), TwipsToPx(4500));
  m_list->setObjectName(QStringLiteral("List1"));
  // The names are padded by the width of the Korean code page: a face
  // whose Hangul is twice as wide as a Latin letter lines them up.
  QFont fixed(QStringLiteral("NanumGothicCoding"));
  fixed.setPointSizeF(9.75);
  fixed.setStyleHint(QFont::Monospace);
  m_list->setFont(fixed);
  m_list->installEventFilter(this);
  SetFormLook(this, true);
  m_result.clear();
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
}

void FrmCust_memoFind::setLines(const QStringList& lines) {
  m_list->clear();
  m_list->addItems(lines);
  // An empty list gets no current row, and choose then does nothing.
  if (m_list->count() > 0) m_list->setCurrentRow(0);
}

void FrmCust_memoFind::choose() {
  const QListWidgetItem* item = m_list->currentItem();
  // With no current item the dialog stays open and the result keeps its old value.
  if (!item) return;
  m_result = GetFirstWord(item->text());
  accept();
}

bool FrmCust_memoFind::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      choose();
      // The key is consumed here, so the list does not handle it as well.
      return true;
    }
  }
  return DialogBase::eventFilter(watched, event);
}

void FrmCust_memoFind::resizeEvent(QResizeEvent* event) {
  DialogBase::resizeEvent(event);
  m_list->setGeometry(rect());
}
