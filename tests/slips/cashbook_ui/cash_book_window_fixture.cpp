/*
 * Prepares the cash book window tests and the helpers they share. SetUp adds two bank accounts,
 * two cards and three accounts to the sample database through the main connection. The helpers
 * open the window from its menu item and close it with its button, then flush deferred deletes.
 * Entries are inserted straight into the table and read back in code order as pipe-joined text. A
 * picker dialog is scripted by choosing a row or closing it.
 */
#include "cash_book_window_fixture.h"

#include <QApplication>
#include <QTest>

#include "app/windows.h"
#include "common/ui/forms.h"
#include "core/session.h"
#include "core/text.h"
#include "main_window_start.h"
#include "platform/db.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/cashbook/ui/FrmSlip_inout.h"

void CashBookWindowTest::SetUp() {
  ProgramWindowTest::SetUp();
  RegisterAppWindows();
  db::Error err;
  // The doubled quote stores the account name 사장's 경비 with its apostrophe.
  ASSERT_TRUE(g_oMainConn->execScript(
      QStringLiteral("INSERT INTO bankbook (code, ocode, bkname, number, name) VALUES"
                     " (1, 1, '국민', '110', '운영 자금'), (2, 1, '기업', '220', '');"
                     "INSERT INTO crcard (code, name) VALUES (1, '비씨카드'), (2, '국민카드');"
                     "INSERT INTO accounts (code, name, section) VALUES (1, '이자수입', 0),"
                     " (2, '식대', 1), (4, '사장''s 경비', 1);"),
      &err))
      << err.message.toStdString();
}

FrmSlip_inout* CashBookWindowTest::openCashBook() {
  return openFromMenu(QStringLiteral("mnuCash"), QStringLiteral("FrmSlip_inout"));
}

void CashBookWindowTest::closeCashBook() {
  click(QStringLiteral("btnClose"));
  // Deleted windows are flushed, so the form is no longer loaded before the next opening.
  WindowDriver::flushDeletes();
}

QStringList CashBookWindowTest::stored() {
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT sdate, ctype, subcode, acntname, detail, income, outlay"
                                   " FROM cashbook ORDER BY code"));
  QStringList rows;
  for (; !rs.atEnd(); rs.moveNext()) {
    QStringList fields;
    for (int c = 0; c < 5; ++c) fields << rs.text(c);
    // The amounts go through NumberToText, so the expectations read them as 0, 12000 and so on.
    fields << NumberToText(rs.number(5)) << NumberToText(rs.number(6));
    rows << fields.join(QLatin1Char('|'));
  }
  return rows;
}

CashBookWindowTest::User CashBookWindowTest::choose(int row) {
  // Row 0 closes the picker through its close button. Any other row is made active in the list's
  // column 2 and picked with Return.
  return [row](QDialog* d) {
    if (row == 0) {
      WindowDriver::click(d, QStringLiteral("btnClose"));
      return;
    }
    auto* list = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    list->setActiveCell(row, 2);
    QTest::keyClick(list->viewport(), Qt::Key_Return);
  };
}

qint64 CashBookWindowTest::entry(const char* date, int ctype, int subcode, const QString& account,
                                 const QString& detail, double income, double outlay) {
  // RETURNING gives the new row's code, which the tests use to tell entries apart.
  return GetSQLValue(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname,"
                                    " detail, income, outlay) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"
                                    " RETURNING code"),
                     {QString::fromLatin1(date), ctype, subcode, account, detail, income, outlay})
      .toLongLong();
}

sheet::SpreadGrid* CashBookWindowTest::totals() const {
  return window->findChild<sheet::SpreadGrid*>(QStringLiteral("spTotal"));
}

QStringList CashBookWindowTest::shown(int r) const {
  const sheet::Sheet& s = grid()->sheet();
  QStringList texts;
  // Hidden columns are skipped, so the texts match what the user sees.
  for (int c = 1; c <= s.cols(); ++c)
    if (!s.isColumnHidden(c)) texts << s.displayText(r, c);
  return texts;
}
