/*
 * Implements the MainWindowTest fixture. SetUp builds a known world: fake windows registered, the
 * report database open, an administrator session, quiet start settings, and a modal hook that
 * records each dialog's name and lets onModal choose its result. Helpers add staff users and menu
 * rights by writing to local_user, app_menu and priv_menu, and read back what the menu registered.
 * TearDown refuses leftover modals, deletes the main window and every loaded form, flushes
 * deferred deletes, and then hands over to the program-folder base.
 */
#include "main_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include "core/database.h"
#include "core/session.h"
#include "main_window_start.h"
#include "modal_users.h"
#include "platform/settings_store.h"
#include "tools/backup.h"
#include "tools/ui/standby_calls.h"

namespace {

void registerFakes() {
  // The factories stay registered after a test ends, so the static flag makes every later SetUp
  // return here at once.
  static bool done = false;
  if (done) return;
  done = true;
  // A few windows of every way of opening; all others stay unbuilt here.
  for (const char* name :
       {"FrmCust_admin", "FrmOffice_admin", "FrmRPT_invn", "FrmSlip_pos", "FrmTool_SCED",
        "FrmPrn_sale", "FrmSlip_sale", "FrmRPT_ledger", "FrmRPT_spec_price", "FrmRPT_Cartage"}) {
    const QString window = QString::fromLatin1(name);
    // The lambda keeps its own copy of the name, so each fake's object name and title match the
    // window name the menu asks for.
    RegisterFormFactory(window, [window] {
      auto* form = new FakeForm(window);
      form->setWindowTitle(window);
      form->resize(300, 200);
      return form;
    });
  }
  // These three come up modal, so they are dialogs rather than FakeForm.
  RegisterFormFactory(QStringLiteral("FrmSlip_recv"),
                      [] { return new FakeDialog(QStringLiteral("FrmSlip_recv")); });
  RegisterFormFactory(QStringLiteral("FrmTool_ClearAll"),
                      [] { return new FakeDialog(QStringLiteral("FrmTool_ClearAll")); });
  RegisterFormFactory(QStringLiteral("FrmOffice_save"), [] { return new FakeOfficeEditor; });
}

}  // namespace

void MainWindowTest::SetUp() {
  ProgramFolderTest::SetUp();
  registerFakes();
  openReportDatabase();
  g_sLoginID = QStringLiteral("ADMIN");
  g_sUName = QStringLiteral("관리자");
  // The "&" in the place name lets tests check that it shows as plain text.
  g_sOName = QStringLiteral("벨&무어 상사");
  QuietStartSettings();
  // The name differs from the sample database's, so the first-run business-place editor does not
  // come up unless a test sets the sample name back.
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = ? WHERE code = 1"),
             {QStringLiteral("벨무어 상사")});
  // Each modal dialog goes through this hook instead of a nested event loop; without onModal it
  // returns Rejected at once, so no test blocks.
  SetModalHook([this](QDialog* dialog) {
    modalShown << dialog->objectName();
    return onModal ? onModal(dialog) : int(QDialog::Rejected);
  });
}

void MainWindowTest::TearDown() {
  RefuseUnattendedModals();
  deleteAllWindows();
  ResetBackUpStarted();
  ProgramFolderTest::TearDown();
}

frmMain* MainWindowTest::openMain() {
  main = StartMainWindow();
  return main;
}

void MainWindowTest::setConfig(const QString& key, const QString& value) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), key, value);
}

void MainWindowTest::loginAsStaff(const QString& code) {
  ExecuteSQL(
      QStringLiteral("INSERT INTO local_user (code, loginid, name, ocode) VALUES (?, ?, ?, 1)"),
      {code, QStringLiteral("STAFF") + code, QStringLiteral("직원")});
  // Only the user code changes; g_sLoginID stays "ADMIN".
  g_sUCode = code;
}

void MainWindowTest::grant(const QString& code, const QString& key) {
  // The key is upper-cased here and in registeredTitle, so both match the key as the menu
  // registers it.
  ExecuteSQL(QStringLiteral("INSERT INTO app_menu (menuname, bigo) VALUES (?, '')"),
             {key.toUpper()});
  ExecuteSQL(QStringLiteral("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, ? FROM app_menu "
                            "WHERE menuname = ?"),
             {code, key.toUpper()});
}

void MainWindowTest::deleteAllWindows() {
  delete main.data();
  // The caller-ID lists and any window left open belong to one test only.
  QList<QPointer<QWidget>> forms;
  for (QWidget* form : LoadedForms()) forms << form;
  for (const QPointer<QWidget>& form : forms) delete form.data();
  flushDeletes();
}

void MainWindowTest::flushDeletes() {
  // With a null receiver, every pending deferred delete in this thread runs now, so windows closed
  // with deleteLater are really gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int MainWindowTest::loadedCount(const QString& name) const {
  int n = 0;
  // Hidden forms are not counted, so a window that is loaded but not shown gives 0.
  for (QWidget* form : LoadedForms())
    if (form->objectName() == name && form->isVisible()) ++n;
  return n;
}

QVariant MainWindowTest::registeredTitle(const QString& key) const {
  Recordset rs;
  // A zero result gives an invalid QVariant, which tests read as "not registered".
  if (OpenRecordset(rs, QStringLiteral("SELECT bigo FROM app_menu WHERE menuname = ?"),
                    {key.toUpper()}) == 0)
    return QVariant();
  return rs.value(0);
}
