/*
 * A combo whose entries carry codes in Qt::UserRole; it is filled from a LookupList and read or
 * selected by code. Plain Left, Right and Enter can go to KeyNavLeftRight, and a keyboard focus
 * can drop the list open.
 */
#include "common/ui/CodeCombo.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "common/lookup_list.h"
#include "common/ui/form_look.h"
#include "common/ui/forms.h"

CodeCombo::CodeCombo(QWidget* parent) : QComboBox(parent) {}

CodeCombo::CodeCombo(const QString& name, QWidget* parent) : CodeCombo(parent) {
  setObjectName(name);
}

void CodeCombo::addCodeItem(const QString& text, const QVariant& code) { addItem(text, code); }

void CodeCombo::fill(const LookupList& list) {
  // Signals stay blocked while the entries are replaced and are unblocked before the selection, so
  // listeners see only the final choice; a selection out of range gives -1.
  QSignalBlocker quiet(this);
  clear();
  for (const LookupItem& item : list.items) addCodeItem(item.text, item.code);
  quiet.unblock();
  setCurrentIndex(list.selected >= 0 && list.selected < count() ? list.selected : -1);
  if (list.listWidth > 0 || list.listHeight > 0) SetListSize(list.listWidth, list.listHeight);
}

QVariant CodeCombo::code() const { return itemCode(currentIndex()); }

QVariant CodeCombo::itemCode(int index) const {
  if (index < 0 || index >= count()) return QVariant();
  return itemData(index, Qt::UserRole);
}

int CodeCombo::selectCode(const QVariant& code) {
  // An invalid code never matches, and entries without a code are skipped.
  if (!code.isValid()) return -1;
  for (int i = 0; i < count(); ++i) {
    const QVariant datum = itemData(i, Qt::UserRole);
    if (datum.isValid() && datum == code) {
      setCurrentIndex(i);
      return i;
    }
  }
  return -1;
}

void CodeCombo::SetListSize(int widthTwips, int heightTwips) {
  // With a height, CmbSetSize sets both sizes. Without one, only the list's minimum width is set,
  // and a negative width gives 0.
  if (heightTwips > 0) {
    CmbSetSize(this, widthTwips, heightTwips);
    return;
  }
  view()->setMinimumWidth(qMax(0, TwipsToPx(widthTwips)));
}

void CodeCombo::keyPressEvent(QKeyEvent* event) {
  const bool plain =
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
  // Modified keys always go to the combo itself.
  if (m_keyNav && plain && KeyNavLeftRight(event)) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void CodeCombo::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  if (!m_dropOnFocus) return;
  // A click drops the list by itself; the keyboard needs it done.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason)
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) CmbShowList();
    });
}
