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

QString balanceUpdate(int side) {
  return side == 0 ? QStringLiteral("UPDATE customer SET curn_baln_buy = curn_baln_buy + ?")
                   : QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale + ?");
}

const QString& balanceReturning() {
  static const QString returning =
      QStringLiteral(" RETURNING compname, salestop, limitbaln, curn_baln_buy, curn_baln_sale");
  return returning;
}

DbException missingCustomer(const QString& ccode) {
  return DbException(
      {3021, QStringLiteral("잔액을 반영할 거래처가 없습니다. (거래처코드: %1)").arg(ccode)});
}

PostedCustomer postedCustomer(const DbQuery& row) {
  return {row.text(0), int(row.number(1)), row.number(2), row.number(3), row.number(4)};
}

// One statement whether or not the row is there: a posting to a row that
// is missing must not be lost.
const QString& stockUpsert() {
  static const QString upsert = QStringLiteral(
      "INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (?, ?, ?, ?)"
      " ON CONFLICT (ocode, scode, pcode)"
      " DO UPDATE SET qnt = invn_real.qnt + excluded.qnt");
  return upsert;
}

bool stockWarned(double diff) { return diff < 0 && g_nStockAlert != 0; }

// The stock after the posting, as the posting answers it: it holds
// another workstation's posting made before this one, and the warning
// needs no second read. The product's rows are named by the values bound
// (SQLite looks a RETURNING clause's row up in no index).
QString stockWarningUpsert() {
  return stockUpsert() + QStringLiteral(
                             " RETURNING qnt,"
                             " COALESCE((SELECT d.safeqnt FROM product_d AS d"
                             " WHERE d.pcode = ? AND d.ocode = ?), 0),"
                             " (SELECT m.name FROM product_m AS m WHERE m.code = ?),"
                             " (SELECT m.norm FROM product_m AS m WHERE m.code = ?)");
}

QString stockWarningOf(const DbQuery& row) {
  return StockWarningText(AppendParen(row.text(2), row.text(3)), row.number(0), row.number(1),
                          g_nStockAlert);
}

}  // namespace

void UpdateCustBalance(const QString& ccode, double diff, int side, PostedCustomer* after) {
  if (diff == 0) return;
  const QString sql = balanceUpdate(side) + QStringLiteral(" WHERE code = ?");
  if (!after) {
    if (ExecOrThrow(sql, {diff, ccode}) == 0) throw missingCustomer(ccode);
    return;
  }
  DbQuery row(sql + balanceReturning(), {diff, ccode});
  if (!row.next()) throw missingCustomer(ccode);
  *after = postedCustomer(row);
}

void UpdateRealStock(const QString& pcode, double diff, int scode, int ocode, double* stockAfter) {
  if (diff == 0 || pcode == QLatin1String(kUnregisteredProductCode)) return;
  const SqlParams params{ocode, scode, pcode, diff};
  const bool warn = stockWarned(diff);
  if (!warn && !stockAfter) {
    ExecOrThrow(stockUpsert(), params);
    return;
  }
  if (!warn) {
    DbQuery row(stockUpsert() + QStringLiteral(" RETURNING qnt"), params);
    if (row.next()) *stockAfter = row.number(0);
    return;
  }
  DbQuery row(stockWarningUpsert(), params + SqlParams{pcode, ocode, pcode, pcode});
  if (!row.next()) return;
  if (stockAfter) *stockAfter = row.number(0);
  const QString text = stockWarningOf(row);
  if (text.isEmpty()) return;
  ShowAfterCommit([text] { MsgInfo(text); });
}

SentBalance SendCustBalance(const QString& ccode, double diff, int side) {
  SentBalance sent;
  sent.m_ccode = ccode;
  if (diff == 0) return sent;
  sent.m_row = std::make_shared<DbQuery>(
      balanceUpdate(side) + QStringLiteral(" WHERE code = ?") + balanceReturning(),
      SqlParams{diff, ccode}, nullptr, DbQuery::Sent);
  return sent;
}

SentBalance SendLineCustBalance(const QString& slipTable, const QString& lineCode, double diff,
                                int side) {
  SentBalance sent;
  sent.m_slipTable = slipTable;
  sent.m_lineCode = lineCode;
  if (diff == 0) return sent;
  sent.m_row = std::make_shared<DbQuery>(
      balanceUpdate(side) +
          QStringLiteral(" WHERE code = (SELECT ccode FROM %1 WHERE code = ?)").arg(slipTable) +
          balanceReturning(),
      SqlParams{diff, lineCode}, nullptr, DbQuery::Sent);
  return sent;
}

PostedCustomer SentBalance::read() const {
  if (!m_row) return {};
  if (m_row->next()) return postedCustomer(*m_row);
  // The customer's code for the message: the line's, when posted by line.
  QString ccode = m_ccode;
  if (!m_lineCode.isEmpty())
    ccode = GetSQLValue(QStringLiteral("SELECT ccode FROM %1 WHERE code = ?").arg(m_slipTable),
                        {m_lineCode})
                .toString();
  throw missingCustomer(ccode);
}

// The answer of a stock posting sent ahead, read once by whoever asks first:
// the warning after the commit or the caller wanting the stock it left.
struct SentStock::Answer {
  DbQuery row;
  bool read = false;
  double qnt = 0;
  QString warning;

  Answer(const QString& sql, const SqlParams& params) : row(sql, params, nullptr, DbQuery::Sent) {}
  void take() {
    if (read) return;
    read = true;
    if (!row.next()) return;
    qnt = row.number(0);
    if (row.columnCount() > 1) warning = stockWarningOf(row);
  }
};

double SentStock::stockLeft() const {
  m_answer->take();
  return m_answer->qnt;
}

std::optional<SentStock> SendRealStock(const QString& pcode, double diff, int scode, int ocode) {
  if (diff == 0 || pcode == QLatin1String(kUnregisteredProductCode)) return std::nullopt;
  const SqlParams params{ocode, scode, pcode, diff};
  SentStock sent;
  if (!stockWarned(diff)) {
    sent.m_answer = std::make_shared<SentStock::Answer>(
        stockUpsert() + QStringLiteral(" RETURNING qnt"), params);
    return sent;
  }
  sent.m_answer = std::make_shared<SentStock::Answer>(
      stockWarningUpsert(), params + SqlParams{pcode, ocode, pcode, pcode});
  // Read once the commit has brought the answer back, before the box is due.
  ShowAfterCommit([answer = sent.m_answer] {
    answer->take();
    if (!answer->warning.isEmpty()) MsgInfo(answer->warning);
  });
  return sent;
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
