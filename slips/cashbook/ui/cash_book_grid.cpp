#include "slips/cashbook/ui/cash_book_grid.h"

#include "common/ui/spread_helpers.h"
#include "core/session_options.h"
#include "platform/ui/SpreadGrid.h"

using namespace sheet;

namespace {

struct Column {
  const char* caption;
  double width;  // 0: hidden
};

const Column kColumns[kCashBookCols] = {
    {"Key", 0},       {"일자", 9.5},   {"구분코드", 0}, {"구분", 4.25}, {"상세구분코드", 0},
    {"상세구분", 12}, {"계정", 17.75}, {"내역", 36.5},  {"수입", 13},   {"지출", 13},
    {"잔액", 13},     {"수입합계", 0}, {"지출합계", 0}};

}  // namespace

void DesignCashBookGrid(SpreadGrid& grid) {
  Sheet& s = grid.sheet();
  s.setCols(kCashBookCols);
  for (int c = 1; c <= kCashBookCols; ++c) {
    const Column& col = kColumns[c - 1];
    s.setHeaderText(c, QString::fromUtf8(col.caption));
    if (col.width > 0)
      s.setColumnWidth(c, col.width);
    else
      s.setColumnHidden(c, true);
  }
  CommonSpreadDesign(grid, false, true, false, false, true);
  for (int c = kColIncome; c <= kColOutlaySum; ++c) SetNumberCellType(grid, c, g_nAmtDec, true);
  SetColLock(grid, kColTypeName, false, true);
  SetColLock(grid, kColBalance, false, true);
  s.setMerge(kColDate, Merge::Always);
  for (int c = kColType; c <= kColAcnt; ++c) s.setMerge(c, Merge::Restricted);
}

void DesignCashBookTotals(SpreadGrid& totals, SpreadGrid& list) {
  Sheet& t = totals.sheet();
  t.setHeaderRows(0);
  t.setRows(1);
  InitSumSpread(totals, list, kColDate);
  for (int c : {kColIncome, kColOutlay}) SetNumberCellType(totals, c, g_nAmtDec, true);
}
