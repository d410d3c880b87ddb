// The purchase invoice lists with their totals, recording the ticked lines
// and deleting recorded invoices.
#include <QCheckBox>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/TickList.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "documents/taxinvoices/tax_numbers.h"
#include "documents/taxinvoices/ui/FrmTax_buy.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// clang-format off
const ListColumn kBuyColumns[kBtCols] = {
    {"", 3, false},          {"거래처", 12, false},    {"발행일", 10, false},
    {"일련번호", 7, false},  {"거래일자", 10, false},   {"상품명/규격", 15, false},
    {"단위", 4, false},      {"수량", 5, false},       {"단가", 7, false},
    {"공급가액", 9, false},  {"부가세", 7, false},     {"합계액", 9, false},
    {"전표NO", 10, false},   {"계산서No", 12, false},  {"listed", 4, true}};
// clang-format on

}  // namespace

// Lays out the fifteen columns from kBuyColumns, with the tick column first and the hidden
// kBtListed last. Supplier cells always merge, and the issue date through item columns merge
// restricted. Quantity, price and the amount columns take the session's decimal places: g_nQntDec,
// g_nPriDec and g_nAmtDec.
void FrmTax_buy::InitSheet() {
  sheet::Sheet& s = spList()->sheet();
  SetListColumns(*spList(), kBuyColumns);
  SpreadDesignList(*spList(), kBtTick, false);
  m_ticks->designColumn();
  s.setMerge(kBtSupplier, sheet::Merge::Always);
  for (int c = kBtIssueDate; c <= kBtItem; ++c) s.setMerge(c, sheet::Merge::Restricted);
  SetNumberCellType(*spList(), kBtQnt, g_nQntDec);
  SetNumberCellType(*spList(), kBtPrice, g_nPriDec);
  for (int c = kBtAmount; c <= kBtTotal; ++c) SetNumberCellType(*spList(), c, g_nAmtDec);
}

// relist gets the supplier column and a filler. The filler clears the all-tick box, then fills
// either the recorded or the unissued list. Only the unissued mode proposes a serial, using side 0
// and the first four characters of the period's end date as the year.
void FrmTax_buy::Refresh_Sheet() {
  relist(kBtSupplier, [this] {
    m_ticks->allBox()->setChecked(false);
    if (issuedMode()) {
      Refresh_Sheet_Prn();
      return;
    }
    Refresh_Sheet_NoPrn();
    // The serial after the last purchase invoice of the period's year,
    // direct ones included.
    try {
      m_htTaxSn->setText(ProposeTaxNumbers(g_iOCode, 0, m_hmDate->endDate().left(4)).serial);
    } catch (const DbException& e) {
      ShowFormError(e.info(), QStringLiteral("Refresh_Sheet"), QStringLiteral("FrmTax_buy"));
    }
  });
  if (spList()->sheet().rows() > 0) spList()->setFocus(Qt::OtherFocusReason);
}

void FrmTax_buy::Refresh_Sheet_NoPrn() {
  UnissuedBuyQuery q;
  q.from = m_hmDate->startDate();
  q.to = m_hmDate->endDate();
  q.ocode = g_iOCode;
  q.ccode = m_fbCust->code();
  q.vat = vatFilter();
  try {
    // If the query fails, the listing is emptied so no rows are appended for it.
    m_listed = ListUnissuedBuyRows(q);
  } catch (const DbException& e) {
    m_listed.clear();
    ShowFormError(e.info(), QStringLiteral("Refresh_Sheet_NoPrn"), QStringLiteral("FrmTax_buy"));
  }
  sheet::Sheet& s = spList()->sheet();
  // Rows are appended after any the sheet already has, and sheet rows count from 1, so listing
  // index i lands on row first + i + 1. Example: on an empty sheet, three listed lines fill rows 1
  // to 3 and carry kBtListed values 0, 1 and 2.
  const int first = s.rows();
  s.setRows(first + int(m_listed.size()));
  for (size_t i = 0; i < m_listed.size(); ++i) {
    const UnissuedBuyRow& r = m_listed[i];
    const int row = first + int(i) + 1;
    s.setText(row, kBtSupplier, r.customer);
    // The issue date, serial and invoice columns show the unissued text until recording overwrites
    // them.
    s.setText(row, kBtIssueDate, UnissuedTaxText());
    s.setText(row, kBtSerial, UnissuedTaxText());
    s.setText(row, kBtDealDate, r.dealdate);
    s.setText(row, kBtItem, r.item);
    s.setText(row, kBtUnit, r.unit);
    s.setValue(row, kBtQnt, r.qnt);
    s.setValue(row, kBtPrice, r.price);
    s.setValue(row, kBtAmount, r.amount);
    s.setValue(row, kBtTax, r.tax);
    s.setValue(row, kBtTotal, r.amount + r.tax);
    s.setText(row, kBtKey, r.code);
    s.setText(row, kBtCode, UnissuedTaxText());
    // IssueBuyTax maps ticked rows back to purchase lines through this index, so m_listed must
    // stay as this listing until recording.
    s.setText(row, kBtListed, QString::number(i));
  }
}

void FrmTax_buy::Refresh_Sheet_Prn() {
  IssuedTaxQuery q;
  q.from = m_hmDate->startDate();
  q.to = m_hmDate->endDate();
  q.ocode = g_iOCode;
  q.everyKind = true;
  q.ccode = m_fbCust->code();
  q.vat = vatFilter();
  // The listing is emptied, so rows of the recorded list can never map back to purchase lines.
  m_listed.clear();
  AppendIssuedTaxRows(spList()->sheet(), q, {.key = kBtKey, .code = kBtCode},
                      QStringLiteral("FrmTax_buy"));
}

// The total of the list, and a subtotal after each supplier (each invoice
// in the recorded list).
void FrmTax_buy::addTotals() {
  // The same four columns are summed in the total row and in every subtotal. The grouping column
  // is the invoice code in the recorded list and the supplier otherwise.
  const int sumCols[] = {kBtQnt, kBtAmount, kBtTax, kBtTotal};
  AddSumRow(*spList(), kBtSupplier, true);
  for (const int c : sumCols) SetSumFormula(*spList(), c);
  SubTotalLayout layout;
  layout.groupCol = issuedMode() ? kBtCode : kBtSupplier;
  layout.sumCols.assign(std::begin(sumCols), std::end(sumCols));
  layout.labelCol = kBtSupplier;
  layout.hasTotalRow = true;
  InsertSubTotal(*spList(), layout);
}

QString FrmTax_buy::GetRowSlipNo(int row) const {
  const sheet::Sheet& s = spList()->sheet();
  // Returns empty text for an empty sheet or a row outside 1 to rows(). Otherwise returns the
  // trimmed key.
  if (s.rows() == 0 || row < 1 || row > s.rows()) return QString();
  return s.text(row, kBtKey).trimmed();
}

void FrmTax_buy::btnRecAdd_Click() {
  // F2 follows the button: the recorded list records nothing.
  if (!button(QStringLiteral("btnRecAdd"))->isEnabled()) return;
  if (!anyTicked(QStringLiteral("계산서 처리할 자료가 선택되지 않았습니다."))) return;
  // The date must commit before its text is read, and a failed commit stops recording.
  if (!m_hdDate->commit()) return;
  if (m_hdDate->text().isEmpty()) {
    MsgInfo(QStringLiteral("발행일을 입력하세요."));
    m_hdDate->editor()->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (TaxNumberValue(m_htTaxSn->text()) <= 0) {
    MsgInfo(QStringLiteral("일련번호를 입력하세요."));
    m_htTaxSn->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Recording stops when no plan was recorded. On success, turning the recorded-list check on
  // fires its toggle handler, which swaps the buttons and lists the new invoices. The check was
  // off, because recording is enabled only then.
  if (!IssueBuyTax(m_hdDate->text())) return;
  MyFloatMsg(QStringLiteral("계산서 처리가 완료되었습니다."));
  m_chkRePrn->setChecked(true);
}

bool FrmTax_buy::IssueBuyTax(const QString& issueDate) {
  sheet::Sheet& s = spList()->sheet();
  std::vector<TickedBuyRow> ticked;
  for (const int row : m_ticks->tickedRows()) {
    // A row with an empty kBtListed, such as a total row, or an index past m_listed is skipped.
    // Only listed purchase lines reach the plan.
    const size_t listed = size_t(LeadingNumber(s.text(row, kBtListed)));
    if (!s.text(row, kBtListed).isEmpty() && listed < m_listed.size())
      ticked.push_back({row, m_listed[listed]});
  }
  // PlanBuyTaxInvoices groups the ticked lines into plans, each with its rows. IssueBuyTaxRun
  // records them starting from the serial and may change that serial, which the field takes back.
  std::vector<PlannedTaxInvoice> plans = PlanBuyTaxInvoices(ticked, issueDate, g_iOCode);
  QString serial = m_htTaxSn->text();
  const std::vector<IssuedTaxInvoice> issued = IssueBuyTaxRun(plans, serial);
  m_htTaxSn->setText(serial);
  bool any = false;
  for (size_t i = 0; i < plans.size(); ++i) {
    // issued[i] is the outcome for plans[i]. Rows of a plan not recorded keep the unissued text.
    if (issued[i].outcome != TaxIssueOutcome::Issued) continue;
    any = true;
    for (const int row : plans[i].rows) {
      s.setText(row, kBtCode, issued[i].code);
      s.setText(row, kBtIssueDate, issueDate);
      // The serial is written as six-digit text from the plan's taxsn.
      s.setText(row, kBtSerial, TaxNumberText(plans[i].invoice.taxsn, 6));
    }
  }
  return any;
}

void FrmTax_buy::btnRecDel_Click() {
  if (!button(QStringLiteral("btnRecDel"))->isEnabled()) return;
  DeleteBuyTax();
}

// Works only in the recorded list. Ticked rows are visited in order, and a code equal to the one
// before is skipped, so consecutive rows of one invoice delete it once. Example: codes A, A, B
// give two deletions. last starts empty, so a leading row with an empty code is skipped as well.
// The list is reloaded whatever happened.
void FrmTax_buy::DeleteBuyTax() {
  if (!issuedMode()) return;
  if (!anyTicked(QStringLiteral("삭제할 자료를 선택 후 [F4]나 [Del]키를 누르세요."))) return;
  if (!confirmed(
          JoinLines({QStringLiteral("선택된 발행내역 자료를 삭제하시겠습니까?"), QString(),
                     QStringLiteral("삭제시 동일한 계산서 번호가 한꺼번에 모두다 삭제됩니다."),
                     QStringLiteral("삭제된 자료는 다시 처리가 가능합니다.")})))
    return;
  sheet::Sheet& s = spList()->sheet();
  QString last;
  bool any = false;
  for (const int row : m_ticks->tickedRows()) {
    const QString code = s.text(row, kBtCode);
    if (code == last) continue;
    last = code;
    // A sales or direct invoice carries no purchase line: it is refused
    // with its message and stays.
    if (DeleteIssuedTaxInvoice(code, 0, QStringLiteral("FrmTax_buy"))) any = true;
  }
  if (any) MyFloatMsg(QStringLiteral("발행내역 자료를 삭제하였습니다."));
  Refresh_Sheet();
}
