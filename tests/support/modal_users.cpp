/*
 * Hands each modal dialog to the next queued user through the modal hook. Destroying the object
 * puts back the hook that fails and rejects every dialog. serve shows the dialog, lets the user
 * act, closes it if still open, and returns its result.
 */
#include "modal_users.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "common/ui/forms.h"

ModalUsers::ModalUsers() {
  SetModalHook([this](QDialog* d) { return serve(d); });
}

ModalUsers::~ModalUsers() { RefuseUnattendedModals(); }

void RefuseUnattendedModals() {
  SetModalHook([](QDialog* d) {
    ADD_FAILURE() << "a modal dialog with nobody to answer it: " << d->objectName().toStdString()
                  << " \"" << d->windowTitle().toStdString() << "\"";
    d->reject();
    return d->result();
  });
}

int ModalUsers::serve(QDialog* d) {
  shown << d->objectName();
  // The window under the dialog is active again once it has closed.
  QPointer<QWidget> opener = QApplication::activeWindow();
  d->show();
  QApplication::setActiveWindow(d);
  if (m_users.empty()) {
    ADD_FAILURE() << "no user for " << d->objectName().toStdString();
  } else {
    // The user is popped before it runs, so a dialog that the user opens is served by the next
    // user in the queue.
    const User user = std::move(m_users.front());
    m_users.pop_front();
    user(d);
  }
  // A dialog the user left open is rejected, as its close button would, so its result is the
  // rejected code.
  if (d->isVisible()) d->reject();
  if (opener) QApplication::setActiveWindow(opener);
  return d->result();
}
