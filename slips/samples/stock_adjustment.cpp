/*
 * Reads, inserts, changes and deletes rows of `invn_edit`, and posts each change of quantity to
 * live stock through UpdateRealStock. Insert checks the date, the quantity and the closed month
 * before its transaction, because there is no stored row yet. Update and delete first read the
 * stored row inside RunStoreWrite. Their postings and their closed-month check then follow that
 * stored row (its warehouse, product and place), not the caller's copy. A failed statement
 * propagates as a thrown exception.
 */
#include "slips/samples/stock_adjustment.h"

#include "business/closed_month.h"
#include "business/postings.h"
#include "common/dates.h"
#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"

// Columns are read by position, so the SELECT list must stay in the order of indices 0 to 7.
std::optional<InvnEdit> ReadInvnEdit(qint64 code) {
  DbQuery r(QStringLiteral("SELECT code, dealdate, ocode, scode, pcode, qnt, price, bigo"
                           " FROM invn_edit WHERE code = ?"),
            {code});
  if (!r.next()) return std::nullopt;
  InvnEdit row;
  row.code = qint64(r.number(0));
  row.dealdate = r.text(1);
  row.ocode = int(r.number(2));
  row.scode = int(r.number(3));
  row.pcode = r.text(4);
  row.qnt = r.number(5);
  row.price = r.number(6);
  row.bigo = r.text(7);
  return row;
}

AdjustWrite InsertInvnEdit(InvnEdit& row) {
  if (!IsValidDate(row.dealdate)) return AdjustWrite::BadDate;
  if (row.qnt == 0) return AdjustWrite::ZeroQuantity;
  // Only the new date can be checked here; update and delete check the stored date inside the
  // transaction.
  if (InClosedMonth(row.dealdate)) return AdjustWrite::ClosedMonth;
  qint64 code = 0;
  // `code` stays 0 unless the INSERT ran, and is copied into `row` after the transaction ends.
  const AdjustWrite outcome = RunStoreWrite(AdjustWrite::Done, [&] {
    code = GetSQLValue(QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt,"
                                      " price, bigo) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING code"),
                       {row.dealdate, int(g_iOCode), row.scode, row.pcode, row.qnt, row.price,
                        CutAtNul(row.bigo)})
               .toLongLong();
    // Posts the signed quantity as given: +5 adds five to the warehouse, -5 takes five out, at the
    // session's place.
    UpdateRealStock(row.pcode, row.qnt, row.scode, g_iOCode);
    return AdjustWrite::Done;
  });
  row.code = code;
  row.ocode = g_iOCode;
  return outcome;
}

AdjustWrite UpdateInvnEdit(const InvnEdit& row) {
  if (!IsValidDate(row.dealdate)) return AdjustWrite::BadDate;
  if (row.qnt == 0) return AdjustWrite::ZeroQuantity;
  return RunStoreWrite(AdjustWrite::Done, [&] {
    // Another workstation may have changed it since it was loaded: the
    // postings follow what is stored.
    const std::optional<InvnEdit> stored = ReadInvnEdit(row.code);
    if (!stored) return AdjustWrite::NoRow;
    // Both dates are checked, so moving a row out of a closed month is refused as well as moving
    // one into it.
    if (InClosedMonth(stored->dealdate) || InClosedMonth(row.dealdate))
      return AdjustWrite::ClosedMonth;
    // `pcode` and `ocode` are not in the SET list, so they keep their stored values. Zero rows
    // affected means the row vanished after the read, and nothing is posted.
    if (ExecOrThrow(QStringLiteral("UPDATE invn_edit SET dealdate = ?, scode = ?, qnt = ?,"
                                   " price = ?, bigo = ? WHERE code = ?"),
                    {row.dealdate, row.scode, row.qnt, row.price, CutAtNul(row.bigo), row.code}) ==
        0)
      return AdjustWrite::NoRow;
    // In the same warehouse only the difference is posted: stored 10 and new 4 posts -6.
    if (row.scode == stored->scode) {
      UpdateRealStock(stored->pcode, row.qnt - stored->qnt, stored->scode, stored->ocode);
    } else {
      // The warehouse changed: stored 10 in warehouse 1 and new 4 in warehouse 2 posts -10 to 1
      // and +4 to 2, always with the stored product and place.
      UpdateRealStock(stored->pcode, -stored->qnt, stored->scode, stored->ocode);
      UpdateRealStock(stored->pcode, row.qnt, row.scode, stored->ocode);
    }
    return AdjustWrite::Done;
  });
}

AdjustWrite DeleteInvnEdit(qint64 code) {
  return RunStoreWrite(AdjustWrite::Done, [&] {
    const std::optional<InvnEdit> stored = ReadInvnEdit(code);
    if (!stored) return AdjustWrite::NoRow;
    if (InClosedMonth(stored->dealdate)) return AdjustWrite::ClosedMonth;
    if (ExecOrThrow(QStringLiteral("DELETE FROM invn_edit WHERE code = ?"), {code}) == 0)
      return AdjustWrite::NoRow;
    // A stored quantity of 0 would post nothing, so the posting is skipped.
    if (stored->qnt != 0)
      UpdateRealStock(stored->pcode, -stored->qnt, stored->scode, stored->ocode);
    return AdjustWrite::Done;
  });
}
