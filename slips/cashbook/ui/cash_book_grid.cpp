/*
 * Builds the cash book's column list for the line grid and sets up the one-row totals grid beneath
 * it. CashBookColumns returns the columns in the same order as CashBookCol, with the two hidden
 * sum columns last. Each amount column comes from one helper, so all of them take g_nAmtDec as it
 * stands when the list is built. DesignCashBookTotals gives the totals grid one row, no header
 * rows, and number cells for income and outlay in the same amount decimals.
 */
#include "slips/cashbook/ui/cash_book_grid.h"

#include "common/ui/spread_helpers.h"
#include "core/session_options.h"
#include "platform/ui/SpreadGrid.h"

using namespace sheet;

namespace {

// An amount: a number with the amount decimals.
LineColumn amount(int col, const char* header, double width) {
  return {.col = col,
          .header = QString::fromUtf8(header),
          .width = width,
          .kind = CellKind::Number,
          .decimals = g_nAmtDec};
}

}  // namespace

QList<LineColumn> CashBookColumns() {
  LineColumn incomeSum = amount(kColIncomeSum, "수입합계", 9);
  LineColumn outlaySum = amount(kColOutlaySum, "지출합계", 9);
  // The two sums exist only to feed the totals grid, so they are hidden and, like the locked
  // balance, get CommitRule::None.
  for (LineColumn* sum : {&incomeSum, &outlaySum}) {
    sum->hidden = true;
    sum->commit = CommitRule::None;
  }
  LineColumn balance = amount(kColBalance, "잔액", 13);
  balance.locked = true;
  balance.commit = CommitRule::None;
  // clang-format off
  return {
      KeptColumn(kColKey, "Key", 9),
      {.col = kColDate, .header = QStringLiteral("일자"), .width = 9.5, .merge = Merge::Always},
      KeptColumn(kColType, "구분코드", 9, Merge::Restricted),
      {.col = kColTypeName, .header = QStringLiteral("구분"), .width = 4.25, .locked = true,
       .merge = Merge::Restricted, .commit = CommitRule::None},
      KeptColumn(kColSubcode, "상세구분코드", 9, Merge::Restricted),
      {.col = kColSubName, .header = QStringLiteral("상세구분"), .width = 12,
       .merge = Merge::Restricted},
      // Enter on the empty account offers every account.
      {.col = kColAcnt, .header = QStringLiteral("계정"), .width = 17.75,
       .merge = Merge::Restricted, .commit = CommitRule::Search},
      {.col = kColDetail, .header = QStringLiteral("내역"), .width = 36.5},
      amount(kColIncome, "수입", 13),
      amount(kColOutlay, "지출", 13),
      balance,
      incomeSum,
      outlaySum,
  };
  // clang-format on
}

void DesignCashBookTotals(SpreadGrid& totals, SpreadGrid& list) {
  Sheet& t = totals.sheet();
  t.setHeaderRows(0);
  t.setRows(1);
  InitSumSpread(totals, list, kColDate);
  for (int c : {kColIncome, kColOutlay}) SetNumberCellType(totals, c, g_nAmtDec, true);
}
