// The cell commit: every cell of the grid is decided and written the moment
// its edit ends. Its locks and limits come first, then what was typed is
// resolved (a day, a vehicle or products chosen by name, boxes and pieces,
// a percent), then one transaction writes the line with all the commit
// decided. A refusal puts the cell's text from the start of the edit back;
// a stored line whose save failed shows what the database holds.
#include <QApplication>
#include <QLineEdit>

#include "business/closed_month.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masters/finance/ui/finance_select.h"
#include "masters/products/product_lists.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_grid.h"
#include "slips/trade/ui/FrmSlip_sale.h"

using namespace slip;

void FrmSlip_sale::spList_EditStarted(int row, int col) {
  if (col == kColSel) return;
  m_sOldText = spList->sheet().text(row, col);
  m_bEnterKey = false;
}

void FrmSlip_sale::spList_EditMode(int row, int col, bool changed) {
  if (col == kColSel) return;
  // An edit ended by the user going elsewhere leaves the focus there.
  QWidget* focus = QApplication::focusWidget();
  m_bFocusElsewhere = !focus || (focus != spList && !spList->isAncestorOf(focus));
  CellOutcome outcome = CellOutcome::Restore;
  // A read that fails before the line's transaction is told in the standard
  // box, and the cell shows what it held.
  RunUserAction(
      QStringLiteral("spList_EditMode"), objectName(),
      [&] { outcome = commitCell(row, col, changed); }, ActionHolder::Form);
  sheet::Sheet& s = spList->sheet();
  // The total is the grid's formula: emptying what was typed under it
  // shows the line's total again.
  if (outcome == CellOutcome::Restore && row <= s.rows())
    s.setText(row, col, col == kColTotal ? QString() : m_sOldText);
  focusBackToGrid();
  m_bFocusElsewhere = false;
}

FrmSlip_sale::CellOutcome FrmSlip_sale::commitCell(int row, int col, bool changed) {
  sheet::Sheet& s = spList->sheet();
  if (row < 1 || row > s.rows()) return CellOutcome::Stands;
  QString text = s.text(row, col);
  if (!changed) {
    // Enter on an empty vehicle or product cell opens its search.
    if (!text.isEmpty() || !m_bEnterKey || (col != kColCar && col != kColPName))
      return CellOutcome::Stands;
  } else if (col == kColTotal) {
    MsgInfo(TotalLockedText());
    return CellOutcome::Restore;
  } else if (col == kColNorm && s.text(row, kColPCode) != UnregisteredItem()) {
    if (MsgYesNo(NormQuestionText(), QString(), false) != vbYes) return CellOutcome::Restore;
  }
  const bool entry = row == s.rows();
  if (!entry && !passLocks(row, col)) return CellOutcome::Restore;
  if (!PassClosedMonth({workMonth() + QStringLiteral("-01")})) return CellOutcome::Restore;
  if (entry && col <= kColPName) {
    const CreditCheck credit =
        CheckCreditLimit(m_iBusiMode, fbCust->code(), fbCust->text(), g_sUCode, m_iAllowTStop);
    if (credit.verdict != CreditVerdict::Pass) MsgInfo(credit.text);
    // What was typed stays in the entry row, unsaved.
    if (credit.verdict == CreditVerdict::Refused) return CellOutcome::Stands;
  }
  std::vector<PickedProduct> picks;
  switch (col) {
    case kColDay: {
      const QString day = TwoDigitDay(text);
      if (!IsValidDate(workMonth() + QLatin1Char('-') + day)) {
        MsgInfo(BadDayText(workMonth(), day));
        return CellOutcome::Restore;
      }
      s.setText(row, kColDay, day);
      m_sCurDay = day;
      text = day;
      break;
    }
    case kColCar:
      if (!resolveVehicle(row)) return CellOutcome::Restore;
      break;
    case kColPName:
      picks = resolveProduct(row, col, text);
      if (picks.empty()) return CellOutcome::Restore;
      break;
    default:
      break;
  }
  if (entry) return enterLine(row, col, picks);
  return commitStored(row, col, text);
}

bool FrmSlip_sale::passLocks(int row, int col) {
  const sheet::Sheet& s = spList->sheet();
  const QString code = s.text(row, kColCode);
  // The last stored line is still being typed: no statement rule, no question.
  const bool older = row < s.rows() - 1;
  if (!code.isEmpty()) {
    const LineLocks locks = ReadLineLocks(m_iBusiMode, code);
    const LockVerdict verdict =
        CheckLocks(locks, older && StatementRuleFor(m_iAllowEditSale, g_sUCode));
    if (verdict != LockVerdict::Pass) {
      TellEditLock(verdict, locks.taxListNo);
      return false;
    }
  }
  // ReallyEdit puts the old text back itself on No.
  return !older || m_iNoLOCK != 0 || ReallyEdit(*spList, m_sOldText, col, row);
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

std::vector<PickedProduct> FrmSlip_sale::resolveProduct(int row, int col, QString& text) {
  sheet::Sheet& s = spList->sheet();
  ClearCurStock();
  m_sFindPCode.clear();
  ProdFindOptions options;
  options.warehouse = hcmbSHouse->code().toInt();
  options.customer = fbCust->code();
  options.side = m_iBusiMode;
  options.typeMask = g_iPTypeFilter[m_iBusiMode == 1 ? 1 : 0];
  // Several products at once only make new lines.
  options.multiSelect = row == s.rows();
  const QString answer =
      SelectProduct(text, m_sFindPCode, pnlTopsub[0], 0, true, true, options.text());
  focusBackToGrid();
  if (m_sFindPCode.isEmpty()) {
    spList->setActiveCell(row, col);
    return {};
  }
  std::vector<PickedProduct> picks = SplitPicks(m_sFindPCode, answer);
  takePick(row, picks.front());
  text = picks.front().name;
  ShowCurStock(row);
  return picks;
}

void FrmSlip_sale::takePick(int row, const PickedProduct& pick) {
  sheet::Sheet& s = spList->sheet();
  s.setText(row, kColPCode, pick.code);
  s.setText(row, kColPName, pick.name);
  s.setText(row, kColNorm, pick.norm);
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

FrmSlip_sale::CellOutcome FrmSlip_sale::enterLine(int row, int col,
                                                  const std::vector<PickedProduct>& picks) {
  sheet::Sheet& s = spList->sheet();
  if (col > kColPName) {
    MsgInfo(ProductFirstText());
    spList->setActiveCell(row, kColPName);
    return CellOutcome::Stands;
  }
  // A day or vehicle typed first waits for the product, and is saved with it.
  if (s.text(row, kColPCode).isEmpty()) return CellOutcome::Stands;
  // Each product of a multiple pick is a line of its own, in the order
  // picked; a line that cannot be saved stops the rest.
  CommitRequest insert;
  insert.mode = SaveMode::NewLine;
  for (size_t next = 1;; ++next) {
    const LineSaveResult saved = SaveCommit(slipState(), ReadSlipRow(s, row), insert);
    focusBackToGrid();
    if (!saved.saved) break;
    fillRow(row, *saved.shown);
    RefreshSum(saved.date, false);
    AddNewRow();
    keepEntryRowInView();
    if (next >= picks.size()) break;
    ++row;
    takePick(row, picks[next]);
  }
  return CellOutcome::Stands;
}

FrmSlip_sale::CellOutcome FrmSlip_sale::commitStored(int row, int col, const QString& text) {
  switch (col) {
    case kColBox:
    case kColPiece:
      return commitBoxes(row, col);
    case kColQnt:
      showBoxPieces(row);
      break;
    case kColPrice:
      return commitPrice(row, text);
    case kColDC:
      return commitDiscount(row, text);
    default:
      break;
  }
  return saveStored(row, col, m_sOldText, text);
}

FrmSlip_sale::CellOutcome FrmSlip_sale::commitBoxes(int row, int col) {
  sheet::Sheet& s = spList->sheet();
  const double pack = CellNumber(s.text(row, kColPack));
  if (pack <= 1 && col == kColBox) {
    MsgInfo(NoPackText());
    return CellOutcome::Restore;
  }
  const double oldQnt = CellNumber(s.text(row, kColQnt));
  const BoxCount count = CountBoxes(CellNumber(s.text(row, kColBox)),
                                    CellNumber(s.text(row, kColPiece)), pack, g_bBoxInput == 1);
  if (pack > 1) {
    s.setValue(row, kColBox, count.boxes);
    s.setValue(row, kColPiece, count.pieces);
  }
  if (count.qnt == oldQnt) return CellOutcome::Stands;
  s.setValue(row, kColQnt, count.qnt);
  // The counts as shown are stored with the quantity they make.
  CommitExtras extras;
  extras.boxes = count;
  return saveStored(row, kColQnt, NumberToText(oldQnt), NumberToText(count.qnt), extras);
}

FrmSlip_sale::CellOutcome FrmSlip_sale::commitPrice(int row, const QString& text) {
  sheet::Sheet& s = spList->sheet();
  const double typed = CellNumber(text);
  double price = typed;
  if (m_iInputTypePri == 1 && !TypedIsAmount(typed, QStringLiteral("단가 입력방법 선택")))
    price = PercentOfPrice(typed, CellNumber(m_sOldText));
  CommitExtras extras;
  if (s.text(row, kColPCode) != UnregisteredItem()) {
    if (g_nBasePriUpd[m_iBusiMode == 1 ? 1 : 0] == 1) extras.basePrice = price;
    // The customer's own price is kept as typed: a percent stays a percent.
    if (m_iUseSpecPri == 1 &&
        MsgYesNo(SpecPriceQuestionText(), QStringLiteral("특별단가"), true) == vbYes)
      extras.specialPrice = typed;
  }
  s.setValue(row, kColPrice, price);
  return saveStored(row, kColPrice, m_sOldText, NumberToText(price), extras);
}

FrmSlip_sale::CellOutcome FrmSlip_sale::commitDiscount(int row, const QString& text) {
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
  return saveStored(row, kColDC, m_sOldText, NumberToText(dc), extras);
}

FrmSlip_sale::CellOutcome FrmSlip_sale::saveStored(int row, int col, const QString& oldText,
                                                   const QString& newText,
                                                   const CommitExtras& extras) {
  sheet::Sheet& s = spList->sheet();
  CommitRequest request;
  request.mode = SaveMode::Change;
  request.edit = {col, oldText, newText, row >= s.rows() - 1};
  request.extras = extras;
  request.statementRule = row < s.rows() - 1 && StatementRuleFor(m_iAllowEditSale, g_sUCode);
  const LineSaveResult saved = SaveCommit(slipState(), ReadSlipRow(s, row), request);
  // The row shows what the database holds, after a failed save too.
  if (saved.shown) fillRow(row, *saved.shown);
  if (saved.saved) RefreshSum(saved.date, false);
  focusBackToGrid();
  return saved.saved || saved.shown ? CellOutcome::Stands : CellOutcome::Restore;
}

void FrmSlip_sale::keepEntryRowInView() {
  const int entry = spList->sheet().rows();
  const QRect cell = spList->cellRect(entry, m_iEntryCol);
  if (spList->viewport()->rect().contains(cell)) return;
  spList->setTopRow(spList->topRow() + 1);
}
