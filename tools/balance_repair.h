#pragma once

#include <QString>
#include <functional>

class ProgressSink;

// The balance repair: every customer's current balance of one side
// recomputed as the opening balance plus all slip totals minus all
// settlements (amount + discount), over every date, place and `tcode`,
// and written back where it differs at the amount decimals. Side 0 is the
// purchase side (buy, payment, "미불"), side 1 the sales side (sale,
// receive, "미수"); a customer of part 2 trades on both.
//
// Each customer's repair is its own write, checked again under the
// writers' lock: one customer that fails does not stop the others. The
// log gets "잔액복구: name old -> new" for each repair stored,
// "잔액복구중 오류발생: name (failure)" for each one that failed, and
// "모든 미불자료가 정상입니다." (or 미수) only when nothing differed and
// nothing failed.

using RepairLog = std::function<void(const QString&)>;

struct RepairResult {
  int repaired = 0;
  int failed = 0;
};

// Throws (DbException) only when the customers or the sums cannot be read.
RepairResult RepairBalances(int side, const RepairLog& log, ProgressSink* progress = nullptr);
