// The stock under the grid: the live stock of the product of the row the
// cursor stands on, in the row's warehouse.
#include <QLabel>

#include "common/numbers.h"
#include "common/ui/CodeCombo.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_commit.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

void FrmSlip_sale::ShowCurStock(int row, const std::optional<PostedStock>& posted) {
  if (!m_bJegoShown) return;
  ClearCurStock();
  const sheet::Sheet& s = spList->sheet();
  if (row < 1 || row > s.rows()) return;
  const QString pcode = s.text(row, kColPCode);
  if (pcode.isEmpty() || pcode == UnregisteredItem()) return;
  // A line not saved yet goes into the warehouse chosen above the grid.
  const QString house = s.text(row, kColSHouse);
  const int scode = house.isEmpty() ? hcmbSHouse->code().toInt() : int(CellNumber(house));
  if (posted && posted->ocode == int(g_iOCode) && posted->scode == scode &&
      posted->pcode == pcode) {
    lblJego->setText(FormatNum(posted->qnt, g_nQntDec, true, true));
    return;
  }
  try {
    lblJego->setText(FormatNum(ReadCurStock(int(g_iOCode), scode, pcode), g_nQntDec, true, true));
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("ShowCurStock"), objectName());
  }
}
