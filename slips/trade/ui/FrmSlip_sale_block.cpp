#include "common/ui/CommandButton.h"
#include "common/ui/line_grid.h"
#include "core/settings_table.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/ui/FrmSlip_sale.h"

void FrmSlip_sale::buildBlockMode() {
  // Block mode as the user left it: pressed, a drag over the grid ticks the
  // lines of a block instead of editing a cell.
  btnBlockMode->setChecked(ReadSettingNumber(Setting::SlipBlockMode) == 1);
  m_lines->setBlockMode(btnBlockMode->isChecked());
  connect(btnBlockMode, &QPushButton::clicked, this, &FrmSlip_sale::btnBlockMode_Click);
}

void FrmSlip_sale::btnBlockMode_Click() {
  const bool on = btnBlockMode->isChecked();
  m_lines->setBlockMode(on);
  if (!isVisible()) return;
  WriteSetting(Setting::SlipBlockMode, on ? QStringLiteral("1") : QStringLiteral("0"));
  spList->setFocus(Qt::OtherFocusReason);
}
