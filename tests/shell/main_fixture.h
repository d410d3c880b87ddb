#pragma once

#include <QCheckBox>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include "common/ui/forms.h"
#include "program_fixture.h"
#include "shell/frmMain.h"

// Stand-ins for windows of later areas, registered under their real names:
// they record what the main window asks of them.
class FakeForm : public FormBase {
  Q_OBJECT
 public:
  using FormBase::FormBase;
  void InitForm(int busimode, int kind) override { initCalls << qMakePair(busimode, kind); }
  bool InputFromSeeID(const QString& number) override {
    offered << number;
    return takesCall;
  }

  QList<QPair<int, int>> initCalls;
  QStringList offered;
  bool takesCall = false;
  // Stands for unsaved input the user keeps.
  bool refuseClose = false;

 protected:
  bool queryUnload() override { return !refuseClose; }
};

// The receipt/payment editor and the modal tools.
class FakeDialog : public DialogBase {
  Q_OBJECT
 public:
  explicit FakeDialog(const QString& name) : DialogBase(name) {
    chkContinueAdd = new QCheckBox(QStringLiteral("계속 등록하기(&N)"), this);
    chkContinueAdd->setObjectName(QStringLiteral("chkContinueAdd"));
    chkContinueAdd->setVisible(false);
    resize(400, 300);
  }
  Q_INVOKABLE void SetFormMode(int mode, int side, const QString& param) {
    modeCalls << QStringLiteral("%1/%2/%3").arg(mode).arg(side).arg(param);
  }
  QStringList modeCalls;
  QCheckBox* chkContinueAdd;
};

// The business-place editor of the first-run check.
class FakeOfficeEditor : public DialogBase {
  Q_OBJECT
 public:
  FakeOfficeEditor() : DialogBase(QStringLiteral("FrmOffice_save")) { resize(500, 360); }
  Q_INVOKABLE void SetFormMode(int mode, QWidget* caller, const QString& param) {
    modeCalls << QStringLiteral("%1/%2/%3")
                     .arg(mode)
                     .arg(caller ? caller->objectName() : QString())
                     .arg(param);
  }
  QStringList modeCalls;
};

// A program folder with the main window's settings at quiet values: no
// start screen, no caller-ID ports, business place 1 under its own name.
// The fake windows are registered once for the whole test program.
class MainWindowTest : public ProgramFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the main window and runs its start as the login does.
  frmMain* openMain();
  void setConfig(const QString& key, const QString& value);
  // Adds a staff user and logs the session in as that user.
  void loginAsStaff(const QString& code);
  void grant(const QString& code, const QString& key);
  // Deletes windows that were closed (their deletion waits for the event loop).
  static void flushDeletes();
  // Deletes the main window and every window left loaded.
  void deleteAllWindows();

  template <typename T = FakeForm>
  T* loaded(const QString& name) {
    return qobject_cast<T*>(FindForm(name));
  }
  int loadedCount(const QString& name) const;
  // The menu key as PassAuthority stored it: its title, or null when absent.
  QVariant registeredTitle(const QString& key) const;

  QPointer<frmMain> main;
  // Names of the dialogs shown modal, in order.
  QStringList modalShown;
  // What the modal hook does with each dialog (default: closes it).
  std::function<int(QDialog*)> onModal;
};
