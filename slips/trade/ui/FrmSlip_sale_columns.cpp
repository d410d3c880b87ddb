// The slip grid as a line grid: its 23 columns with their commit rules,
// the entry row under the stored lines, and what the window adds to the
// line grid (its checks, its writes, the stored line after a failure, the
// Enter key's moves).
#include "common/ui/line_grid.h"
#include "core/session.h"
#include "core/session_options.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_commit.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

namespace {

using sheet::CellKind;
using sheet::Merge;

// A hidden column that only the searches and the saves fill.
LineColumn filled(LineColumn c) {
  c.locked = true;
  c.hidden = true;
  c.commit = CommitRule::None;
  return c;
}

// A column shown only with vehicles or boxes in use; hidden, it gives its
// width to the product's name or norm.
LineColumn shownIf(bool inUse, LineColumn c, int widthTo) {
  c.hidden = !inUse;
  c.widthTo = widthTo;
  return c;
}

QList<LineColumn> slipColumns() {
  const bool cars = g_bDelCarUse;
  const bool boxes = g_nBoxUse != 0;
  const int price = g_nPriDec, amount = g_nAmtDec;
  // clang-format off
  return {
      {.col = kColSel, .header = QStringLiteral("선택"), .width = 4, .kind = CellKind::Check,
       .commit = CommitRule::None},
      {.col = kColDay, .header = QStringLiteral("일자"), .width = 4, .merge = Merge::Always},
      filled({.col = kColCarCode, .header = QStringLiteral("차량코드"), .width = 4.5,
              .merge = Merge::Restricted}),
      shownIf(cars, {.col = kColCar, .header = QStringLiteral("운행차량"), .width = 8.25,
                     .merge = Merge::Restricted, .commit = CommitRule::Search}, kColPName),
      shownIf(cars, {.col = kColFare, .header = QStringLiteral("운임"), .width = 5.12,
                     .kind = CellKind::Number, .decimals = price, .merge = Merge::Restricted},
              kColNorm),
      filled({.col = kColPCode, .header = QStringLiteral("상품코드"), .width = 4.87}),
      {.col = kColPName, .header = QStringLiteral("상  품  명"), .width = 13.37,
       .commit = CommitRule::Search},
      {.col = kColNorm, .header = QStringLiteral("규  격"), .width = 9.83},
      shownIf(boxes, {.col = kColBox, .header = QStringLiteral("박스"), .width = 6,
                      .kind = CellKind::Number}, kColPName),
      shownIf(boxes, {.col = kColPiece, .header = QStringLiteral("낱개"), .width = 6,
                      .kind = CellKind::Number}, kColNorm),
      // Up from the entry row's product: the quantity of the line just typed.
      {.col = kColQnt, .header = QStringLiteral("수량"), .width = 6.37, .kind = CellKind::Number,
       .decimals = g_nQntDec, .upFromEntry = kColPName},
      {.col = kColUnit, .header = QStringLiteral("단위"), .width = 4, .grey = true,
       .commit = CommitRule::None},
      {.col = kColPrice, .header = QStringLiteral("단  가"), .width = 11, .kind = CellKind::Number,
       .decimals = price},
      {.col = kColAmount, .header = QStringLiteral("공급가액"), .width = 10,
       .kind = CellKind::Number, .decimals = amount},
      {.col = kColTax, .header = QStringLiteral("부가세"), .width = 10, .kind = CellKind::Number,
       .decimals = amount},
      {.col = kColDC, .header = QStringLiteral("할  인"), .width = 9.62, .kind = CellKind::Number,
       .decimals = amount},
      {.col = kColTotal, .header = QStringLiteral("합계액"), .width = 11, .kind = CellKind::Number,
       .decimals = amount, .formula = QStringLiteral("RC14+RC15-RC16"),
       .refusal = TotalLockedText()},
      filled({.col = kColMemo, .header = QStringLiteral("비고"), .width = 9, .maxLength = 500}),
      filled({.col = kColCode, .header = QStringLiteral("전표번호"), .width = 9}),
      filled({.col = kColSHouse, .header = QStringLiteral("창고코드"), .width = 9}),
      filled({.col = kColDealNo, .header = QStringLiteral("명세서No"), .width = 9}),
      filled({.col = kColTaxNo, .header = QStringLiteral("계산서No"), .width = 9}),
      filled({.col = kColPack, .header = QStringLiteral("내품수"), .width = 9,
              .kind = CellKind::Number}),
  };
  // clang-format on
}

}  // namespace

void FrmSlip_sale::InitSheet() {
  m_lines =
      new LineGrid(*spList,
                   {.columns = slipColumns(),
                    .form = this,
                    .entryRow = true,
                    .keyCol = kColCode,
                    .entryCol = m_iEntryCol,
                    .tickCol = kColSel,
                    .procedure = QStringLiteral("spList_EditMode"),
                    .check = [this](const LineEdit& edit) { return checkCell(edit); },
                    // Older lines are asked about before a change unless the setting
                    // 전표수정묻지않기 says no; the last stored line is still being typed.
                    .asks = [this](int row) { return m_iNoLOCK == 0 && m_lines->isOlder(row); },
                    .commit = [this](const LineEdit& edit) { return commitCell(edit); },
                    .showStored = [this](int row) { return showStoredLine(row); },
                    .reload = [this] { listLines(false); },
                    .newEntry =
                        [this](int row) {
                          sheet::Sheet& s = spList->sheet();
                          s.setText(row, kColDay, m_sCurDay);
                          // The total waits for a product, as the other line editors
                          // show their entry row: not a "0" before anything is typed.
                          s.setFormula(sheet::Range::cell(row, kColTotal), QString());
                        },
                    .enterMove = [this](int row, int col) { return enterMove(row, col); }},
                   this);
  spList->sheet().setSelectionColor(sheet::rgb(0, 240, 250));
}
