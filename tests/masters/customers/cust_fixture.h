/*
 * Gives the customer tests a fixture over the sample database that writes customer and cust_base
 * rows straight by SQL, as another window or workstation would leave them, and reads the stored
 * values back. Row supplies defaults so a test names only the fields it needs, and baseRows and
 * number read what the store under test must have written.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/database.h"
#include "core/session.h"
#include "database_fixture.h"
#include "masters/customers/customer_store.h"
#include "platform/db.h"

// The sample database (place 1, the administrator "00", no customer) with
// the customers each test adds.
class CustTest : public DatabaseTest {
 protected:
  void exec(const QString& sql, const SqlParams& params = {}) {
    // The SQL text goes into the failure message so a broken setup statement is named; the
    // assertion returns only from exec, not from the calling test.
    ASSERT_NO_THROW(ExecOrThrow(sql, params)) << sql.toStdString();
  }

  // A customer row as another window or workstation left it.
  struct Row {
    const char* code;
    const char* name;
    int part = kCustomer;
    int ocode = 1;
    int hidden = 0;
    const char* telno1 = "";
    const char* hpno = "";
    const char* fax = "";
    const char* telno2 = "";
  };
  void addCustomer(const Row& r) {
    // compalias is given the same text as compname, so the short name equals the company name.
    exec(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part, hidden,"
                        " telno1, hpno, fax, telno2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {QString::fromUtf8(r.code), r.ocode, QString::fromUtf8(r.name), QString::fromUtf8(r.name),
          r.part, r.hidden, QString::fromUtf8(r.telno1), QString::fromUtf8(r.hpno),
          QString::fromUtf8(r.fax), QString::fromUtf8(r.telno2)});
  }
  void addBase(const char* code, const char* month, double buy, double sale) {
    exec(QStringLiteral(
             "INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES (?, ?, ?, ?)"),
         {QLatin1String(month), QLatin1String(code), buy, sale});
  }
  // "month buy sale" of every balance row of the customer, by month.
  static QStringList baseRows(const QString& code) {
    Recordset rs;
    OpenRecordset(rs,
                  QStringLiteral("SELECT yyyymm, baln_buy, baln_sale FROM cust_base"
                                 " WHERE ccode = ? ORDER BY yyyymm"),
                  {code});
    QStringList rows;
    // Each entry reads like "000000 1 2": the month, then the payable and receivable balances as
    // the recordset's text gives them.
    for (; !rs.atEnd(); rs.moveNext())
      rows << rs.text(0) + QLatin1Char(' ') + rs.text(1) + QLatin1Char(' ') + rs.text(2);
    return rows;
  }
  static double number(const QString& column, const QString& code) {
    return value(QStringLiteral("SELECT %1 FROM customer WHERE code = ?").arg(column), {code})
        .toDouble();
  }
};
