#include "business/postings.h"

#include "business/product_types.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/text.h"
#include "platform/interaction.h"

namespace {

// The warning after a decrease, by the setting (1 below the safety stock,
// 2 out of stock, 3 both; a negative stock gets only the out-of-stock
// warning when that is on); the empty text when none is due.
QString StockWarningText(const QString& product, double stock, double safeStock, int alert) {
  if (stock < 0 && alert >= 2)
    return JoinLines({QStringLiteral("『") + product + QStringLiteral("』의 재고가 없습니다!"),
                      QString(), QStringLiteral("현재 재고량: ") + NumberToText(stock)});
  if (safeStock > 0 && alert != 2 && stock < safeStock)
    return JoinLines(
        {QStringLiteral("『") + product + QStringLiteral("』의 재고가 적정 보유량 보다 적습니다!"),
         QString(), QStringLiteral("현재 재고량: ") + NumberToText(stock),
         QStringLiteral("적정 보유량: ") + NumberToText(safeStock), QString(),
         QStringLiteral("부족 재고량: ") + NumberToText(safeStock - stock)});
  return QString();
}

}  // namespace

void UpdateCustBalance(const QString& ccode, double diff, int side, PostedCustomer* after) {
  if (diff == 0) return;
  QString sql = side == 0 ? QStringLiteral(
                                "UPDATE customer SET curn_baln_buy = curn_baln_buy + ?"
                                " WHERE code = ?")
                          : QStringLiteral(
                                "UPDATE customer SET curn_baln_sale = curn_baln_sale + ?"
                                " WHERE code = ?");
  const auto missing = [&ccode] {
    return DbException(
        {3021, QStringLiteral("잔액을 반영할 거래처가 없습니다. (거래처코드: %1)").arg(ccode)});
  };
  if (!after) {
    if (ExecOrThrow(sql, {diff, ccode}) == 0) throw missing();
    return;
  }
  sql += QStringLiteral(" RETURNING compname, salestop, limitbaln, curn_baln_buy, curn_baln_sale");
  DbQuery row(sql, {diff, ccode});
  if (!row.next()) throw missing();
  *after = {row.text(0), int(row.number(1)), row.number(2), row.number(3), row.number(4)};
}

void UpdateRealStock(const QString& pcode, double diff, int scode, int ocode, double* stockAfter) {
  if (diff == 0 || pcode == QLatin1String(kUnregisteredProductCode)) return;
  // One statement whether or not the row is there: a posting to a row that
  // is missing must not be lost.
  const QString upsert = QStringLiteral(
      "INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (?, ?, ?, ?)"
      " ON CONFLICT (ocode, scode, pcode)"
      " DO UPDATE SET qnt = invn_real.qnt + excluded.qnt");
  const SqlParams params{ocode, scode, pcode, diff};
  const bool warn = diff < 0 && g_nStockAlert != 0;
  if (!warn && !stockAfter) {
    ExecOrThrow(upsert, params);
    return;
  }
  if (!warn) {
    DbQuery row(upsert + QStringLiteral(" RETURNING qnt"), params);
    if (row.next()) *stockAfter = row.number(0);
    return;
  }
  // The stock after the posting, as the posting answers it: it holds
  // another workstation's posting made before this one, and the warning
  // needs no second read. The product's rows are named by the values bound
  // (SQLite looks a RETURNING clause's row up in no index).
  DbQuery row(upsert + QStringLiteral(" RETURNING qnt,"
                                      " COALESCE((SELECT d.safeqnt FROM product_d AS d"
                                      " WHERE d.pcode = ? AND d.ocode = ?), 0),"
                                      " (SELECT m.name FROM product_m AS m WHERE m.code = ?),"
                                      " (SELECT m.norm FROM product_m AS m WHERE m.code = ?)"),
              params + SqlParams{pcode, ocode, pcode, pcode});
  if (!row.next()) return;
  if (stockAfter) *stockAfter = row.number(0);
  const QString text = StockWarningText(AppendParen(row.text(2), row.text(3)), row.number(0),
                                        row.number(1), g_nStockAlert);
  if (text.isEmpty()) return;
  ShowAfterCommit([text] { MsgInfo(text); });
}

void InsertCustBase(const QString& ccode, double balnBuy, double balnSale, const QString& yyyymm) {
  const QString month =
      yyyymm.isEmpty() ? Seam().today().toString(QStringLiteral("yyyyMM")) : yyyymm;
  ExecOrThrow(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale)"
                             " VALUES (?, ?, ?, ?)"),
              {month, ccode, balnBuy, balnSale});
}

void InsertBaseStock(const QString& pcode, int ocode, int scode, const QString& yyyymm,
                     const QString& indate, double price, double qnt) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
      {yyyymm, ocode, scode, pcode, price, indate, qnt});
}

void InsertRealStock(const QString& pcode, int ocode, int scode) {
  ExecOrThrow(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (?, ?, ?, 0)"
                             " ON CONFLICT DO NOTHING"),
              {ocode, scode, pcode});
}
