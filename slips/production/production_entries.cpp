/*
 * Carries out the reads and writes of production entries on `makelist_m`. Reads turn a result row
 * into a MakeEntry through storedOf and, with the names, entryOf. Each write runs inside
 * RunStoreWrite: it reads the stored row, tests the closed month and the masters, writes the row,
 * then posts the product's stock with SendRealStock and the components' stock through the
 * consumption operations. Every write returns a MakeWrite, and TellMakeWrite turns a refusal into
 * its message box once the transaction is over.
 */
#include "slips/production/production_entries.h"

#include <cmath>

#include "business/bom.h"
#include "business/closed_month.h"
#include "business/postings.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"
#include "platform/db.h"
#include "slips/production/component_consumption.h"

namespace {

// A product code that readMasters never accepts as a product that can be made.
const QString kUnregistered = QStringLiteral("000000");

// The columns an entry is read by, with its names; the statement's tables
// are `m` (the entry), `h` and `p`.
const QString kEntryColumns = QStringLiteral(
    "m.code, m.ocode, m.scode, m.dealdate, m.pcode, m.qnt, m.badqnt, m.recyle, m.price, h.name,"
    " p.name, p.norm");

// The entry's own columns, the first nine of kEntryColumns.
MakeEntry storedOf(const DbQuery& r) {
  // The indexes follow kEntryColumns, and readStored selects the same nine columns in the same
  // order, so both statements share this reader; reordering either list breaks the other.
  MakeEntry e;
  e.code = qint64(r.number(0));
  e.ocode = int(r.number(1));
  e.scode = int(r.number(2));
  e.dealdate = r.text(3);
  e.pcode = r.text(4);
  e.qnt = r.number(5);
  e.badqnt = r.number(6);
  e.recyle = r.number(7);
  e.price = r.number(8);
  return e;
}

// Only statements that select all of kEntryColumns may use this; readStored's nine-column rows go
// through storedOf alone.
MakeEntry entryOf(const DbQuery& r) {
  MakeEntry e = storedOf(r);
  e.sname = r.text(9);
  e.pname = r.text(10);
  e.pnorm = r.text(11);
  return e;
}

// What an entry needs of its masters, in one read: the product's name and
// norm when it may be made (registered, no raw material), the warehouse's
// name. A code that is not there reads as none.
struct Masters {
  std::optional<QString> pname;
  QString pnorm;
  std::optional<QString> sname;
};

// The one-row derived table `o` makes the query yield a row even when neither code matches, so
// each LEFT JOIN reads as NULL instead of emptying the result. UpdateMakeEntry passes an empty
// product or warehouse 0 when it needs only the other name, and ignores the one it did not ask
// for.
Masters readMasters(const QString& pcode, int scode) {
  DbQuery r(QStringLiteral("SELECT p.name, p.norm, h.name FROM (SELECT 1 AS one) AS o"
                           " LEFT JOIN product_m AS p ON p.code = ? AND p.code <> ?"
                           " AND p.ptype <> 2"
                           " LEFT JOIN storehouse AS h ON h.code = ?"),
            {pcode, kUnregistered, scode});
  Masters m;
  if (!r.next()) return m;
  // A product excluded by the join's conditions reads as NULL here, just like one that does not
  // exist, so both become NoProduct.
  if (!r.isNull(0)) m.pname = r.text(0);
  m.pnorm = r.text(1);
  if (!r.isNull(2)) m.sname = r.text(2);
  return m;
}

// Reads the row without joins, so a write works from what is stored now; the names stay empty.
std::optional<MakeEntry> readStored(qint64 code) {
  DbQuery r(QStringLiteral("SELECT code, ocode, scode, dealdate, pcode, qnt, badqnt, recyle,"
                           " price FROM makelist_m WHERE code = ?"),
            {code});
  if (!r.next()) return std::nullopt;
  return storedOf(r);
}

// The typed quantity of a column, against the others as stored.
double typedOf(MakeColumn column, const MakeEntry& entry) {
  // Only called for the three quantity columns, because UpdateMakeEntry has already returned for
  // date, warehouse and product; the default therefore means Recycled.
  switch (column) {
    case MakeColumn::Total:
      return entry.total();
    case MakeColumn::Bad:
      return entry.badqnt;
    default:
      return entry.recyle;
  }
}

}  // namespace

// Example with total 10, bad 4, recycled 1: bad typed as 12 gives BadAboveTotal, bad typed as 0
// gives RecycledAboveBad (0 < 1), and total typed as 3 gives TotalBelowBad. A number that is not
// storable is refused first, whatever the column.
MakeWrite CheckQuantities(MakeColumn column, double typed, double total, double bad,
                          double recycled) {
  if (!db::IsStorableNumber(typed)) return MakeWrite::BadNumber;
  switch (column) {
    case MakeColumn::Total:
      return typed < bad ? MakeWrite::TotalBelowBad : MakeWrite::Done;
    case MakeColumn::Bad:
      if (typed > total) return MakeWrite::BadAboveTotal;
      return typed < recycled ? MakeWrite::RecycledAboveBad : MakeWrite::Done;
    case MakeColumn::Recycled:
      return typed < 0 || typed > bad ? MakeWrite::RecycledAboveBad : MakeWrite::Done;
    default:
      return MakeWrite::Done;
  }
}

void ForEachMakeEntry(const QString& startDate, const QString& endDate, const QString& pcode,
                      const std::function<void(const MakeEntry&)>& each) {
  QString sql = QStringLiteral("SELECT ") + kEntryColumns +
                QStringLiteral(
                    " FROM makelist_m AS m, product_m AS p, storehouse AS h"
                    " WHERE m.pcode = p.code AND m.scode = h.code"
                    " AND m.dealdate BETWEEN ? AND ? AND m.ocode = ?");
  // The place is the session's, so another place's entries never show; params must stay in
  // placeholder order.
  SqlParams params{startDate, endDate, int(g_iOCode)};
  if (!pcode.isEmpty()) {
    sql += QStringLiteral(" AND m.pcode = ?");
    params << pcode;
  }
  // Appended after the optional product filter so that the filter stays inside the WHERE clause.
  sql += QStringLiteral(" ORDER BY m.dealdate, m.scode, p.name, p.norm, m.pcode, m.code");
  DbQuery r(sql, params);
  while (r.next()) each(entryOf(r));
}

std::optional<MakeEntry> ReadMakeEntry(qint64 code) {
  // LEFT JOINs, unlike ForEachMakeEntry, so an entry whose product or warehouse row is gone is
  // still returned.
  DbQuery r(QStringLiteral("SELECT ") + kEntryColumns +
                QStringLiteral(" FROM makelist_m AS m"
                               " LEFT JOIN storehouse AS h ON h.code = m.scode"
                               " LEFT JOIN product_m AS p ON p.code = m.pcode"
                               " WHERE m.code = ?"),
            {code});
  if (!r.next()) return std::nullopt;
  return entryOf(r);
}

MakeHouses ReadMakeHouses() {
  DbQuery r(
      QStringLiteral("SELECT (SELECT COUNT(*) FROM storehouse),"
                     " (SELECT name FROM storehouse WHERE code = 1)"));
  MakeHouses h;
  if (!r.next()) return h;
  // True only for exactly one warehouse; none at all gives false.
  h.onlyOne = r.number(0) == 1;
  h.firstName = r.text(1);
  return h;
}

bool HasComponents(const QString& pcode) {
  // A single row of the bill is enough; nothing is counted.
  DbQuery r(QStringLiteral("SELECT 1 FROM bomlist WHERE pcode = ?"), {pcode});
  return r.next();
}

// The date test needs no database, so it runs before the transaction opens.
MakeWrite InsertMakeEntry(MakeEntry& entry) {
  // A day that does not exist is no date, whatever its month.
  if (!IsValidDate(entry.dealdate)) return MakeWrite::BadDate;
  // The caller's entry is copied back only on Done, so a refusal or a thrown DbException leaves it
  // as typed.
  MakeEntry written = entry;
  const BomWalkGroup walks;
  const MakeWrite outcome = RunStoreWrite(MakeWrite::Done, [&] {
    if (InClosedMonth(entry.dealdate)) return MakeWrite::ClosedMonth;
    const Masters m = readMasters(entry.pcode, entry.scode);
    if (!m.pname) return MakeWrite::NoProduct;
    if (!m.sname) return MakeWrite::NoWarehouse;
    // A new entry is one unit made; the user then types the real total.
    written.ocode = g_iOCode;
    written.qnt = 1;
    written.badqnt = 0;
    written.recyle = 0;
    // The code comes from RETURNING and must exist before ExplodeBomList writes the lines under
    // it.
    written.code = GetSQLValue(QStringLiteral("INSERT INTO makelist_m (ocode, scode, ccode,"
                                              " dealdate, pcode, qnt, pcucost, pccost, badqnt,"
                                              " recyle, price, bigo) VALUES (?, ?, '', ?, ?, 1,"
                                              " 0, 0, 0, 0, 0, '') RETURNING code"),
                               {written.ocode, entry.scode, entry.dealdate, entry.pcode})
                       .toLongLong();
    // One unit into the product's stock, matching the qnt of 1 just inserted.
    SendRealStock(entry.pcode, 1, entry.scode, written.ocode);
    // The basis here is 1 (one good unit, none recycled); the row was inserted with price 0, so
    // only a nonzero cost needs the UPDATE.
    written.price = ExplodeBomList(entry.pcode, 1, written.code, entry.scode, written.ocode);
    if (written.price != 0)
      SendOrThrow(QStringLiteral("UPDATE makelist_m SET price = ? WHERE code = ?"),
                  {written.price, written.code});
    written.pname = *m.pname;
    written.pnorm = m.pnorm;
    written.sname = *m.sname;
    return MakeWrite::Done;
  });
  if (outcome == MakeWrite::Done) entry = written;
  return outcome;
}

// Only the Date column uses entry.dealdate, so only it is tested.
MakeWrite UpdateMakeEntry(qint64 code, MakeColumn column, MakeEntry& entry) {
  if (column == MakeColumn::Date && !IsValidDate(entry.dealdate)) return MakeWrite::BadDate;
  MakeEntry after;
  // The walks of a product's explosion tell a loop once.
  const BomWalkGroup walks;
  const MakeWrite outcome = RunStoreWrite(MakeWrite::Done, [&] {
    // What another workstation changed since the entry was listed is what
    // the postings follow.
    const std::optional<MakeEntry> stored = readStored(code);
    if (!stored) return MakeWrite::NoRow;
    // The stored date is tested for every column; the Date column also tests the new date below.
    if (InClosedMonth(stored->dealdate)) return MakeWrite::ClosedMonth;
    after = *stored;
    // The entry's own place, not the session's, is where all its postings go.
    const int ocode = stored->ocode;
    switch (column) {
      case MakeColumn::Date:
        if (InClosedMonth(entry.dealdate)) return MakeWrite::ClosedMonth;
        after.dealdate = entry.dealdate;
        ExecOrThrow(QStringLiteral("UPDATE makelist_m SET dealdate = ? WHERE code = ?"),
                    {after.dealdate, code});
        return MakeWrite::Done;
      case MakeColumn::Warehouse: {
        const Masters m = readMasters(QString(), entry.scode);
        if (!m.sname) return MakeWrite::NoWarehouse;
        after.scode = entry.scode;
        after.sname = *m.sname;
        ExecOrThrow(QStringLiteral("UPDATE makelist_m SET scode = ? WHERE code = ?"),
                    {after.scode, code});
        // Example: qnt 8, bad 2, recycled 1: 8 good units go into the new warehouse and out of the
        // old, and the basis 9 is passed with the stored warehouse as the one the lines move from.
        SendRealStock(stored->pcode, stored->qnt, after.scode, ocode);
        SendRealStock(stored->pcode, -stored->qnt, stored->scode, ocode);
        AdjustConsumption(code, stored->basis(), after.scode, ocode, stored->scode);
        return MakeWrite::Done;
      }
      case MakeColumn::Product: {
        const Masters m = readMasters(entry.pcode, 0);
        if (!m.pname) return MakeWrite::NoProduct;
        // The old lines go and their stock comes back before the new product is exploded under the
        // same key.
        ReturnComponents(code, stored->scode, ocode);
        SendRealStock(stored->pcode, -stored->qnt, stored->scode, ocode);
        SendRealStock(entry.pcode, stored->qnt, stored->scode, ocode);
        after.pcode = entry.pcode;
        after.pname = *m.pname;
        after.pnorm = m.pnorm;
        // Exploded for the basis, e.g. 9 for qnt 8, bad 2, recycled 1, so recycled units consume
        // nothing.
        after.price = ExplodeBomList(after.pcode, stored->basis(), code, stored->scode, ocode);
        ExecOrThrow(QStringLiteral("UPDATE makelist_m SET pcode = ?, price = ? WHERE code = ?"),
                    {after.pcode, after.price, code});
        return MakeWrite::Done;
      }
      case MakeColumn::Total:
      case MakeColumn::Bad:
      case MakeColumn::Recycled:
        break;
    }
    // Worked from stored qnt 8, bad 2, recycled 1 (total 10). Total typed 12: product +2,
    // consumption +2, qnt 10. Bad typed 3: product −1, qnt 7, the lines untouched. Recycled typed
    // 0: consumption +1.
    const double typed = typedOf(column, entry);
    const MakeWrite rule =
        CheckQuantities(column, typed, stored->total(), stored->badqnt, stored->recyle);
    if (rule != MakeWrite::Done) return rule;
    // P, the change of the product's stock, and C, of the consumption.
    double product = 0;
    double consumption = 0;
    if (column == MakeColumn::Total) {
      product = typed - stored->total();
      consumption = product;
      after.qnt = typed - stored->badqnt;
    } else if (column == MakeColumn::Bad) {
      product = stored->badqnt - typed;
      after.badqnt = typed;
      after.qnt = stored->total() - typed;
    } else {
      consumption = stored->recyle - typed;
      after.recyle = typed;
    }
    ExecOrThrow(QStringLiteral("UPDATE makelist_m SET qnt = ?, badqnt = ?, recyle = ?"
                               " WHERE code = ?"),
                {after.qnt, after.badqnt, after.recyle, code});
    SendRealStock(stored->pcode, product, stored->scode, ocode);
    // With no change to the basis, the lines and their stock stay as they are.
    if (consumption != 0) AdjustConsumption(code, consumption, stored->scode, ocode);
    return MakeWrite::Done;
  });
  // readStored carries no names, so every name the column did not touch comes from the caller's
  // entry.
  if (outcome == MakeWrite::Done) {
    // The names a column of the entry did not change are the caller's.
    if (column != MakeColumn::Warehouse) after.sname = entry.sname;
    if (column != MakeColumn::Product) {
      after.pname = entry.pname;
      after.pnorm = entry.pnorm;
    }
    entry = after;
  }
  return outcome;
}

MakeWrite DeleteMakeEntry(qint64 code) {
  return RunStoreWrite(MakeWrite::Done, [&] {
    const std::optional<MakeEntry> stored = readStored(code);
    if (!stored) return MakeWrite::NoRow;
    if (InClosedMonth(stored->dealdate)) return MakeWrite::ClosedMonth;
    // The lines go with their entry (the schema cascades too), and what
    // they consumed comes back.
    ReturnComponents(code, stored->scode, stored->ocode);
    // Zero rows deleted means the entry went between the read and the delete.
    if (ExecOrThrow(QStringLiteral("DELETE FROM makelist_m WHERE code = ?"), {code}) == 0)
      return MakeWrite::NoRow;
    // Uses the stored good quantity and the stored place, not the listed ones.
    SendRealStock(stored->pcode, -stored->qnt, stored->scode, stored->ocode);
    return MakeWrite::Done;
  });
}

void TellMakeWrite(MakeWrite outcome, bool deleting) {
  switch (outcome) {
    case MakeWrite::Done:
      return;
    case MakeWrite::NoRow:
      // Only a deletion names the missing entry; for the other writes, a vanished row is told as a
      // failed save.
      MsgInfo(deleting ? QStringLiteral("해당 생산자료를 찾을 수 없습니다.") : SaveFailedText());
      return;
    case MakeWrite::ClosedMonth:
      MsgInfo(ClosedMonthText());
      return;
    case MakeWrite::BadDate:
      MsgInfo(NoSuchDateText());
      return;
    case MakeWrite::NoProduct:
      MsgInfo(QStringLiteral("제품이 입력되지 않았습니다."));
      return;
    case MakeWrite::NoWarehouse:
      MsgInfo(QStringLiteral("창고가 입력되지 않았습니다."));
      return;
    case MakeWrite::TotalBelowBad:
      MsgInfo(TotalBelowBadText());
      return;
    case MakeWrite::BadAboveTotal:
      MsgInfo(BadAboveTotalText());
      return;
    case MakeWrite::RecycledAboveBad:
      MsgInfo(RecycledAboveBadText());
      return;
    case MakeWrite::BadNumber:
      MsgInfo(NumberInputText());
      return;
  }
}

QString TotalBelowBadText() {
  return QStringLiteral("총생산량은 불량수보다 작은값이 될 수 없습니다.");
}

QString BadAboveTotalText() {
  return QStringLiteral("불량수는 총생산량 보다 큰값이 될 수 없습니다.");
}

QString RecycledAboveBadText() {
  return QStringLiteral("재활용수는 불량수 보다 큰값이 될 수 없습니다.");
}
