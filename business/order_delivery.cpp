/*
 * Writes the delivery state and delivered quantity of one order line, keyed by order number and
 * sequence.
 */
#include "business/order_delivery.h"

#include "core/database.h"
#include "core/messages.h"

bool UpdateOrdDelivery(int delType, double delQnt, int ordNo, int seq) {
  if (ExecuteSQL(QStringLiteral(
                     "UPDATE ordbook_d SET deltype = ?, delqnt = ? WHERE ordno = ? AND seq = ?"),
                 {delType, delQnt, ordNo, seq}) > 0)
    return true;
  MsgInfo(QStringLiteral("납품처리도중 오류가 발생했습니다."));
  return false;
}
