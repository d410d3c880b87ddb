#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/database.h"
#include "database_fixture.h"
#include "modal_users.h"
#include "window_driver.h"

using namespace WindowDriver;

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
// "0001" 볼트류 and "0002" 너트류 and the supplier "S00001" 대한철강, and
// the program's windows registered (a supplier find box searches the
// customers). Every dialog shown modally goes to the next queued user.
class ProductWindowsTest : public DatabaseTest {
 protected:
  using User = ModalUsers::User;

  void SetUp() override;
  void TearDown() override;

  void then(User user) { modal.then(std::move(user)); }

  static void exec(const QString& sql, const SqlParams& params = {}) {
    ASSERT_GE(ExecuteSQL(sql, params), 0);
  }
  static QString text(const QString& sql, const SqlParams& params = {});
  // A product of the class with its rows at every place and warehouse.
  static void addProduct(const QString& code, const QString& name, const QString& norm = QString(),
                         int ptype = 0, const QString& classcode = QStringLiteral("0001"),
                         double buy = 1000, double sale = 1500);

  ModalUsers modal;
  QStringList& shown = modal.shown;
  EditorCaller caller;
};
