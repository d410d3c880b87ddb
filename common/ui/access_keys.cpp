#include "common/ui/access_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>

namespace {

bool marks(const QString& caption, const QKeySequence& key) {
  return !caption.isEmpty() && QKeySequence::mnemonic(caption) == key;
}

// The tab of the bar that carries the key, -1 when none.
int tabFor(const QTabBar* bar, const QKeySequence& key) {
  for (int i = 0; i < bar->count(); ++i)
    if (bar->isTabVisible(i) && marks(bar->tabText(i), key)) return i;
  return -1;
}

bool carries(const QWidget* w, const QKeySequence& key) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return marks(b->text(), key);
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->buddy() && marks(l->text(), key);
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return marks(g->title(), key);
  if (auto* t = qobject_cast<const QTabBar*>(w)) return tabFor(t, key) >= 0;
  return false;
}

void activate(QWidget* target, const QKeySequence& key) {
  if (auto* b = qobject_cast<QAbstractButton*>(target)) {
    if (b->focusPolicy() & Qt::TabFocus) b->setFocus(Qt::ShortcutFocusReason);
    b->click();
  } else if (auto* l = qobject_cast<QLabel*>(target)) {
    l->buddy()->setFocus(Qt::ShortcutFocusReason);
  } else if (auto* g = qobject_cast<QGroupBox*>(target)) {
    if (g->isCheckable()) g->setChecked(!g->isChecked());
    for (QWidget* inside : g->findChildren<QWidget*>())
      if ((inside->focusPolicy() & Qt::TabFocus) && inside->isEnabled() && inside->isVisible()) {
        inside->setFocus(Qt::ShortcutFocusReason);
        break;
      }
  } else if (auto* t = qobject_cast<QTabBar*>(target)) {
    t->setCurrentIndex(tabFor(t, key));
  }
}

// The access key a key event stands for; empty for any other key.
QKeySequence accessKeyOf(const QKeyEvent* event) {
  if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return QKeySequence();
  const int key = event->key();
  const bool letterOrDigit =
      (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
  return letterOrDigit ? QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key)))
                       : QKeySequence();
}

// Watches the keys typed anywhere in the main window. Qt offers every key
// to the focused control first (ShortcutOverride); taking it there keeps it
// from the main menu's shortcut, and the key then arrives as a key press.
class ChildKeysFirst : public QObject {
 public:
  ChildKeysFirst(QWidget* mainWindow, QMdiArea* area) : QObject(mainWindow), m_area(area) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    const QKeySequence key = accessKeyOf(static_cast<QKeyEvent*>(event));
    if (key.isEmpty()) return false;
    QWidget* form = formInFront(watched);
    if (!form || AccessKeyTargets(form, key).isEmpty()) return false;
    if (type == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    TriggerAccessKey(form, key);
    return true;
  }

 private:
  // The active child window, when the key is typed in the main window.
  QWidget* formInFront(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !m_area || w->window() != parent()) return nullptr;
    QMdiSubWindow* sub = m_area->activeSubWindow();
    return sub && sub->isVisible() && !sub->isMinimized() ? sub->widget() : nullptr;
  }

  QPointer<QMdiArea> m_area;
};

}  // namespace

void GiveChildWindowsTheirAccessKeys(QWidget* mainWindow, QMdiArea* area) {
  qApp->installEventFilter(new ChildKeysFirst(mainWindow, area));
}

QList<QWidget*> AccessKeyTargets(QWidget* form, const QKeySequence& key) {
  QList<QWidget*> found;
  if (!form || key.isEmpty()) return found;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (w->isVisible() && carries(w, key)) found << w;
  return found;
}

bool TriggerAccessKey(QWidget* form, const QKeySequence& key) {
  const QList<QWidget*> targets = AccessKeyTargets(form, key);
  if (targets.isEmpty()) return false;
  QList<QWidget*> enabled;
  for (QWidget* w : targets)
    if (w->isEnabled()) enabled << w;
  if (enabled.size() == 1) {
    activate(enabled.first(), key);
  } else if (enabled.size() > 1) {
    // As Qt does with a key several controls carry: each press moves on.
    const qsizetype current = enabled.indexOf(QApplication::focusWidget());
    enabled.at((current + 1) % enabled.size())->setFocus(Qt::ShortcutFocusReason);
  }
  return true;
}
