/*
 * Reads the sales lines for the statement window. It runs one query built from the StatementQuery
 * and maps each row into a StatementLine by column index. The query runs only after
 * PreparePosDealMark succeeds. The SELECT list's order must match the indexes 0 to 19 read below.
 */
#include "documents/statements/statement_list.h"

#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"
#include "documents/deal_numbers.h"

namespace {

// The date part of a statement number: yymmdd.
QString numberDate(const QString& isoDate) {
  // Removes the hyphens and skips the century, turning "YYYY-MM-DD" into "YYMMDD".
  return QString(isoDate).remove(QLatin1Char('-')).mid(2, 6);
}

}  // namespace

std::optional<std::vector<StatementLine>> ListStatementLines(const StatementQuery& query) {
  // If the preparation fails, nothing is queried and the result is nullopt.
  if (!PreparePosDealMark(
          {QStringLiteral("Refresh_Sheet"), QStringLiteral("FrmPrn_sale"), ActionHolder::Form}))
    return std::nullopt;
  QString sql = QStringLiteral(
      "SELECT s.ccode, c.compname, s.dealdate, s.pname, s.pnorm, s.qnt, s.price, s.amount, s.tax,"
      " s.dc, s.total, s.code, s.deallistno, s.pcode, p.bcode, p.unit, p.packqnt, s.boxqnt,"
      " s.piceqnt, c.part"
      " FROM sale AS s, customer AS c, product_m AS p"
      " WHERE s.ccode = c.code AND s.pcode = p.code AND s.tcode = 1");
  SqlParams params;
  if (query.issued) {
    // By the date in the number, not by deal date: a statement numbered on
    // the 30th may hold lines of the next month. A counter deal's number is
    // the counter's: withdrawn here, its lines would lose it while its mark
    // and receipt keep it.
    sql += QStringLiteral(
        " AND SUBSTR(s.deallistno, 1, 6) BETWEEN ? AND ?"
        " AND NOT EXISTS (SELECT 1 FROM posdeal AS d WHERE d.deallistno = s.deallistno)");
    // The range compares the first six characters of the statement number as text against the
    // yymmdd of from and to.
    params << numberDate(query.from) << numberDate(query.to);
  } else {
    // An unissued line is one whose deallistno is the empty text.
    sql += QStringLiteral(" AND s.dealdate BETWEEN ? AND ? AND s.deallistno = ''");
    params << query.from << query.to;
  }
  sql += QStringLiteral(" AND s.ocode = ?");
  // Limits the lines to the session's business place.
  params << int(g_iOCode);
  if (!query.ccode.isEmpty()) {
    sql += QStringLiteral(" AND s.ccode = ?");
    params << query.ccode;
  }
  sql += QStringLiteral(" ORDER BY c.compname, s.ccode, s.deallistno, s.dealdate, s.code");

  Recordset rs;
  OpenRecordset(rs, sql, params);
  // A recordset that fails to open gives nullopt, the same result as a failed preparation.
  if (!rs.isOpen()) return std::nullopt;
  std::vector<StatementLine> lines;
  lines.reserve(size_t(rs.recordCount()));
  for (; !rs.atEnd(); rs.moveNext()) {
    StatementLine l;
    l.ccode = rs.text(0);
    l.compname = rs.text(1);
    l.dealdate = rs.text(2);
    l.pname = rs.text(3);
    l.pnorm = rs.text(4);
    l.qnt = rs.number(5);
    l.price = rs.number(6);
    l.amount = rs.number(7);
    l.tax = rs.number(8);
    l.dc = rs.number(9);
    l.total = rs.number(10);
    l.code = rs.text(11);
    l.deallistno = rs.text(12);
    l.pcode = rs.text(13);
    l.bcode = rs.text(14);
    l.unit = rs.text(15);
    l.packqnt = qMax(1.0, rs.number(16));
    l.boxqnt = rs.number(17);
    l.piceqnt = rs.number(18);
    l.part = int(rs.number(19));
    lines.push_back(std::move(l));
  }
  return lines;
}

ShownBoxes ShowStatementBoxes(const StatementLine& line, int boxUse, bool boxInput) {
  // Passes the line's quantity, pack, box and piece counts to ShowBoxes, so the list shows them by
  // the same rule.
  return ShowBoxes({line.qnt, line.packqnt, line.boxqnt, line.piceqnt}, boxUse, boxInput);
}

QString UnissuedText() { return QStringLiteral("미발행"); }
