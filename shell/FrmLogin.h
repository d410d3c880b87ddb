#pragma once

#include <QString>
#include <functional>

#include "common/ui/forms.h"

class QCheckBox;
class QLineEdit;

// The login window between start-up and the main window. Three wrong tries,
// or the user's giving up, end the program; a successful login sets the
// session user and hands over to the start notice and the main window.
class FrmLogin : public FormBase {
  Q_OBJECT
 public:
  // What the window does when it closes: true after a successful login. By
  // default ContinueAfterLogin() or EndProgram().
  using Outcome = std::function<void(bool loggedIn)>;
  // Loads the window (remembered ID and password, background); the caller
  // shows it.
  explicit FrmLogin(Outcome outcome = {});

  bool loggedIn() const { return m_success; }
  int tries() const { return m_tries; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void tryLogin();
  void askQuit();
  void savePasswordClicked(bool ticked);
  // What the password box means: the hint stands for the empty password.
  QString typedPassword() const;

  QLineEdit* m_txtUser = nullptr;
  QLineEdit* m_txtPass = nullptr;
  QCheckBox* m_chkSavePwd = nullptr;
  Outcome m_outcome;

  bool m_success = false;
  short m_tries = 0;
  QString m_openedId;        // the ID shown at opening: a change is remembered
  QString m_filledPassword;  // the password filled in at opening: an edit is remembered
  bool m_centred = false;
  bool m_finished = false;
};

// The remembered password as "Config"/"passwd" holds it (Base64 of its
// code page 949 bytes), and back. A password the code page cannot hold is
// not remembered (empty text).
QString EncodeRememberedPassword(const QString& password);
QString DecodeRememberedPassword(const QString& stored);
