/*
 * Keeps the program-wide record of open windows and the table of window factories, and shows,
 * closes and places windows inside the main window's MDI area. The registry holds QPointers, so a
 * destroyed window turns null and is pruned before each read or append. FormBase and DialogBase
 * enter themselves in their constructors. Closing goes through queryUnload, so a close started
 * here may be refused, and the window then stays registered.
 */
#include "common/ui/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Entries stay in append order, oldest first; they go null when their window is destroyed and are
// removed only by prune.
QList<QPointer<QWidget>>& registry() {
  static QList<QPointer<QWidget>> forms;
  return forms;
}

QPointer<QMdiArea> g_mdiArea;
QHash<QString, FormFactory>& factories() {
  static QHash<QString, FormFactory> f;
  return f;
}
ModalHook g_modalHook;

void prune() {
  registry().removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
}

}  // namespace

void RegisterForm(QWidget* form) {
  prune();
  registry().append(form);
}

QList<QWidget*> LoadedForms() {
  prune();
  QList<QWidget*> forms;
  for (const auto& p : registry()) forms << p.data();
  return forms;
}

QWidget* FindForm(const QString& name) {
  // A linear search; when two loaded windows share a name, the oldest one wins.
  for (QWidget* w : LoadedForms())
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

bool IsFormLoaded(const QString& name) { return FindForm(name) != nullptr; }

void RegisterFormFactory(const QString& name, FormFactory factory) {
  // Keys are upper-cased, so names match in any case; registering the same name again replaces the
  // earlier factory.
  factories().emplace(name.toUpper(), std::move(factory));
}

void UnregisterFormFactory(const QString& name) { factories().remove(name.toUpper()); }

bool HasFormFactory(const QString& name) { return factories().contains(name.toUpper()); }

QWidget* CreateForm(const QString& name) {
  const auto it = factories().constFind(name.toUpper());
  return it == factories().constEnd() ? nullptr : (*it)();
}

QWidget* ReopenForm(const QString& name) {
  if (QWidget* old = FindForm(name)) {
    QWidget* frame = old;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(old->parentWidget())) frame = sub;
    // With WA_DeleteOnClose a close only schedules the deletion, so the guard deletes the frame at
    // once (nothing if it is already gone). The old window thus leaves the registry before the new
    // one is created.
    QPointer<QWidget> guard(frame);
    if (!frame->close()) {
      ShowChildForm(old);
      return nullptr;
    }
    delete guard.data();
  }
  return CreateForm(name);
}

void SetMdiArea(QMdiArea* area) { g_mdiArea = area; }
QMdiArea* MdiArea() { return g_mdiArea.data(); }

QWidget* ActiveForm() {
  if (g_mdiArea && g_mdiArea->window()->isActiveWindow()) {
    if (QMdiSubWindow* sub = g_mdiArea->activeSubWindow()) return sub->widget();
    return nullptr;
  }
  return QApplication::activeWindow();
}

void ShowChildForm(QWidget* form) {
  if (!form) return;
  QWidget* frame = form;
  if (g_mdiArea && !qobject_cast<QDialog*>(form)) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub) {
      // A window designed to a fixed size keeps it inside the frame.
      const bool sized = form->testAttribute(Qt::WA_Resized);
      const QSize designed = form->size();
      sub = g_mdiArea->addSubWindow(form);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      sub->setWindowIcon(form->windowIcon());
      if (sized) {
        const QMargins frame = sub->contentsMargins();
        sub->resize(designed.width() + frame.left() + frame.right(),
                    designed.height() + frame.top() + frame.bottom());
      }
    }
    frame = sub;
  }
  if (frame->isMinimized()) frame->showNormal();
  frame->show();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) g_mdiArea->setActiveSubWindow(sub);
  frame->raise();
  frame->activateWindow();
  form->setFocus();
}

void CloseChildForm(QWidget* form) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
    sub->close();
  else
    form->close();
}

void PlaceAtTopCentre(QWidget* form) {
  auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  // Example: with a 1000 px viewport and a 600 px frame, x = 200; a frame wider than the viewport
  // gets x = 0.
  if (sub && g_mdiArea) sub->move(qMax(0, (g_mdiArea->viewport()->width() - sub->width()) / 2), 0);
}

void CloseAllForms(const QString& keepName) {
  for (QWidget* w : LoadedForms()) {
    if (w->objectName().compare(keepName, Qt::CaseInsensitive) == 0) continue;
    // A window that refused (unsaved input the user kept) stays loaded.
    CloseChildForm(w);
  }
}

int ShowModal(QDialog* dialog) {
  if (g_modalHook) return g_modalHook(dialog);
  return dialog->exec();
}

void SetModalHook(ModalHook hook) { g_modalHook = std::move(hook); }

FormBase::FormBase(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  // Only FormBase deletes itself on close; a DialogBase lives as long as its owner keeps it.
  setAttribute(Qt::WA_DeleteOnClose);
  RegisterForm(this);
}

void FormBase::closeEvent(QCloseEvent* event) {
  if (!queryUnload()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

DialogBase::DialogBase(const QString& name, QWidget* parent) : QDialog(parent) {
  setObjectName(name);
  RegisterForm(this);
}

void DialogBase::closeEvent(QCloseEvent* event) {
  // Closing a visible dialog goes through reject(), which asks queryUnload
  // once; a refusal leaves the dialog visible and the close is ignored.
  QDialog::closeEvent(event);
}

void DialogBase::reject() {
  if (!queryUnload()) return;
  QDialog::reject();
}
