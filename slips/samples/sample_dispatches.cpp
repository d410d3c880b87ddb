/*
 * Stores sample dispatches in the sale table: rows whose tcode is not 1 and is present in
 * saletype. Listing joins each row with its warehouse, customer and type. Insert, single-column
 * update and delete each run inside RunStoreWrite and keep real stock in step through
 * UpdateRealStock. A dispatch takes its quantity out of its warehouse, and deleting it puts the
 * quantity back. Stock-moving changes are refused in closed months, judged by the row as stored.
 */
#include "slips/samples/sample_dispatches.h"

#include <optional>

#include "business/closed_month.h"
#include "business/postings.h"
#include "business/prices.h"
#include "common/dates.h"
#include "core/database.h"
#include "core/numbering.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"

namespace {

// What a change must know of the row as stored: what it posts against.
struct Stored {
  int ocode = 0;
  QString dealdate;
  int scode = 0;
  QString pcode;
  double qnt = 0;
};

// Rows with tcode 1 are never read here, so a code that names one counts as absent and the caller
// reports NoRow.
std::optional<Stored> readStored(const QString& code) {
  DbQuery r(QStringLiteral("SELECT ocode, dealdate, scode, pcode, qnt FROM sale"
                           " WHERE code = ? AND tcode <> 1"),
            {code});
  if (!r.next()) return std::nullopt;
  // Numbers are cast to int for the office and warehouse codes, while the quantity stays a double.
  return Stored{int(r.number(0)), r.text(1), int(r.number(2)), r.text(3), r.number(4)};
}

// Columns whose change moves stock, and so is closed with its month.
bool movesStock(SampleColumn column) {
  return column == SampleColumn::Date || column == SampleColumn::Warehouse ||
         column == SampleColumn::Product || column == SampleColumn::Quantity;
}

struct Assignment {
  QString sql;
  SqlParams params;
};

// Gives one SET fragment with its parameters. Quantity adds the difference instead of setting a
// value: for example, stored 10 with qntDiff -3 becomes 7. Text is cut at its first NUL.
Assignment assignmentOf(SampleColumn column, const SampleRow& row, double qntDiff) {
  switch (column) {
    case SampleColumn::Date:
      return {QStringLiteral("dealdate = ?"), {row.dealdate}};
    case SampleColumn::Warehouse:
      return {QStringLiteral("scode = ?"), {row.scode}};
    case SampleColumn::Type:
      return {QStringLiteral("tcode = ?"), {row.tcode}};
    case SampleColumn::Customer:
      return {QStringLiteral("ccode = ?"), {row.ccode}};
    case SampleColumn::Product:
      return {QStringLiteral("pcode = ?, pname = ?, pnorm = ?"),
              {row.pcode, CutAtNul(row.pname), CutAtNul(row.pnorm)}};
    case SampleColumn::Quantity:
      return {QStringLiteral("qnt = qnt + ?"), {qntDiff}};
    case SampleColumn::Price:
      return {QStringLiteral("price = ?"), {row.price}};
    case SampleColumn::Remark:
      return {QStringLiteral("prnbigo = ?"), {CutAtNul(row.prnbigo)}};
  }
  return {};
}

}  // namespace

bool IsDispatchType(int tcode) {
  // Codes 1 and below are refused without a query, and a higher code must exist in saletype.
  return tcode > 1 &&
         CountRows(QStringLiteral("saletype"), QStringLiteral("code = ?"), {tcode}) > 0;
}

QList<SampleRow> ListSamples(const SampleFilter& f) {
  QString sql = QStringLiteral(
      "SELECT s.dealdate, s.scode, h.name AS sname, s.ccode, c.compname, s.tcode,"
      " t.name AS tname, s.pcode, s.pname, s.pnorm, s.qnt, s.price, s.prnbigo, s.code, s.ocode"
      " FROM sale AS s, storehouse AS h, customer AS c, saletype AS t"
      " WHERE s.scode = h.code AND s.ccode = c.code AND s.tcode = t.code"
      " AND s.dealdate BETWEEN ? AND ?");
  SqlParams params{f.startDate, f.endDate};
  // A filter type below 1 lists every type except 1.
  if (f.tcode < 1) {
    sql += QStringLiteral(" AND s.tcode <> 1");
  } else {
    sql += QStringLiteral(" AND s.tcode = ?");
    params << f.tcode;
  }
  if (!f.ccode.isEmpty()) {
    sql += QStringLiteral(" AND s.ccode = ?");
    params << f.ccode;
  }
  if (!f.pcode.isEmpty()) {
    sql += QStringLiteral(" AND s.pcode = ?");
    params << f.pcode;
  }
  sql += QStringLiteral(" ORDER BY s.dealdate, c.compname, s.ccode, s.code");

  QList<SampleRow> rows;
  DbQuery q(sql, params);
  while (q.next()) {
    SampleRow r;
    r.dealdate = q.text(0);
    r.scode = int(q.number(1));
    r.sname = q.text(2);
    r.ccode = q.text(3);
    r.compname = q.text(4);
    r.tcode = int(q.number(5));
    r.tname = q.text(6);
    r.pcode = q.text(7);
    r.pname = q.text(8);
    r.pnorm = q.text(9);
    r.qnt = q.number(10);
    r.price = q.number(11);
    r.prnbigo = q.text(12);
    r.code = q.text(13);
    r.ocode = int(q.number(14));
    rows << r;
  }
  return rows;
}

SampleWrite InsertSample(SampleRow& row) {
  if (!IsValidDate(row.dealdate)) return SampleWrite::BadDate;
  // Date checks run before the write starts. The type and the document code are checked inside it.
  if (InClosedMonth(row.dealdate)) return SampleWrite::ClosedMonth;
  // The row takes its code and what was filled in only once written.
  SampleRow written = row;
  const SampleWrite outcome = RunStoreWrite(SampleWrite::Done, [&] {
    if (!IsDispatchType(row.tcode)) return SampleWrite::NoType;
    const QString code =
        GetNextDocCodeQuiet(QStringLiteral("sale"), QStringLiteral("code"), row.dealdate);
    if (code.isEmpty()) return SampleWrite::NoCode;
    // A zero quantity is stored as 1 and a zero price as the product's base price. For example,
    // qnt 0 and price 0 store 1 at the base price and take 1 out of stock.
    const double qnt = row.qnt == 0 ? 1 : row.qnt;
    const double price = row.price == 0 ? GetBasePrice(row.pcode, 1) : row.price;
    const QString charge =
        GetSQLValue(QStringLiteral("SELECT charge FROM customer WHERE code = ?"), {row.ccode})
            .toString();
    // The money columns are written as zero, and the staff user is the customer's own.
    ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm,"
                               " qnt, price, amount, tax, dc, total, dealdate, charge, regucode,"
                               " boxqnt, piceqnt, delcarcode, cartage, prnbigo, tcode)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?,"
                               " 0, 0, 0, 0, ?, ?)"),
                {code, int(g_iOCode), row.ccode, row.scode, row.pcode, CutAtNul(row.pname),
                 CutAtNul(row.pnorm), qnt, price, row.dealdate, charge, g_sUCode,
                 CutAtNul(row.prnbigo), row.tcode});
    UpdateRealStock(row.pcode, -qnt, row.scode, g_iOCode);
    written.code = code;
    written.ocode = g_iOCode;
    written.qnt = qnt;
    written.price = price;
    return SampleWrite::Done;
  });
  // The caller's row takes the new code, office, quantity and price only after a completed write,
  // so a refused write leaves it as it was.
  if (outcome == SampleWrite::Done) row = written;
  return outcome;
}

SampleWrite UpdateSample(const QString& code, SampleColumn column, const SampleRow& row,
                         double qntDiff) {
  // Only a date change needs its new date checked before the write.
  if (column == SampleColumn::Date && !IsValidDate(row.dealdate)) return SampleWrite::BadDate;
  return RunStoreWrite(SampleWrite::Done, [&] {
    // What another workstation may have changed since the row was listed is
    // what the postings follow.
    const std::optional<Stored> stored = readStored(code);
    if (!stored) return SampleWrite::NoRow;
    // Stock-moving changes are refused when the stored date is in a closed month. A date change is
    // also refused when the new date falls in one.
    if (movesStock(column) && InClosedMonth(stored->dealdate)) return SampleWrite::ClosedMonth;
    if (column == SampleColumn::Date && InClosedMonth(row.dealdate))
      return SampleWrite::ClosedMonth;
    if (column == SampleColumn::Type && !IsDispatchType(row.tcode)) return SampleWrite::NoType;

    const Assignment a = assignmentOf(column, row, qntDiff);
    if (ExecOrThrow(QStringLiteral("UPDATE sale SET ") + a.sql + QStringLiteral(" WHERE code = ?"),
                    a.params + SqlParams{code}) == 0)
      return SampleWrite::NoRow;

    if (column == SampleColumn::Quantity) {
      // A positive difference takes that much more out of the stored warehouse: for example, +2
      // takes 2 more units.
      UpdateRealStock(stored->pcode, -qntDiff, stored->scode, stored->ocode);
    } else if (column == SampleColumn::Warehouse || column == SampleColumn::Product) {
      const int scode = column == SampleColumn::Warehouse ? row.scode : stored->scode;
      const QString pcode = column == SampleColumn::Product ? row.pcode : stored->pcode;
      // When the warehouse or the product really changes, the stored quantity goes back to the old
      // place and comes out of the new one. For example, 5 units moved from warehouse 1 to 2 give
      // +5 at 1 and -5 at 2. Date, type, customer, price and remark changes leave stock untouched.
      if (scode != stored->scode || pcode != stored->pcode) {
        UpdateRealStock(stored->pcode, stored->qnt, stored->scode, stored->ocode);
        UpdateRealStock(pcode, -stored->qnt, scode, stored->ocode);
      }
    }
    return SampleWrite::Done;
  });
}

// The stored row decides the closed-month check and where its quantity is returned after the row
// is deleted.
SampleWrite DeleteSample(const QString& code) {
  return RunStoreWrite(SampleWrite::Done, [&] {
    const std::optional<Stored> stored = readStored(code);
    if (!stored) return SampleWrite::NoRow;
    if (InClosedMonth(stored->dealdate)) return SampleWrite::ClosedMonth;
    if (ExecOrThrow(QStringLiteral("DELETE FROM sale WHERE code = ?"), {code}) == 0)
      return SampleWrite::NoRow;
    UpdateRealStock(stored->pcode, stored->qnt, stored->scode, stored->ocode);
    return SampleWrite::Done;
  });
}
