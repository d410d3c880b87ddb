/*
 * Checks that UpdateOrdDelivery marks one order line delivered and leaves the order's other lines
 * alone. It also checks that a call naming a line the order lacks returns false and shows exactly
 * one error box.
 */
#include <gtest/gtest.h>

#include "business/order_delivery.h"
#include "core/database.h"
#include "core/session.h"
#include "platform/db.h"
#include "program_fixture.h"

namespace {

class OrderDeliveryTest : public ProgramFolderTest {};

TEST_F(OrderDeliveryTest, AnOrderLinesDeliveryIsWrittenOrItsFailureTold) {
  // Order 5 gets two lines, seq 1 for 10 and seq 2 for 4, so a change to one line can be told
  // apart from the other.
  ASSERT_TRUE(g_oMainConn->execScript(
      QStringLiteral(
          "INSERT INTO ordbook_m (ordno, part, ocode, ccode, orddate) VALUES (5, 1, 1, '000001', "
          "'2026-12-01'); INSERT INTO ordbook_d (ordno, seq, ordqnt) VALUES (5, 1, 10), (5, 2, "
          "4);"),
      nullptr));
  EXPECT_TRUE(UpdateOrdDelivery(1, 10, 5, 1));
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT deltype FROM ordbook_d WHERE ordno = 5 AND seq = 1"))
                .toInt(),
            1);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT delqnt FROM ordbook_d WHERE ordno = 5 AND seq = 1"))
                .toDouble(),
            10);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT deltype FROM ordbook_d WHERE ordno = 5 AND seq = 2"))
                .toInt(),
            0);
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Order 5 has no seq 9, so the call returns false and shows the error box rather than throwing.
  EXPECT_FALSE(UpdateOrdDelivery(1, 3, 5, 9));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("납품처리도중 오류가 발생했습니다.")});
}

}  // namespace
