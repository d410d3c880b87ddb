// Typing into the cash book: each committed cell is written at once, a new
// entry as soon as its account is given; leaving a cell keeps a new entry
// starting at its account; F4 deletes the active entry.
#include "common/dates.h"
#include "common/numbers.h"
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

void FrmSlip_inout::editStarted(int row, int col) {
  m_oldText = spList()->sheet().text(row, col);
  m_enterPressed = false;
}

void FrmSlip_inout::editEnded(int row, int col, bool changed) {
  Sheet& s = spList()->sheet();
  if (row < 2 || row > s.rows()) return;
  QString text = s.text(row, col);
  // Enter on an empty account offers every account.
  const bool enterOnEmpty =
      text.isEmpty() && m_enterPressed && (col == kColAcnt || col == kColDetail);
  if (!changed && !enterOnEmpty) return;

  const QString oldMeans = s.text(row, kColType) + QLatin1Char(' ') + s.text(row, kColSubcode);
  switch (col) {
    case kColDate:
      if (!CheckDateInput(text)) {
        revert(row, col);
        return;
      }
      s.setText(row, col, text);
      m_rememberedDate = text;
      break;
    case kColSubName:
      if (!pickMeans(row, text)) {
        revert(row, col);
        return;
      }
      break;
    case kColAcnt:
      if (!pickAccount(row, text)) {
        spList()->setActiveCell(row, kColAcnt);
        revert(row, col);
        return;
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
          : text == m_oldText;
  if (same) return;

  if (row == newEntryRow()) {
    if (col == kColDetail || isAmount(col)) {
      MsgInfo(QStringLiteral("계정을 먼저 입력하세요."));
      spList()->setActiveCell(row, kColAcnt);
      revert(row, col);
    } else if (col == kColAcnt && !RecSave(row, col)) {
      revert(row, col);
    }
    // A date or means waits in the row for its account.
    return;
  }
  if (!RecSave(row, col)) revert(row, col);
}

void FrmSlip_inout::revert(int row, int col) {
  Sheet& s = spList()->sheet();
  if (row <= s.rows()) s.setText(row, col, m_oldText);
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
  if (row == newEntryRow()) {
    const qint64 code = CashBookStore::insert(entry);
    if (code <= 0) {
      focusGrid();
      return false;
    }
    s.setText(row, kColKey, QString::number(code));
    AddNewRow();
    CalcBalance(row);
    return true;
  }
  if (!CashBookStore::update(entry.code, storedColumn(col), entry)) {
    focusGrid();
    return false;
  }
  if (entry.code > 0 && isAmount(col)) {
    CalcBalance(row);
    markIncomeRow(row);
  }
  return true;
}

void FrmSlip_inout::leavingCell(CellMove& move) {
  const Sheet& s = spList()->sheet();
  const int last = newEntryRow();
  if (move.newRow != move.row) {
    // A new entry always starts at its account.
    if (move.newRow == last && move.newCol != kColAcnt && s.text(last, kColAcnt).isEmpty()) {
      move.cancel = true;
      spList()->setActiveCell(last, kColAcnt);
    }
    return;
  }
  // After an income typed with Enter in the last entry, the outlay is
  // skipped for the next new entry.
  if (move.row == last - 1 && move.row >= 2 && move.col == kColIncome &&
      move.newCol == kColOutlay && m_enterPressed && s.value(move.row, kColIncome) != 0) {
    move.cancel = true;
    spList()->setActiveCell(last, kColAcnt);
  }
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
