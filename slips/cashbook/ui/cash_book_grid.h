#pragma once

#include <QList>

#include "common/ui/line_grid.h"
#include "platform/sheet_types.h"

namespace sheet {
class SpreadGrid;
}

// The grid of the cash book and the one-row totals grid below it.
enum CashBookCol {
  kColKey = 1,       // the entry's code, hidden; empty on the first and last row
  kColDate = 2,      // "[전기이월]" on the first row
  kColType = 3,      // CashBookType, hidden
  kColTypeName = 4,  // "현금", "통장", "카드"
  kColSubcode = 5,   // the means' detail code, hidden
  kColSubName = 6,   // the detail's name
  kColAcnt = 7,
  kColDetail = 8,
  kColIncome = 9,
  kColOutlay = 10,
  kColBalance = 11,
  kColIncomeSum = 12,  // row 1: the sum of the incomes, hidden
  kColOutlaySum = 13,  // row 1: the sum of the outlays, hidden
  kCashBookCols = 13
};

// The carried-forward row and the entries with an income.
constexpr sheet::Rgb kIncomeColor = sheet::rgb(0, 80, 250);

// The columns of the cash book as a line grid: widths, number cells, locks
// and merges (the date once per day, the means and account within it), and
// when the end of an edit is committed.
QList<LineColumn> CashBookColumns();
// The totals grid under the list: its columns, "[합 계]", the two sums.
void DesignCashBookTotals(sheet::SpreadGrid& totals, sheet::SpreadGrid& list);
