#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/database.h"
#include "modal_users.h"
#include "program_fixture.h"
#include "window_helpers.h"

class FrmOffice_admin;
class MasterEditForm;
class TextField;

// The sample database (place 1 under the sample's name) with the program's
// window factories registered. Every dialog shown modally goes to the next
// queued user, who works in it as a person would and returns its result.
class OfficeWindowsTest : public ProgramFolderTest {
 protected:
  using User = ModalUsers::User;

  void SetUp() override;
  void TearDown() override;

  void then(User user) { modal.then(std::move(user)); }
  // The list window, shown as a top-level window.
  FrmOffice_admin* openList();
  // What a person does in the windows (tests/support/window_helpers.h).
  static void flushDeletes() { WindowTest::FlushDeletes(); }
  static TextField* field(QWidget* editor, int index) { return WindowTest::Field(editor, index); }
  static void type(QWidget* editor, int index, const QString& text) {
    WindowTest::Type(editor, index, text);
  }
  static void typeText(QWidget* target, const QString& text) { WindowTest::TypeText(target, text); }
  static void pressF2(QWidget* window) { WindowTest::PressF2(window); }
  static void click(QWidget* window, const QString& button) { WindowTest::Click(window, button); }
  static QStringList gridRow(QWidget* window, int row) { return WindowTest::GridRow(window, row); }
  static int gridRows(QWidget* window) { return WindowTest::GridRows(window); }

  void exec(const QString& sql, const SqlParams& params = {}) { ExecuteSQL(sql, params); }
  static int count(const QString& table, const QString& condition = QString(),
                   const SqlParams& params = {}) {
    return CountRows(table, condition, params);
  }
  static int txLevel();

  QPointer<FrmOffice_admin> list;
  ModalUsers modal;
  QStringList& shown = modal.shown;  // names of the dialogs shown modally, in order
};
