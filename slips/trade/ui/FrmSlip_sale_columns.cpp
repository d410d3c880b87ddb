// The slip grid as a line grid: its 23 columns with their commit rules,
// the entry row under the stored lines, and what the window adds to the
// line grid (its checks, its writes, the stored line after a failure, the
// Enter key's moves).
#include "common/ui/line_grid.h"
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_commit.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

namespace {

// A column that only the searches and the saves fill.
LineColumn filled(int col, const char* header, double width,
                  sheet::CellKind kind = sheet::CellKind::Text) {
  return {.col = col,
          .header = QString::fromUtf8(header),
          .width = width,
          .kind = kind,
          .locked = true,
          .hidden = true,
          .commit = CommitRule::None};
}

// A number column typed into.
LineColumn number(int col, const char* header, double width, int decimals) {
  return {.col = col,
          .header = QString::fromUtf8(header),
          .width = width,
          .kind = sheet::CellKind::Number,
          .decimals = decimals};
}

QList<LineColumn> slipColumns() {
  const bool noVehicles = !g_bDelCarUse;
  const bool noBoxes = g_nBoxUse == 0;
  // Hidden vehicle and box columns give their widths to the product.
  LineColumn car{.col = kColCar,
                 .header = QStringLiteral("운행차량"),
                 .width = 8.25,
                 .hidden = noVehicles,
                 .widthTo = kColPName,
                 .merge = sheet::Merge::Restricted,
                 .commit = CommitRule::Search};
  LineColumn fare = number(kColFare, "운임", 5.12, g_nPriDec);
  fare.hidden = noVehicles;
  fare.widthTo = kColNorm;
  fare.merge = sheet::Merge::Restricted;
  LineColumn boxes = number(kColBox, "박스", 6, 0);
  boxes.hidden = noBoxes;
  boxes.widthTo = kColPName;
  LineColumn pieces = number(kColPiece, "낱개", 6, 0);
  pieces.hidden = noBoxes;
  pieces.widthTo = kColNorm;
  LineColumn carCode = filled(kColCarCode, "차량코드", 4.5);
  carCode.merge = sheet::Merge::Restricted;
  LineColumn memo = filled(kColMemo, "비고", 9);
  memo.maxLength = 500;
  LineColumn total = number(kColTotal, "합계액", 11, g_nAmtDec);
  total.formula = QStringLiteral("RC14+RC15-RC16");
  total.refusal = TotalLockedText();
  // clang-format off
  return {
      {.col = kColSel, .header = QStringLiteral("선택"), .width = 4,
       .kind = sheet::CellKind::Check, .commit = CommitRule::None},
      {.col = kColDay, .header = QStringLiteral("일자"), .width = 4,
       .merge = sheet::Merge::Always},
      carCode,
      car,
      fare,
      filled(kColPCode, "상품코드", 4.87),
      {.col = kColPName, .header = QStringLiteral("상  품  명"), .width = 13.37,
       .commit = CommitRule::Search},
      {.col = kColNorm, .header = QStringLiteral("규  격"), .width = 9.83},
      boxes,
      pieces,
      number(kColQnt, "수량", 6.37, g_nQntDec),
      {.col = kColUnit, .header = QStringLiteral("단위"), .width = 4, .grey = true,
       .commit = CommitRule::None},
      number(kColPrice, "단  가", 11, g_nPriDec),
      number(kColAmount, "공급가액", 10, g_nAmtDec),
      number(kColTax, "부가세", 10, g_nAmtDec),
      number(kColDC, "할  인", 9.62, g_nAmtDec),
      total,
      memo,
      filled(kColCode, "전표번호", 9),
      filled(kColSHouse, "창고코드", 9),
      filled(kColDealNo, "명세서No", 9),
      filled(kColTaxNo, "계산서No", 9),
      filled(kColPack, "내품수", 9, sheet::CellKind::Number),
  };
  // clang-format on
}

}  // namespace

void FrmSlip_sale::InitSheet() {
  m_lines = new LineGrid(
      *spList,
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
       .newEntry = [this](int row) { spList->sheet().setText(row, kColDay, m_sCurDay); },
       .enterMove = [this](int row, int col) { return enterMove(row, col); }},
      this);
  spList->sheet().setSelectionColor(sheet::rgb(0, 240, 250));
}
