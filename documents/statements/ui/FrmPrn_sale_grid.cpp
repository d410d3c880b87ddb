// The statement list: its columns, the listing with totals and subtotals,
// and the line remark.
#include <QCheckBox>
#include <QFrame>

#include "business/ui/ucFindBox.h"
#include "common/ui/DateRange.h"
#include "common/ui/FrmMLnInput.h"
#include "common/ui/TickList.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "documents/statements/ui/FrmPrn_sale.h"
#include "platform/ui/SpreadGrid.h"

using namespace sheet;

namespace {

// Wide enough that everything but the line code stands in the window as it
// opens, the twelve digits of a statement number whole.
const ListColumn kListColumns[kStCols] = {
    {"", 3, false},        {"거래처", 12, false}, {"거래번호", 13, false}, {"거래일자", 10, false},
    {"상품명", 13, false}, {"규격", 6, false},    {"박스", 4, false},      {"낱개", 5, false},
    {"수량", 6, false},    {"단가", 8, false},    {"공급가액", 10, false}, {"부가세", 8, false},
    {"할인", 6, false},    {"합계액", 10, false}, {"비고", 12, false},     {"전표NO", 11, false},
    {"pcode", 8, true},    {"bcode", 12, true},   {"단위", 5, true},       {"내품수", 5, true},
    {"ccode", 8, true},    {"거래구분", 5, true}};

// The remark box takes the width of the sheet's remarks row.
constexpr short kRemarkBytes = 62;

}  // namespace

void FrmPrn_sale::InitSheet() {
  Sheet& s = spList()->sheet();
  SetListColumns(*spList(), kListColumns);
  SpreadDesignList(*spList(), kStTick, false);
  m_ticks->designColumn();
  s.setMerge(kStCustomer, Merge::Always);
  for (int c = kStNumber; c <= kStPName; ++c) s.setMerge(c, Merge::Restricted);
  SetNumberCellType(*spList(), kStBoxes, 0);
  SetNumberCellType(*spList(), kStPieces, 0);
  SetNumberCellType(*spList(), kStQnt, g_nQntDec);
  SetNumberCellType(*spList(), kStPrice, g_nPriDec);
  for (int c = kStAmount; c <= kStTotal; ++c) SetNumberCellType(*spList(), c, g_nAmtDec);
  SetNumberCellType(*spList(), kStPack, 0);
  // Without box management the quantity alone tells the amount; the box
  // columns give their room to the product and its size.
  if (g_nBoxUse != 1) {
    s.setColumnWidth(kStPName, s.columnWidth(kStPName) + s.columnWidth(kStBoxes));
    s.setColumnWidth(kStPNorm, s.columnWidth(kStPNorm) + s.columnWidth(kStPieces));
    s.setColumnHidden(kStBoxes, true);
    s.setColumnHidden(kStPieces, true);
  }
}

void FrmPrn_sale::Refresh_Sheet() {
  relist(kStCustomer, [this] {
    const std::vector<StatementLine> lines =
        ListStatementLines(
            {m_hmDate->startDate(), m_hmDate->endDate(), m_fbCust->code(), issuedMode()})
            .value_or(std::vector<StatementLine>{});
    spList()->sheet().setRows(int(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) fillRow(int(i) + 1, lines[i]);
  });
}

void FrmPrn_sale::fillRow(int row, const StatementLine& line) {
  Sheet& s = spList()->sheet();
  s.setText(row, kStCustomer, line.ccode + QLatin1Char(' ') + line.compname);
  s.setText(row, kStNumber, line.deallistno.isEmpty() ? UnissuedText() : line.deallistno);
  s.setText(row, kStDate, line.dealdate);
  s.setText(row, kStPName, line.pname);
  s.setText(row, kStPNorm, line.pnorm);
  const ShownBoxes boxes = ShowStatementBoxes(line, g_nBoxUse, g_bBoxInput != 0);
  if (boxes.boxes) s.setValue(row, kStBoxes, *boxes.boxes);
  s.setValue(row, kStPieces, boxes.pieces);
  s.setValue(row, kStQnt, line.qnt);
  s.setValue(row, kStPrice, line.price);
  s.setValue(row, kStAmount, line.amount);
  s.setValue(row, kStTax, line.tax);
  s.setValue(row, kStDC, line.dc);
  s.setValue(row, kStTotal, line.total);
  s.setText(row, kStCode, line.code);
  s.setText(row, kStPCode, line.pcode);
  s.setText(row, kStBCode, line.bcode);
  s.setText(row, kStUnit, line.unit);
  s.setValue(row, kStPack, line.packqnt);
  s.setText(row, kStCCode, line.ccode);
  s.setText(row, kStPart, QString::number(line.part));
}

// The total of the list, and a subtotal after each customer (each
// statement when the issued ones are listed).
void FrmPrn_sale::addTotals() {
  AddSumRow(*spList(), kStCustomer, true);
  const int firstSum = g_nBoxUse == 1 ? kStBoxes : kStQnt;
  for (int c = firstSum; c <= kStTotal; ++c) SetSumFormula(*spList(), c);
  SubTotalLayout layout;
  layout.groupCol = issuedMode() ? kStNumber : kStCustomer;
  for (int c = kStBoxes; c <= kStTotal; ++c) layout.sumCols.push_back(c);
  layout.labelCol = kStCustomer;
  layout.hasTotalRow = true;
  InsertSubTotal(*spList(), layout);
}

QString FrmPrn_sale::GetLineCode(int row) const {
  const Sheet& s = spList()->sheet();
  if (s.rows() == 0 || row < 1 || row > s.rows()) return QString();
  return s.text(row, kStCode).trimmed();
}

void FrmPrn_sale::InputRemark(int row) {
  if (row <= 0) {
    MsgInfo(QStringLiteral("비고를 입력할 라인을 선택하세요."));
    return;
  }
  FrmMLnInput box(this);
  box.setCaption(QStringLiteral("거래명세표 비고입력"));
  box.setValue(spList()->sheet().text(row, kStRemark));
  box.setMaxLine(1);
  box.setMaxChar(kRemarkBytes);
  PositionFormAt(&box, pnlTop(), 1, 3);
  ShowModal(&box);
  // Cancel hands the old text back.
  spList()->sheet().setText(row, kStRemark, box.Value());
  spList()->setFocus(Qt::OtherFocusReason);
}
