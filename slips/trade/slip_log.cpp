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

void WriteSaleLogAfter(const SaleLogEntry& entry, const QString& code, const LoggedLine& after) {
  if (entry.logno == 0) return;
  ExecOrThrow(QStringLiteral("INSERT INTO sale_log (logno, part, saleno, ocode, scode, ccode,"
                             " pcode, qnt, price, amount, tax, dc, total, dealdate, logtime,"
                             " regucode)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {entry.logno, int(kLogAfter), code, int(g_iOCode), after.scode, after.ccode,
               after.pcode, after.qnt, after.price, after.amount, after.tax, after.dc, after.total,
               after.dealdate, entry.logtime, g_sUCode});
}

}  // namespace slip
