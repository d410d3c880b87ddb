/*
 * Fills the sales slip's sum grid and its customer panels. RefreshSum runs readSums and turns a
 * database failure into a form error box naming the procedure. readSums first clears the sum
 * cells, then reads the day's figures for the customer in fbCust and writes only the groups that
 * came back. DispCustInfo clears the panels, the charge box, the price level and the discount,
 * then fills them from the customer row when one is found.
 */
#include <QCheckBox>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/TextField.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/text.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_panel.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

void FrmSlip_sale::RefreshSum(const QString& date, bool keepBalance) {
  try {
    readSums(date, keepBalance);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("RefreshSum"), objectName());
  }
}

void FrmSlip_sale::readSums(const QString& date, bool keepBalance) {
  // While the sums are hidden, the cells are neither cleared nor read.
  if (chkHideSum->isChecked()) return;
  sheet::Sheet& s = spSum->sheet();
  // Clears rows 1 and 2, columns 3, 5 and 7, except the balance cell (2,7) when keepBalance is
  // set. That clears five of the six cells.
  for (int row : {1, 2})
    for (int col : {3, 5, 7})
      if (row == 1 || col != 7 || !keepBalance) s.setValue(row, col, 0);
  const QString ccode = fbCust->code();
  // Sums and balance read before any cell is written: a failed read leaves
  // the sums at 0.
  const DaySums sums = ReadDaySums(m_iBusiMode, date, ccode, !keepBalance);
  if (sums.slips) {
    s.setValue(1, 3, sums.supply);
    s.setValue(1, 5, sums.vat);
    s.setValue(1, 7, sums.dc);
    s.setValue(2, 3, sums.total);
  }
  // With no slips, the discount cell keeps its cleared 0, so it shows only the settlements'
  // discount.
  if (sums.settled) {
    s.setValue(2, 5, sums.settledAmount);
    // The discount cell shows the slips' and the settlements' discounts together.
    s.setValue(1, 7, s.value(1, 7) + sums.settledDC);
  }
  // With no balance returned, cell (2,7) keeps what the clearing step left. That is 0, or the
  // earlier balance when keepBalance is set.
  if (sums.balance) s.setValue(2, 7, *sums.balance);
}

void FrmSlip_sale::DispCustInfo() {
  for (CaptionPanel* p : pnlInfo) p->setCaption(QString());
  fbUser->setText(QString());
  txtInput2->setText(QString());
  // The price level is reset together with the panels. An empty code or an unknown customer then
  // keeps no level from the previous customer.
  m_iPriceNo = 0;
  txtInput5->setText(QString());
  const QString ccode = fbCust->code();
  if (ccode.isEmpty()) return;
  try {
    const CustomerPanel c = ReadCustomerPanel(ccode);
    if (!c.found) return;
    pnlInfo[0]->setCaption(c.ceoname);
    pnlInfo[1]->setCaption(c.telno1);
    pnlInfo[2]->setCaption(c.hpno);
    pnlInfo[3]->setCaption(GetVATModeName(c.taxmode));
    pnlInfo[4]->setCaption(QString::number(c.salestop));
    pnlInfo[5]->setCaption(NumberToText(c.limit));
    fbUser->FindName(c.charge);
    m_iPriceNo = c.priceNo;
    txtInput2->setText(PriceLevelText(c.priceNo));
    txtInput5->setText(NumberToText(c.saleDC));
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispCustInfo"), objectName());
  }
}
