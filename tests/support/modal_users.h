#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

// Our own modal dialogs driven as a person would: every dialog shown
// modally goes to the next queued user, who works in it and leaves; what
// the user left open is closed as its close button would. A dialog with
// nobody queued for it fails the test.
// Between users: a modal dialog that nobody waits for fails the test and is
// closed at once, instead of waiting for a person who never comes and
// holding the whole test run. Every test program starts with it; a test that
// set its own hook puts it back with this.
void RefuseUnattendedModals();

class ModalUsers {
 public:
  using User = std::function<void(QDialog*)>;

  // Takes over ShowModal until the object is destroyed.
  ModalUsers();
  ~ModalUsers();
  ModalUsers(const ModalUsers&) = delete;
  ModalUsers& operator=(const ModalUsers&) = delete;

  void then(User user) { m_users.push_back(std::move(user)); }
  bool allServed() const { return m_users.empty(); }
  size_t waiting() const { return m_users.size(); }

  // The names of the dialogs shown, in order.
  QStringList shown;

 private:
  int serve(QDialog* dialog);

  std::deque<User> m_users;
};
