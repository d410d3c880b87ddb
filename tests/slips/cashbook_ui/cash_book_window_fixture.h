#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/database.h"
#include "main_window_start.h"
#include "print_qstring.h"
#include "program_fixture.h"
#include "slips/cashbook/ui/FrmSlip_inout.h"
#include "window_driver.h"

// The sample database with bank accounts, cards and accounts, the program's
// windows registered and the main window started as after a login of the
// administrator ("today" is 2026-12-12). Every dialog shown modally goes to
// the next queued user.
class CashBookWindowTest : public MenuWindowTest<FrmSlip_inout> {
 protected:
  void SetUp() override;

  // The cash book as the menu item opens it, listed and ready for typing
  // (the main window is started first).
  FrmSlip_inout* openCashBook();
  // Its close button.
  void closeCashBook();
  // One entry of the session's place, as stored by an earlier session.
  static qint64 entry(const char* date, int ctype, int subcode, const QString& account,
                      const QString& detail, double income, double outlay);

  sheet::SpreadGrid* totals() const;
  // The entries as stored, in the order entered: date, type, detail code,
  // account, description, income, outlay.
  static QStringList stored();
  // A user of a picker who chooses the row (0: closes it without choosing).
  static User choose(int row);
  // The displayed texts of the visible columns of a row.
  QStringList shown(int r) const;
};
