/*
 * Reads and writes payment and receipt rows, using the payment table for side 0 and the receive
 * table for any other side. Insert, update and delete each check dates and closed months, run
 * inside RunStoreWrite, and move the customer's balance by the row's weight so the balance follows
 * each change. Update and delete first reread the stored row and work from it, not from what the
 * caller shows. A bill-type row moves its bill's date on update and can take the bill with it on
 * delete. The remaining functions read a partner, a bill or card terms, and work out a card fee
 * and a settlement date.
 */
#include "slips/receipts/receipt_store.h"

#include <QDate>

#include "business/closed_month.h"
#include "business/postings.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"

namespace {

// A card's or bank book's label as the row keeps it.
constexpr short kSubMemoBytes = 30;

// The columns every read of a stored row takes, in this order.
const char* const kRowColumns =
    "code, ocode, dealdate, ccode, amount, dc, type, expiredate, fee, subcode, submemo, charge,"
    " bigo, regucode, deallistno";

// Values are read by position, so indexes 0 to 14 must follow the order of kRowColumns.
RecvRow rowFrom(const DbQuery& r) {
  RecvRow row;
  row.code = qint64(r.number(0));
  row.ocode = int(r.number(1));
  row.dealdate = r.text(2);
  row.ccode = r.text(3);
  row.amount = r.number(4);
  row.dc = r.number(5);
  row.type = int(r.number(6));
  row.expiredate = r.text(7);
  row.fee = r.number(8);
  row.subcode = r.text(9);
  row.submemo = r.text(10);
  row.charge = r.text(11);
  row.bigo = r.text(12);
  row.regucode = r.text(13);
  row.deallistno = r.text(14);
  return row;
}

// The detail columns as the means keeps them.
struct Detail {
  QString expiredate;
  double fee = 0;
  QString subcode;
  QString submemo;
};

// Bill, cheque and household rows store their subcode in both subcode and submemo, with no expiry
// or fee. Card rows keep all four details, with submemo cut to kSubMemoBytes. Bank rows drop the
// expiry. Any other type stores empty details.
Detail detailOf(const RecvRow& row) {
  switch (row.type) {
    case kCashBill:
    case kCashCheque:
    case kCashHousehold:
      return {QString(), 0, row.subcode, row.subcode};
    case kCashCard:
      return {row.expiredate, row.fee, row.subcode, LeftAnsi(row.submemo, kSubMemoBytes)};
    case kCashBank:
      return {QString(), row.fee, row.subcode, LeftAnsi(row.submemo, kSubMemoBytes)};
    default:
      return {};
  }
}

}  // namespace

// Only 0 picks payment; 1 and every other value pick receive.
QString RecvTable(int side) {
  return side == 0 ? QStringLiteral("payment") : QStringLiteral("receive");
}

std::optional<RecvRow> ReadRecv(int side, qint64 code) {
  DbQuery r(QStringLiteral("SELECT %1 FROM %2 WHERE code = ?")
                .arg(QLatin1String(kRowColumns), RecvTable(side)),
            {code});
  if (!r.next()) return std::nullopt;
  return rowFrom(r);
}

// The date is checked before any write starts, so a refused row writes nothing. If the write
// fails, key stays 0 and *code receives 0.
RecvWrite InsertRecv(int side, const RecvRow& row, qint64* code) {
  if (!IsValidDate(row.dealdate)) return RecvWrite::BadDate;
  if (InClosedMonth(row.dealdate)) return RecvWrite::ClosedMonth;
  qint64 key = 0;
  const RecvWrite outcome = RunStoreWrite(RecvWrite::Done, [&] {
    const Detail d = detailOf(row);
    // RETURNING gives the new key. The office code and registering user come from the session, not
    // from the row.
    key = GetSQLValue(
              QStringLiteral("INSERT INTO %1 (ocode, dealdate, ccode, amount, dc, type,"
                             " expiredate, fee, subcode, submemo, charge, bigo, regucode,"
                             " deallistno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                             " RETURNING code")
                  .arg(RecvTable(side)),
              {int(g_iOCode), row.dealdate, row.ccode, row.amount, row.dc, row.type, d.expiredate,
               d.fee, d.subcode, d.submemo, row.charge, row.bigo, g_sUCode, row.deallistno})
              .toLongLong();
    // The balance moves by the opposite of the row's weight, and DeleteRecv gives that weight
    // back.
    UpdateCustBalance(row.ccode, -row.weight(), side);
    return RecvWrite::Done;
  });
  if (code) *code = key;
  return outcome;
}

RecvWrite UpdateRecv(int side, qint64 code, const RecvRow& row) {
  if (!IsValidDate(row.dealdate)) return RecvWrite::BadDate;
  return RunStoreWrite(RecvWrite::Done, [&] {
    // What another workstation may have changed since the row was shown is
    // what the postings and the bill follow.
    const std::optional<RecvRow> stored = ReadRecv(side, code);
    if (!stored) return RecvWrite::NoRow;
    // Both dates are checked, so a row can neither leave nor enter a closed month.
    if (InClosedMonth(stored->dealdate) || InClosedMonth(row.dealdate))
      return RecvWrite::ClosedMonth;

    QString sql = QStringLiteral(
        "UPDATE %1 SET dealdate = ?, ccode = ?, amount = ?, dc = ?, charge = ?, bigo = ?");
    SqlParams params{row.dealdate, row.ccode, row.amount, row.dc, row.charge, row.bigo};
    // The means of a stored row never changes: its own details are the ones
    // to write.
    RecvRow typed = row;
    // The stored type always wins: a card row sent with another type still writes card details.
    typed.type = stored->type;
    const Detail d = detailOf(typed);
    // Bill, cheque and household rows add no detail columns, so their stored subcode and submemo
    // stay as they are.
    if (stored->type == kCashCard) {
      sql += QStringLiteral(", expiredate = ?, fee = ?, subcode = ?, submemo = ?");
      params << d.expiredate << d.fee << d.subcode << d.submemo;
    } else if (stored->type == kCashBank) {
      sql += QStringLiteral(", fee = ?, subcode = ?, submemo = ?");
      params << d.fee << d.subcode << d.submemo;
    }
    sql += QStringLiteral(" WHERE code = ?");
    params << code;
    // No row changed means the row was deleted after it was read.
    if (ExecOrThrow(sql.arg(RecvTable(side)), params) == 0) return RecvWrite::NoRow;

    // When the customer changes, the old customer gets its weight back and the new customer loses
    // the new weight. When it stays the same, only the difference moves: a stored weight of 100
    // updated to 150 moves the balance by −50.
    if (row.ccode != stored->ccode) {
      UpdateCustBalance(stored->ccode, stored->weight(), side);
      UpdateCustBalance(row.ccode, -row.weight(), side);
    } else {
      UpdateCustBalance(row.ccode, -(row.weight() - stored->weight()), side);
    }

    // The bill recorded with this payment moves with its date; a bill that
    // carries another date (passed on, or dated by hand) stays.
    if (stored->type == kCashBill && row.dealdate != stored->dealdate)
      ExecOrThrow(QStringLiteral("UPDATE billnote SET dealdate = ?"
                                 " WHERE code = ? AND part = ? AND dealdate = ?"),
                  {row.dealdate, stored->subcode, side, stored->dealdate});
    return RecvWrite::Done;
  });
}

// Only the stored date counts here, because the row is going away.
RecvWrite DeleteRecv(int side, qint64 code) {
  return RunStoreWrite(RecvWrite::Done, [&] {
    const std::optional<RecvRow> stored = ReadRecv(side, code);
    if (!stored) return RecvWrite::NoRow;
    if (InClosedMonth(stored->dealdate)) return RecvWrite::ClosedMonth;
    if (ExecOrThrow(QStringLiteral("DELETE FROM %1 WHERE code = ?").arg(RecvTable(side)), {code}) ==
        0)
      return RecvWrite::NoRow;

    if (stored->type == kCashBill) {
      // A received bill passed on to a supplier is named by a payment too:
      // it goes with the last bill or cheque row of either table. Card and
      // bank rows keep codes in the same column and never count.
      const QString named = QStringLiteral("subcode = ? AND type IN (2, 3, 4)");
      // Both counts run after this row's own delete, so the row never counts itself. The bill
      // stays while any other qualifying row in either table names it.
      if (CountRows(QStringLiteral("receive"), named, {stored->subcode}) == 0 &&
          CountRows(QStringLiteral("payment"), named, {stored->subcode}) == 0)
        ExecOrThrow(QStringLiteral("DELETE FROM billnote WHERE code = ?"), {stored->subcode});
    }
    // The row's weight goes back on the customer's balance, undoing the subtraction made at
    // insert.
    UpdateCustBalance(stored->ccode, stored->weight(), side);
    return RecvWrite::Done;
  });
}

// The inner join with customer leaves out rows whose customer is missing. BETWEEN includes both
// end dates, an empty ccode lists every customer, and only the session's office is read.
QList<RecvListRow> ListRecv(int side, const QString& fromDate, const QString& toDate,
                            const QString& ccode) {
  QString sql = QStringLiteral(
                    "SELECT r.code, r.dealdate, r.ccode, c.compname, r.amount, r.dc, r.type,"
                    " r.submemo, r.subcode FROM %1 AS r, customer AS c"
                    " WHERE r.ccode = c.code AND r.ocode = ? AND r.dealdate BETWEEN ? AND ?")
                    .arg(RecvTable(side));
  SqlParams params{int(g_iOCode), fromDate, toDate};
  if (!ccode.isEmpty()) {
    sql += QStringLiteral(" AND r.ccode = ?");
    params << ccode;
  }
  sql += QStringLiteral(" ORDER BY r.dealdate, c.compname, r.code");
  QList<RecvListRow> rows;
  DbQuery q(sql, params);
  while (q.next()) {
    RecvListRow row;
    row.code = qint64(q.number(0));
    row.dealdate = q.text(1);
    row.ccode = q.text(2);
    row.compname = q.text(3);
    row.amount = q.number(4);
    row.dc = q.number(5);
    row.type = int(q.number(6));
    row.submemo = q.text(7);
    row.subcode = q.text(8);
    rows << row;
  }
  return rows;
}

SlipPartner ReadSlipPartner(const QString& ccode) {
  SlipPartner partner;
  // An empty code returns an unfound partner without querying. The found flag alone tells a
  // missing customer from one with empty fields.
  if (ccode.isEmpty()) return partner;
  DbQuery r(QStringLiteral("SELECT compname, curn_baln_buy, curn_baln_sale, charge"
                           " FROM customer WHERE code = ?"),
            {ccode});
  if (!r.next()) return partner;
  partner.found = true;
  partner.compname = r.text(0);
  partner.balnBuy = r.number(1);
  partner.balnSale = r.number(2);
  partner.charge = r.text(3);
  return partner;
}

BillInfo ReadBillInfo(const QString& number) {
  BillInfo bill;
  // As with the partner, an empty number or an unknown bill leaves found false.
  if (number.isEmpty()) return bill;
  DbQuery r(QStringLiteral("SELECT amount, expiredate, publisher, bigo FROM billnote"
                           " WHERE code = ?"),
            {number});
  if (!r.next()) return bill;
  bill.found = true;
  bill.amount = r.number(0);
  bill.expiredate = r.text(1);
  bill.publisher = r.text(2);
  bill.bigo = r.text(3);
  return bill;
}

CardTerms ReadCardTerms(qint64 cardCode) {
  CardTerms terms;
  DbQuery r(QStringLiteral("SELECT fee, setday FROM crcard WHERE code = ?"), {cardCode});
  // Unknown card codes return terms with found false and the fee and setday left at their
  // defaults.
  if (!r.next()) return terms;
  terms.found = true;
  terms.fee = r.number(0);
  terms.setday = int(r.number(1));
  return terms;
}

// The percent is applied to the amount, so 2.5 on 10,000 gives 250, and the result goes to
// RoundDown with 0 digits.
double CardFee(double amount, double feePercent) { return RoundDown(feePercent / 100 * amount, 0); }

QDate CardSettlementDate(const QDate& today, int setday) {
  // The result is settled on a weekday by moving Sunday to Monday and Saturday to Monday. For
  // example, a Thursday with setday 2 lands on Saturday and moves to Monday. A Sunday becomes
  // Monday before the Saturday test, so only one shift ever applies.
  QDate day = today.addDays(setday);
  if (day.dayOfWeek() == Qt::Sunday) day = day.addDays(1);
  if (day.dayOfWeek() == Qt::Saturday) day = day.addDays(2);
  return day;
}
