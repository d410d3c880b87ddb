/*
 * Sets up a sample database with two partners and the helpers that receipt and payment tests use
 * to seed rows and read results. SetUp sets the closing month to "000000" and adds both partners
 * with zero balances, so every test starts from the same state. Rows built by row are written
 * through InsertRecv by insert. balances and billDate then read back what the posting left in
 * customer and billnote.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "database_fixture.h"
#include "platform/db.h"
#include "print_qstring.h"
#include "slips/receipts/receipt_store.h"

// The sample database (place 1, user "00") with two partners trading on
// both sides, A "000001" and B "000002", and nothing closed.
class RecvTest : public DatabaseTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Months up to this value count as closed; tests raise it, for example to "202503", to lock
    // older rows.
    g_sLockMon = QStringLiteral("000000");
    addPartner("000001", "가나상사");
    addPartner("000002", "다라'상회");
  }

  // An ASSERT inside a void helper ends only the helper, not the calling test; the failing
  // statement is printed with the message.
  void exec(const QString& sql, const SqlParams& params = {}) {
    ASSERT_NO_THROW(ExecOrThrow(sql, params)) << sql.toStdString();
  }
  void addPartner(const char* code, const char* name, double buy = 0, double sale = 0) {
    exec(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part,"
                        " curn_baln_buy, curn_baln_sale) VALUES (?, 1, ?, ?, 2, ?, ?)"),
         {QLatin1String(code), QString::fromUtf8(name), QString::fromUtf8(name), buy, sale});
  }
  // Every bill added here is worth 100000 and belongs to partner 000001; only its number, side,
  // kind and date vary.
  void addBill(const QString& number, int part, const QString& dealdate, int type = 1) {
    exec(QStringLiteral("INSERT INTO billnote (code, ocode, part, type, amount, ccode, dealdate)"
                        " VALUES (?, 1, ?, ?, 100000, '000001', ?)"),
         {number, part, type, dealdate});
  }

  // "payable receivable" of a partner, as stored.
  static QString balances(const char* code) {
    const QString c = QLatin1String(code);
    // Buy comes first, then sale: after a receipt of 30,000 with a 500 discount on a fresh partner
    // this reads "0 -30500".
    return QStringLiteral("%1 %2")
        .arg(value(QStringLiteral("SELECT curn_baln_buy FROM customer WHERE code = ?"), {c})
                 .toDouble())
        .arg(value(QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code = ?"), {c})
                 .toDouble());
  }
  static QString billDate(const QString& number) {
    return value(QStringLiteral("SELECT dealdate FROM billnote WHERE code = ?"), {number})
        .toString();
  }

  // A row as a slip types it.
  static RecvRow row(const char* ccode, double amount, double dc = 0, int type = kCashMoney,
                     const char* date = "2026-12-10") {
    RecvRow r;
    r.dealdate = QLatin1String(date);
    r.ccode = QLatin1String(ccode);
    r.amount = amount;
    r.dc = dc;
    r.type = type;
    return r;
  }
  // Inserts and returns the row's code.
  static qint64 insert(int side, const RecvRow& r) {
    qint64 code = 0;
    // EXPECT rather than ASSERT: a refused insert fails the test but still returns 0, and the
    // caller goes on.
    EXPECT_EQ(InsertRecv(side, r, &code), RecvWrite::Done);
    EXPECT_GT(code, 0);
    return code;
  }
};
