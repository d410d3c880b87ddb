// The move grid: its columns, the listing of a period, the entry row, a
// move into a row and back out of it.
#include <algorithm>

#include "business/box_counts.h"
#include "common/ui/DateRange.h"
#include "common/ui/appended_rows.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/line_grid.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "platform/sheet_number.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/moves/ui/FrmSlip_invnmove.h"

namespace {

// A code column: the pickers fill it together with the name beside it.
LineColumn moveCode(int col, const char* header, sheet::Merge merge = sheet::Merge::None) {
  return KeptColumn(col, header, 9, merge, true);
}

// A name column: what is typed is looked up, and Enter on the empty cell
// offers everything.
LineColumn moveName(int col, const char* header, double width) {
  return {.col = col,
          .header = QString::fromUtf8(header),
          .width = width,
          .merge = sheet::Merge::Restricted,
          .commit = CommitRule::Search};
}

LineColumn moveCount(int col, const char* header, int widthTo) {
  // Without box management the counts are hidden and their widths go to
  // the product's name and size.
  return {.col = col,
          .header = QString::fromUtf8(header),
          .width = 5,
          .kind = sheet::CellKind::Number,
          .hidden = g_nBoxUse == 0,
          .widthTo = widthTo};
}

QList<LineColumn> moveColumns() {
  LineColumn pack = KeptColumn(kMovePack, "내품수", 6);
  pack.kind = sheet::CellKind::Number;
  // clang-format off
  return {
      {.col = kMoveDate, .header = QStringLiteral("일자"), .width = 10, .merge = sheet::Merge::Always},
      moveCode(kMoveSCodeO, "出창고코드", sheet::Merge::Restricted),
      moveName(kMoveSNameO, "出창고", 11),
      moveCode(kMoveSCodeI, "入창고코드", sheet::Merge::Restricted),
      moveName(kMoveSNameI, "入창고", 11),
      moveCode(kMovePCode, "상품코드"),
      moveName(kMovePName, "상  품  명", 20.87),
      // The size comes with the product, never typed.
      {.col = kMoveNorm, .header = QStringLiteral("규  격"), .width = 19.62,
       .refusal = QStringLiteral("규격은 수정할 수 없습니다.")},
      moveCount(kMoveBox, "박스", kMovePName),
      moveCount(kMovePiece, "낱개", kMoveNorm),
      // Up from the entry row's product: the quantity of the move just stored.
      {.col = kMoveQnt, .header = QStringLiteral("수량"), .width = 6.37,
       .kind = sheet::CellKind::Number, .decimals = g_nQntDec, .upFromEntry = kMovePName},
      {.col = kMovePrice, .header = QStringLiteral("단가(원가)"), .width = 11,
       .kind = sheet::CellKind::Number, .decimals = g_nPriDec},
      {.col = kMoveAmount, .header = QStringLiteral("재고금액"), .width = 11,
       .kind = sheet::CellKind::Number, .decimals = g_nAmtDec, .formula = QLatin1String(kMoveAmountFormula),
       .refusal = QStringLiteral("재고금액은 직접 수정할 수 없습니다.")},
      {.col = kMoveBigo, .header = QStringLiteral("비고"), .width = 20},
      moveCode(kMoveCode, "전표번호"),
      moveCode(kMoveListNo, "명세서No"),
      pack,
      moveCode(kMoveOCodeO, "ocode_o"),
      moveCode(kMoveOCodeI, "ocode_i"),
  };
  // clang-format on
}

}  // namespace

void FrmSlip_invnmove::InitSheet() {
  // A header click sorts the stored moves; the entry row stays last, so that
  // a product chosen there always makes a new move. A move onto the empty
  // entry row starts at its product.
  m_lines = new LineGrid(*spList(),
                         {.columns = moveColumns(),
                          .form = this,
                          .entryRow = true,
                          .keyCol = kMoveCode,
                          .entryCol = kMovePName,
                          .procedure = QStringLiteral("spList_EditMode"),
                          .commit = [this](const LineEdit& edit) { return commitCell(edit); },
                          .showStored = [this](int row) { return showStoredMove(row); },
                          .reload = [this] { Refresh_Sheet(); },
                          .newEntry = [this](int row) { fillNewEntry(row); },
                          .enterMove = [this](int row, int col) { return enterMove(row, col); }},
                         this);
  connect(spList(), &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& event) {
    if (event.key != Qt::Key_F4) return;
    event.consumed = true;
    byButton("btnRecDel", &FrmSlip_invnmove::RecDelete);
  });
}

void FrmSlip_invnmove::Refresh_Sheet() {
  if (!m_hmDate->commit()) return;
  BusyCursor busy;
  int listed = 0;
  try {
    listed = m_lines->loadEach([&](AppendedRows& rows) {
      ForEachMove(m_hmDate->startDate(), m_hmDate->endDate(),
                  [&](const StockMove& move) { fillRow(rows.next(), move); });
    });
  } catch (const DbException& e) {
    m_lines->clear();
    ShowFormError(e.info(), QStringLiteral("Refresh_Sheet"), objectName());
    return;
  }
  if (listed == 0 && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  spList()->setActiveCell(m_lines->entryRow(), kMoveSNameO);
  if (isVisible()) focusGrid();
}

void FrmSlip_invnmove::fillRow(int row, const StockMove& move) {
  sheet::Sheet& s = spList()->sheet();
  s.setText(row, kMoveDate, move.dealdate);
  s.setText(row, kMoveSCodeO, sheet::WholeText(move.source));
  s.setText(row, kMoveSNameO, move.sourceName);
  s.setText(row, kMoveSCodeI, sheet::WholeText(move.target));
  s.setText(row, kMoveSNameI, move.targetName);
  s.setText(row, kMovePCode, move.pcode);
  s.setText(row, kMovePName, move.pname);
  s.setText(row, kMoveNorm, move.pnorm);
  s.setValue(row, kMoveQnt, move.qnt);
  s.setValue(row, kMovePrice, move.price);
  s.setText(row, kMoveBigo, move.prnbigo);
  s.setText(row, kMoveCode, sheet::WholeText(move.code));
  s.setValue(row, kMovePack, std::max(1.0, move.packqnt));
  s.setText(row, kMoveOCodeO, sheet::WholeText(move.ocode));
  s.setText(row, kMoveOCodeI, sheet::WholeText(move.ocode));
  const ShownBoxes shown =
      ShowBoxes({move.qnt, move.packqnt, move.boxqnt, move.piceqnt}, g_nBoxUse, g_bBoxInput == 1);
  if (shown.boxes) s.setValue(row, kMoveBox, *shown.boxes);
  s.setValue(row, kMovePiece, shown.pieces);
}

void FrmSlip_invnmove::fillNewEntry(int row) {
  sheet::Sheet& s = spList()->sheet();
  s.setText(row, kMoveDate, m_sLastDate);
  // The warehouses of the move above; the amount waits for a product.
  if (row > 1)
    for (int c = kMoveSCodeO; c <= kMoveSNameI; ++c) s.setText(row, c, s.text(row - 1, c));
  s.setFormula(sheet::Range::cell(row, kMoveAmount), QString());
}

void FrmSlip_invnmove::ShowBoxPiece(int row) {
  if (g_nBoxUse != 1 || g_bBoxInput == 1) return;
  sheet::Sheet& s = spList()->sheet();
  const ShownBoxes shown = ShowBoxes(
      {CellNumber(s.text(row, kMoveQnt)), CellNumber(s.text(row, kMovePack))}, g_nBoxUse, false);
  if (shown.boxes) s.setValue(row, kMoveBox, *shown.boxes);
  s.setValue(row, kMovePiece, shown.pieces);
}

StockMove FrmSlip_invnmove::rowMove(int row) const {
  const sheet::Sheet& s = spList()->sheet();
  StockMove m;
  m.code = s.text(row, kMoveCode).toLongLong();
  m.dealdate = s.text(row, kMoveDate);
  m.ocode = int(s.text(row, kMoveOCodeO).toLongLong());
  m.source = int(s.text(row, kMoveSCodeO).toLongLong());
  m.sourceName = s.text(row, kMoveSNameO);
  m.target = int(s.text(row, kMoveSCodeI).toLongLong());
  m.targetName = s.text(row, kMoveSNameI);
  m.pcode = s.text(row, kMovePCode);
  m.pname = s.text(row, kMovePName);
  m.pnorm = s.text(row, kMoveNorm);
  m.qnt = s.value(row, kMoveQnt);
  m.price = s.value(row, kMovePrice);
  m.prnbigo = s.text(row, kMoveBigo);
  m.packqnt = s.value(row, kMovePack);
  return m;
}

bool FrmSlip_invnmove::showStoredMove(int row) {
  try {
    const std::optional<StockMove> move = ReadMove(m_lines->key(row).toLongLong());
    if (!move) return false;
    fillRow(row, *move);
    return true;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("spList_EditMode"), objectName());
    return false;
  }
}
