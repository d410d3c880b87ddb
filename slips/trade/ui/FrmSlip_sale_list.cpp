#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/appended_rows.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_grid.h"
#include "slips/trade/slip_list.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

void FrmSlip_sale::Refresh_Sheet() { listLines(true); }

void FrmSlip_sale::listLines(bool tellNone) {
  sheet::Sheet& s = spList->sheet();
  s.setRows(0);
  txtMemo->clear();
  ClearCurStock();
  BusyCursor busy;
  int listed = 0;
  try {
    // The sums of the working day: the day the list shows (or, listing the
    // month, the day the entry row takes).
    readSums(workMonth() + QLatin1Char('-') + DayInMonth(workMonth(), m_sCurDay), false);
    if (fbCust->code().isEmpty()) return;
    ListRequest request;
    request.side = m_iBusiMode;
    request.ccode = fbCust->code();
    request.month = workMonth();
    request.day = m_sCurDay;
    request.wholeMonth = optListDay[1]->isChecked();
    if (g_sUCode != QLatin1String("00") && m_iViewOnlyMine == 1) request.onlyUser = g_sUCode;
    // Each line goes into the grid as it is read; no list of the lines is
    // kept on the way.
    listed = m_lines->loadEach([&](AppendedRows& rows) {
      EachSlipLine(request, [&](const SlipLine& line) { fillRow(rows.next(), line); });
    });
  } catch (const DbException& e) {
    // One box for the sums and the list; no lines and no entry row under a
    // list that could not be read.
    m_lines->clear();
    ShowFormError(e.info(), QStringLiteral("Refresh_Sheet"), objectName());
    return;
  }
  if (listed == 0 && tellNone && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  if (isVisible()) spList->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_sale::fillRow(int row, const SlipLine& line) {
  WriteSlipRow(spList->sheet(), row, line);
}

bool FrmSlip_sale::showStoredLine(int row) {
  const std::optional<SlipLine> stored = ReadSlipLineAfterFailure(m_iBusiMode, m_lines->key(row));
  if (!stored) return false;
  fillRow(row, *stored);
  return true;
}

void FrmSlip_sale::AddNewRow() { m_lines->appendEntryRow(); }

QString FrmSlip_sale::GetRowCode(int row) const { return m_lines->key(row); }

QString FrmSlip_sale::GetSlipDate(int row) const {
  const QString month = workMonth();
  if (spList->sheet().rows() == 0) {
    // Without rows the date is today's day of the work month, which that
    // month may not have: then its last day, so that every window handed
    // the date gets a real one.
    return month + QLatin1Char('-') +
           DayInMonth(month, Seam().today().toString(QStringLiteral("dd")));
  }
  return month + QLatin1Char('-') + GetCellText(*spList, kColDay, row);
}

void FrmSlip_sale::ShowDealListNo(int row) {
  sheet::Sheet& s = spList->sheet();
  const int r = row == -2 ? s.activeRow() : row;
  if (r < 1 || r > s.rows()) return;
  QString number = s.text(r, kColDealNo);
  if (number.isEmpty() && !s.text(r, kColCode).isEmpty()) {
    try {
      number = ReadDealListNo(s.text(r, kColCode));
    } catch (const DbException&) {
      // A number that cannot be read leaves the caption without one.
      number.clear();
    }
    if (!number.isEmpty()) s.setText(r, kColDealNo, number);
  }
  setWindowTitle(SaleCaptionWithDealNo(number));
}

void FrmSlip_sale::ClearCurStock() {
  if (m_bJegoShown) lblJego->setText(FormatNum(0, g_nQntDec, true, true));
}
