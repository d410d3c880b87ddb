// The stock status reads its base rows, receipts and outgoings as one state
// of the books, however another workstation saves between its statements.
#include <functional>
#include <memory>

#include "core/database.h"
#include "core/session.h"
#include "platform/forwarding_connection.h"
#include "reports/stock/stock_status.h"
#include "stock_fixture.h"

namespace stock {
namespace {

// The main connection as the window uses it, with a hook run once, just
// before the first statement whose text holds `mark` is prepared.
class HookedConnection : public db::ForwardingConnection {
 public:
  HookedConnection(std::unique_ptr<db::Connection> inner, QString mark, std::function<void()> hook)
      : ForwardingConnection(std::move(inner)), m_mark(std::move(mark)), m_hook(std::move(hook)) {}

  std::unique_ptr<db::Statement> prepare(const QString& sql, db::Error* error) override {
    if (m_hook && sql.contains(m_mark)) std::exchange(m_hook, {})();
    return ForwardingConnection::prepare(sql, error);
  }

 private:
  QString m_mark;
  std::function<void()> m_hook;
};

class StockSnapshotTest : public StockWindowTest {};

// 볼펜 holds 10 in 본창고 and 2 in 제2창고 of place 1 at the end of December.
// Another workstation moves 5 from the one to the other while the build
// reads, after its receipts and before its outgoings: the place still holds
// 12, whether the report counts the move on both sides or on neither.
TEST_F(StockSnapshotTest, AMoveSavedWhileTheBuildReadsCountsOnBothSidesOrNeither) {
  openMenu(QStringLiteral("mnuStock"), QStringLiteral("FrmRPT_invn"));
  choose(kClassCombo, 0);
  choose(kWarehouseCombo, 0);
  tick(kByPrice, false);
  std::unique_ptr<db::Connection> other = openOtherWorkstation();
  ASSERT_TRUE(other);
  bool moved = false;
  auto* hooked = new HookedConnection(std::move(g_oMainConn), QStringLiteral("sale AS s"), [&] {
    db::Error err;
    moved = other->execScript(
        QStringLiteral("INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, qnt,"
                       " price, dealdate) VALUES (1, 1, 1, 2, 'P001', 5, 0, '2026-12-20')"),
        &err);
    EXPECT_TRUE(moved) << err.message.toStdString();
  });
  g_oMainConn.reset(hooked);
  query(kDec1, kDec31);
  g_oMainConn = hooked->release();
  ASSERT_TRUE(moved);

  const auto left = [](int scode) {
    return GetSQLValueOn(g_oRptConn.get(),
                         QStringLiteral("SELECT SUM(curqnt) FROM invnlist WHERE pcode = 'P001'"
                                        " AND scode = ?"),
                         {scode})
        .toDouble();
  };
  const QString split = QStringLiteral("%1+%2").arg(left(1)).arg(left(2));
  EXPECT_TRUE(split == QStringLiteral("10+2") || split == QStringLiteral("5+7"))
      << split.toStdString();
}

}  // namespace
}  // namespace stock
