// The cell commit: the line grid (common/ui/line_grid.h) brings every cell
// whose edit ended here, with the text it held before. The checks of a
// changed cell come first (the norm question, the locks of a stored line;
// the line grid asks ReallyEdit after them), then the closed month and the
// credit limit, then what was typed is resolved (a day, a vehicle or
// products chosen by name, boxes and pieces, a percent), then one
// transaction writes the line with all the commit decided. A refusal puts
// the cell's text from the start of the edit back; a stored line whose save
// failed shows what the database holds. The row, the day's sums and the
// stock show the line as written before any warning about it comes up.
#include <QApplication>
#include <QLineEdit>

#include "business/closed_month.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "masters/finance/ui/finance_select.h"
#include "masters/products/product_lists.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_grid.h"
#include "slips/trade/slip_list.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

CommitOutcome FrmSlip_sale::checkCell(const LineEdit& edit) {
  const sheet::Sheet& s = spList->sheet();
  if (edit.col == kColNorm && s.text(edit.row, kColPCode) != UnregisteredItem()) {
    if (MsgYesNo(NormQuestionText(), QString(), false) != vbYes) return CommitOutcome::Restore;
    focusBackToGrid();
  }
  if (!edit.entry && !passLocks(edit.row)) return CommitOutcome::Restore;
  return CommitOutcome::Stands;
}

bool FrmSlip_sale::passLocks(int row) {
  const QString code = m_lines->key(row);
  if (code.isEmpty()) return true;
  // Read from the line as stored: the grid shows it as it was when listed.
  const LineLocks locks = ReadLineLocks(m_iBusiMode, code);
  // The last stored line is still being typed: no statement rule.
  const LockVerdict verdict =
      CheckLocks(locks, m_lines->isOlder(row) && StatementRuleFor(m_iAllowEditSale, g_sUCode));
  if (verdict == LockVerdict::Pass) return true;
  TellEditLock(verdict, locks.taxListNo);
  return false;
}

CommitOutcome FrmSlip_sale::commitCell(const LineEdit& edit) {
  sheet::Sheet& s = spList->sheet();
  const int row = edit.row;
  const int col = edit.col;
  QString text = edit.text;
  if (!PassClosedMonth({workMonth() + QStringLiteral("-01")})) return CommitOutcome::Restore;
  if (edit.entry && col <= kColPName) {
    const CreditCheck credit =
        CheckCreditLimit(m_iBusiMode, fbCust->code(), fbCust->text(), g_sUCode, m_iAllowTStop);
    if (credit.verdict != CreditVerdict::Pass) MsgInfo(credit.text);
    // What was typed stays in the entry row, unsaved.
    if (credit.verdict == CreditVerdict::Refused) return CommitOutcome::KeepTyped;
  }
  std::vector<PickedProduct> picks;
  switch (col) {
    case kColDay: {
      const QString day = TwoDigitDay(text);
      if (!IsValidDate(workMonth() + QLatin1Char('-') + day)) {
        MsgInfo(BadDayText(workMonth(), day));
        return CommitOutcome::Restore;
      }
      s.setText(row, kColDay, day);
      m_sCurDay = day;
      text = day;
      break;
    }
    case kColCar:
      if (!resolveVehicle(row)) return CommitOutcome::Restore;
      break;
    case kColPName: {
      bool readFailed = false;
      picks = resolveProduct(row, col, text, readFailed);
      if (picks.empty()) return NothingPicked(edit, readFailed);
      break;
    }
    default:
      break;
  }
  if (edit.entry) return enterLine(row, col, picks);
  return commitStored(row, col, edit.kept, text);
}

bool FrmSlip_sale::resolveVehicle(int row) {
  sheet::Sheet& s = spList->sheet();
  QString code;
  const QString carNo = CutAtNul(SelectDelCar(s.text(row, kColCar), code, pnlTopsub[0], 0, true));
  focusBackToGrid();
  if (code.isEmpty()) return false;
  const int car = int(CellNumber(code));
  // Another vehicle brings its fare; the same one keeps the fare typed.
  if (car != int(CellNumber(s.text(row, kColCarCode)))) s.setValue(row, kColFare, GetCarFare(car));
  s.setText(row, kColCarCode, QString::number(car));
  s.setText(row, kColCar, carNo);
  return true;
}

std::vector<PickedProduct> FrmSlip_sale::resolveProduct(int row, int col, QString& text,
                                                        bool& readFailed) {
  ClearCurStock();
  m_sFindPCode.clear();
  ProdFindOptions options;
  options.warehouse = hcmbSHouse->code().toInt();
  options.customer = fbCust->code();
  options.side = m_iBusiMode;
  options.typeMask = g_iPTypeFilter[m_iBusiMode == 1 ? 1 : 0];
  // Several products at once only make new lines.
  options.multiSelect = m_lines->isEntry(row);
  // The one product found by the search comes with its stock in the
  // warehouse above the grid, which is where a line not saved yet goes.
  std::optional<double> stock;
  const QString answer = SelectProduct(text, m_sFindPCode, pnlTopsub[0], 0, true, true,
                                       options.text(), &readFailed, &stock);
  focusBackToGrid();
  if (m_sFindPCode.isEmpty()) {
    spList->setActiveCell(row, col);
    return {};
  }
  std::vector<PickedProduct> picks = SplitPicks(m_sFindPCode, answer);
  takePick(row, picks.front(), true);
  text = picks.front().name;
  if (stock)
    ShowCurStock(row, PostedStock{int(g_iOCode), options.warehouse, picks.front().code, *stock});
  else
    ShowCurStock(row);
  return picks;
}

void FrmSlip_sale::takePick(int row, const PickedProduct& pick, bool withPack) {
  sheet::Sheet& s = spList->sheet();
  showTotal(row);
  s.setText(row, kColPCode, pick.code);
  s.setText(row, kColPName, pick.name);
  s.setText(row, kColNorm, pick.norm);
  // The further products of a multiple pick come without their unit and
  // pack: they are entered as one each, whatever their boxes.
  if (!withPack) return;
  s.setText(row, kColUnit, pick.unit);
  if (g_nBoxUse == 0) return;
  s.setValue(row, kColPack, ReadPackQnt(pick.code));
  showBoxPieces(row);
}

void FrmSlip_sale::showBoxPieces(int row) {
  if (g_nBoxUse == 0 || g_bBoxInput == 1) return;
  sheet::Sheet& s = spList->sheet();
  const double pack = CellNumber(s.text(row, kColPack));
  const double qnt = CellNumber(s.text(row, kColQnt));
  if (pack <= 1) {
    s.setValue(row, kColPiece, qnt);
    return;
  }
  const BoxSplit split = SplitIntoBoxes(qnt, pack);
  s.setValue(row, kColBox, split.boxes);
  s.setValue(row, kColPiece, split.pieces);
}

void FrmSlip_sale::showTotal(int row) {
  spList->sheet().clear(sheet::Range::cell(row, kColTotal), sheet::Clear::Formula);
}

// The row, its total and the day's sums change as one batch of each grid:
// the sums read once and only the cells that now hold something else
// repaint (a quantity changes a handful of the row's cells).
void FrmSlip_sale::showWritten(int row, const LineSaveResult& saved) {
  const sheet::Sheet::ChangeBatch line(spList->sheet());
  const sheet::Sheet::ChangeBatch sums(spSum->sheet());
  fillRow(row, *saved.shown);
  showTotal(row);
  RefreshSum(saved.date, false);
  // The stock after the line's own posting.
  ShowCurStock(row, saved.stock);
}

CommitOutcome FrmSlip_sale::enterLine(int row, int col, const std::vector<PickedProduct>& picks) {
  sheet::Sheet& s = spList->sheet();
  if (col > kColPName) {
    MsgInfo(ProductFirstText());
    spList->setActiveCell(row, kColPName);
    return CommitOutcome::KeepTyped;
  }
  // A day or vehicle typed first waits for the product, and is saved with it.
  if (s.text(row, kColPCode).isEmpty()) return CommitOutcome::Stands;
  // Each product of a multiple pick is a line of its own, in the order
  // picked; a line that cannot be saved stops the rest.
  CommitRequest insert;
  insert.mode = SaveMode::NewLine;
  for (size_t next = 1;; ++next) {
    HoldCommitBoxes warnings;
    const LineSaveResult saved = SaveCommit(slipState(), ReadSlipRow(s, row), insert);
    focusBackToGrid();
    if (!saved.saved) return next == 1 ? CommitOutcome::KeepTyped : CommitOutcome::Stands;
    showWritten(row, saved);
    m_lines->appendEntryRow();
    m_lines->keepEntryInView();
    warnings.show();
    if (next >= picks.size()) return CommitOutcome::Stands;
    ++row;
    takePick(row, picks[next], false);
  }
}

CommitOutcome FrmSlip_sale::commitStored(int row, int col, const QString& oldText,
                                         const QString& text) {
  switch (col) {
    case kColBox:
    case kColPiece:
      return commitBoxes(row, col, text);
    case kColQnt:
      showBoxPieces(row);
      break;
    case kColPrice:
      return commitPrice(row, oldText, text);
    case kColDC:
      return commitDiscount(row, oldText, text);
    default:
      break;
  }
  return saveStored(row, col, oldText, text);
}

CommitOutcome FrmSlip_sale::commitBoxes(int row, int col, const QString& text) {
  sheet::Sheet& s = spList->sheet();
  const double pack = CellNumber(s.text(row, kColPack));
  if (pack <= 1 && col == kColBox) {
    MsgInfo(NoPackText());
    return CommitOutcome::Restore;
  }
  const double oldQnt = CellNumber(s.text(row, kColQnt));
  const BoxCount count = CountBoxes(CellNumber(s.text(row, kColBox)),
                                    CellNumber(s.text(row, kColPiece)), pack, g_bBoxInput == 1);
  if (pack > 1) {
    s.setValue(row, kColBox, count.boxes);
    s.setValue(row, kColPiece, count.pieces);
  }
  if (count.qnt == oldQnt) return CommitOutcome::Stands;
  s.setValue(row, kColQnt, count.qnt);
  // The edited count is stored as typed, the other as it was; the quantity
  // they make is saved as a change of the quantity.
  CommitExtras extras;
  extras.count = TypedCount{col == kColBox, CellNumber(text)};
  return saveStored(row, kColQnt, NumberToText(oldQnt), NumberToText(count.qnt), extras);
}

CommitOutcome FrmSlip_sale::commitPrice(int row, const QString& oldText, const QString& text) {
  sheet::Sheet& s = spList->sheet();
  const double typed = CellNumber(text);
  double price = typed;
  if (m_iInputTypePri == 1 && !TypedIsAmount(typed, QStringLiteral("단가 입력방법 선택")))
    price = PercentOfPrice(typed, CellNumber(oldText));
  // The price is shown before the offer to keep it as the customer's.
  s.setValue(row, kColPrice, price);
  CommitExtras extras;
  if (s.text(row, kColPCode) != UnregisteredItem()) {
    if (g_nBasePriUpd[m_iBusiMode == 1 ? 1 : 0] == 1) extras.basePrice = price;
    // The customer's own price is kept as typed: a percent stays a percent.
    if (m_iUseSpecPri == 1 &&
        MsgYesNo(SpecPriceQuestionText(), QStringLiteral("특별단가"), true) == vbYes)
      extras.specialPrice = typed;
  }
  return saveStored(row, kColPrice, oldText, NumberToText(price), extras);
}

CommitOutcome FrmSlip_sale::commitDiscount(int row, const QString& oldText, const QString& text) {
  sheet::Sheet& s = spList->sheet();
  const double typed = CellNumber(text);
  CommitExtras extras;
  if (s.text(row, kColPCode) != UnregisteredItem() && m_iUseSpecDC == 1 &&
      MsgYesNo(SpecDCQuestionText(), QStringLiteral("특별DC"), false) == vbYes)
    extras.specialDC = typed;
  double dc = typed;
  if (m_iInputTypeDC == 1 && !TypedIsAmount(typed, QStringLiteral("DC입력방법 선택")))
    dc = PercentOfAmount(typed, CellNumber(s.text(row, kColQnt)),
                         CellNumber(s.text(row, kColPrice)));
  s.setValue(row, kColDC, dc);
  return saveStored(row, kColDC, oldText, NumberToText(dc), extras);
}

CommitOutcome FrmSlip_sale::saveStored(int row, int col, const QString& oldText,
                                       const QString& newText, const CommitExtras& extras) {
  sheet::Sheet& s = spList->sheet();
  CommitRequest request;
  request.mode = SaveMode::Change;
  request.edit = {col, oldText, newText, !m_lines->isOlder(row)};
  request.extras = extras;
  request.statementRule = m_lines->isOlder(row) && StatementRuleFor(m_iAllowEditSale, g_sUCode);
  HoldCommitBoxes warnings;
  const LineSaveResult saved = SaveCommit(slipState(), ReadSlipRow(s, row), request);
  focusBackToGrid();
  if (!saved.saved) return CommitOutcome::Failed;
  showWritten(row, saved);
  warnings.show();
  return CommitOutcome::Stands;
}
