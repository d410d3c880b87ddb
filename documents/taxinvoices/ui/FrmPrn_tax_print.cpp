// Issuing the ticked rows, printing them, and deleting issued invoices.
#include <QCheckBox>
#include <QDate>

#include "common/ui/CodeCombo.h"
#include "common/ui/TickList.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "documents/taxinvoices/tax_issue.h"
#include "documents/taxinvoices/ui/FrmPrn_tax.h"
#include "documents/taxinvoices/ui/FrmPrn_taxopt.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "printing/print_settings.h"
#include "printing/printers.h"

using namespace sheet;

void FrmPrn_tax::btnPrint_Click() {
  if (!anyTicked(QStringLiteral("발행할 자료가 선택되지 않았습니다."))) return;
  int result = 0;
  {
    FrmPrn_taxopt options(this);
    // An invoice issued already is printed again, never issued anew, and
    // keeps the amounts and the place it was issued with.
    if (issuedMode()) options.hideIssueControls();
    ShowModal(&options);
    result = options.Result();
  }
  if (result == 0) return;
  if (InstalledPrinters().isEmpty()) {
    MsgInfo(QStringLiteral("시스템에 설치된 프린터를 찾을 수 없습니다."));
    return;
  }
  const bool vatIncluded = ReadSettingNumber(Setting::TaxBillVatDiv) == 1;
  const QString fixed = ReadSetting(Setting::TaxBillDateCust).trimmed();
  const QString issueDate =
      fixed.isEmpty() ? Seam().today().toString(QStringLiteral("yyyy-MM-dd")) : fixed;
  const int place = issuedMode() ? m_hcmbBPlace->code().toInt() : StoredTaxPlace();
  if (!issuedMode()) {
    // Another place chosen in the options counts its own invoices.
    if (place != m_iProposedPlace) proposeNumbers(place);
    IssueTaxBill(place, issueDate, vatIncluded);
  }
  if (result == 2) {
    Refresh_Sheet();
    return;
  }
  PrintTaxBill(place);
  // Printed or not, the list shows what the database holds: issued rows
  // have left the unissued list and wait in 발행내역 for a reprint.
  Refresh_Sheet();
}

void FrmPrn_tax::IssueTaxBill(int place, const QString& issueDate, bool vatIncluded) {
  Sheet& s = spList()->sheet();
  std::vector<TickedTaxRow> ticked;
  for (const int row : m_ticks->tickedRows()) {
    const size_t listed = size_t(LeadingNumber(s.text(row, kTxListed)));
    if (listed < m_listed.size()) ticked.push_back({row, m_listed[listed]});
  }
  TaxRunSettings settings;
  settings.grouping = grouping();
  settings.issueDate = issueDate;
  settings.ocode = place;
  settings.vatIncluded = vatIncluded;
  std::vector<PlannedTaxInvoice> plans = PlanSalesTaxInvoices(ticked, settings);
  TaxNumbers numbers = fields();
  const std::vector<IssuedTaxInvoice> issued = IssueSalesTaxRun(plans, numbers);
  setFields(numbers);
  // Issued rows show their invoice for the print that follows; a row whose
  // invoice was rolled back stays "미발행" and is left out of it.
  for (size_t i = 0; i < plans.size(); ++i) {
    if (issued[i].outcome != TaxIssueOutcome::Issued) continue;
    const TaxInvoiceToIssue& inv = plans[i].invoice;
    for (size_t line = 0; line < plans[i].rows.size(); ++line) {
      const int row = plans[i].rows[line];
      s.setText(row, kTxCode, issued[i].code);
      s.setText(row, kTxIssueDate, inv.issuedate);
      s.setText(row, kTxSerial, TaxNumberText(inv.taxsn, 6));
      s.setText(row, kTxBook, TaxNumberText(inv.bookno, 3));
      s.setText(row, kTxIssue, TaxNumberText(inv.issueno, 3));
      // The figures as stored, for the print.
      s.setValue(row, kTxAmount, inv.lines[line].amount);
      s.setValue(row, kTxTax, inv.lines[line].tax);
    }
  }
}

void FrmPrn_tax::DeleteIssued() {
  if (!issuedMode() || m_iImmdMode == 1) return;
  if (!anyTicked(QStringLiteral("삭제할 자료를 선택 후 [F4]나 [Del]키를 누르세요."))) return;
  if (!confirmed(
          JoinLines({QStringLiteral("선택된 발행내역 자료를 삭제하시겠습니까?"), QString(),
                     QStringLiteral("삭제시 동일한 계산서 번호가 한꺼번에 모두다 삭제됩니다."),
                     QStringLiteral("삭제된 자료는 신규발행이 가능합니다.")})))
    return;
  Sheet& s = spList()->sheet();
  QString last;
  for (const int row : m_ticks->tickedRows()) {
    const QString code = s.text(row, kTxCode);
    if (code != last && !DeleteIssuedTaxInvoice(code, 1)) {
      last = code;
      continue;
    }
    last = code;
    s.setText(row, kTxCode, UnissuedTaxText());
  }
  MyFloatMsg(QStringLiteral("발행내역 자료를 삭제하였습니다."));
  Refresh_Sheet();
}

TaxPrintRow FrmPrn_tax::printRowOf(int row) const {
  const Sheet& s = spList()->sheet();
  TaxPrintRow r;
  r.customer = s.text(row, kTxCustomer);
  r.issuedate = s.text(row, kTxIssueDate);
  r.serial = s.text(row, kTxSerial);
  r.book = s.text(row, kTxBook);
  r.issue = s.text(row, kTxIssue);
  r.dealdate = s.text(row, kTxDealDate);
  r.item = s.text(row, kTxItem);
  r.unit = s.text(row, kTxUnit);
  r.qnt = s.value(row, kTxQnt);
  r.price = s.value(row, kTxPrice);
  r.amount = s.value(row, kTxAmount);
  r.tax = s.value(row, kTxTax);
  r.total = s.value(row, kTxTotal);
  r.remark = s.text(row, kTxRemark);
  r.code = s.text(row, kTxCode);
  return r;
}

void FrmPrn_tax::PrintTaxBill(int place) {
  TaxPrint print;
  print.options = ReadTaxPrintOptions();
  // The rows carry the amounts as the invoices hold them.
  print.reprint = true;
  // A seal that cannot be read is left off the invoice, and said so once.
  print.options.sealPath = SealToPrint(print.options.sealPath);
  if (!ReadDocumentParty(PartyTable::Office, place, print.supplier))
    MsgInfo(QStringLiteral("공급자정보를 구할수 없습니다."));
  for (const int row : m_ticks->tickedRows()) {
    const QString code = spList()->sheet().text(row, kTxCode);
    if (code.isEmpty() || code == UnissuedTaxText()) continue;
    print.rows.push_back(printRowOf(row));
  }
  if (!print.rows.empty()) ::PrintTaxBill(print);
}
