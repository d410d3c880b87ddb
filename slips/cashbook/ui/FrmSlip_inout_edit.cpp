// Typing into the cash book: the grid is a line grid whose entry row takes
// a new entry; each committed cell is written at once, a new entry as soon
// as its account is given; a move onto the new entry starts at its
// account; F4 deletes the active entry.
#include "common/dates.h"
#include "common/numbers.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/text.h"
#include "masters/finance/ui/FrmAcnt_sel.h"
#include "masters/finance/ui/FrmSTL_sel.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/cashbook/cash_book.h"
#include "slips/cashbook/ui/FrmSlip_inout.h"
#include "slips/cashbook/ui/cash_book_grid.h"

using namespace sheet;

namespace {

bool isAmount(int col) { return col == kColIncome || col == kColOutlay; }

CashBookColumn storedColumn(int col) {
  switch (col) {
    case kColDate:
      return CashBookColumn::Date;
    case kColSubName:
      return CashBookColumn::Means;
    case kColAcnt:
      return CashBookColumn::Account;
    case kColDetail:
      return CashBookColumn::Detail;
    case kColIncome:
      return CashBookColumn::Income;
    default:
      return CashBookColumn::Outlay;
  }
}

}  // namespace

void FrmSlip_inout::InitSheet() {
  m_lines = new LineGrid(*spList(),
                         {.columns = CashBookColumns(),
                          .sortable = false,
                          .entryRow = true,
                          .keyCol = kColKey,
                          .entryCol = kColAcnt,
                          .commit = [this](const LineEdit& edit) { return commitCell(edit); },
                          .reload = [this] { Refresh_Sheet(); },
                          .newEntry = [this](int row) { fillNewEntry(row); },
                          .enterMove = [this](int row, int col) { return enterMove(row, col); }},
                         this);
}

CommitOutcome FrmSlip_inout::commitCell(const LineEdit& edit) {
  Sheet& s = spList()->sheet();
  const int row = edit.row;
  const int col = edit.col;
  // The carried-forward row is the balance before the period, not an entry.
  if (row < 2) return CommitOutcome::Stands;
  QString text = edit.text;
  const QString oldMeans = s.text(row, kColType) + QLatin1Char(' ') + s.text(row, kColSubcode);
  switch (col) {
    case kColDate:
      if (!CheckDateInput(text)) return CommitOutcome::Restore;
      s.setText(row, col, text);
      m_rememberedDate = text;
      break;
    case kColSubName:
      if (!pickMeans(row, text)) return CommitOutcome::Restore;
      break;
    case kColAcnt:
      if (!pickAccount(row, text)) {
        spList()->setActiveCell(row, kColAcnt);
        return CommitOutcome::Restore;
      }
      break;
    case kColIncome:
    case kColOutlay:
      // The amount as it is kept: rounded to the amount decimals.
      if (!text.isEmpty()) {
        s.setValue(row, col, RoundHalf(s.value(row, col), g_nAmtDec));
        text = s.text(row, col);
      }
      break;
    default:
      break;
  }
  // The means is the pair of type and detail code; two bank accounts may
  // show the same name.
  const bool same =
      col == kColSubName
          ? s.text(row, kColType) + QLatin1Char(' ') + s.text(row, kColSubcode) == oldMeans
          : text == edit.kept;
  if (same) return CommitOutcome::Stands;

  if (edit.entry) {
    if (col == kColDetail || isAmount(col)) {
      MsgInfo(QStringLiteral("계정을 먼저 입력하세요."));
      spList()->setActiveCell(row, kColAcnt);
      return CommitOutcome::Restore;
    }
    // A date or means waits in the row for its account.
    if (col != kColAcnt) return CommitOutcome::Stands;
  }
  return RecSave(row, col) ? CommitOutcome::Stands : CommitOutcome::Restore;
}

std::optional<std::pair<int, int>> FrmSlip_inout::enterMove(int row, int col) const {
  // After an income typed with Enter in the last entry, the outlay is
  // skipped for the next new entry.
  if (row >= 2 && row == m_lines->lastStored() && col == kColIncome &&
      spList()->sheet().value(row, kColIncome) != 0)
    return std::pair{m_lines->entryRow(), int(kColAcnt)};
  return std::nullopt;
}

bool FrmSlip_inout::pickMeans(int row, QString& text) {
  FrmSTL_sel picker(this);
  // Code, type and name, the name possibly with blanks of its own.
  const QString result = runPicker(picker, text);
  if (result.isEmpty()) return false;
  const QString rest = GetAfterFirstWord(result);
  const QString type = GetFirstWord(rest);
  text = GetAfterFirstWord(rest);
  Sheet& s = spList()->sheet();
  s.setText(row, kColSubcode, GetFirstWord(result));
  s.setText(row, kColType, type);
  s.setText(row, kColTypeName, GetCashTypeName(type.toLongLong()));
  s.setText(row, kColSubName, text);
  return true;
}

bool FrmSlip_inout::pickAccount(int row, QString& text) {
  FrmAcnt_sel picker(this);
  const QString result = runPicker(picker, text);
  if (result.isEmpty()) return false;
  text = GetAfterFirstWord(result);
  spList()->sheet().setText(row, kColAcnt, text);
  return true;
}

CashBookEntry FrmSlip_inout::rowEntry(int row) const {
  const Sheet& s = spList()->sheet();
  CashBookEntry e;
  e.code = s.text(row, kColKey).toLongLong();
  e.sdate = s.text(row, kColDate);
  e.ctype = int(s.text(row, kColType).toLongLong());
  e.subcode = s.text(row, kColSubcode).toLongLong();
  e.acntname = s.text(row, kColAcnt);
  e.detail = s.text(row, kColDetail);
  e.income = RoundHalf(s.value(row, kColIncome), g_nAmtDec);
  e.outlay = RoundHalf(s.value(row, kColOutlay), g_nAmtDec);
  return e;
}

bool FrmSlip_inout::RecSave(int row, int col) {
  Sheet& s = spList()->sheet();
  const CashBookEntry entry = rowEntry(row);
  if (m_lines->isEntry(row)) {
    const qint64 code = CashBookStore::insert(entry);
    if (code <= 0) return false;
    s.setText(row, kColKey, QString::number(code));
    m_lines->appendEntryRow();
    CalcBalance(row);
    return true;
  }
  if (!CashBookStore::update(entry.code, storedColumn(col), entry)) return false;
  if (entry.code > 0 && isAmount(col)) {
    CalcBalance(row);
    markIncomeRow(row);
  }
  return true;
}

void FrmSlip_inout::RecDelete() {
  const Sheet& s = spList()->sheet();
  const qint64 code = s.rows() > 0 ? s.text(spList()->activeRow(), kColKey).toLongLong() : 0;
  if (code <= 0) {
    MsgInfo(QStringLiteral("삭제할 자료를 선택하세요."));
    focusGrid();
    return;
  }
  // The entry shows highlighted while the user decides.
  spList()->setSelectMode(SpreadGrid::Select::Row);
  if (MsgYesNo(ReallyDeleteText(), QStringLiteral("삭제")) == vbYes &&
      CashBookStore::remove(code)) {
    const int row = DeleteGridRow(*spList(), -2, true, true);
    CalcBalance(row);
    laySumFormulas();
    copyTotals();
  }
  spList()->setSelectMode(SpreadGrid::Select::Cell);
  focusGrid();
}
