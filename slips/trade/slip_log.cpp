#include "slips/trade/slip_log.h"

#include <iterator>
#include <map>
#include <utility>
#include <vector>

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

namespace {

// The columns of a line the log copies, with the type a bound value is
// cast to in the after row.
struct LoggedColumn {
  const char* column;
  const char* type;
};
constexpr LoggedColumn kLogged[] = {{"pcode", "TEXT"},
                                    {"qnt", "DOUBLE PRECISION"},
                                    {"price", "DOUBLE PRECISION"},
                                    {"amount", "DOUBLE PRECISION"},
                                    {"tax", "DOUBLE PRECISION"},
                                    {"dc", "DOUBLE PRECISION"},
                                    {"total", "DOUBLE PRECISION"}};

// The statement of a change whose assignments have this shape: for each
// logged column in turn, its changes, each set or added.
QString changeStatement(const std::vector<std::pair<int, bool>>& shape) {
  QString after;
  for (int i = 0; i < int(std::size(kLogged)); ++i) {
    QString value = QStringLiteral("s.") + QLatin1String(kLogged[i].column);
    for (const auto& [column, add] : shape) {
      if (column != i) continue;
      const QString bound =
          QStringLiteral("CAST(? AS ") + QLatin1String(kLogged[i].type) + QLatin1Char(')');
      value = add ? value + QStringLiteral(" + ") + bound : bound;
    }
    after += QStringLiteral(", ") + value;
  }
  const QString from = QStringLiteral(
      " FROM sale AS s, (SELECT COALESCE(MAX(logno), 0) + 1 AS logno FROM sale_log) AS n"
      " WHERE s.code = ?");
  return QStringLiteral(
             "INSERT INTO sale_log (logno, part, saleno, ocode, scode, ccode,"
             " pcode, qnt, price, amount, tax, dc, total, dealdate, logtime,"
             " regucode)"
             " SELECT n.logno, 0, s.code, s.ocode, s.scode, s.ccode, s.pcode,"
             " s.qnt, s.price, s.amount, s.tax, s.dc, s.total, s.dealdate,"
             " CAST(? AS TEXT), CAST(? AS TEXT)") +
         from +
         QStringLiteral(
             " UNION ALL SELECT n.logno, 1, s.code, CAST(? AS INTEGER),"
             " s.scode, s.ccode") +
         after + QStringLiteral(", CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT)") + from;
}

}  // namespace

void WriteSaleLogChange(const QString& code, const std::vector<ColumnChange>& changes,
                        const QString& dealdate) {
  const QString logtime = Seam().now().toString(QStringLiteral("yyMMddHHmm"));
  // One statement where a before row and an after row were two: on the
  // server each is a round trip inside the transaction the user waits for.
  // The after row applies the UPDATE's own assignments to the stored row,
  // so it holds what the UPDATE then stores. A change has one of a few
  // shapes (a quantity, a price, a product), so each shape's text is
  // written once and kept.
  std::vector<std::pair<int, bool>> shape;
  SqlParams afterValues;
  for (int i = 0; i < int(std::size(kLogged)); ++i)
    for (const ColumnChange& c : changes) {
      if (qstrcmp(c.column, kLogged[i].column) != 0) continue;
      shape.emplace_back(i, c.add);
      afterValues << c.value;
    }
  static std::map<std::vector<std::pair<int, bool>>, QString> statements;
  auto found = statements.find(shape);
  if (found == statements.end()) found = statements.emplace(shape, changeStatement(shape)).first;
  SqlParams params{logtime, g_sUCode, code, int(g_iOCode)};
  params << afterValues;
  params << dealdate << logtime << g_sUCode << code;
  SendOrThrow(found->second, params);
}

}  // namespace slip
