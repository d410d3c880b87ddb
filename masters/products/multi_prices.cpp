/*
 * Reads and writes the rows of multy_price for the session's place, one product and trade side at
 * a time, and works out the price that a row stands for. Each insert, single-column update or
 * delete goes through runWrite as its own action, whose failure box names "SaveRec" of
 * FrmMltyPrice. Callers read the outcome from the returned key, the changed-row count or -1. The
 * last chosen price type is kept in the settings table, so a new row can start with it.
 */
#include "masters/products/multi_prices.h"

#include "common/numbers.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/user_action.h"

namespace MultiPrices {

namespace {

// One write, as one action: its box on failure names "SaveRec" of the window.
template <typename Write>
bool runWrite(const Write& write) {
  // The write itself returns nothing, so runWrite's result is simply whether RunWriteAction
  // completed it.
  return RunWriteAction(
      {QStringLiteral("SaveRec"), QString::fromLatin1(kFormName), ActionHolder::Form}, [&] {
        write();
        return true;
      });
}

}  // namespace

QList<Row> list(const QString& pcode, int side) {
  Recordset rs;
  OpenRecordset(rs,
                QStringLiteral("SELECT code, pseq, price, bigo, pricetype FROM multy_price"
                               " WHERE pcode = ? AND ocode = ? AND part = ? ORDER BY pseq"),
                {pcode, g_iOCode, side});
  QList<Row> rows;
  for (; !rs.atEnd(); rs.moveNext())
    rows.append({rs.integer(QStringLiteral("code")), int(rs.integer(QStringLiteral("pseq"))),
                 rs.number(QStringLiteral("price")), int(rs.integer(QStringLiteral("pricetype"))),
                 rs.text(QStringLiteral("bigo"))});
  return rows;
}

qint64 insert(const QString& pcode, int side, const Row& row) {
  // code starts at 0 and is set only when GetSQLValue completes, so a failed insert returns 0 and
  // never an earlier key.
  qint64 code = 0;
  runWrite([&] {
    // The key comes back with the row itself: a failed insert has none.
    code = GetSQLValue(QStringLiteral("INSERT INTO multy_price"
                                      " (ocode, part, pcode, pseq, price, pricetype, bigo)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING code"),
                       {g_iOCode, side, pcode, row.pseq, row.price, row.pricetype, row.memo})
               .toLongLong();
  });
  return code;
}

bool update(qint64 code, Column column, const QVariant& value) {
  // The column name comes from the enum, never from caller text, and only the value is bound; any
  // Column other than Price or PriceType writes bigo.
  const char* name = column == Column::Price       ? "price"
                     : column == Column::PriceType ? "pricetype"
                                                   : "bigo";
  int changed = 0;
  const bool ok = runWrite([&] {
    changed = ExecOrThrow(
        QStringLiteral("UPDATE multy_price SET %1 = ? WHERE code = ?").arg(QLatin1String(name)),
        {value, code});
  });
  return ok && changed > 0;
}

int remove(qint64 code) {
  int deleted = 0;
  const bool ok = runWrite([&] {
    deleted = ExecOrThrow(QStringLiteral("DELETE FROM multy_price WHERE code = ?"), {code});
  });
  // qMin caps the count at 1, so the result is always 1, 0 or -1.
  return ok ? qMin(deleted, 1) : -1;
}

// Example with a base purchase price of 1000: type 1 with price 50 gives 1050; type 2 with price
// 85 gives 850, rounded to g_nPriDec decimals; type 0, or an unknown type such as 7, gives the
// price itself.
double EffectivePrice(int pricetype, double price, double basePurchasePrice) {
  switch (pricetype) {
    case kBuyPlus:
      return basePurchasePrice + price;
    case kBuyPercent:
      return RoundHalf(price / 100 * basePurchasePrice, g_nPriDec);
    default:
      return price;
  }
}

int LastPriceType() {
  const int type = ReadSettingNumber(Setting::LastMPriceType);
  // A stored value outside 0 to 2 falls back to kDirect, so a new row never starts with an unknown
  // type.
  return type >= kDirect && type <= kBuyPercent ? type : kDirect;
}

void SetLastPriceType(int type) { WriteSetting(Setting::LastMPriceType, QString::number(type)); }

// The list order follows the type codes 0, 1 and 2, so an item's index equals the code in its
// first character.
QStringList PriceTypeItems() {
  return {QStringLiteral("0 직접입력"), QStringLiteral("1 매입가 +"), QStringLiteral("2 매입가 %")};
}

}  // namespace MultiPrices
