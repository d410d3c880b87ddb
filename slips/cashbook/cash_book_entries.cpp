/*
 * Reads and writes the cash-book table for the session's place. ForEachCashBookEntry builds one
 * filtered SELECT and streams its rows, and ReadCashBook collects that stream into a vector.
 * CashBookStore's insert adds a whole row and returns its new code, while update changes one
 * column chosen through columnWrite. Update and remove go through runWrite, so each write runs as
 * one user action under the window's name.
 */
#include "slips/cashbook/cash_book_entries.h"

#include "common/dates.h"
#include "common/search_conditions.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masterdata/master_store.h"

namespace {

const QString kForm = QStringLiteral("FrmSlip_inout");

// One write of the window as one user action; the rows it changed, -1
// after the failure box.
int runWrite(const QString& procedure, const QString& sql, const SqlParams& params) {
  int changed = 0;
  if (!RunWriteAction({procedure, kForm, ActionHolder::Form}, [&] {
        changed = ExecOrThrow(sql, params);
        return true;
      }))
    return -1;
  return changed;
}

struct ColumnWrite {
  QString assignment;
  SqlParams params;
};

// Maps a column to its SET clause and the values for its placeholders, in order; the means is the
// pair of type and detail code, so it writes two values.
ColumnWrite columnWrite(CashBookColumn column, const CashBookEntry& e) {
  switch (column) {
    case CashBookColumn::Date:
      return {QStringLiteral("sdate = ?"), {e.sdate}};
    case CashBookColumn::Means:
      return {QStringLiteral("ctype = ?, subcode = ?"), {e.ctype, e.subcode}};
    case CashBookColumn::Account:
      return {QStringLiteral("acntname = ?"), {CutAtNul(e.acntname)}};
    case CashBookColumn::Detail:
      return {QStringLiteral("detail = ?"), {CutAtNul(e.detail)}};
    case CashBookColumn::Income:
      return {QStringLiteral("income = ?"), {e.income}};
    case CashBookColumn::Outlay:
      return {QStringLiteral("outlay = ?"), {e.outlay}};
  }
  return {};
}

}  // namespace

void ForEachCashBookEntry(const CashBookFilter& f,
                          const std::function<void(const CashBookEntry&)>& each) {
  QString sql = QStringLiteral(
      "SELECT c.code, c.sdate, c.ctype, c.subcode, c.acntname, c.detail, c.income, c.outlay"
      " FROM cashbook AS c WHERE c.sdate BETWEEN ? AND ? AND c.ocode = ?");
  // Placeholders are bound in the order the conditions are appended: the two dates and the place
  // first, then the account and detail matches, then type and detail code.
  SqlParams params{f.startDate, f.endDate, g_iOCode};
  if (!f.account.isEmpty())
    AppendAnd(sql, params, BuildMatchCond(QStringLiteral("c.acntname"), kMatchContains, f.account));
  if (!f.detail.isEmpty())
    AppendAnd(sql, params, BuildMatchCond(QStringLiteral("c.detail"), kMatchContains, f.detail));
  if (f.side == CashBookFilter::Side::Income) sql += QStringLiteral(" AND c.income <> 0");
  if (f.side == CashBookFilter::Side::Outlay) sql += QStringLiteral(" AND c.outlay <> 0");
  if (f.ctype > 0) {
    sql += QStringLiteral(" AND c.ctype = ?");
    params << f.ctype;
    if (f.subcode > 0) {
      sql += QStringLiteral(" AND c.subcode = ?");
      params << f.subcode;
    }
  }
  // Within one day the entries follow their code, so a listing puts them in the same order each
  // time.
  sql += QStringLiteral(" ORDER BY c.sdate, c.code");

  // Read forward, one entry at a time: a year is tens of thousands.
  DbQuery r(sql, params);
  // Columns are read by position, so this must stay in step with the SELECT list: code, date,
  // type, detail code, account, description, income, outlay.
  while (r.next())
    each({qint64(r.number(0)), r.text(1), int(r.number(2)), qint64(r.number(3)), r.text(4),
          r.text(5), r.number(6), r.number(7)});
}

std::vector<CashBookEntry> ReadCashBook(const CashBookFilter& f) {
  std::vector<CashBookEntry> entries;
  ForEachCashBookEntry(f, [&](const CashBookEntry& e) { entries.push_back(e); });
  return entries;
}

namespace CashBookStore {

qint64 insert(const CashBookEntry& e) {
  // The date is checked before the action starts, so a bad date writes nothing and never opens a
  // write action.
  if (!IsValidDate(e.sdate)) {
    MsgInfo(SaveFailedText());
    return 0;
  }
  qint64 code = 0;
  const bool saved = RunWriteAction({QStringLiteral("RecSave"), kForm, ActionHolder::Form}, [&] {
    code = GetSQLValue(QStringLiteral("INSERT INTO cashbook"
                                      " (ocode, sdate, ctype, subcode, acntname, detail,"
                                      " income, outlay)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING code"),
                       {g_iOCode, e.sdate, e.ctype, e.subcode, CutAtNul(e.acntname),
                        CutAtNul(e.detail), e.income, e.outlay})
               .toLongLong();
    return true;
  });
  // A failed action returns 0 here, and the window treats any code of 0 or below as not stored.
  return saved ? code : 0;
}

bool update(qint64 code, CashBookColumn column, const CashBookEntry& entry) {
  // Only a date write needs the date check; other columns leave the stored date as it is.
  if (column == CashBookColumn::Date && !IsValidDate(entry.sdate)) {
    MsgInfo(SaveFailedText());
    return false;
  }
  const ColumnWrite w = columnWrite(column, entry);
  const int changed = runWrite(
      QStringLiteral("RecSave"),
      QStringLiteral("UPDATE cashbook SET ") + w.assignment + QStringLiteral(" WHERE code = ?"),
      w.params + SqlParams{code});
  if (changed == 0) MsgInfo(SaveFailedText());
  return changed > 0;
}

bool remove(qint64 code) {
  if (code <= 0) {
    MsgInfo(QStringLiteral("코드 정의 오류입니다."));
    return false;
  }
  const int deleted = runWrite(QStringLiteral("DeleteCashRow"),
                               QStringLiteral("DELETE FROM cashbook WHERE code = ?"), {code});
  if (deleted == 0) MsgWarn(CannotDeleteText());
  return deleted > 0;
}

}  // namespace CashBookStore
