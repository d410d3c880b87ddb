/*
 * Builds the SQL and the row layouts for the customer list and the customer picker, both over the
 * visible customers of the session's business place. The list reads one trade side with its
 * balance column. The picker adds side, field and phone conditions to the same FROM clause. Both
 * turn each result row into the column order their grids show, and listRow and pickerRow build
 * those same rows from a saved record, so a grid line can be replaced without a query.
 */
#include "masters/customers/customer_lists.h"

#include <cmath>

#include "common/dates.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"

namespace {

// Its one parameter is the session's place code, which every caller puts first in its parameters.
const QString kFromCustomers = QStringLiteral(
    " FROM customer AS c LEFT JOIN local_user AS u ON c.charge = u.code"
    " WHERE c.hidden = 0 AND c.ocode = ?");
const QString kOrder = QStringLiteral("c.compalias, c.compname, c.code");

// The balance column follows the side: kSupplier gives the payable, kCustomer the receivable, and
// any other side the receivable less the payable.
QString balanceExpression(int side) {
  switch (side) {
    case kSupplier:
      return QStringLiteral("c.curn_baln_buy");
    case kCustomer:
      return QStringLiteral("c.curn_baln_sale");
    default:
      return QStringLiteral("c.curn_baln_sale - c.curn_baln_buy");
  }
}

QString balanceOf(const CustomerRecord& c, int side) {
  const double buy = TypedAmount(c[kCustBalnBuy]);
  const double sale = TypedAmount(c[kCustBalnSale]);
  switch (side) {
    case kSupplier:
      return NumberToText(buy);
    case kCustomer:
      return NumberToText(sale);
    default:
      // Only the difference is rounded, to g_nAmtDec decimals; the single balances are shown as
      // read.
      return NumberToText(RoundHalf(sale - buy, g_nAmtDec));
  }
}

}  // namespace

namespace CustomerLists {

QList<FindKey> findKeys() {
  return {{QStringLiteral("코드"), QStringLiteral("c.code")},
          {QStringLiteral("상호"), QStringLiteral("c.compname")},
          {QStringLiteral("약칭"), QStringLiteral("c.compalias")},
          {QStringLiteral("성명"), QStringLiteral("c.ceoname")},
          {QStringLiteral("담당자"), QStringLiteral("u.name")},
          {QStringLiteral("Tel,HP"), QStringLiteral("c.telno1,c.hpno")},
          {QStringLiteral("사업자번호"), QStringLiteral("c.compsn")},
          {QStringLiteral("주소일반"), QStringLiteral("c.addr1")},
          {QStringLiteral("주소번지"), QStringLiteral("c.addr2")},
          {QStringLiteral("메모"), QStringLiteral("c.bigo")}};
}

QString tabTag(int side) {
  switch (side) {
    case kSupplier:
      return QStringLiteral("【 매입처 】");
    case kCustomer:
      return QStringLiteral("【 매출처 】");
    default:
      return QStringLiteral("【 매입.매출처 】");
  }
}

QString tabCaption(int side, int count) {
  return tabTag(side) + QStringLiteral(" :  총 ") + QString::number(count) + QStringLiteral(" 건");
}

SideCounts countBySide() {
  SideCounts counts;
  Recordset rs;
  OpenRecordset(rs,
                QStringLiteral("SELECT part, COUNT(*) FROM customer WHERE hidden = 0 AND ocode = ?"
                               " GROUP BY part"),
                {g_iOCode});
  for (; !rs.atEnd(); rs.moveNext()) {
    const qint64 part = rs.value(0).toLongLong();
    const int n = rs.value(1).toInt();
    // A part outside 0 to 2 counts on no side but still adds to the total. For example, counts of
    // 5, 7 and 2 for parts 0, 1 and 2 plus 1 for part 9 give a total of 15.
    if (part >= 0 && part < qint64(counts.side.size())) counts.side[size_t(part)] = n;
    counts.total += n;
  }
  return counts;
}

void eachListRow(int side, const ListSearch& search, const RowLimit& limit,
                 const GridRowSink& each) {
  // Column positions are 0 compname through 8 code, then 9 the balance, 10 rname and 11 loginid;
  // the row mapper below picks columns by these numbers.
  const QString sql = QStringLiteral(
                          "SELECT c.compname, c.compalias, c.ceoname, c.telno1, c.compsn, c.addr1,"
                          " c.addr2, c.bigo, c.code, ") +
                      balanceExpression(side) +
                      QStringLiteral(" AS curn_baln, u.name AS rname, c.loginid") + kFromCustomers +
                      QStringLiteral(" AND c.part = ?");
  // The parameters are the place code and then the side, matching the two placeholders of the
  // statement in order; the search and the row limit are handled by ListQueryEach.
  ListQueryEach(
      {.sql = sql, .conditioned = true, .params = {g_iOCode, side}, .order = kOrder}, search, limit,
      {}, 0,
      [](const DbQuery& row, std::span<const QString>) {
        // By position, in the order the statement names the columns.
        auto t = [&row](int column) { return row.text(column); };
        // Reorders the columns to the grid's order: code, company name, alias, CEO, person in
        // charge, phone, registration number, balance, joined address, login ID and memo.
        return QStringList{
            t(8), t(0), t(1), t(2), t(10), t(3), t(4), t(9), AddressText(t(5), t(6)), t(11), t(7)};
      },
      each);
}

GridRows list(int side, const ListSearch& search, const RowLimit& limit) {
  GridRows rows;
  // Collects every row in memory; eachListRow suits a caller that fills a grid as rows arrive.
  eachListRow(side, search, limit, [&rows](const QStringList& row) { rows.append(row); });
  return rows;
}

// Uses the same column order eachListRow produces, so a saved customer's row can replace its line
// in the list.
QStringList listRow(const CustomerRecord& c, const QString& chargeName, int side) {
  return {c[kCustCode],  c[kCustName],       c[kCustAlias],
          c[kCustCeo],   chargeName,         c[kCustTel],
          c[kCustRegNo], balanceOf(c, side), AddressText(c[kCustAddr1], c[kCustAddr2]),
          c[kCustLogin], c[kCustMemo]};
}

QList<SelectorField> pickerFields() {
  // The fourth value is true only for 코드, 상호 and 약칭, the fields ticked by default.
  return {{"코드", "c.code", "s*", true},
          {"상호", "c.compname", "*s*", true},
          {"약칭", "c.compalias", "s*", true},
          {"성명", "c.ceoname", "*s*"},
          {"전화번호", "c.telno1,c.telno2,c.telno3,c.telno4,c.hpno", "*s"},
          {"번지", "c.addr2", "*s*"},
          {"메모", "c.bigo", "*s*"}};
}

// The leading number is rounded to the nearest integer with lround.
int sideFilter(const QString& argument) { return int(std::lround(LeadingNumber(argument))); }

SqlCond sideCondition(int filter) {
  // A filter equal to kBothSides lists every part up to it, and a filter above it lists that part
  // alone. A lower filter lists its own side plus both sides, so filter 1 gives parts 2 and 1.
  if (filter == kBothSides) return {QStringLiteral("c.part <= ?"), {kBothSides}};
  if (filter > kBothSides) return {QStringLiteral("c.part = ?"), {filter}};
  return {QStringLiteral("(c.part = ? OR c.part = ?)"), {kBothSides, filter}};
}

SqlCond phoneConditions(const QString& word) {
  // Only words of six or more ASCII digits qualify, so "12345" or "02-123" gives an empty
  // condition.
  if (word.size() < 6 || !IsAsciiDigits(word)) return {};
  QString local;
  // FormatTelNo writes the local part into `local`; when it yields none, no phone condition is
  // added.
  FormatTelNo(word, &local);
  if (local.isEmpty()) return {};
  // The leading % makes each LIKE match numbers that end with the local part.
  const QString ending = QLatin1Char('%') + local;
  return {QStringLiteral("c.telno1 LIKE ? OR c.telno2 LIKE ? OR c.fax LIKE ? OR c.hpno LIKE ?"),
          {ending, ending, ending, ending}};
}

GridRows pick(const PickSearch& search, const RowLimit& limit) {
  QString sql = QStringLiteral(
                    "SELECT c.code, c.compname, c.compalias, c.ceoname, c.telno1, c.addr1, c.addr2,"
                    " c.bigo, u.name AS rname") +
                kFromCustomers;
  SqlParams params{g_iOCode};
  // The side condition is always added, whatever the search word.
  AppendAnd(sql, params, sideCondition(sideFilter(search.argument)));
  if (!search.word.isEmpty()) {
    // grouped() wraps the ORed field and phone conditions, so they stay one term inside the AND
    // chain.
    SqlCond words = search.fields.GetSQL(search.word);
    // The phone conditions join a search that has at least one field.
    if (!words.isEmpty()) words.join(QStringLiteral(" OR "), phoneConditions(search.word));
    AppendAnd(sql, params, words.grouped());
  }
  sql += QStringLiteral(" ORDER BY ") + kOrder;
  // The limit comes after ORDER BY and adds its own parameters.
  limit.appendTo(sql, params);
  return ReadGridRows(sql, params, {}, 0, [](const DbQuery& row, std::span<const QString>) {
    auto t = [&row](int column) { return row.text(column); };
    // The picker's columns are code, company name, alias, CEO, person in charge (column 8), phone,
    // joined address and memo.
    return QStringList{t(0), t(1), t(2), t(3), t(8), t(4), AddressText(t(5), t(6)), t(7)};
  });
}

QStringList pickerRow(const CustomerRecord& c, const QString& chargeName) {
  return {c[kCustCode],
          c[kCustName],
          c[kCustAlias],
          c[kCustCeo],
          chargeName,
          c[kCustTel],
          AddressText(c[kCustAddr1], c[kCustAddr2]),
          c[kCustMemo]};
}

}  // namespace CustomerLists
