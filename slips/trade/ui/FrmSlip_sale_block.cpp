#include "common/ui/CommandButton.h"
#include "core/settings_table.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_block.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

void FrmSlip_sale::buildBlockMode() {
  // Block mode as the user left it: pressed, a drag over the grid selects a
  // block of cells instead of editing one, and a header click selects
  // whole columns instead of sorting.
  btnBlockMode->setChecked(ReadSettingNumber(Setting::SlipBlockMode) == 1);
  spList->setPermanentEdit(!btnBlockMode->isChecked());
  spList->setBlockSelection(btnBlockMode->isChecked());
  connect(btnBlockMode, &QPushButton::clicked, this, &FrmSlip_sale::btnBlockMode_Click);
  connect(spList, &sheet::SpreadGrid::blockSelected, this, &FrmSlip_sale::spList_BlockSelected);
}

void FrmSlip_sale::btnBlockMode_Click() {
  const bool on = btnBlockMode->isChecked();
  spList->setPermanentEdit(!on);
  spList->setBlockSelection(on);
  if (!isVisible()) return;
  WriteSetting(Setting::SlipBlockMode, on ? QStringLiteral("1") : QStringLiteral("0"));
  spList->update();
  spList->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_sale::spList_BlockSelected(int col1, int row1, int col2, int row2) {
  Q_UNUSED(col1);
  ReverseBlockTicks(spList->sheet(), row1, row2);
  // After a block of rows the cursor stands on its last cell.
  if (row1 >= 0) spList->setActiveCell(row2, col2 > 0 ? col2 : spList->activeCol());
  spList->update();
}
