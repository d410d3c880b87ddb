// The counter's lines: the read-only grid that shows the deal, the entry
// box's scan and quantity, the line delete, the payment, the picker and the
// reprint.
#include <QLabel>

#include "business/closed_month.h"
#include "business/ui/ucFindBox.h"
#include "business/vat.h"
#include "common/numbers.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/line_grid.h"
#include "common/ui/main_services.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "masters/products/product_lists.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/pos/pos_receipt.h"
#include "slips/pos/pos_store.h"
#include "slips/pos/ui/FrmSlip_pos.h"
#include "slips/pos/ui/FrmSlip_posrecv.h"
#include "slips/pos/ui/FrmSlip_possel.h"

namespace {

using sheet::CellKind;

// Lists the grid's twelve columns in PosCol order. The amount column's formula is RC9+RC10-RC11
// (kPosSupply + kPosVat − kPosDc of the same row), so the grid computes 금액 and fillRow never
// writes it. Decimals come from the session's quantity, price and amount settings.
QList<LineColumn> posColumns() {
  // clang-format off
  return {
      {.col = kPosBarcode, .header = QStringLiteral("바코드"), .width = 14.5},
      {.col = kPosName, .header = QStringLiteral("상  품  명"), .width = 24},
      {.col = kPosNorm, .header = QStringLiteral("규  격"), .width = 10},
      {.col = kPosQnt, .header = QStringLiteral("수량"), .width = 6, .kind = CellKind::Number,
       .decimals = g_nQntDec},
      {.col = kPosPrice, .header = QStringLiteral("단가"), .width = 9, .kind = CellKind::Number,
       .decimals = g_nPriDec},
      {.col = kPosAmount, .header = QStringLiteral("금액"), .width = 11, .kind = CellKind::Number,
       .decimals = g_nAmtDec, .formula = QStringLiteral("RC9+RC10-RC11")},
      KeptColumn(kPosKey, "PKey", 8),
      KeptColumn(kPosPCode, "pcode", 8),
      {.col = kPosSupply, .header = QStringLiteral("공급가"), .width = 9, .kind = CellKind::Number,
       .decimals = g_nAmtDec, .hidden = true},
      {.col = kPosVat, .header = QStringLiteral("부가세"), .width = 9, .kind = CellKind::Number,
       .decimals = g_nAmtDec, .hidden = true},
      {.col = kPosDc, .header = QStringLiteral("할인"), .width = 9, .kind = CellKind::Number,
       .decimals = g_nAmtDec, .hidden = true},
      {.col = kPosTotal, .header = QStringLiteral("총합계"), .width = 9, .kind = CellKind::Number,
       .decimals = g_nAmtDec, .hidden = true},
  };
  // clang-format on
}

}  // namespace

// The grid is read-only and never sorted, so row n always shows m_deal.lines[n-1]; currentIndex,
// removeRow(index + 1) and showDeal rely on that order. The grid's keyDown is routed to this
// window so Delete works from the grid.
void FrmSlip_pos::InitSheet() {
  m_lines = new LineGrid(
      *spList(), {.columns = posColumns(), .sortable = false, .readOnly = true, .form = this},
      this);
  connect(spList(), &sheet::SpreadGrid::keyDown, this, &FrmSlip_pos::keyDown);
}

// Neither the amount nor the total column is written here: the amount comes from the column
// formula and the total from showTotal. A line that is not stored shows kUnstoredLineKey in place
// of its code.
void FrmSlip_pos::fillRow(int row, const PosLine& line) {
  sheet::Sheet& s = spList()->sheet();
  s.setText(row, kPosBarcode, line.bcode);
  s.setText(row, kPosName, line.pname);
  s.setText(row, kPosNorm, line.pnorm);
  s.setValue(row, kPosQnt, line.qnt);
  s.setValue(row, kPosPrice, line.price);
  s.setText(row, kPosKey, line.stored() ? line.code : QLatin1String(kUnstoredLineKey));
  s.setText(row, kPosPCode, line.pcode);
  s.setValue(row, kPosSupply, line.amount);
  s.setValue(row, kPosVat, line.tax);
  s.setValue(row, kPosDc, line.dc);
}

// Reloads every row from m_deal, then clamps the cursor into 1..count, e.g. 5 with 3 lines gives
// row 3 and 0 gives row 1. With no lines no cell is activated, but the total and deal state are
// still refreshed.
void FrmSlip_pos::showDeal(int currentRow) {
  const int count = int(m_deal.lines.size());
  m_lines->load(count, [this](int row, int index) { fillRow(row, m_deal.lines[size_t(index)]); });
  if (count > 0) spList()->setActiveCell(qBound(1, currentRow, count), kPosBarcode);
  showTotal();
  showDealState();
}

// The total goes to the panel padded with one space on each side, and to row 1's total column only
// when the grid has a row.
void FrmSlip_pos::showTotal() {
  const double total = m_deal.total();
  pnlTot->setCaption(QLatin1Char(' ') + FormatNum(total, g_nAmtDec) + QLatin1Char(' '));
  if (spList()->sheet().rows() > 0) spList()->sheet().setValue(1, kPosTotal, total);
}

// Row 1 maps to index 0; no active row, or a row past the lines, gives -1, which callers treat as
// "no line".
int FrmSlip_pos::currentIndex() const {
  const int row = spList()->activeRow();
  return row >= 1 && row <= int(m_deal.lines.size()) ? row - 1 : -1;
}

// A move that would leave the grid keeps the cursor where it is.
void FrmSlip_pos::moveCurrent(int step) {
  const int row = spList()->activeRow() + step;
  if (row >= 1 && row <= spList()->sheet().rows()) spList()->setActiveCell(row, kPosBarcode);
}

// Delete is marked consumed so the grid does not act on it as well.
void FrmSlip_pos::keyDown(sheet::KeyDownEvent& event) {
  if (event.key == Qt::Key_Delete) {
    event.consumed = true;
    btnDelRow_Click();
  }
}

// The parsed text is put back in the box before anything else, so a refused quantity leaves the
// normalised entry in view. A quantity applies to the current line only; every other entry is a
// product lookup.
void FrmSlip_pos::takeEntry() {
  if (!txtInput->isEnabled()) return;
  const PosEntry entry = ParsePosEntry(txtInput->text());
  txtInput->setText(entry.text);
  if (entry.kind == PosEntry::Quantity) {
    const int index = currentIndex();
    if (index < 0) {
      MsgInfo(JoinLines({QStringLiteral("수량을 수정할 행이 없습니다."),
                         QStringLiteral("(3자리이내 숫자는 수량수정으로 인식합니다.)")}));
      return;
    }
    setQnt(index, entry.quantity);
    txtInput->clear();
    return;
  }
  AddProductRow(entry.text);
}

// A customer is required first: both the scan lookup and the VAT type are read for that customer.
void FrmSlip_pos::AddProductRow(const QString& text) {
  const QString ccode = fbCust->code();
  if (ccode.isEmpty()) {
    MsgInfo(NoCustomerText());
    fbCust->setFocus(Qt::OtherFocusReason);
    return;
  }
  // One product's barcode or code is taken by one indexed read; anything
  // else goes through the product search.
  std::optional<PosProduct> product;
  if (!RunUserAction(
          QStringLiteral("AddProductRow"), objectName(),
          [&] { product = FindScannedProduct(text, ccode); }, ActionHolder::Form))
    return;
  // No direct match: the product picker opens with the entry as its search, limited to the
  // warehouse, the customer and the product-type mask.
  if (!product) {
    ProdFindOptions options;
    options.warehouse = int(hcmbSHouse->code().toLongLong());
    options.customer = ccode;
    options.side = 1;
    options.typeMask = g_iPTypeFilter[1];
    QString code;
    bool readFailed = false;
    const QString answer = SelectProduct(text, code, MainPickerAnchor(pnlTop()), 2, true, true,
                                         options.text(), &readFailed);
    txtInput->setFocus(Qt::OtherFocusReason);
    // An empty code means the picker was closed without a choice.
    if (code.isEmpty()) return;
    // The unregistered item has no price at the counter.
    if (code == QLatin1String("000000")) {
      MsgInfo(UnregisteredProductText());
      return;
    }
    // The part of the answer before the first '|' holds NUL-separated name, norm, barcode and
    // price; a missing field comes out empty, and a missing price reads as 0.
    const QStringList fields = answer.section(QLatin1Char('|'), 0, 0).split(QChar(0));
    PosProduct picked;
    picked.code = code;
    picked.name = fields.value(0);
    picked.norm = fields.value(1);
    picked.bcode = fields.value(2);
    picked.price = fields.value(3).toDouble();
    if (!RunUserAction(
            QStringLiteral("AddProductRow"), objectName(),
            [&] { picked.vatType = GetVATType(ccode, code); }, ActionHolder::Form))
      return;
    product = picked;
  }
  txtInput->clear();
  // While the deal is new its customer follows the box at each added line; a stored deal keeps its
  // own.
  if (m_deal.isNew()) m_deal.ccode = ccode;
  PosLine line = NewPosLine(*product, int(hcmbSHouse->code().toLongLong()));
  // A new deal's line only joins m_deal and the grid, still marked as not stored, and is written
  // at the first save.
  if (m_deal.isNew()) {
    m_deal.lines.push_back(line);
    m_lines->appendRow([this, &line](int row) { fillRow(row, line); });
    showTotal();
    return;
  }
  // The warnings held during the write are shown last, after the grid is redrawn.
  HoldCommitBoxes warnings;
  if (!InsertDealRow(m_deal, line)) {
    // Not stored: the scan waits in the box for another try.
    txtInput->setText(text);
    return;
  }
  // The grid row is filled from m_deal.lines.back(), the line InsertDealRow stored.
  m_lines->appendRow([this](int row) { fillRow(row, m_deal.lines.back()); });
  showTotal();
  warnings.show();
}

// The whole deal is redrawn, not one row, and the cursor stays on the same line at row index + 1.
void FrmSlip_pos::setQnt(int index, double qnt) {
  HoldCommitBoxes warnings;
  UpdateDealRowQnt(m_deal, size_t(index), qnt);
  // The line as the database holds it now, also after a failure.
  showDeal(index + 1);
  warnings.show();
}

// Ignored while the plus button is disabled. For example, quantity 2 with change -1 sets 1; a zero
// change or no current line does nothing.
void FrmSlip_pos::ChangeQnt(double change) {
  if (!button(QStringLiteral("btnPlus"))->isEnabled()) return;
  const int index = currentIndex();
  if (change == 0 || index < 0) return;
  setQnt(index, m_deal.lines[size_t(index)].qnt + change);
}

// The checks run in order: a current line, the header date outside a closed month, then the
// confirmation; a failed delete redraws the deal as stored.
void FrmSlip_pos::btnDelRow_Click() {
  if (!button(QStringLiteral("btnDelRow"))->isEnabled()) return;
  const int index = currentIndex();
  if (index < 0) {
    MsgInfo(QStringLiteral("삭제할 행을 선택하세요."));
    return;
  }
  if (!PassClosedMonth({hdDate->text()})) return;
  if (MsgYesNo(ReallyDeleteText(), QStringLiteral("전표 삭제")) != vbYes) return;
  HoldCommitBoxes warnings;
  if (!DeleteDealRow(m_deal, size_t(index))) {
    showDeal(index + 1);
    return;
  }
  m_lines->removeRow(index + 1);
  MyFloatMsg(DeletedText(), 500, 1);
  if (m_deal.lines.empty()) {
    // The deal is gone with its last line: a new one starts.
    btnNew_Click();
  } else {
    showTotal();
    showDealState();
  }
  warnings.show();
}

// A new deal is saved first with the header's date and customer; the grid is redrawn either way so
// stored lines show their keys, and a failed save stops before the payment window.
void FrmSlip_pos::btnPay_Click() {
  if (!button(QStringLiteral("btnPay"))->isEnabled()) return;
  if (m_deal.lines.empty()) {
    MsgInfo(NoDealRowsText());
    return;
  }
  if (m_deal.isNew()) {
    m_deal.dealdate = hdDate->text();
    m_deal.ccode = fbCust->code();
    HoldCommitBoxes warnings;
    const bool saved = SaveNewDeal(m_deal);
    showDeal(spList()->activeRow());
    warnings.show();
    if (!saved) return;
  }
  // The payment dialog is destroyed at the end of this block, before btnNew_Click; only a
  // successful settlement clears the counter for a new deal.
  bool paid = false;
  {
    FrmSlip_posrecv recv(m_deal, this);
    PositionFormAt(&recv, spList(), 2, 3, 0, -PxToTwips(spList()->height()));
    ShowModal(&recv);
    paid = recv.Succ();
  }
  if (!paid) return;
  MyFloatMsg(SavedText(), 500, 1);
  btnNew_Click();
}

// The picker gets the counter's customer and lists once before it is shown; an empty result means
// nothing was chosen.
void FrmSlip_pos::btnFindSlip_Click() {
  QString chosen;
  {
    FrmSlip_possel sel(this);
    sel.fbCust()->FindName(fbCust->code());
    sel.DoReport();
    PositionFormAt(&sel, pnlTop(), 0, 3, -50, -(PxToTwips(pnlTop()->height()) + 50));
    ShowModal(&sel);
    chosen = sel.Result();
  }
  if (!chosen.isEmpty()) LoadDeal(chosen);
}

// btnNew_Click asks about unsaved lines first; lines still in m_deal afterwards mean the counter
// kept them, so no deal is loaded.
void FrmSlip_pos::LoadDeal(const QString& deallistno) {
  btnNew_Click();
  // Kept on screen (the question cancelled, or its save failed).
  if (!m_deal.lines.empty()) return;
  std::optional<PosDeal> loaded;
  {
    BusyCursor busy;
    loaded = DispMaster(deallistno);
  }
  if (!loaded) return;
  m_deal = std::move(*loaded);
  {
    // The date is set with hdDate's signals blocked, so loading it fires no change handler; the
    // warehouse combo then follows the first line's scode.
    const QSignalBlocker quiet(hdDate);
    hdDate->setText(m_deal.dealdate);
  }
  fbCust->FindName(m_deal.ccode);
  hcmbSHouse->selectCode(qint64(m_deal.lines.front().scode));
  txtInput->clear();
  showDeal(1);
  ShowPrevBalance();
}

// Reprints from m_deal, reading the receipt office at each press.
void FrmSlip_pos::btnPrnRcpt_Click() {
  if (!button(QStringLiteral("btnPrnRcpt"))->isEnabled()) return;
  ReprintDealReceipt(m_deal, ReadReceiptOffice());
}
