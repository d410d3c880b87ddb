// The order grid as a line grid: the lines in seq order under one entry
// row, each committed cell written at once, F4 deleting a line and the
// delivery-state button of each line.
#include <QLabel>

#include "business/closed_month.h"
#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/DateField.h"
#include "common/ui/line_grid.h"
#include "common/ui/main_services.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/text.h"
#include "masters/products/ui/select_product.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/orders/ui/FrmSlip_ord.h"
#include "slips/orders/ui/FrmSlip_ordsub.h"

namespace {

using sheet::CellKind;

// A column with this setup is filled only by code: locked, hidden and never committed.
LineColumn filledColumn(LineColumn c) {
  c.locked = true;
  c.hidden = true;
  c.commit = CommitRule::None;
  return c;
}

// The amount formula multiplies the quantity column (3) by the price column (5): a quantity of 3
// at 1500 shows 4500. Only the name, size, quantity, price and remark columns commit.
QList<LineColumn> orderColumns() {
  // clang-format off
  return {
      {.col = kOrdPName, .header = QStringLiteral("상품명"), .width = 26,
       .commit = CommitRule::Search},
      {.col = kOrdNorm, .header = QStringLiteral("규격"), .width = 14},
      // Up from the entry row goes to the quantity of the line just typed.
      {.col = kOrdQnt, .header = QStringLiteral("수량"), .width = 8, .kind = CellKind::Number,
       .decimals = g_nQntDec, .upFromEntry = kAnyColumn},
      filledColumn({.col = kOrdUnit, .header = QStringLiteral("단위"), .width = 5, .grey = true}),
      {.col = kOrdPrice, .header = QStringLiteral("단가"), .width = 10, .kind = CellKind::Number,
       .decimals = g_nPriDec},
      {.col = kOrdAmount, .header = QStringLiteral("금액"), .width = 12, .kind = CellKind::Number,
       .decimals = g_nAmtDec, .grey = true, .formula = QStringLiteral("RC3*RC5"),
       .commit = CommitRule::None},
      {.col = kOrdBigo, .header = QStringLiteral("비고"), .width = 24, .maxLength = 200},
      // Never typed: a button while the line is open, else static text.
      {.col = kOrdState, .header = QStringLiteral("납품상태"), .width = 9,
       .commit = CommitRule::None},
      filledColumn({.col = kOrdSeq, .header = QStringLiteral("순번"), .width = 5}),
      filledColumn({.col = kOrdPCode, .header = QStringLiteral("pcode"), .width = 8}),
      filledColumn({.col = kOrdTotal, .header = QStringLiteral("합계금액"), .width = 8,
                    .kind = CellKind::Number, .decimals = g_nAmtDec}),
  };
  // clang-format on
}

QString normWarningText() {
  return QStringLiteral(
      "규격을 직접 수정할 경우 납품처리시 재고관리가 제대로 되지 않습니다.\r\n\r\n"
      "임의발행한 상품이 아닐 경우는 상품명칸에서 검색을 하세요.\r\n\r\n"
      "그래도, 수정을 하시겠습니까?");
}

}  // namespace

// keyCol kOrdSeq ties each stored row to its line, and the entry row, with no seq, is typed
// starting in the product name. For every committed cell, check runs before commit.
void FrmSlip_ord::InitSpread() {
  m_lines = new LineGrid(
      *spList(),
      {.columns = orderColumns(),
       .sortable = false,
       .form = this,
       .entryRow = true,
       .keyCol = kOrdSeq,
       .entryCol = kOrdPName,
       .procedure = QStringLiteral("spList_EditMode"),
       .check = [this](const LineEdit& edit) { return checkCell(edit); },
       .commit = [this](const LineEdit& edit) { return commitCell(edit); },
       .showStored = [this](int row) { return showStoredLine(row); },
       .reload =
           [this] {
             // An unstored order has nothing to reload, so the window is left as it is.
             if (orderNo() != 0) DispData(orderNo());
           },
       // The amount waits for a product, as the other line editors
       // show their entry row: not a "0" before anything is typed.
       .newEntry =
           [this](int row) {
             spList()->sheet().setFormula(sheet::Range::cell(row, kOrdAmount), QString());
           },
       // A line is typed as product, Enter, quantity, Enter: then the
       // cursor waits in the next entry row.
       .enterMove = [this](int row, int col) -> std::optional<std::pair<int, int>> {
         // The moves apply only to the last stored row. After the product name, Enter goes to the
         // quantity. After the quantity it goes to the next entry row, but only once the amount is
         // nonzero; with a price of 0 the amount stays 0, std::nullopt is returned and the cursor
         // is not moved there.
         if (row != m_lines->lastStored()) return std::nullopt;
         if (col == kOrdPName) return std::pair{row, int(kOrdQnt)};
         if (col == kOrdQnt && spList()->sheet().value(row, kOrdAmount) != 0)
           return std::pair{m_lines->entryRow(), int(kOrdPName)};
         return std::nullopt;
       }},
      this);
  sheet::SpreadGrid& grid = *spList();
  // The state column is static text by default; showLineState turns single cells into buttons for
  // open lines.
  grid.sheet().setKind(sheet::Range::column(kOrdState), CellKind::Static);
  grid.sheet().setAlignment(sheet::Range::column(kOrdState), Qt::AlignCenter);
  connect(&grid, &sheet::SpreadGrid::keyDown, this, &FrmSlip_ord::keyDown);
  connect(&grid, &sheet::SpreadGrid::buttonClicked, this, &FrmSlip_ord::deliveryClicked);
  // Every cell change reaches totalChanged, which reacts only to the total cell in row 1.
  connect(&grid, &sheet::SpreadGrid::cellChanged, this,
          [this](int row, int col, sheet::Source) { totalChanged(row, col); });
}

// Rows are filled in the order of the vector. The sum formula is set again over the loaded rows,
// and pnlTot is refreshed from the new total.
void FrmSlip_ord::DispDetail(const std::vector<OrderLine>& lines) {
  m_lines->load(int(lines.size()), [&](int row, int index) { fillRow(row, lines.at(index)); });
  SetColSumFormula(*spList(), kOrdAmount, kOrdTotal);
  totalChanged(1, kOrdTotal);
  if (lines.empty() && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  if (isVisible()) spList()->setFocus(Qt::OtherFocusReason);
}

// The unit column is not filled, because OrderLine carries no unit.
void FrmSlip_ord::fillRow(int row, const OrderLine& line) {
  sheet::Sheet& s = spList()->sheet();
  s.setText(row, kOrdPCode, line.pcode);
  s.setText(row, kOrdPName, line.pname);
  s.setText(row, kOrdNorm, line.pnorm);
  s.setValue(row, kOrdQnt, line.ordqnt);
  s.setValue(row, kOrdPrice, line.price);
  s.setText(row, kOrdBigo, line.bigo);
  s.setText(row, kOrdSeq, QString::number(line.seq));
  showLineState(row, line.deltype, line.ordqnt, line.delqnt);
}

// deltype 0 marks an open line, shown as a clickable button; any other type is shown as static
// text.
void FrmSlip_ord::showLineState(int row, int deltype, double ordqnt, double delqnt) {
  sheet::Sheet& s = spList()->sheet();
  const sheet::Range cell = sheet::Range::cell(row, kOrdState);
  s.setKind(cell, deltype == 0 ? CellKind::Button : CellKind::Static);
  s.setText(row, kOrdState, OrderLineStateText(deltype, ordqnt, delqnt));
}

// The sum formula is set again so that it covers the newly appended row.
void FrmSlip_ord::AddBlankRow() {
  m_lines->appendEntryRow();
  SetColSumFormula(*spList(), kOrdAmount, kOrdTotal);
}

// kOrdTotal is the last column, so only the change at row 1, column 11 updates pnlTot.
void FrmSlip_ord::totalChanged(int row, int col) {
  if (row != 1 || col < kOrdTotal) return;
  pnlTot->setCaption(FormatNum(spList()->sheet().value(1, kOrdTotal), g_nAmtDec, true, true) +
                     QLatin1Char(' '));
}

// -2 stands for the active row. The entry row has an empty seq cell, which reads as 0.
int FrmSlip_ord::GetLineSeq(int row) const {
  if (row == -2) row = spList()->activeRow();
  return spList()->sheet().text(row, kOrdSeq).toInt();
}

// Builds the line from the row's cells only; the delivery state is not read.
OrderLine FrmSlip_ord::rowLine(int row) const {
  const sheet::Sheet& s = spList()->sheet();
  OrderLine l;
  l.seq = GetLineSeq(row);
  l.pcode = s.text(row, kOrdPCode);
  l.pname = s.text(row, kOrdPName);
  l.pnorm = s.text(row, kOrdNorm);
  l.ordqnt = s.value(row, kOrdQnt);
  l.price = s.value(row, kOrdPrice);
  l.bigo = s.text(row, kOrdBigo);
  return l;
}

// A size edit on a stored row whose code is not 000000 asks for confirmation first. Every cell,
// entry row included, is refused while the chosen state freezes the lines.
CommitOutcome FrmSlip_ord::checkCell(const LineEdit& edit) {
  // A hand-typed size no longer matches a registered product,
  // whose stock the delivery then cannot move.
  const sheet::Sheet& s = spList()->sheet();
  if (edit.changed && edit.col == kOrdNorm && !edit.entry &&
      s.text(edit.row, kOrdPCode) != QLatin1String("000000") &&
      MsgYesNo(normWarningText(), QString(), false) != vbYes) {
    m_lines->focusBack();
    return CommitOutcome::Restore;
  }
  if (OrderLinesFrozen(chosenState())) {
    MsgInfo(OrderFrozenEditText());
    m_lines->focusBack();
    return CommitOutcome::Restore;
  }
  return CommitOutcome::Stands;
}

// Checks run in a fixed order. The entry row accepts only the product name, and only once a
// customer is set. A product name must then resolve to a product. Last, the entry row is saved as
// a new line and any other row updates its stored line.
CommitOutcome FrmSlip_ord::commitCell(const LineEdit& edit) {
  QString text = edit.text;
  if (edit.entry && edit.col != kOrdPName) {
    MsgInfo(QStringLiteral("품목을 먼저 입력하세요."));
    spList()->setActiveCell(edit.row, kOrdPName);
    m_lines->focusBack();
    return CommitOutcome::Restore;
  }
  if (edit.entry && fbCust->code().isEmpty()) {
    // The order needs its customer first; the name typed waits in the row.
    MsgInfo(QStringLiteral("먼저 거래처를 선택하세요."));
    fbCust->setFocus(Qt::OtherFocusReason);
    // KeepTyped leaves the typed name in the row, so it can be committed again after the customer
    // is picked.
    return CommitOutcome::KeepTyped;
  }
  if (edit.col == kOrdPName) {
    bool readFailed = false;
    if (!pickProduct(edit.row, text, readFailed)) return NothingPicked(edit, readFailed);
  }
  if (edit.entry) return SaveNewLine(edit.row);
  return UpdateDetail(edit);
}

// SelectProduct returns the name and size separated by NUL characters. The row starts at quantity
// 1 and price 0, and then takes the unit and price for this side; if that read fails, the product
// stays with price 0.
bool FrmSlip_ord::pickProduct(int row, QString& text, bool& readFailed) {
  QString code;
  const QString answer =
      SelectProduct(text, code, MainPickerAnchor(pnlTop()), 2, true, true, QString(), &readFailed);
  m_lines->focusBack();
  if (code.isEmpty()) {
    spList()->setActiveCell(row, kOrdPName);
    return false;
  }
  const QStringList fields = answer.split(QChar(0));
  sheet::Sheet& s = spList()->sheet();
  s.setText(row, kOrdPCode, code);
  s.setText(row, kOrdPName, fields.value(0));
  s.setText(row, kOrdNorm, fields.value(1));
  s.setValue(row, kOrdQnt, 1);
  s.setValue(row, kOrdPrice, 0);
  s.setText(row, kOrdUnit, QString());
  // With its product the entry row computes its amount as every line does.
  s.clear(sheet::Range::cell(row, kOrdAmount), sheet::Clear::Formula);
  text = fields.value(0);
  try {
    if (const auto price = ReadOrderProductPrice(code, m_busimode)) {
      s.setText(row, kOrdUnit, price->unit);
      s.setValue(row, kOrdPrice, price->price);
    }
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("spList_EditMode"), objectName());
  }
  return true;
}

// The first line of an unstored order also stores its header: after the save, header.ordno and
// line.seq are read back, and the window switches to the states offered for a stored order.
CommitOutcome FrmSlip_ord::SaveNewLine(int row) {
  OrderHeader header = screenHeader();
  OrderLine line = rowLine(row);
  if (!SaveNewOrderLine(header, line)) return CommitOutcome::Restore;
  if (orderNo() == 0) {
    // Stored now: the states offered are those of a stored order.
    m_stored = header;
    showStates(header.part, header.ordstate, true);
    setOrderNo(header.ordno);
  }
  spList()->sheet().setText(row, kOrdSeq, QString::number(line.seq));
  // A new line is open and has nothing delivered yet, so its state cell becomes a button.
  showLineState(row, 0, line.ordqnt, 0);
  AddBlankRow();
  m_lines->keepEntryInView();
  return CommitOutcome::Stands;
}

// A seq of 0 or less means the row does not map to a stored line, so nothing is written. Columns
// outside the product, size, quantity, price and remark return Stands without writing.
CommitOutcome FrmSlip_ord::UpdateDetail(const LineEdit& edit) {
  const int ordno = orderNo();
  const int seq = GetLineSeq(edit.row);
  if (seq <= 0) {
    MsgWarn(QStringLiteral("내역순번 정의 오류입니다."));
    return CommitOutcome::Restore;
  }
  sheet::Sheet& s = spList()->sheet();
  bool written = false;
  switch (edit.col) {
    case kOrdPName:
      written = UpdateOrderLineProduct(ordno, rowLine(edit.row));
      break;
    case kOrdNorm: {
      QString pcode;
      written = UpdateOrderLineNorm(ordno, seq, s.text(edit.row, kOrdPName), edit.text, pcode);
      // The size update returns a product code, which replaces the row's code so that it matches
      // the new size.
      if (written) s.setText(edit.row, kOrdPCode, pcode);
      break;
    }
    case kOrdQnt:
    case kOrdPrice:
      written = UpdateOrderLineCell(
          ordno, seq, edit.col == kOrdQnt ? OrderLineCell::Quantity : OrderLineCell::Price,
          edit.text);
      // An emptied number is stored as 0, and shown so.
      if (written && edit.text.trimmed().isEmpty()) s.setValue(edit.row, edit.col, 0);
      break;
    case kOrdBigo:
      written = UpdateOrderLineCell(ordno, seq, OrderLineCell::Remark, edit.text);
      break;
    default:
      return CommitOutcome::Stands;
  }
  return written ? CommitOutcome::Stands : CommitOutcome::Failed;
}

// Rereads the row's line from the database. A missing line or a read error returns false, and the
// row is not refilled.
bool FrmSlip_ord::showStoredLine(int row) {
  try {
    const std::optional<OrderLine> line = LoadOrderLine(orderNo(), GetLineSeq(row));
    if (!line) return false;
    fillRow(row, *line);
    return true;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("spList_EditMode"), objectName());
    return false;
  }
}

// F4 is marked consumed so the grid does not also handle the key.
void FrmSlip_ord::keyDown(sheet::KeyDownEvent& event) {
  if (event.key == Qt::Key_F4) {
    event.consumed = true;
    deleteLine();
  }
}

// The entry row and an unstored order have no line to delete. Frozen states refuse the delete. The
// whole row is selected while the question is shown, and after a successful delete the total is
// summed again over the remaining rows.
void FrmSlip_ord::deleteLine() {
  const int row = spList()->activeRow();
  const int ordno = orderNo();
  const int seq = m_lines->isEntry(row) ? 0 : GetLineSeq(row);
  if (ordno == 0 || seq == 0) {
    MsgInfo(QStringLiteral("삭제할 행을 먼저 선택하세요."));
    return;
  }
  if (OrderLinesFrozen(chosenState())) {
    MsgInfo(OrderFrozenDeleteText());
    return;
  }
  spList()->setSelectMode(sheet::SpreadGrid::Select::Row);
  const bool yes = MsgYesNo(QStringLiteral("선택된 내역을 삭제하시겠습니까?"),
                            QStringLiteral("주문내역 삭제"), false) == vbYes;
  spList()->setSelectMode(sheet::SpreadGrid::Select::Cell);
  if (yes && DeleteOrderLine(ordno, seq)) {
    m_lines->removeRow(row);
    SetColSumFormula(*spList(), kOrdAmount, kOrdTotal);
    totalChanged(1, kOrdTotal);
    MyFloatMsg(DeletedText());
  }
  spList()->setFocus(Qt::OtherFocusReason);
}

// Only the state column of a stored line reacts. The delivery date, or today in ISO form when none
// is set, must pass the closed-month check before the dialog opens.
void FrmSlip_ord::deliveryClicked(int row, int col) {
  if (col != kOrdState) return;
  if (m_lines->isEntry(row)) {
    MsgInfo(QStringLiteral("자료입력후 클릭해 주세요."));
    return;
  }
  // The delivery becomes a slip row dated by the delivery date, today
  // when none is set: a closed month takes none.
  const QString date =
      hdDelDate->text().isEmpty() ? Seam().today().toString(Qt::ISODate) : hdDelDate->text();
  if (!PassClosedMonth({date})) return;
  const int ordno = orderNo();
  if (ordno == 0) return;
  QString result;
  {
    FrmSlip_ordsub delivery(this);
    // The line stays highlighted while the dialog is open.
    spList()->setSelectMode(sheet::SpreadGrid::Select::Row);
    delivery.InitForm(m_busimode);
    delivery.DispRec(ordno, GetLineSeq(row));
    ShowModal(&delivery);
    result = delivery.Result();
    spList()->setSelectMode(sheet::SpreadGrid::Select::Cell);
  }
  // "state rest": 완납 alone, any other state with the rest kept, "보관(4)".
  if (!result.isEmpty()) {
    const int state = result.left(1).toInt();
    sheet::Sheet& s = spList()->sheet();
    s.setKind(sheet::Range::cell(row, kOrdState), CellKind::Static);
    s.setText(row, kOrdState,
              state == 1
                  ? GetDelTypeName(1)
                  : GetDelTypeName(state) + QLatin1Char('(') + result.mid(2) + QLatin1Char(')'));
  }
  spList()->setFocus(Qt::OtherFocusReason);
}
