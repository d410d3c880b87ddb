// The keyboard flow of the grid: a line is typed from left to right with
// Enter — product, quantity, the next line — the cursor enters a new line
// at its first input column and Up from the entry row's product goes back
// to the quantity just typed (the line grid's rules), and the window shows
// the remark, stock, day sums and statement number of the row the cursor
// arrives on. F4 deletes, with any modifier.
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/line_grid.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_line_save.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

void FrmSlip_sale::connectTyping() {
  connect(spList, &sheet::SpreadGrid::keyDown, this, &FrmSlip_sale::spList_KeyDown);
  // Ctrl+F4 would close the window and Alt+F4 the program before the grid
  // saw them: in the grid they delete, as F4 does.
  connect(spList, &sheet::SpreadGrid::shortcutOverride, this, [](sheet::KeyDownEvent& event) {
    if (event.key == Qt::Key_F4) event.consumed = true;
  });
  connect(m_lines, &LineGrid::arrived, this, &FrmSlip_sale::arriveAtRow);
  connect(btnDel, &QPushButton::clicked, this, &FrmSlip_sale::btnDel_Click);
  btnDel->setEnabled(true);
}

void FrmSlip_sale::focusBackToGrid() { m_lines->focusBack(); }

void FrmSlip_sale::spList_KeyDown(sheet::KeyDownEvent& event) {
  if (event.key == Qt::Key_F4) {
    event.consumed = true;
    btnDel_Click();
  }
}

std::optional<std::pair<int, int>> FrmSlip_sale::enterMove(int row, int col) const {
  const sheet::Sheet& s = spList->sheet();
  const int next = row + 1;
  switch (col) {
    case kColCar:
      return std::pair{row, int(kColPName)};
    case kColPName:
      // A product that did not become a line keeps the cursor.
      if (s.text(row, kColCode).isEmpty()) return std::pair{row, int(kColPName)};
      if (m_iSkipQnt == 1) return std::pair{next, m_iEntryCol};
      if (g_nBoxUse == 1)
        return std::pair{row,
                         CellNumber(s.text(row, kColPack)) > 1 ? int(kColBox) : int(kColPiece)};
      return std::pair{row, int(kColQnt)};
    case kColPiece:
    case kColQnt:
      // Only the line just typed goes on by itself.
      if (row != m_lines->lastStored()) return std::nullopt;
      if (m_iAutoMVCol == 1 && CellNumber(s.text(row, kColTotal)) != 0)
        return std::pair{next, m_iEntryCol};
      if (m_iAutoMVCol == 2) return std::pair{row, int(kColDC)};
      return std::nullopt;
    case kColDC:
      return std::pair{next, m_iEntryCol};
    default:
      return std::nullopt;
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
