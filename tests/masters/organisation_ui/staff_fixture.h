#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>

#include "core/session.h"
#include "masters/organisation/ui/FrmLUser_admin.h"
#include "office_fixture.h"
#include "platform/ui/SpreadGrid.h"

// The staff windows over the sample database (the administrator "00",
// login ADMIN, place 1) with a second place, as the office fixture runs
// them: every modal dialog goes to the next queued user.
class StaffWindowsTest : public OfficeWindowsTest {
 protected:
  void SetUp() override {
    OfficeWindowsTest::SetUp();
    exec(QStringLiteral("INSERT INTO office (code, compname) VALUES (2, '부산지점')"));
  }
  void TearDown() override {
    delete staff.data();
    OfficeWindowsTest::TearDown();
  }

  // The staff list, shown as a top-level window, for the session's user.
  FrmLUser_admin* openStaff() {
    staff = new FrmLUser_admin;
    staff->show();
    QApplication::setActiveWindow(staff);
    staff->spList()->setFocus(Qt::OtherFocusReason);
    return staff;
  }
  // Another user's session, as the login leaves it.
  static void logInAs(const char* code) { g_sUCode = QLatin1String(code); }

  void addUser(const char* code, const char* login, const char* name, int place = 1) {
    exec(QStringLiteral("INSERT INTO local_user (code, loginid, name, ocode) VALUES (?, ?, ?, ?)"),
         {QLatin1String(code), QLatin1String(login), QString::fromUtf8(name), place});
  }
  // A registered menu, as the menu check registers it; returns its id.
  qint64 addMenu(const char* key, const char* title) {
    exec(QStringLiteral("INSERT INTO app_menu (menuname, bigo) VALUES (?, ?)"),
         {QLatin1String(key), QString::fromUtf8(title)});
    return GetSQLValue(QStringLiteral("SELECT menuid FROM app_menu WHERE menuname = ?"),
                       {QLatin1String(key)})
        .toLongLong();
  }
  // The titles of the menus granted to the user, by title.
  static QStringList grantedTo(const char* ucode) {
    Recordset rs;
    OpenRecordset(
        rs,
        QStringLiteral("SELECT m.bigo FROM priv_menu AS p JOIN app_menu AS m ON m.menuid = p.menuid"
                       " WHERE p.ucode = ? ORDER BY m.bigo"),
        {QLatin1String(ucode)});
    QStringList titles;
    for (; !rs.atEnd(); rs.moveNext()) titles << rs.text(0);
    return titles;
  }

  // The rights grid as shown: the titles marked, and the row of a title.
  QStringList marked() const {
    const sheet::Sheet& s = staff->spMenu()->sheet();
    QStringList titles;
    for (int r = 1; r <= s.rows(); ++r)
      if (s.isChecked(r, 1)) titles << s.text(r, 2);
    return titles;
  }
  int menuRow(const char* title) const {
    const sheet::Sheet& s = staff->spMenu()->sheet();
    for (int r = 1; r <= s.rows(); ++r)
      if (s.text(r, 2) == QString::fromUtf8(title)) return r;
    return 0;
  }
  // The list's row of the user, 0 when not listed.
  int userRow(const char* code) const {
    for (int r = 1; r <= gridRows(staff); ++r)
      if (gridRow(staff, r).at(0) == QLatin1String(code)) return r;
    return 0;
  }
  // The user clicks a cell of a grid.
  static void clickCell(sheet::SpreadGrid* grid, int row, int col) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, col).center());
  }

  QPointer<FrmLUser_admin> staff;
};
