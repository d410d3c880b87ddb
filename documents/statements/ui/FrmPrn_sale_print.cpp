// Numbering the ticked lines, printing them, and taking numbers back.

#include "common/ui/CommandButton.h"
#include "common/ui/TickList.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"
#include "documents/statements/statement_numbers.h"
#include "documents/statements/ui/FrmPrn_sale.h"
#include "documents/statements/ui/FrmPrn_saleopt.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "printing/print_settings.h"
#include "printing/printers.h"

using namespace sheet;

// Result 0 leaves everything as it was, 1 numbers the unissued lines and prints them, and 2 only
// numbers them. In the issued list nothing is numbered again, and the lines print as they stand.
void FrmPrn_sale::btnPrint_Click() {
  if (!anyTicked(QStringLiteral("발행할 자료가 선택되지 않았습니다."))) return;
  int result = 0;
  {
    // The braces destroy the dialog before any numbering or printing starts; only its result is
    // kept.
    FrmPrn_saleopt options(this);
    // A statement issued already is printed again, never issued anew.
    if (issuedMode()) options.btnIgnorePrint()->hide();
    ShowModal(&options);
    result = options.Result();
  }
  if (result == 0) return;
  // Numbered lines leave the unissued list: a print that cannot come out
  // numbers nothing. "발행만" (result 2) needs no printer.
  if (result == 1 && !HasPrinterFor(PrnKindDealList)) {
    MsgInfo(QStringLiteral("시스템에 설치된 프린터를 찾을 수 없습니다."));
    return;
  }
  // Numbering must come before printing because rowOf reads the statement number back from the
  // cell that SetDealListNo fills. A refused date stops here, with nothing printed and the list
  // not reloaded.
  if (!issuedMode() && !SetDealListNo()) return;
  if (result == 2) {
    Refresh_Sheet();
    return;
  }
  PrintDealList();
  // Printed or not, the list shows what the database holds: numbered lines
  // have left the unissued list and wait in 발행내역 for a reprint.
  Refresh_Sheet();
}

// Passes the ticked rows (row, customer text, date, line code) to StatementsOfSelection.
// NumberStatements answers in the same order, so numbered[i] belongs to statements[i]. A BadDate
// ends the run with false, after earlier statements already have their numbers in the grid. Any
// other outcome but Numbered leaves its rows' cells unchanged.
bool FrmPrn_sale::SetDealListNo() {
  std::vector<SelectedLine> selected;
  for (const int row : m_ticks->tickedRows())
    selected.push_back({row, spList()->sheet().text(row, kStCustomer),
                        spList()->sheet().text(row, kStDate), GetLineCode(row)});
  const std::vector<StatementToNumber> statements = StatementsOfSelection(selected);
  const std::vector<NumberedStatement> numbered = NumberStatements(statements);
  for (size_t i = 0; i < numbered.size(); ++i) {
    if (numbered[i].outcome == NumberingOutcome::BadDate) return false;
    if (numbered[i].outcome != NumberingOutcome::Numbered) continue;
    for (const int row : statements[i].rows)
      spList()->sheet().setText(row, kStNumber, numbered[i].number);
  }
  return true;
}

void FrmPrn_sale::DeleteIssued() {
  if (m_ticks->count() == 0) {
    MsgInfo(QStringLiteral("삭제할 자료를 선택 후 [F4]나 [Del]키를 누르세요."));
    return;
  }
  if (MsgYesNo(JoinLines({QStringLiteral("선택된 발행내역 자료를 삭제하시겠습니까?"),
                          QStringLiteral("삭제된 자료는 신규발행이 가능합니다.")}),
               QString(), true) != vbYes)
    return;
  std::vector<IssuedLine> lines;
  for (const int row : m_ticks->tickedRows())
    lines.push_back({GetLineCode(row), spList()->sheet().text(row, kStNumber)});
  // The reload runs whether or not WithdrawStatements succeeded, so the grid shows what the
  // database holds.
  if (WithdrawStatements(lines)) MyFloatMsg(QStringLiteral("발행내역 자료를 삭제하였습니다."));
  Refresh_Sheet();
}

// Turns one grid row into the form the printer takes. The line code goes through GetLineCode, so
// it is trimmed. The trade class, which fillRow writes as text, is parsed back with LeadingNumber.
StatementRow FrmPrn_sale::rowOf(int row) const {
  const Sheet& s = spList()->sheet();
  StatementRow r;
  r.customer = s.text(row, kStCustomer);
  r.number = s.text(row, kStNumber);
  r.dealdate = s.text(row, kStDate);
  r.pname = s.text(row, kStPName);
  r.pnorm = s.text(row, kStPNorm);
  r.boxes = s.value(row, kStBoxes);
  r.pieces = s.value(row, kStPieces);
  r.qnt = s.value(row, kStQnt);
  r.price = s.value(row, kStPrice);
  r.amount = s.value(row, kStAmount);
  r.tax = s.value(row, kStTax);
  r.dc = s.value(row, kStDC);
  r.total = s.value(row, kStTotal);
  r.remark = s.text(row, kStRemark);
  r.code = GetLineCode(row);
  r.pcode = s.text(row, kStPCode);
  r.bcode = s.text(row, kStBCode);
  r.unit = s.text(row, kStUnit);
  r.ccode = s.text(row, kStCCode);
  r.part = int(LeadingNumber(s.text(row, kStPart)));
  return r;
}

void FrmPrn_sale::PrintDealList() {
  StatementPrint print;
  print.options = ReadStatementOptions();
  print.supplier = m_office;
  print.priceChange = m_iPrnPriceChg != 0;
  // Rows go in tick order, each read from the grid, so a remark typed with InputRemark or a number
  // just set prints with its row.
  for (const int row : m_ticks->tickedRows()) print.rows.push_back(rowOf(row));
  ::PrintDealList(print);
}
