/*
 * Reads a customer's ordinary slip lines (`tcode` 1) from the side's table, joined to the product
 * and vehicle tables, and turns each row into a SlipLine with its pack, unit and vehicle number.
 * EachSlipLine builds the day or month filter and hands over each row as it is read. ListSlipLines
 * collects those rows, and ReadSlipLine uses the same column list and row conversion for one line
 * by code. The file also reads a customer's last positive sales quantity and a statement number,
 * and formats the sales caption around that number.
 */
#include "slips/trade/slip_list.h"

#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "slips/trade/slip_columns.h"

namespace slip {

namespace {

// A listed line: the stored columns, then its product's pack and unit and
// its vehicle's number.
QString listColumns(const QString& table) {
  // The INNER JOIN drops lines that have no product row, while the LEFT JOIN keeps lines that have
  // no vehicle. The three extra columns follow the stored ones, at indexes kStoredLineColumns to
  // kStoredLineColumns + 2.
  return QStringLiteral("SELECT ") + StoredLineColumns(QStringLiteral("s")) +
         QStringLiteral(
             ", p.packqnt, p.unit, d.carno"
             " FROM %1 AS s INNER JOIN product_m AS p ON p.code = s.pcode"
             " LEFT JOIN delcar AS d ON d.code = s.delcarcode")
             .arg(table);
}

SlipLine lineOf(const DbQuery& r) {
  SlipLine l;
  ReadStoredLine(r, l);
  const double pack = r.number(kStoredLineColumns);
  // A pack under 1, such as 0, is shown as 1.
  l.pack = pack < 1 ? 1 : pack;
  l.unit = r.text(kStoredLineColumns + 1);
  // An unknown vehicle shows without its number.
  if (l.carCode != 0) l.carNo = r.text(kStoredLineColumns + 2);
  // Boxes and pieces are worked out from the session's box settings.
  ShowBoxPieces(l, g_nBoxUse, g_bBoxInput != 0);
  return l;
}

}  // namespace

void EachSlipLine(const ListRequest& request, const std::function<void(const SlipLine&)>& each) {
  QString sql =
      listColumns(SlipTable(request.side)) + QStringLiteral(" WHERE s.ccode = ? AND s.tcode = 1");
  SqlParams params{request.ccode};
  if (request.wholeMonth) {
    // Every date of the month, as a range the date index serves.
    sql += QStringLiteral(" AND s.dealdate >= ? AND s.dealdate < ?");
    // '.' comes right after '-' in character order, so the range holds exactly the texts that
    // begin with "YYYY-MM-".
    params << request.month + QLatin1Char('-') << request.month + QLatin1Char('.');
  } else {
    sql += QStringLiteral(" AND s.dealdate = ?");
    // Month and day are joined into "YYYY-MM-DD".
    params << request.month + QLatin1Char('-') + request.day;
  }
  if (!request.onlyUser.isEmpty()) {
    sql += QStringLiteral(" AND s.regucode = ?");
    params << request.onlyUser;
  }
  sql += QStringLiteral(" ORDER BY s.dealdate, s.code");
  DbQuery rows(sql, params);
  while (rows.next()) each(lineOf(rows));
}

std::vector<SlipLine> ListSlipLines(const ListRequest& request) {
  std::vector<SlipLine> lines;
  EachSlipLine(request, [&](const SlipLine& line) { lines.push_back(line); });
  return lines;
}

std::optional<SlipLine> ReadSlipLine(int side, const QString& code) {
  DbQuery row(listColumns(SlipTable(side)) + QStringLiteral(" WHERE s.code = ?"), {code});
  if (!row.next()) return std::nullopt;
  return lineOf(row);
}

// Only a DbException is turned into none; any other exception still reaches the caller.
std::optional<SlipLine> ReadSlipLineAfterFailure(int side, const QString& code) {
  try {
    return ReadSlipLine(side, code);
  } catch (const DbException&) {
    return std::nullopt;
  }
}

double GetLastSaleQnt(const QString& ccode, const QString& pcode) {
  if (pcode == UnregisteredItem() || ccode.isEmpty()) return 0;
  // This always reads the sales table, with no business-place filter, and takes the newest line by
  // date and then by code.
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
