// The listing of the cash book: the carried-forward row, the entries, the
// new entry row, the running balance and the totals.
#include <vector>

#include "common/numbers.h"
#include "common/ui/DateRange.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "platform/sheet_number.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/cashbook/cash_book.h"
#include "slips/cashbook/ui/FrmSlip_inout.h"
#include "slips/cashbook/ui/cash_book_grid.h"

using namespace sheet;

void FrmSlip_inout::Refresh_Sheet() {
  if (!m_hmDate->commit()) return;
  BusyCursor busy;
  Sheet& s = spList()->sheet();
  const CashBookFilter f = filter();
  bool none = false;
  {
    Sheet::UpdateBlocker blocker(s);
    m_lines->clear();
    m_means.refresh();
    // The balance before the period follows the means alone: the other
    // filters choose which entries are listed, not what was there before.
    const double carried = GetCashBookPrevBaln(f.startDate, f.ctype, f.subcode);
    s.setRows(1);
    s.setText(1, kColDate, QStringLiteral("[전기이월]"));
    s.setValue(1, kColBalance, carried);
    LockRow(*spList(), 1);
    s.setForeColor(Range::row(1), kIncomeColor);

    std::vector<CashBookEntry> entries;
    bool failed = false;
    try {
      entries = ReadCashBook(f);
    } catch (const DbException& e) {
      // Its box says what broke; the book shows no entries, and no notice.
      failed = true;
      ShowFormError(e.info(), QStringLiteral("Refresh_Sheet"), objectName());
    }
    none = entries.empty() && !failed;
    fillEntries(entries);
    m_lines->appendEntryRow();
    CalcBalance(2);
  }
  if (none && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  copyTotals();
  spList()->setActiveCell(m_lines->entryRow(), kColAcnt);
  if (isVisible()) focusGrid();
}

void FrmSlip_inout::fillEntries(const std::vector<CashBookEntry>& entries) {
  Sheet& s = spList()->sheet();
  const int first = s.rows() + 1;
  s.setRows(s.rows() + int(entries.size()));
  // Written under the listing's update, cell by cell straight from the
  // entries: the codes' digits and the texts the entries hold need no
  // strings of their own, and a zero amount is left an empty cell.
  for (size_t i = 0; i < entries.size(); ++i) {
    const CashBookEntry& e = entries[i];
    const int row = first + int(i);
    s.setText(row, kColKey, WholeText(e.code));
    s.setText(row, kColDate, e.sdate);
    s.setText(row, kColType, WholeText(e.ctype));
    s.setText(row, kColTypeName, GetCashTypeName(e.ctype));
    s.setText(row, kColSubcode, WholeText(e.subcode));
    s.setText(row, kColSubName, m_means.detailName(e.ctype, e.subcode));
    s.setText(row, kColAcnt, e.acntname);
    s.setText(row, kColDetail, e.detail);
    if (e.income != 0) s.setValue(row, kColIncome, e.income);
    if (e.outlay != 0) s.setValue(row, kColOutlay, e.outlay);
  }
  // The entries with an income stand out, a run of them at a time.
  for (size_t i = 0; i < entries.size();) {
    if (entries[i].income == 0) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j + 1 < entries.size() && entries[j + 1].income != 0) ++j;
    s.setForeColor(Range::rows(first + int(i), first + int(j)), kIncomeColor);
    i = j + 1;
  }
}

void FrmSlip_inout::fillNewEntry(int r) {
  Sheet& s = spList()->sheet();
  s.setText(r, kColDate, m_rememberedDate);
  s.setText(r, kColType, QStringLiteral("1"));
  s.setText(r, kColTypeName, GetCashTypeName(1));
  s.setText(r, kColSubcode, QStringLiteral("1"));
  s.setText(r, kColSubName, GetCashTypeName(1));
  laySumFormulas();
}

void FrmSlip_inout::CalcBalance(int fromRow) {
  Sheet& s = spList()->sheet();
  const int first = qMax(2, fromRow);
  const int last = m_lines->lastStored();  // the new entry row has no balance
  if (first > last) return;
  // Every balance below moves with one amount: worked out here and written
  // as one block, shown without redrawing the rest of the grid.
  std::vector<double> balances(size_t(last - first + 1));
  double balance = s.value(first - 1, kColBalance);
  for (int r = first; r <= last; ++r) {
    balance = RoundHalf(balance + s.value(r, kColIncome) - s.value(r, kColOutlay), g_nAmtDec);
    balances[size_t(r - first)] = balance;
  }
  s.setColumnValues(kColBalance, first, balances);
}

void FrmSlip_inout::laySumFormulas() {
  SetColSumFormula(*spList(), kColIncome, kColIncomeSum);
  SetColSumFormula(*spList(), kColOutlay, kColOutlaySum);
}

void FrmSlip_inout::copyTotals() {
  const Sheet& s = spList()->sheet();
  Sheet& t = m_spTotal->sheet();
  t.setValue(1, kColIncome, s.value(1, kColIncomeSum));
  t.setValue(1, kColOutlay, s.value(1, kColOutlaySum));
}

void FrmSlip_inout::markIncomeRow(int row) {
  Sheet& s = spList()->sheet();
  s.setForeColor(Range::row(row), s.value(row, kColIncome) != 0 ? kIncomeColor : rgb(0, 0, 0));
}
