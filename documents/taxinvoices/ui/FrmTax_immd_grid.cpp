// The lines of a direct invoice on the line grid: the columns, the commit
// of each cell (the item stores a new line, with the header before the
// first; a stored line's cell is written alone, with the amounts that
// follow a quantity or price), and the keys: item, Enter, quantity, Enter,
// the next item; Up from the entry row to the quantity above; F4 deletes.
#include <QCheckBox>
#include <QRadioButton>

#include "business/product_types.h"
#include "business/ui/ucFindBox.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/line_grid.h"
#include "common/ui/main_services.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "core/user_action.h"
#include "documents/taxinvoices/ui/FrmTax_immd.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

using sheet::CellKind;

// The column layout the line grid is built from; number columns take their decimals from the
// session's quantity, price and amount settings, the item column commits through a search, and the
// seq and the two sum columns are locked, hidden and have no commit rule, so only this code writes
// them.
QList<LineColumn> immdColumns() {
  const int amount = g_nAmtDec;
  // clang-format off
  return {
      {.col = kImDate, .header = QStringLiteral("일자"), .width = 10, .merge = sheet::Merge::Always},
      {.col = kImItem, .header = QStringLiteral("품 목 / 규 격"), .width = 27.62,
       .commit = CommitRule::Search},
      {.col = kImUnit, .header = QStringLiteral("단위"), .width = 4.62},
      // Up from the entry row: the quantity of the line above.
      {.col = kImQnt, .header = QStringLiteral("수량"), .width = 8.25, .kind = CellKind::Number,
       .decimals = g_nQntDec, .upFromEntry = kAnyColumn},
      {.col = kImPrice, .header = QStringLiteral("단가"), .width = 11, .kind = CellKind::Number,
       .decimals = g_nPriDec},
      {.col = kImAmount, .header = QStringLiteral("공급가액"), .width = 12.22,
       .kind = CellKind::Number, .decimals = amount},
      {.col = kImTax, .header = QStringLiteral("부가세"), .width = 12, .kind = CellKind::Number,
       .decimals = amount},
      {.col = kImSeq, .header = QStringLiteral("순번"), .width = 4, .locked = true, .hidden = true,
       .commit = CommitRule::None},
      {.col = kImAmtSum, .header = QStringLiteral("공급가합계"), .width = 9,
       .kind = CellKind::Number, .decimals = amount, .locked = true, .hidden = true,
       .commit = CommitRule::None},
      {.col = kImTaxSum, .header = QStringLiteral("부가세합계"), .width = 9,
       .kind = CellKind::Number, .decimals = amount, .locked = true, .hidden = true,
       .commit = CommitRule::None},
  };
  // clang-format on
}

// Maps a grid column to the stored line's field for UpdateDirectLine. Every column not listed
// falls through to Tax, which is right for kImTax; the hidden columns never reach here since they
// have no commit rule.
DirectLineCol lineColOf(int col) {
  switch (col) {
    case kImDate:
      return DirectLineCol::DealDate;
    case kImItem:
      return DirectLineCol::PName;
    case kImUnit:
      return DirectLineCol::Unit;
    case kImQnt:
      return DirectLineCol::Qnt;
    case kImPrice:
      return DirectLineCol::Price;
    case kImAmount:
      return DirectLineCol::Amount;
    default:
      return DirectLineCol::Tax;
  }
}

}  // namespace

// Builds the list grid and a LineGrid over it with an entry row keyed by the seq column. Each
// edited cell comes back through commitCell, Enter asks enterMove where to go, and a new entry row
// gets m_sLineDate as its date.
void FrmTax_immd::InitSpread() {
  addListGrid();
  m_lines = new LineGrid(
      *spList(),
      {.columns = immdColumns(),
       .sortable = false,
       .form = this,
       .entryRow = true,
       .keyCol = kImSeq,
       .entryCol = kImItem,
       .procedure = QStringLiteral("spList_EditMode"),
       .commit = [this](const LineEdit& edit) { return commitCell(edit); },
       .reload =
           [this] {
             // With nothing stored there is nothing to reload from, so the grid keeps what it
             // shows.
             if (!m_code.isEmpty()) DispData(m_code);
           },
       .newEntry = [this](int row) { spList()->sheet().setText(row, kImDate, m_sLineDate); },
       .enterMove = [this](int row, int col) { return enterMove(row, col); }},
      this);
  // F4 on the grid deletes the line under the cursor.
  connect(spList(), &sheet::SpreadGrid::keyDown, this, &FrmTax_immd::spList_KeyDown);
  // Ctrl+F4 would close the window before the grid saw it: it deletes too.
  connect(spList(), &sheet::SpreadGrid::shortcutOverride, this, [](sheet::KeyDownEvent& event) {
    if (event.key == Qt::Key_F4) event.consumed = true;
  });
}

// Called after the window is cleared and after each stored line. rows() is read before the entry
// row is appended, so it is the last existing row: with three lines shown, row 3's date seeds the
// new entry row when no date was typed.
void FrmTax_immd::AddNewRow() {
  // A new invoice's first line is dated by the invoice; later ones by the
  // date last typed, or the line above.
  if (spList()->sheet().rows() == 0)
    m_sLineDate = m_hdDate->text();
  else if (m_sLineDate.isEmpty())
    m_sLineDate = spList()->sheet().text(spList()->sheet().rows(), kImDate);
  // m_sLineDate is settled first so the newEntry callback set in InitSpread has the date to write
  // into the new row.
  m_lines->appendEntryRow();
  m_lines->keepEntryInView();
  showTotals();
}

// Shows the supply, VAT and grand totals in the three caption panels. For example, 10000 supply
// and 1000 VAT put 11000 in the third panel.
void FrmTax_immd::showTotals() {
  sheet::SpreadGrid& grid = *spList();
  double amount = 0, tax = 0;
  // The sums live as formulas in row 1 of the hidden columns, so they are only set and read when
  // row 1 exists; an empty grid shows zeros.
  if (grid.sheet().rows() > 0) {
    SetColSumFormula(grid, kImAmount, kImAmtSum);
    SetColSumFormula(grid, kImTax, kImTaxSum);
    amount = grid.sheet().value(1, kImAmtSum);
    tax = grid.sheet().value(1, kImTaxSum);
  }
  m_pnlTot[0]->setCaption(QLatin1Char(' ') + FormatNum(amount, g_nAmtDec, true, true));
  m_pnlTot[1]->setCaption(QLatin1Char(' ') + FormatNum(tax, g_nAmtDec, true, true));
  m_pnlTot[2]->setCaption(QLatin1Char(' ') + FormatNum(amount + tax, g_nAmtDec, true, true));
}

// The tax-free box overrides the VAT choice; otherwise the second VAT option means VAT added on
// top and anything else means VAT included.
DirectVat FrmTax_immd::newLineVat() const {
  if (m_chkFreeTax->isChecked()) return DirectVat::None;
  return m_optVat[1]->isChecked() ? DirectVat::Added : DirectVat::Included;
}

// Row -2 stands for the active row. A row outside 1..rows() gives 0, and deleteLine reads a seq of
// 0 as no stored line.
int FrmTax_immd::GetRowSeq(int row) const {
  const sheet::Sheet& s = spList()->sheet();
  if (row == -2) row = spList()->activeRow();
  if (row < 1 || row > s.rows()) return 0;
  return int(CellNumber(s.text(row, kImSeq)));
}

// The row as a DirectTaxLine, in the struct's field order: seq, date, item, unit, quantity, price,
// amount, tax.
DirectTaxLine FrmTax_immd::rowLine(int row) const {
  const sheet::Sheet& s = spList()->sheet();
  return {GetRowSeq(row),          s.text(row, kImDate), s.text(row, kImItem),
          s.text(row, kImUnit),    s.value(row, kImQnt), s.value(row, kImPrice),
          s.value(row, kImAmount), s.value(row, kImTax)};
}

// Routes a committed cell: date and item have their own commits, and every other column goes to
// commitNumber.
CommitOutcome FrmTax_immd::commitCell(const LineEdit& edit) {
  switch (edit.col) {
    case kImDate:
      return commitDate(edit);
    case kImItem:
      return commitItem(edit);
    default:
      break;
  }
  // The entry row has no stored line to write to until an item is taken, so any number typed there
  // is refused and the cursor is sent to the item.
  if (edit.entry) {
    MsgInfo(QStringLiteral("품목을 먼저 입력하세요."));
    spList()->setActiveCell(edit.row, kImItem);
    return CommitOutcome::Restore;
  }
  return commitNumber(edit);
}

// A bad date restores the cell. An empty date is accepted as empty and leaves m_sLineDate
// unchanged. A valid date also becomes the starting date for later entry rows.
CommitOutcome FrmTax_immd::commitDate(const LineEdit& edit) {
  QString date = edit.text.trimmed();
  if (!date.isEmpty()) {
    if (!CheckDateInput(date)) {
      m_lines->focusBack();
      return CommitOutcome::Restore;
    }
    m_sLineDate = date;
  }
  spList()->sheet().setText(edit.row, kImDate, date);
  m_lines->focusBack();
  // The entry row's date is stored with its line.
  if (edit.entry) return CommitOutcome::Stands;
  // On a stored row the date is written at once; a failed write restores the cell.
  return UpdateDirectLine(m_code, GetRowSeq(edit.row), DirectLineCol::DealDate, date)
             ? CommitOutcome::Stands
             : CommitOutcome::Restore;
}

// Cleared first, so an empty code after the picker means nothing was chosen.
bool FrmTax_immd::resolveItem(int row, const QString& text, bool& readFailed) {
  m_sFindPCode.clear();
  const QString answer = CutAtNul(
      SelectProduct(text, m_sFindPCode, MainPickerAnchor(this), 0, true, false, {}, &readFailed));
  m_lines->focusBack();
  // Once an item is taken, the row is reset to quantity 1 with a zero price, amount and VAT before
  // any known price is applied.
  if (m_sFindPCode.isEmpty()) return false;
  sheet::Sheet& s = spList()->sheet();
  s.setText(row, kImItem, answer);
  s.setValue(row, kImQnt, 1);
  for (int col : {kImPrice, kImAmount, kImTax}) s.setValue(row, col, 0);
  // The unregistered item has no unit or price of its own.
  if (m_sFindPCode == QLatin1String(kUnregisteredProductCode)) return true;
  const std::optional<ProductUnitPrice> known =
      ReadProductUnitPrice(m_sFindPCode, g_iOCode, side());
  // An item with no stored unit price still counts as taken; it keeps quantity 1 and zero amounts.
  if (!known) return true;
  s.setText(row, kImUnit, known->unit);
  s.setValue(row, kImPrice, known->price);
  // An old quantity and price of 0 make CalcAmount treat this as a fresh line of one unit at the
  // known price, under the current VAT mode.
  if (const std::optional<LineAmounts> a =
          CalcAmount(0, 0, 1, known->price, LineAmounts{}, newLineVat())) {
    s.setValue(row, kImAmount, a->amount);
    s.setValue(row, kImTax, a->tax);
  }
  return true;
}

// Snapshots the row first, because resolveItem overwrites its unit, quantity, price, amount and
// VAT.
CommitOutcome FrmTax_immd::commitItem(const LineEdit& edit) {
  sheet::Sheet& s = spList()->sheet();
  const DirectTaxLine before = rowLine(edit.row);
  bool readFailed = false;
  // Nothing was picked; NothingPicked decides the outcome, knowing whether the search's read
  // failed.
  if (!resolveItem(edit.row, edit.text, readFailed)) return NothingPicked(edit, readFailed);
  // On the entry row, taking an item stores a new line. On a stored row, the whole line is
  // rewritten with the new item and its amounts.
  if (edit.entry) return SaveNewRow(edit.row);
  DirectTaxLine line = rowLine(edit.row);
  line.seq = GetRowSeq(edit.row);
  if (RewriteDirectLine(m_code, line)) {
    showTotals();
    return CommitOutcome::Stands;
  }
  // The line as it stood, which is what the database still holds.
  s.setText(edit.row, kImUnit, before.unit);
  s.setValue(edit.row, kImQnt, before.qnt);
  s.setValue(edit.row, kImPrice, before.price);
  s.setValue(edit.row, kImAmount, before.amount);
  s.setValue(edit.row, kImTax, before.tax);
  return CommitOutcome::Restore;
}

// Stores the row as a new line together with the current header; the first line also creates the
// invoice. A seq of 0 from SaveDirectLine means nothing was stored.
CommitOutcome FrmTax_immd::SaveNewRow(int row) {
  sheet::Sheet& s = spList()->sheet();
  const SavedDirectLine saved = SaveDirectLine(m_code, headerNow(), rowLine(row));
  if (saved.seq == 0) {
    // The entry row is as it was before the item.
    for (int col : {kImUnit, kImQnt, kImPrice, kImAmount, kImTax}) s.setText(row, col, QString());
    return CommitOutcome::Restore;
  }
  // Only for the first line: the window takes the new invoice code and records the stored date and
  // each header field's text, so that later header edits can be compared with what is stored.
  if (m_code.isEmpty()) {
    setCode(saved.code);
    m_storedDate = m_hdDate->text();
    for (TextField* f : {m_htBigo, m_htTaxSn, m_htBookNo, m_htisueNo})
      f->setProperty("storedText", f->text());
  }
  // The seq turns the row into a stored row before the next entry row is appended below it.
  s.setValue(row, kImSeq, saved.seq);
  AddNewRow();
  return CommitOutcome::Stands;
}

// Writes one cell of a stored line. Unit is written as text. Amount and VAT are written alone. A
// quantity or price change also recalculates the amount and VAT through CalcAmount.
CommitOutcome FrmTax_immd::commitNumber(const LineEdit& edit) {
  sheet::Sheet& s = spList()->sheet();
  const int row = edit.row;
  const int seq = GetRowSeq(row);
  const DirectLineCol col = lineColOf(edit.col);
  if (col == DirectLineCol::Unit)
    return UpdateDirectLine(m_code, seq, col, edit.text) ? CommitOutcome::Stands
                                                         : CommitOutcome::Restore;
  const double value = CellNumber(edit.text);
  std::optional<LineAmounts> follow;
  if (col == DirectLineCol::Qnt || col == DirectLineCol::Price) {
    // For the edited column, the old value comes from edit.kept and the new one from the typed
    // text; the other column is read from the sheet. Changing the quantity from 2 to 3 at price
    // 1000 passes 2, 1000, 3, 1000.
    const double oldQnt = col == DirectLineCol::Qnt ? CellNumber(edit.kept) : s.value(row, kImQnt);
    const double oldPrice =
        col == DirectLineCol::Price ? CellNumber(edit.kept) : s.value(row, kImPrice);
    const double qnt = col == DirectLineCol::Qnt ? value : s.value(row, kImQnt);
    const double price = col == DirectLineCol::Price ? value : s.value(row, kImPrice);
    follow = CalcAmount(oldQnt, oldPrice, qnt, price,
                        {s.value(row, kImAmount), s.value(row, kImTax)}, newLineVat());
  }
  // The database is written first, so a failed write leaves the sheet as it was and the cell is
  // restored.
  if (!UpdateDirectLine(m_code, seq, col, value, follow)) return CommitOutcome::Restore;
  s.setValue(row, edit.col, value);
  if (follow) {
    s.setValue(row, kImAmount, follow->amount);
    s.setValue(row, kImTax, follow->tax);
  }
  showTotals();
  return CommitOutcome::Stands;
}

// Consuming F4 keeps it from going any further once the line delete has run.
void FrmTax_immd::spList_KeyDown(sheet::KeyDownEvent& event) {
  if (event.key == Qt::Key_F4) {
    event.consumed = true;
    deleteLine();
  }
}

// Decides where Enter goes; nullopt leaves the move to the grid.
std::optional<std::pair<int, int>> FrmTax_immd::enterMove(int row, int col) const {
  const sheet::Sheet& s = spList()->sheet();
  // An item that did not become a line keeps the cursor.
  if (m_lines->isEntry(row) && col == kImItem) return std::pair{row, int(kImItem)};
  // Only the last stored row gets the item, quantity, next-item path. After the first line is
  // stored in row 1, Enter on its item goes to its quantity, and Enter on its quantity goes to row
  // 2's item.
  if (row != m_lines->lastStored()) return std::nullopt;
  if (col == kImItem) return std::pair{row, int(kImQnt)};
  // A zero amount, as with an item that has no price, does not jump to the next entry row.
  if (col == kImQnt && s.value(row, kImAmount) != 0) return std::pair{row + 1, int(kImItem)};
  return std::nullopt;
}

// Deletes the stored line under the cursor after a yes/no question. The row and totals change only
// after the database delete succeeds.
void FrmTax_immd::deleteLine() {
  const int row = spList()->activeRow();
  const int seq = GetRowSeq(row);
  // The entry row, or an invoice not yet stored, has no line to delete.
  if (m_code.isEmpty() || seq == 0) {
    MsgInfo(QStringLiteral("삭제할 행을 먼저 선택하세요."));
    spList()->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (MsgYesNo(QStringLiteral("선택된 내역을 삭제하시겠습니까?"), QStringLiteral("내역 삭제"),
               false) != vbYes) {
    spList()->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (DeleteDirectLine(m_code, seq)) {
    m_lines->removeRow(row);
    showTotals();
    MyFloatMsg(DeletedText());
  }
  // Focus returns to the grid on every path.
  spList()->setFocus(Qt::OtherFocusReason);
}
