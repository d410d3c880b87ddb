/*
 * Saves one grid row as a slip line. slipState bundles the window's customer, charge, warehouse,
 * month, rate, price number and editor options for each save. RecSave reads the row, hands it with
 * that state to SaveLine and writes back what the database returned.
 */
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/TextField.h"
#include "core/database.h"
#include "core/text.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_grid.h"
#include "slips/trade/slip_line_save.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

SlipState FrmSlip_sale::slipState() const {
  SlipState st;
  st.side = m_iBusiMode;
  st.ccode = fbCust->code();
  st.charge = fbUser->code();
  st.scode = hcmbSHouse->code().toInt();
  st.month = workMonth();
  st.standingRate = CellNumber(txtInput5->text());
  st.priceNo = m_iPriceNo;
  EditorSettings& s = st.settings;
  s.autoMVCol = m_iAutoMVCol;
  s.skipQnt = m_iSkipQnt;
  s.viewOnlyMine = m_iViewOnlyMine;
  s.useSpecPri = m_iUseSpecPri;
  s.noLock = m_iNoLOCK;
  s.useSpecDC = m_iUseSpecDC;
  s.typeBatchDC = m_iTypeBatchDC;
  s.inputTypeDC = m_iInputTypeDC;
  s.inputTypePri = m_iInputTypePri;
  s.allowEditSale = m_iAllowEditSale;
  s.allowTStop = m_iAllowTStop;
  s.editLog = m_iEditLog;
  return st;
}

// code goes both ways: mode 1 saves under the row's own code, any other mode under the given one;
// after a save it holds the stored line's code.
bool FrmSlip_sale::RecSave(QString& code, int col, int row, const QString& oldText,
                           const QString& newText, int mode) {
  sheet::Sheet& s = spList->sheet();
  if (row < 1 || row > s.rows()) return false;
  SlipLine line = ReadSlipRow(s, row);
  if (mode != 1) line.code = code;
  // The last field is true on the last two rows: with 5 rows, for rows 4 and 5.
  const CellEdit edit{col, oldText, newText, row >= s.rows() - 1};
  // Warnings wait until the row shows the result.
  HoldCommitBoxes warnings;
  const LineSaveResult result =
      SaveLine(slipState(), line, mode == 1 ? SaveMode::NewLine : SaveMode::Change, edit);
  // The row shows what the database holds, also after a failed change.
  if (result.saved) {
    code = result.shown->code;
    showWritten(row, result);
  } else if (result.shown) {
    const sheet::Sheet::ChangeBatch batch(s);
    fillRow(row, *result.shown);
    showTotal(row);
  }
  warnings.show();
  spList->setFocus(Qt::OtherFocusReason);
  return result.saved;
}
