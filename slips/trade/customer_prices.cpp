#include "slips/trade/customer_prices.h"

#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/interaction.h"

namespace slip {

namespace {

// One row per (ccode, pcode, part): the unique key of both tables decides
// between the update and the insert, so that two workstations keeping the
// same value at once still leave one row.
void keep(const QString& table, const QString& date, double amount, const QString& pcode,
          const QString& ccode, int side) {
  ExecOrThrow(QStringLiteral("INSERT INTO %1 (sdate, amount, pcode, ccode, part)"
                             " VALUES (?, ?, ?, ?, ?)"
                             " ON CONFLICT (ccode, pcode, part) DO UPDATE SET"
                             " sdate = excluded.sdate, amount = excluded.amount")
                  .arg(table),
              {date, amount, pcode, ccode, side});
}

QString specialDCQuestion(double amount) {
  return JoinLines({QStringLiteral("특별DC 관리 품목입니다."),
                    QStringLiteral("특별DC【 ") + FormatNum(amount, 0) +
                        QStringLiteral(" 】을 적용하시겠습니까?"),
                    QString(),
                    QStringLiteral("※특별DC해제는 [특별DC 리스트]에서 [삭제]를 하시면 됩니다.")});
}

}  // namespace

void SaveSpecPrice(const QString& date, double amount, const QString& pcode, const QString& ccode,
                   int side) {
  keep(QStringLiteral("special_price"), date, amount, pcode, ccode, side);
}

void SaveSpecDC(const QString& date, double amount, const QString& pcode, const QString& ccode,
                int side) {
  keep(QStringLiteral("special_dc"), date, amount, pcode, ccode, side);
}

double GetSpecDC(const QString& ccode, const QString& pcode, int side, int useSpecDC) {
  if (useSpecDC == 0) return 0;
  // A question waits for the user: never while a write transaction holds
  // every other workstation's saves.
  Q_ASSERT(!g_oMainConn || g_oMainConn->transactionLevel() == 0);
  DbQuery row(QStringLiteral("SELECT amount FROM special_dc"
                             " WHERE ccode = ? AND pcode = ? AND part = ?"),
              {ccode, pcode, side});
  return OfferSpecDC(row.next() ? row.number(0) : 0, useSpecDC);
}

double OfferSpecDC(double stored, int useSpecDC) {
  if (useSpecDC == 0 || stored == 0) return 0;
  return MsgYesNo(specialDCQuestion(stored), QString(), true) == vbYes ? stored : 0;
}

void UpdateBasePrice(double price, const QString& pcode, int side) {
  ExecOrThrow(QStringLiteral("UPDATE product_d SET %1 = ? WHERE pcode = ? AND ocode = ?")
                  .arg(side == 1 ? QStringLiteral("saleprice") : QStringLiteral("buyprice")),
              {price, pcode, int(g_iOCode)});
}

}  // namespace slip
