#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "program_fixture.h"
#include "slips/trade/slip_line_save.h"
#include "slips/trade/slip_state.h"
#include "tests/business/rules_fixture.h"

// The sample database with one customer of both sides ("C1" 한빛상사, VAT
// added) and two taxable products ("P1" 볼펜 0.5mm at 700 / 1,000 and "P2"
// 공책 A4 at 1,500 / 2,000, 12 pieces a box), the slip editor's work month
// 2026-12 and the seam's today 2026-12-12. No box may wait for the user
// while a write transaction is open.
class SlipTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    seam.onBox = [](const ScriptedSeam::Box& box) {
      EXPECT_EQ(g_oMainConn->transactionLevel(), 0) << box.text.toStdString();
    };
    rules_test::addCustomer(QStringLiteral("C1"), 1, 2, 2, 0, QStringLiteral("한빛상사"));
    rules_test::addProduct(QStringLiteral("P1"), QStringLiteral("볼펜"), QStringLiteral("0.5mm"));
    rules_test::setPrices(QStringLiteral("P1"), 1, 700, 1000);
    rules_test::addProduct(QStringLiteral("P2"), QStringLiteral("공책"), QStringLiteral("A4"));
    rules_test::setPrices(QStringLiteral("P2"), 1, 1500, 2000);
  }

  static slip::SlipState state(int side = 1) {
    slip::SlipState s;
    s.side = side;
    s.ccode = QStringLiteral("C1");
    s.charge = QStringLiteral("00");
    s.scode = 1;
    s.month = QStringLiteral("2026-12");
    return s;
  }

  // The entry row after a product was chosen in it.
  static slip::SlipLine entry(const QString& pcode = QStringLiteral("P1"),
                              const QString& day = QStringLiteral("12")) {
    slip::SlipLine l;
    l.day = day;
    l.pcode = pcode;
    l.pname = GetSQLValue(QStringLiteral("SELECT name FROM product_m WHERE code = ?"), {pcode})
                  .toString();
    l.pnorm = GetSQLValue(QStringLiteral("SELECT norm FROM product_m WHERE code = ?"), {pcode})
                  .toString();
    l.unit = QStringLiteral("EA");
    return l;
  }

  // A new line saved; the line as the database holds it.
  slip::SlipLine add(const slip::SlipState& st, const QString& pcode = QStringLiteral("P1"),
                     const QString& day = QStringLiteral("12")) {
    const slip::LineSaveResult r = slip::SaveLine(st, entry(pcode, day), slip::SaveMode::NewLine);
    EXPECT_TRUE(r.saved);
    return r.shown.value_or(slip::SlipLine{});
  }

  // One cell of a stored line changed as the cell commit hands it: the
  // row's cell holds the new value, the old text is the cell's before.
  slip::LineSaveResult change(const slip::SlipState& st, slip::SlipLine line, int col,
                              const QString& text, bool newestRow = false) {
    QString old;
    const double n = CellNumber(text);
    switch (col) {
      case slip::kColQnt:
        old = QString::number(line.qnt);
        line.qnt = n;
        break;
      case slip::kColPrice:
        old = QString::number(line.price);
        line.price = n;
        break;
      case slip::kColAmount:
        old = QString::number(line.amount);
        line.amount = n;
        break;
      case slip::kColTax:
        old = QString::number(line.tax);
        line.tax = n;
        break;
      case slip::kColDC:
        old = QString::number(line.dc);
        line.dc = n;
        break;
      case slip::kColDay:
        old = line.day;
        line.day = text;
        break;
      case slip::kColNorm:
        old = line.pnorm;
        line.pnorm = text;
        break;
      case slip::kColFare:
        old = QString::number(line.fare);
        line.fare = n;
        break;
      default:
        ADD_FAILURE() << "no helper for column " << col;
    }
    return slip::SaveLine(st, line, slip::SaveMode::Change, {col, old, text, newestRow});
  }

  // The product of a stored line changed: the cell commit has put the new
  // product's code, name and norm into the row.
  slip::LineSaveResult changeProduct(const slip::SlipState& st, slip::SlipLine line,
                                     const QString& pcode) {
    const slip::SlipLine picked = entry(pcode);
    const QString old = line.pname;
    line.pcode = picked.pcode;
    line.pname = picked.pname;
    line.pnorm = picked.pnorm;
    return slip::SaveLine(st, line, slip::SaveMode::Change, {slip::kColPName, old, picked.pname});
  }

  static double number(const QString& sql, const SqlParams& params = {}) {
    return GetSQLValue(sql, params).toDouble();
  }
  static double receivable(const QString& ccode = QStringLiteral("C1")) {
    return number(QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code = ?"), {ccode});
  }
  static double payable(const QString& ccode = QStringLiteral("C1")) {
    return number(QStringLiteral("SELECT curn_baln_buy FROM customer WHERE code = ?"), {ccode});
  }
  static double stock(const QString& pcode, int scode = 1, int ocode = 1) {
    return number(
        QStringLiteral("SELECT qnt FROM invn_real WHERE pcode = ? AND scode = ? AND ocode = ?"),
        {pcode, scode, ocode});
  }
  static int rows(const QString& table, const QString& condition = QString(),
                  const SqlParams& params = {}) {
    return CountRows(table, condition, params);
  }
  // Back to no lines, no balances, no stock.
  static void clearTrade() {
    for (const char* sql :
         {"DELETE FROM sale", "DELETE FROM buy", "DELETE FROM sale_log", "DELETE FROM invn_real",
          "DELETE FROM special_price", "DELETE FROM special_dc",
          "UPDATE customer SET curn_baln_buy = 0, curn_baln_sale = 0"})
      ExecOrThrow(QString::fromLatin1(sql));
  }
};
