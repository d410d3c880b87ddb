// The tax-invoice lists: the columns, the unissued lines in three
// groupings and the issued invoices' lines, with totals and subtotals, and
// the line remark.
#include <QCheckBox>

#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateRange.h"
#include "common/ui/FrmMLnInput.h"
#include "common/ui/TextField.h"
#include "common/ui/TickList.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "documents/taxinvoices/ui/FrmPrn_tax.h"
#include "platform/ui/SpreadGrid.h"

using namespace sheet;

namespace {

// One entry per column, kTxTick through kTxListed in order: caption, width, and a flag set on the
// key, blank-count, PNAME, PNORM and listed columns.
const ListColumn kListColumns[kTxCols] = {{"", 3, false},          {"거래처", 13, false},
                                          {"발행일", 10, false},   {"일련번호", 7, false},
                                          {"거래일자", 10, false}, {"상품명/규격", 17, false},
                                          {"단위", 4, false},      {"수량", 6, false},
                                          {"단가", 8, false},      {"공급가액", 10, false},
                                          {"부가세", 8, false},    {"합계액", 10, false},
                                          {"비고", 12, false},     {"전표NO", 11, true},
                                          {"공란수", 4, true},     {"계산서번호", 11, false},
                                          {"권", 4, false},        {"호", 4, false},
                                          {"PNAME", 8, true},      {"PNORM", 8, true},
                                          {"listed", 4, true}};

}  // namespace

void FrmPrn_tax::InitSheet() {
  Sheet& s = spList()->sheet();
  SetListColumns(*spList(), kListColumns);
  SpreadDesignList(*spList(), kTxTick, false);
  m_ticks->designColumn();
  s.setMerge(kTxCustomer, Merge::Always);
  for (int c = kTxIssueDate; c <= kTxItem; ++c) s.setMerge(c, Merge::Restricted);
  // The decimals come from the session options for quantity, price and the three amount columns.
  SetNumberCellType(*spList(), kTxQnt, g_nQntDec);
  SetNumberCellType(*spList(), kTxPrice, g_nPriDec);
  for (int c = kTxAmount; c <= kTxTotal; ++c) SetNumberCellType(*spList(), c, g_nAmtDec);
  SetIntCellType(*spList(), kTxBlanks);
}

// The all-tick box is cleared before each refill so it does not claim the rows of the new list.
void FrmPrn_tax::Refresh_Sheet() {
  relist(kTxCustomer, [this] {
    m_ticks->allBox()->setChecked(false);
    if (issuedMode()) {
      Refresh_Sheet_Prn();
    } else {
      Refresh_Sheet_NoPrn();
      // The number fields follow the stored place after each unissued listing; btnPrint_Click
      // proposes again if the options dialog picks another place.
      proposeNumbers(StoredTaxPlace());
    }
  });
}

void FrmPrn_tax::Refresh_Sheet_NoPrn() {
  UnissuedTaxQuery q;
  q.from = m_hmDate->startDate();
  q.to = m_hmDate->endDate();
  q.ocode = g_iOCode;
  q.ccode = m_fbCust->code();
  q.grouping = grouping();
  q.vat = vatFilter();
  try {
    m_listed = ListUnissuedTaxRows(q);
  } catch (const DbException& e) {
    // On failure the listing is emptied, so no rows are appended and the kTxListed indices still
    // match m_listed.
    m_listed.clear();
    ShowFormError(e.info(), QStringLiteral("Refresh_Sheet_NoPrn"), QStringLiteral("FrmPrn_tax"));
  }
  Sheet& s = spList()->sheet();
  // New rows go after any rows already in the sheet, counted from 1. With 3 rows and 2 listed,
  // rows 4 and 5 take m_listed[0] and [1], and kTxListed holds "0" and "1"; IssueTaxBill maps
  // ticked rows back through that index.
  const int first = s.rows();
  s.setRows(first + int(m_listed.size()));
  for (size_t i = 0; i < m_listed.size(); ++i) {
    const UnissuedTaxRow& r = m_listed[i];
    const int row = first + int(i) + 1;
    s.setText(row, kTxCustomer, r.customer);
    // The issue date, serial and code show the unissued text. PrintTaxBill skips rows whose code
    // still holds it, so a row whose invoice failed is never printed.
    s.setText(row, kTxIssueDate, UnissuedTaxText());
    s.setText(row, kTxSerial, UnissuedTaxText());
    s.setText(row, kTxDealDate, r.dealdate);
    s.setText(row, kTxItem, r.item);
    s.setText(row, kTxUnit, r.unit);
    // Quantity and price stay blank when the row carries none.
    if (r.qnt) s.setValue(row, kTxQnt, *r.qnt);
    if (r.price) s.setValue(row, kTxPrice, *r.price);
    s.setValue(row, kTxAmount, r.amount);
    s.setValue(row, kTxTax, r.tax);
    s.setValue(row, kTxTotal, r.total);
    s.setText(row, kTxKey, r.key);
    s.setText(row, kTxCode, UnissuedTaxText());
    s.setText(row, kTxPName, r.pname);
    s.setText(row, kTxPNorm, r.pnorm);
    s.setText(row, kTxListed, QString::number(i));
  }
}

void FrmPrn_tax::Refresh_Sheet_Prn() {
  IssuedTaxQuery q;
  q.from = m_hmDate->startDate();
  q.to = m_hmDate->endDate();
  // The issued listing uses the place combo and the direct-issue mode rather than the session
  // place. It leaves m_listed alone.
  q.ocode = m_hcmbBPlace->code().toInt();
  q.immd = m_iImmdMode;
  q.ccode = m_fbCust->code();
  q.vat = vatFilter();
  AppendIssuedTaxRows(
      spList()->sheet(), q,
      {.key = kTxKey, .code = kTxCode, .remark = kTxRemark, .book = kTxBook, .issue = kTxIssue},
      QStringLiteral("FrmPrn_tax"));
}

// The total of the list, and a subtotal after each customer (each invoice
// in the issued list).
void FrmPrn_tax::addTotals() {
  // The grand total is labelled in the customer column and sums quantity through total.
  AddSumRow(*spList(), kTxCustomer, true);
  for (int c = kTxQnt; c <= kTxTotal; ++c) SetSumFormula(*spList(), c);
  SubTotalLayout layout;
  // In the issued list a customer can hold several invoices, so subtotals break on the invoice
  // code there and on the customer otherwise.
  layout.groupCol = issuedMode() ? kTxCode : kTxCustomer;
  for (int c = kTxQnt; c <= kTxTotal; ++c) layout.sumCols.push_back(c);
  layout.labelCol = kTxCustomer;
  layout.hasTotalRow = true;
  InsertSubTotal(*spList(), layout);
}

void FrmPrn_tax::proposeNumbers(int place) {
  try {
    // The year is the first four characters of the end date, so "2005-06-30" gives "2005". The 1
    // selects sales.
    setFields(ProposeTaxNumbers(place, 1, m_hmDate->endDate().left(4)));
    // Set only on success, so after a failed proposal btnPrint_Click sees a different place and
    // proposes again.
    m_iProposedPlace = place;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("Refresh_Sheet"), QStringLiteral("FrmPrn_tax"));
  }
}

QString FrmPrn_tax::GetRowSlipNo(int row) const {
  const Sheet& s = spList()->sheet();
  // Rows outside 1 to rows() give an empty key, the same as total rows.
  if (s.rows() == 0 || row < 1 || row > s.rows()) return QString();
  return s.text(row, kTxKey).trimmed();
}

void FrmPrn_tax::InputRemark(int row) {
  // Zero or a negative row means no line is chosen.
  if (row <= 0) {
    MsgInfo(QStringLiteral("비고를 입력할 라인을 선택하세요."));
    return;
  }
  FrmMLnInput box(this);
  box.setCaption(QStringLiteral("세금계산서 비고입력"));
  box.setValue(spList()->sheet().text(row, kTxRemark));
  PositionFormAt(&box, pnlTop(), 1, 3);
  ShowModal(&box);
  // Cancel hands the old text back.
  spList()->sheet().setText(row, kTxRemark, box.Value());
  // Focus goes back to the list after the modal box.
  spList()->setFocus(Qt::OtherFocusReason);
}
