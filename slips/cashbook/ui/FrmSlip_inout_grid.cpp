// The listing of the cash book: the carried-forward row, the entries, the
// new entry row, the running balance and the totals.
#include <vector>

#include "common/numbers.h"
#include "common/ui/DateRange.h"
#include "common/ui/appended_rows.h"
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

    bool failed = false;
    int listed = 0;
    try {
      listed = fillEntries(f);
    } catch (const DbException& e) {
      // Its box says what broke; the book shows no entries (those written
      // before the failure are taken away), and no notice.
      failed = true;
      s.setRows(1);
      ShowFormError(e.info(), QStringLiteral("Refresh_Sheet"), objectName());
    }
    none = listed == 0 && !failed;
    m_lines->appendEntryRow();
  }
  if (none && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  copyTotals();
  spList()->setActiveCell(m_lines->entryRow(), kColAcnt);
  if (isVisible()) focusGrid();
}

int FrmSlip_inout::fillEntries(const CashBookFilter& f) {
  Sheet& s = spList()->sheet();
  // Each entry goes into the grid as it is read, with its balance and its
  // colour: a year's entries are never kept apart from the grid, and the
  // balances need no second pass over the grid's cells.
  AppendedRows rows(s);
  const int first = rows.last() + 1;
  std::vector<double> balances;
  double balance = s.value(first - 1, kColBalance);
  int incomeRun = 0;  // the first row of the entries with an income just written
  ForEachCashBookEntry(f, [&](const CashBookEntry& e) {
    const int row = rows.next();
    writeEntry(row, e);
    balance = RoundHalf(balance + e.income - e.outlay, g_nAmtDec);
    balances.push_back(balance);
    // The entries with an income stand out, a run of them at a time.
    if (e.income != 0 && incomeRun == 0) incomeRun = row;
    if (e.income == 0 && incomeRun != 0) {
      s.setForeColor(Range::rows(incomeRun, row - 1), kIncomeColor);
      incomeRun = 0;
    }
  });
  if (incomeRun != 0) s.setForeColor(Range::rows(incomeRun, rows.last()), kIncomeColor);
  s.setColumnValues(kColBalance, first, balances);
  return rows.last() - first + 1;
}

void FrmSlip_inout::writeEntry(int row, const CashBookEntry& e) {
  Sheet& s = spList()->sheet();
  // Written under the listing's update, cell by cell: the codes' digits and
  // the texts the entry holds need no strings of their own, and a zero
  // amount is left an empty cell.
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
