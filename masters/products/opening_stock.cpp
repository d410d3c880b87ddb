/*
 * Lists and edits the opening layer of invn_base (month "000000") for one warehouse at the
 * session's place. list builds one query from a fixed join, the optional class, the search
 * condition and the row limit. count gives the visible products for the "전체 자료수" label. Each edit
 * runs through runWrite as one action, whose failure box names spList_EditMode of FrmInvnBase_spr,
 * and the edit ends in a WriteEnd: true, or Refused with its message. UpdateBaseQnt moves the
 * opening row and the live stock together; UpdateBasePrice touches only the opening lot.
 */
#include "masters/products/opening_stock.h"

#include "business/closed_month.h"
#include "business/postings.h"
#include "common/search_conditions.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masterdata/master_store.h"

namespace OpeningStock {

namespace {

QString formName() { return QString::fromLatin1(kFormName); }

// One commit as one action: its box on failure names the grid's commit.
bool runWrite(const std::function<WriteEnd()>& write) {
  return RunWriteAction({QStringLiteral("spList_EditMode"), formName(), ActionHolder::Form}, write);
}

}  // namespace

QList<FindKey> findKeys() {
  // Each pair is the label the user picks and the column the search condition is built on,
  // qualified with the p alias of list's query.
  return {{QStringLiteral("코드"), QStringLiteral("p.code")},
          {QStringLiteral("상품명"), QStringLiteral("p.name")},
          {QStringLiteral("규격"), QStringLiteral("p.norm")},
          {QStringLiteral("비고"), QStringLiteral("p.bigo")}};
}

GridRows list(qint64 scode, const QString& classcode, const ListSearch& search,
              const RowLimit& limit) {
  QString sql = QStringLiteral(
      "SELECT p.code AS pcode, p.name AS pname, p.norm, p.bigo, b.qnt, b.price, b.code AS icode"
      " FROM product_m AS p, invn_base AS b"
      " WHERE p.code = b.pcode AND b.yyyymm = '000000' AND b.ocode = ? AND b.scode = ?"
      " AND p.hidden = 0");
  // The parameters follow the placeholders in order: the place, the warehouse, then the optional
  // class, the search condition's values and the limit's values.
  SqlParams params{int(g_iOCode), scode};
  if (!classcode.isEmpty()) {
    sql += QStringLiteral(" AND p.classcode = ?");
    params << classcode;
  }
  // An empty search word adds no condition, so every visible product of the class with an opening
  // layer shows.
  if (!search.word.isEmpty())
    AppendAnd(sql, params, BuildFindCond(search.columns, search.word, search.matchMode).grouped());
  sql += QStringLiteral(" ORDER BY p.name, p.norm, p.code");
  limit.appendTo(sql, params);
  GridRows rows;
  DbQuery query(sql, params);
  while (query.next())
    rows.append({query.text(0), query.text(1), query.text(2), query.text(3),
                 NumberToText(query.number(4)), NumberToText(query.number(5)), query.text(6)});
  return rows;
}

int count() {
  try {
    // A failed count shows its box naming "ShowRecCount" and gives 0; list, by contrast, lets
    // DbException through.
    return CountRows(QStringLiteral("product_m"), QStringLiteral("hidden = 0"));
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("ShowRecCount"), formName());
    return 0;
  }
}

bool UpdateBaseQnt(const QString& pcode, double delta, qint64 scode) {
  // A zero delta returns false before any transaction starts or any message is shown.
  if (delta == 0) return false;
  return runWrite([&]() -> WriteEnd {
    // The closed-month check runs inside the action, so it is refused before either stock row is
    // touched.
    if (AnyMonthClosed()) return WriteEnd::Refused(ClosedText());
    const SqlParams key{pcode, int(g_iOCode), scode};
    // The delta is added, not set: an opening quantity of 10 retyped as 7 arrives as -3, and both
    // rows drop by 3. No opening row means refusal before the live stock is touched.
    if (ExecOrThrow(QStringLiteral("UPDATE invn_base SET qnt = qnt + ?"
                                   " WHERE pcode = ? AND ocode = ? AND scode = ?"
                                   " AND yyyymm = '000000'"),
                    SqlParams{delta} + key) == 0)
      return WriteEnd::Refused(SaveFailedText(), MsgWarn);
    // The live stock only follows a row that is there (a stock posting
    // would make one, and the two would no longer tell the same story), and
    // it moves without the posting's stock warning: an opening quantity
    // typed lower is a correction of the start, not goods going out.
    if (ExecOrThrow(QStringLiteral("UPDATE invn_real SET qnt = qnt + ?"
                                   " WHERE pcode = ? AND ocode = ? AND scode = ?"),
                    SqlParams{delta} + key) == 0)
      return WriteEnd::Refused(SaveFailedText(), MsgWarn);
    return true;
  });
}

bool UpdateBasePrice(const QString& pcode, double price, qint64 scode) {
  return runWrite([&]() -> WriteEnd {
    // The lot is matched by indate '0000-00-00' rather than by the month, and there is no
    // closed-month check, so the price stays editable after closing.
    if (ExecOrThrow(QStringLiteral("UPDATE invn_base SET price = ?"
                                   " WHERE pcode = ? AND ocode = ? AND scode = ?"
                                   " AND indate = '0000-00-00'"),
                    {price, pcode, int(g_iOCode), scode}) == 0)
      return WriteEnd::Refused(SaveFailedText(), MsgWarn);
    return true;
  });
}

// Two lines in one message: the opening quantity is fixed once any month is closed, and every
// closing must be undone to change it.
QString ClosedText() {
  return JoinLines({QStringLiteral("한달이라도 마감된 경우 기초재고의 수량은 수정할 수 없습니다."),
                    QStringLiteral("기초수량을 수정할려면, 모든 마감을 해제하세요.")});
}

}  // namespace OpeningStock
