#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/database.h"
#include "modal_users.h"
#include "program_fixture.h"

class TextField;

// What opens the product editor and hears its saves, as the catalogue
// does: it records what it reads from the editor during each callback.
class EditorCaller : public QWidget {
  Q_OBJECT
 public:
  struct Heard {
    int mode = 0;
    QStringList fields;  // htField 0 to 6
    QString classCode, className, vat;
    int kind = -1;
  };
  Q_INVOKABLE void SyncUpdateProd(QWidget* Frm, int eUpdateMode);
  QList<Heard> heard;
};

// The sample database with a second place, warehouses 2 and 3, the classes
// "0001" 볼트류 and "0002" 너트류 and the supplier "S00001" 대한철강, the
// program's windows registered, and a supplier find box that confirms a
// typed "대한" as that supplier. Every dialog shown modally goes to the
// next queued user.
class ProductWindowsTest : public ProgramFolderTest {
 protected:
  using User = ModalUsers::User;

  void SetUp() override;
  void TearDown() override;

  void then(User user) { modal.then(std::move(user)); }
  static void flushDeletes();

  static TextField* field(QWidget* editor, int index);
  // Replaces the field's text by typing.
  static void type(QWidget* editor, int index, const QString& text);
  static void typeText(QWidget* target, const QString& text);
  static void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
  static void click(QWidget* window, const QString& button);
  static QStringList gridRow(QWidget* window, const QString& grid, int row);
  static int gridRows(QWidget* window, const QString& grid);

  static void exec(const QString& sql, const SqlParams& params = {}) {
    ASSERT_GE(ExecuteSQL(sql, params), 0);
  }
  static int count(const QString& table, const QString& condition = QString(),
                   const SqlParams& params = {}) {
    return CountRows(table, condition, params);
  }
  static QString text(const QString& sql, const SqlParams& params = {});
  static int txLevel();
  // A product of the class with its rows at every place and warehouse.
  static void addProduct(const QString& code, const QString& name, const QString& norm = QString(),
                         int ptype = 0, const QString& classcode = QStringLiteral("0001"),
                         double buy = 1000, double sale = 1500);

  ModalUsers modal;
  QStringList& shown = modal.shown;
  EditorCaller caller;
  QStringList supplierSearches;  // the words the supplier box searched
};
