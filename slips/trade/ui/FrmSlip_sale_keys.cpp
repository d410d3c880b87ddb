// The keyboard flow of the grid: a line is typed from left to right with
// Enter — product, quantity, the next line — the cursor enters a new line
// at its first input column, Up from the entry row's product goes back to
// the quantity just typed, and the window shows the remark, stock, day
// sums and statement number of the row the cursor arrives on. F4 deletes.
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_line_save.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

void FrmSlip_sale::connectTyping() {
  connect(spList, &sheet::SpreadGrid::editStarted, this, &FrmSlip_sale::spList_EditStarted);
  connect(spList, &sheet::SpreadGrid::editEnded, this, &FrmSlip_sale::spList_EditMode);
  connect(spList, &sheet::SpreadGrid::keyDown, this, &FrmSlip_sale::spList_KeyDown);
  connect(spList, &sheet::SpreadGrid::keyPressed, this, &FrmSlip_sale::spList_KeyPress);
  connect(spList, &sheet::SpreadGrid::leavingCell, this, &FrmSlip_sale::spList_LeaveCell);
  connect(btnDel, &QPushButton::clicked, this, &FrmSlip_sale::btnDel_Click);
  btnDel->setEnabled(true);
}

void FrmSlip_sale::focusBackToGrid() {
  if (m_bFocusElsewhere || !isVisible()) return;
  spList->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_sale::spList_KeyDown(sheet::KeyDownEvent& event) {
  const sheet::Sheet& s = spList->sheet();
  if (event.key == Qt::Key_Up && s.rows() > 0 && spList->activeRow() == s.rows() &&
      spList->activeCol() != kColQnt) {
    m_bUpOnLast = true;
    return;
  }
  m_bUpOnLast = false;
  if (event.key == Qt::Key_F4 && !(event.mods & (Qt::AltModifier | Qt::ControlModifier))) {
    event.consumed = true;
    btnDel_Click();
  }
}

void FrmSlip_sale::spList_KeyPress(QChar ch) {
  if (ch.unicode() == 13) m_bEnterKey = true;
}

void FrmSlip_sale::spList_LeaveCell(sheet::CellMove& move) {
  const sheet::Sheet& s = spList->sheet();
  const int entry = s.rows();
  if (move.col == kColDay || move.col == kColCar) spList->viewport()->update();
  if (move.newRow != move.row) {
    if (move.newRow <= 0) return;
    if (move.newRow == entry) {
      arriveAtRow(move.row, move.newRow);
      // A new line begins at its first input column.
      if (move.newCol != m_iEntryCol && s.text(entry, m_iEntryCol).isEmpty()) {
        move.cancel = true;
        spList->setActiveCell(entry, m_iEntryCol);
      }
      return;
    }
    if (move.newRow == entry - 1 && move.row == entry && m_bUpOnLast && move.col == kColPName) {
      // Up from the entry row's product: the quantity of the line just typed.
      m_bUpOnLast = false;
      move.cancel = true;
      spList->setActiveCell(move.newRow, kColQnt);
    }
    arriveAtRow(move.row, move.newRow);
    return;
  }
  // Within the row, only the Enter key's moves are led.
  if (!m_bEnterKey) return;
  const int row = move.row;
  const auto go = [&](int r, int c) {
    move.cancel = true;
    r = qMin(r, entry);
    spList->setActiveCell(r, c);
    if (r != row) arriveAtRow(row, r);
  };
  switch (move.col) {
    case kColCar:
      go(row, kColPName);
      break;
    case kColPName:
      // A product that did not become a line keeps the cursor.
      if (s.text(row, kColCode).isEmpty())
        go(row, kColPName);
      else if (m_iSkipQnt == 1)
        go(row + 1, m_iEntryCol);
      else if (g_nBoxUse == 1)
        go(row, CellNumber(s.text(row, kColPack)) > 1 ? kColBox : kColPiece);
      else
        go(row, kColQnt);
      break;
    case kColPiece:
    case kColQnt:
      if (row != entry - 1) break;
      if (m_iAutoMVCol == 1 && CellNumber(s.text(row, kColTotal)) != 0)
        go(row + 1, m_iEntryCol);
      else if (m_iAutoMVCol == 2)
        go(row, kColDC);
      break;
    case kColDC:
      go(row + 1, m_iEntryCol);
      break;
    default:
      break;
  }
}

void FrmSlip_sale::arriveAtRow(int fromRow, int row) {
  const sheet::Sheet& s = spList->sheet();
  txtMemo->clear();
  ClearCurStock();
  if (row < 1 || row >= s.rows()) return;
  if (m_iBusiMode == 1) ShowDealListNo(row);
  const int house = int(CellNumber(s.text(row, kColSHouse)));
  if (hcmbSHouse->count() > 1 && hcmbSHouse->code().toInt() != house) hcmbSHouse->selectCode(house);
  if (fromRow >= 1 && fromRow <= s.rows() && s.text(row, kColDay) != s.text(fromRow, kColDay))
    RefreshSum(GetSlipDate(row), true);
  txtMemo->setText(s.text(row, kColMemo));
  ShowCurStock(row);
}
