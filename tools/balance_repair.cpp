/*
 * Reads the customers of one side with their opening and current balances, and in one grouped
 * query every customer's slip totals minus settlements. Each customer whose rounded current
 * balance differs from the rounded opening plus sum gets a write action of its own, which reads
 * both again and updates only if they still differ. Stored repairs and reported failures are
 * counted and logged, and the progress advances one step per customer.
 */
#include "tools/balance_repair.h"

#include <QHash>
#include <vector>

#include "business/progress.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/session_options.h"
#include "core/user_action.h"

namespace {

struct RepairSide {
  const char* slips;
  const char* settlements;
  const char* opening;
  const char* current;
  const char* word;
};

// clang-format off
constexpr RepairSide kRepairSides[] = {
    {"buy",  "payment", "cust_base_buy",  "curn_baln_buy",  "미불"},
    {"sale", "receive", "cust_base_sale", "curn_baln_sale", "미수"},
};
// clang-format on

struct RepairCustomer {
  QString code;
  QString name;
  double opening = 0;
  double current = 0;
};

// Slip totals minus settlements, of one customer or (code empty) of every one.
QString repairSums(const RepairSide& s, bool one) {
  // The WHERE goes into both halves of the union through %3, so the one-customer query takes the
  // code twice.
  const QString where = one ? QStringLiteral(" WHERE ccode = ?") : QString();
  return QStringLiteral(
             "SELECT ccode, SUM(v) FROM (SELECT ccode, total AS v FROM %1%3"
             " UNION ALL SELECT ccode, -(amount + dc) FROM %2%3) AS x GROUP BY ccode")
      .arg(QLatin1String(s.slips), QLatin1String(s.settlements), where);
}

}  // namespace

RepairResult RepairBalances(int side, const RepairLog& log, ProgressSink* progress) {
  // Any side but 0 is the sales side.
  const RepairSide& s = kRepairSides[side == 0 ? 0 : 1];
  std::vector<RepairCustomer> customers;
  {
    DbQuery rows(QStringLiteral("SELECT code, compname, %1, %2 FROM customer"
                                " WHERE part = 2 OR part = ? ORDER BY code")
                     .arg(QLatin1String(s.opening), QLatin1String(s.current)),
                 {side == 0 ? 0 : 1});
    while (rows.next())
      customers.push_back({rows.text(0), rows.text(1), rows.number(2), rows.number(3)});
  }
  RepairResult result;
  // With no customers nothing is logged at all, not even the all-normal line.
  if (customers.empty()) return result;
  QHash<QString, double> sums;
  {
    DbQuery rows(repairSums(s, false));
    while (rows.next()) sums.insert(rows.text(0), rows.number(1));
  }
  ProgressRun bar(progress, QStringLiteral("현재:"), int(customers.size()));
  for (const RepairCustomer& c : customers) {
    bar.step();
    // A customer without slips or settlements sums to 0. With 2 decimals, opening 1000, slips 500
    // and a settlement of 300 + 20 want 1180; a current 1180.004 rounds to it and is skipped.
    const double wanted = RoundHalf(c.opening + sums.value(c.code), g_nAmtDec);
    if (RoundHalf(c.current, g_nAmtDec) == wanted) continue;
    double before = 0;
    double after = 0;
    bool failed = false;
    QString failure;
    // Only this callback sets failed, so a write that ends without an error report counts neither
    // way.
    const ActionBox logged([&](const ErrInfo& info) {
      failed = true;
      failure = info.description;
    });
    const bool stored = RunWriteAction(logged, [&]() -> WriteEnd {
      // Read again under the lock: a slip saved meanwhile counts.
      DbQuery now(QStringLiteral("SELECT %1, %2 FROM customer WHERE code = ?")
                      .arg(QLatin1String(s.opening), QLatin1String(s.current)),
                  {c.code});
      if (!now.next()) return false;
      double total = now.number(0);
      before = now.number(1);
      DbQuery sum(repairSums(s, true), {c.code, c.code});
      if (sum.next()) total += sum.number(1);
      after = RoundHalf(total, g_nAmtDec);
      // Another writer may have fixed it meanwhile; then nothing is written.
      if (RoundHalf(before, g_nAmtDec) == after) return false;
      ExecOrThrow(
          QStringLiteral("UPDATE customer SET %1 = ? WHERE code = ?").arg(QLatin1String(s.current)),
          {after, c.code});
      return true;
    });
    if (stored) {
      ++result.repaired;
      log(QStringLiteral("잔액복구: %1 %2 -> %3")
              .arg(c.name, FormatNum(before, g_nAmtDec), FormatNum(after, g_nAmtDec)));
    } else if (failed) {
      ++result.failed;
      log(QStringLiteral("잔액복구중 오류발생: %1 (%2)").arg(c.name, failure));
    }
  }
  // Customers dropped inside the write (gone or already right) still leave this line possible.
  if (result.repaired == 0 && result.failed == 0)
    log(QStringLiteral("모든 %1자료가 정상입니다.").arg(QString::fromUtf8(s.word)));
  return result;
}
