#include "slips/trade/slip_list.h"

#include "business/sql_rows.h"
#include "core/database.h"
#include "core/session.h"

namespace slip {

namespace {

// Columns of a listed line, in the order the row reader takes them.
QString listColumns(const QString& table) {
  return QStringLiteral(
             "SELECT s.code, s.scode, s.pcode, s.pname, s.pnorm, s.qnt, s.price, s.dc, s.tax,"
             " s.amount, s.dealdate, s.delcarcode, s.cartage, s.deallistno, s.taxlistno,"
             " p.packqnt, s.boxqnt, s.piceqnt, s.prnbigo, p.unit, d.carno"
             " FROM %1 AS s INNER JOIN product_m AS p ON p.code = s.pcode"
             " LEFT JOIN delcar AS d ON d.code = s.delcarcode")
      .arg(table);
}

template <typename Row>
SlipLine lineOf(const Row& r) {
  SlipLine l;
  l.code = r.text(0);
  l.scode = int(r.number(1));
  l.pcode = r.text(2);
  l.pname = r.text(3);
  l.pnorm = r.text(4);
  l.qnt = r.number(5);
  l.price = r.number(6);
  l.dc = r.number(7);
  l.tax = r.number(8);
  l.amount = r.number(9);
  l.day = r.text(10).right(2);
  // A vehicle shows while vehicles are in use; an unknown one without its number.
  if (g_bDelCarUse) {
    l.carCode = int(r.number(11));
    l.carNo = l.carCode == 0 ? QString() : r.text(20);
  }
  l.fare = r.number(12);
  l.dealListNo = r.text(13);
  l.taxListNo = r.text(14);
  const double pack = r.number(15);
  l.pack = pack < 1 ? 1 : pack;
  l.storedBoxes = r.number(16);
  l.storedPieces = r.number(17);
  l.memo = r.text(18);
  l.unit = r.text(19);
  ShowBoxPieces(l, g_nBoxUse, g_bBoxInput != 0);
  return l;
}

}  // namespace

std::vector<SlipLine> ListSlipLines(const ListRequest& request) {
  QString sql =
      listColumns(SlipTable(request.side)) + QStringLiteral(" WHERE s.ccode = ? AND s.tcode = 1");
  SqlParams params{request.ccode};
  if (request.wholeMonth) {
    // Every date of the month, as a range the date index serves.
    sql += QStringLiteral(" AND s.dealdate >= ? AND s.dealdate < ?");
    params << request.month + QLatin1Char('-') << request.month + QLatin1Char('.');
  } else {
    sql += QStringLiteral(" AND s.dealdate = ?");
    params << request.month + QLatin1Char('-') + request.day;
  }
  if (!request.onlyUser.isEmpty()) {
    sql += QStringLiteral(" AND s.regucode = ?");
    params << request.onlyUser;
  }
  sql += QStringLiteral(" ORDER BY s.dealdate, s.code");
  std::vector<SlipLine> lines;
  DbQuery rows(sql, params);
  while (rows.next()) lines.push_back(lineOf(rows));
  return lines;
}

std::optional<SlipLine> ReadSlipLine(int side, const QString& code) {
  RowReader row(listColumns(SlipTable(side)) + QStringLiteral(" WHERE s.code = ?"), {code});
  if (!row.next()) return std::nullopt;
  return lineOf(row);
}

double GetLastSaleQnt(const QString& ccode, const QString& pcode) {
  if (pcode == UnregisteredItem() || ccode.isEmpty()) return 0;
  return GetSQLValue(QStringLiteral("SELECT qnt FROM sale WHERE qnt > 0 AND ccode = ? AND pcode = ?"
                                    " AND tcode = 1 ORDER BY dealdate DESC, code DESC LIMIT 1"),
                     {ccode, pcode})
      .toDouble();
}

QString SaleCaptionWithDealNo(const QString& dealListNo) {
  QString shown = dealListNo;
  // "000000-00-0000": a number's twelve digits in three groups.
  bool digits = !dealListNo.isEmpty() && dealListNo.size() <= 12;
  for (QChar c : dealListNo) digits = digits && c.isDigit();
  if (digits) {
    const QString d = dealListNo.rightJustified(12, QLatin1Char('0'));
    shown = d.left(6) + QLatin1Char('-') + d.mid(6, 2) + QLatin1Char('-') + d.mid(8);
  }
  return QStringLiteral("매출전표 등록 (명세서No : ") + shown + QLatin1Char(')');
}

QString ReadDealListNo(const QString& code) {
  return GetSQLValue(QStringLiteral("SELECT deallistno FROM sale WHERE code = ?"), {code})
      .toString();
}

}  // namespace slip
