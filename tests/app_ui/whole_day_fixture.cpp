/*
 * Builds the one-day sample business and compares stored rows with the test's running books. SetUp
 * inserts the masters, fixes the clock, and sets the counter's customer and box counting. It then
 * seeds the books with a zero for every stock row and for each tracked customer's two balances.
 * Test steps change the books as they act. disagreement holds every entry, plus the day's sales
 * totals, against the database and returns one line per mismatch.
 */
#include "whole_day_fixture.h"

#include <QDateTime>

#include "app/windows.h"
#include "core/database.h"
#include "core/options.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "platform/db.h"

void WholeDayTest::SetUp() {
  MenuWindowTest::SetUp();
  RegisterAppWindows();
  // The fixed clock dates every slip 2026-12-12, the day the sales queries in disagreement filter
  // on.
  seam.clock = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
  // The cross join gives invn_real one zero row per warehouse and product, so every stock figure
  // has a row to compare.
  exec(
      "INSERT INTO storehouse (code, name) VALUES (2, '제2창고');"
      "INSERT INTO pclass (code, name) VALUES ('0001', '문구');"
      "INSERT INTO customer (code, ocode, compname, compalias, part, taxmode) VALUES"
      " ('C1', 1, '한빛상사', '한빛', 2, 2), ('C2', 1, '동해상회', '동해', 2, 2),"
      " ('C9', 1, 'POS판매', 'POS판매', 1, 0);"
      "INSERT INTO product_m (code, bcode, name, norm, taxmode, packqnt, classcode, ptype) VALUES"
      " ('P1', '8801111111111', '볼펜', '0.5mm', 1, 1, '0001', 0),"
      " ('P2', '8802222222222', '공책', 'A4', 1, 12, '0001', 0),"
      " ('F1', '', '책상', '1200', 1, 1, '0001', 0),"
      " ('A1', '', '합판', '', 1, 1, '0001', 2), ('A2', '', '나사', '', 1, 1, '0001', 2);"
      "INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES"
      " ('P1', 1, 700, 1000), ('P2', 1, 1500, 2000), ('F1', 1, 0, 90000),"
      " ('A1', 1, 10000, 0), ('A2', 1, 100, 0);"
      "INSERT INTO bomlist (pcode, pscode, qnt) VALUES ('F1', 'A1', 2), ('F1', 'A2', 4);"
      "INSERT INTO invn_real (ocode, scode, pcode, qnt) SELECT 1, h.code, p.code, 0"
      " FROM storehouse AS h, product_m AS p WHERE p.code <> '000000';"
      "INSERT INTO cust_base (yyyymm, ccode) SELECT '000000', code FROM customer"
      " WHERE code IN ('C1', 'C2', 'C9');"
      "INSERT INTO billnote (code, ocode, part, type, amount) VALUES ('B-1', 1, 1, 1, 5500);");
  ASSERT_TRUE(SetOption(QStringLiteral("POS_CCODE_1"), QStringLiteral("C9")));
  // Boxes counted on the slips, as the settings dialog leaves it: in the
  // workstation's settings (read again when the main window starts).
  ASSERT_TRUE(WriteSetting(Setting::BoxUse, QStringLiteral("1")));
  // Must follow the inserts. Each invn_real row of place 1 becomes a book entry of 0, so even
  // untouched pairs are checked.
  DbQuery q(QStringLiteral("SELECT pcode, scode FROM invn_real WHERE ocode = 1"));
  while (q.next()) books.stock[{q.text(0), int(q.number(1))}] = 0;
  // Only these three customers are tracked. Others in the sample database are never compared.
  for (const char* c : {"C1", "C2", "C9"}) {
    books.receivable[QLatin1String(c)] = 0;
    books.payable[QLatin1String(c)] = 0;
  }
}

QWidget* WholeDayTest::open(const char* menu, const char* form) {
  return openFromMenu(QLatin1String(menu), QLatin1String(form));
}

void WholeDayTest::close() {
  // Pending deletions are flushed so the next step starts without the closed window.
  click(QStringLiteral("btnClose"));
  WindowDriver::flushDeletes();
}

void WholeDayTest::chooseCustomer(const QString& word, QWidget* in) {
  // With no window given, the current one is used.
  ChooseCustomer(in ? in : window.data(), word);
}

QString WholeDayTest::disagreement(const char* window) const {
  QStringList out;
  // Compares exactly, so any difference, however small, adds a line naming the window, the row and
  // both figures.
  const auto differs = [&](const QString& row, double stored, double kept) {
    if (stored != kept)
      out << QStringLiteral("%1, %2: stored %3, the books %4")
                 .arg(QLatin1String(window), row, NumberToText(stored), NumberToText(kept));
  };
  for (const auto& [code, kept] : books.receivable)
    differs(QStringLiteral("customer %1 curn_baln_sale").arg(code),
            value(QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code = ?"), {code})
                .toDouble(),
            kept);
  for (const auto& [code, kept] : books.payable)
    differs(QStringLiteral("customer %1 curn_baln_buy").arg(code),
            value(QStringLiteral("SELECT curn_baln_buy FROM customer WHERE code = ?"), {code})
                .toDouble(),
            kept);
  // The placeholders take the warehouse first and the product second, hence the order at.second,
  // at.first.
  for (const auto& [at, kept] : books.stock)
    differs(QStringLiteral("invn_real %1 in warehouse %2").arg(at.first).arg(at.second),
            value(QStringLiteral("SELECT qnt FROM invn_real WHERE ocode = 1 AND scode = ?"
                                 " AND pcode = ?"),
                  {at.second, at.first})
                .toDouble(),
            kept);
  // COALESCE turns a day with no sales lines into 0, which agrees with untouched books.
  differs(QStringLiteral("the day's sales lines"),
          value(QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM sale WHERE ocode = 1"
                               " AND dealdate = '2026-12-12'"))
              .toDouble(),
          books.sales);
  differs(QStringLiteral("the day's sales lines' supply"),
          value(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM sale WHERE ocode = 1"
                               " AND dealdate = '2026-12-12'"))
              .toDouble(),
          books.supply);
  // Empty when every figure agrees.
  return out.join(QLatin1Char('\n'));
}
