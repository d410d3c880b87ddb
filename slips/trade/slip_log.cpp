#include "slips/trade/slip_log.h"

#include "core/database.h"
#include "core/session.h"
#include "platform/interaction.h"

namespace slip {

SaleLogEntry WriteSaleLog(const QString& code, int part) {
  SaleLogEntry entry;
  entry.logtime = Seam().now().toString(QStringLiteral("yyMMddHHmm"));
  // The number is the highest plus one, taken under the transaction's write
  // lock, and the row is a copy of the stored line in the same statement.
  DbQuery row(QStringLiteral("INSERT INTO sale_log (logno, part, saleno, ocode, scode, ccode,"
                             " pcode, qnt, price, amount, tax, dc, total, dealdate, logtime,"
                             " regucode)"
                             " SELECT (SELECT COALESCE(MAX(logno), 0) + 1 FROM sale_log),"
                             " CAST(? AS INTEGER), code, ocode, scode, ccode, pcode, qnt,"
                             " price, amount, tax, dc, total, dealdate, CAST(? AS TEXT),"
                             " CAST(? AS TEXT) FROM sale WHERE code = ? RETURNING logno"),
              {part, entry.logtime, g_sUCode, code});
  if (row.next()) entry.logno = int(row.number(0));
  return entry;
}

void WriteSaleLogChange(const QString& code, const std::vector<ColumnChange>& changes,
                        const QString& dealdate) {
  const QString logtime = Seam().now().toString(QStringLiteral("yyMMddHHmm"));
  // One statement where a before row and an after row were two: on the
  // server each is a round trip inside the transaction the user waits for.
  // The after row applies the UPDATE's own assignments to the stored row,
  // so it holds what the UPDATE then stores.
  static const struct {
    const char* column;
    const char* type;
  } logged[] = {{"pcode", "TEXT"},
                {"qnt", "DOUBLE PRECISION"},
                {"price", "DOUBLE PRECISION"},
                {"amount", "DOUBLE PRECISION"},
                {"tax", "DOUBLE PRECISION"},
                {"dc", "DOUBLE PRECISION"},
                {"total", "DOUBLE PRECISION"}};
  QString after;
  SqlParams afterValues;
  for (const auto& l : logged) {
    QString value = QStringLiteral("s.") + QLatin1String(l.column);
    for (const ColumnChange& c : changes) {
      if (qstrcmp(c.column, l.column) != 0) continue;
      const QString bound = QStringLiteral("CAST(? AS ") + QLatin1String(l.type) + QLatin1Char(')');
      value = c.add ? value + QStringLiteral(" + ") + bound : bound;
      afterValues << c.value;
    }
    after += QStringLiteral(", ") + value;
  }
  const QString from = QStringLiteral(
      " FROM sale AS s, (SELECT COALESCE(MAX(logno), 0) + 1 AS logno FROM sale_log) AS n"
      " WHERE s.code = ?");
  SqlParams params{logtime, g_sUCode, code, int(g_iOCode)};
  params << afterValues;
  params << dealdate << logtime << g_sUCode << code;
  SendOrThrow(QStringLiteral("INSERT INTO sale_log (logno, part, saleno, ocode, scode, ccode,"
                             " pcode, qnt, price, amount, tax, dc, total, dealdate, logtime,"
                             " regucode)"
                             " SELECT n.logno, 0, s.code, s.ocode, s.scode, s.ccode, s.pcode,"
                             " s.qnt, s.price, s.amount, s.tax, s.dc, s.total, s.dealdate,"
                             " CAST(? AS TEXT), CAST(? AS TEXT)") +
                  from +
                  QStringLiteral(" UNION ALL SELECT n.logno, 1, s.code, CAST(? AS INTEGER),"
                                 " s.scode, s.ccode") +
                  after + QStringLiteral(", CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT)") +
                  from,
              params);
}

}  // namespace slip
