#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/database.h"
#include "main_window_start.h"

class FrmOffice_admin;
class MasterEditForm;
class TextField;

// The sample database (place 1 under the sample's name) with the program's
// window factories registered. Every dialog shown modally goes to the next
// queued user, who works in it as a person would and returns its result.
class OfficeWindowsTest : public ProgramWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The list window, shown as a top-level window.
  FrmOffice_admin* openList();
  // Deletes what closing left for the event loop to delete.
  static void flushDeletes();

  static TextField* field(QWidget* editor, int index);
  // Replaces the field's text by typing.
  static void type(QWidget* editor, int index, const QString& text);
  // Types into the widget: ASCII as keys, Hangul through the input method.
  static void typeText(QWidget* target, const QString& text);
  // F2, as the user presses it in the window.
  static void pressF2(QWidget* window);
  static void click(QWidget* window, const QString& button);
  static QStringList gridRow(QWidget* window, int row);
  static int gridRows(QWidget* window);

  void exec(const QString& sql, const SqlParams& params = {}) { ExecuteSQL(sql, params); }

  QPointer<FrmOffice_admin> list;
  QStringList& shown = modal.shown;  // names of the dialogs shown modally, in order
};
