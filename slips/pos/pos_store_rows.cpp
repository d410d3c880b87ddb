/*
 * Reads the sale rows the counter's writes post from. ReadStoredLine fetches one row by its code
 * in a single statement, with the VAT mode its product gets for its stored customer and whether
 * its deal has a receipt. ReadStoredDeal takes a deal's customer, date and paid state from its
 * lowest-coded row at the session's place. TakeStoredValues then copies the stored amounts onto
 * the counter's line, and VatTypeOfRow gives the same VAT rule as SQL for a customer bound by the
 * caller.
 */
#include "slips/pos/pos_store_rows.h"

#include "core/database.h"
#include "core/session.h"

// The one placeholder takes a customer code, so a caller can ask the mode for a customer other
// than the stored one. A row whose product has mode 0 or is missing gets 0, unless its pcode is
// '000000'. Otherwise it gets the customer's mode, and 0 when that customer is missing: product
// mode 1 with customer mode 2 gives 2.
QString VatTypeOfRow() {
  return QStringLiteral(
      "CASE WHEN s.pcode <> '000000' AND COALESCE(p.taxmode, 0) = 0 THEN 0"
      " ELSE COALESCE((SELECT taxmode FROM customer WHERE code = ?), 0) END");
}

std::optional<StoredLine> ReadStoredLine(const QString& code) {
  // One statement: on the server every statement of a line's change is a
  // round trip the cashier waits for.
  DbQuery row(QStringLiteral("SELECT s.pcode, s.pname, s.pnorm, s.qnt, s.price, s.amount, s.tax,"
                             " s.dc, s.total, s.scode, s.ocode, s.ccode, s.dealdate, s.deallistno,"
                             " CASE WHEN s.pcode <> '000000' AND COALESCE(p.taxmode, 0) = 0 THEN 0"
                             " ELSE COALESCE(c.taxmode, 0) END,"
                             " CASE WHEN s.deallistno = '' THEN 0 ELSE"
                             " (SELECT COUNT(*) FROM receive WHERE deallistno = s.deallistno) END"
                             " FROM sale AS s LEFT JOIN product_m AS p ON p.code = s.pcode"
                             " LEFT JOIN customer AS c ON c.code = s.ccode WHERE s.code = ?"),
              {code});
  // No row with that code yields none, for the caller to refuse.
  if (!row.next()) return std::nullopt;
  StoredLine s;
  s.line.code = code;
  s.line.pcode = row.text(0);
  s.line.pname = row.text(1);
  s.line.pnorm = row.text(2);
  s.line.qnt = row.number(3);
  s.line.price = row.number(4);
  s.line.amount = row.number(5);
  s.line.tax = row.number(6);
  s.line.dc = row.number(7);
  s.total = row.number(8);
  s.line.scode = int(row.number(9));
  s.ocode = int(row.number(10));
  s.ccode = row.text(11);
  s.dealdate = row.text(12);
  s.deallistno = row.text(13);
  s.line.vatType = int(row.number(14));
  // The count is forced to 0 for a row with an empty deal number, so such a line is never paid.
  s.paid = row.number(15) > 0;
  return s;
}

std::optional<StoredDeal> ReadStoredDeal(const QString& deallistno) {
  DbQuery row(QStringLiteral("SELECT ccode, dealdate,"
                             " (SELECT COUNT(*) FROM receive WHERE deallistno = ?)"
                             " FROM sale WHERE deallistno = ? AND ocode = ? ORDER BY code LIMIT 1"),
              {deallistno, deallistno, int(g_iOCode)});
  // Rows at other places do not count: a deal with no row at g_iOCode reads as none.
  if (!row.next()) return std::nullopt;
  return StoredDeal{row.text(0), row.text(1), row.number(2) > 0};
}

// The code and the product's shown pcode, name and norm stay as the counter had them.
void TakeStoredValues(PosLine& line, const PosLine& stored) {
  line.qnt = stored.qnt;
  line.price = stored.price;
  line.amount = stored.amount;
  line.tax = stored.tax;
  line.dc = stored.dc;
  line.scode = stored.scode;
  line.vatType = stored.vatType;
}
