/*
 * Lays out full A4 statements with one header, footer and report footer a page and one detail row
 * for each sales line. The header can draw the seal and, for styles 3 and 8, the blank form. It
 * places the supplier's and customer's blocks side by side. The report footer adds up to three
 * lines after the items: the discount, the quantity total and the receipts. Each of these takes
 * its own slot through takeLineSlot before printing at lineRow(m_iLineNo).
 */
#include "common/numbers.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "documents/statements/statement_format.h"
#include "documents/statements/statement_run.h"
#include "printing/blank_forms.h"
#include "printing/print_engine.h"

// Full A4 (paper styles 2 and 3 with 42 lines a page, 7 and 8 with 21):
// one statement a page, the 21-line styles a line in every row of the form.

void DealListRun::PrnPGHeader_A4Full(const QString& dateText, const QString& serialText,
                                     const QString& custPhone, const QString& suppPhone) {
  if (!m_sSeal.isEmpty()) m_e.PrnPicture(m_sSeal, 8.2, 44.6, 0.7f, 0.7f);
  // Only styles 3 and 8 draw the form lines through DealList_Form_A4Type, at the run's form
  // offsets. Styles 2 and 7 print their texts only.
  if (m_iPaperStyle == 3 || m_iPaperStyle == 8)
    DealList_Form_A4Type(m_e, formOffsetX(), formOffsetY(), m_o.barcodes);
  text(2, 6, custPhone, 10);
  text(3, 6, suppPhone, 10);
  text(4, 6, m_o.accountNote, 10);
  if (m_o.issueDate)
    text(6, 14, DateText(dateText, QStringLiteral("yyyy년 MM월 dd일")) + serialText, 10);

  const DocumentParty& s = m_print.supplier;
  const DocumentParty& c = m_cust;
  if (m_o.supplier) text(8, 24, s.compsn, 14, true);
  text(8, 78.5, c.compsn, 14, true);
  if (m_o.supplier) {
    text(10, 13, s.compname, 10);
    text(10, 43, s.ceoname, 10);
  }
  text(10, 63, c.compname, 10);
  text(10, 93.5, c.ceoname, 10);
  if (m_o.supplier) text(11.5, 13, s.addr1, 10);
  text(11.5, 63, c.addr1, 10);
  if (m_o.supplier) text(12.5, 13, s.addr2, 10);
  text(12.5, 63, c.addr2, 10);
  if (m_o.supplier) {
    text(14, 13, s.status, 10);
    text(14, 32, s.item, 10);
  }
  text(14, 63, c.status, 10);
  text(14, 84, c.item, 10);
}

void DealListRun::PrnPGDetails_A4Full() {
  const double r = lineRow(m_iLineNo);
  text(r, 6, m_sSeq + m_sDate + m_sBCode + AppendParen(m_sPName, m_sPNorm), 10);
  text(r, 53, LeftAnsi(m_sUnit, 5), 10);
  numeral(r, 58.5, m_sQnt, 11, 10);
  numeral(r, 71, FormatNum(m_dPrice, g_nPriDec, true, false), 11, 10);
  numeral(r, 83.5, AmountText(m_dAmount), 14, 10);
  numeral(r, 99.5, AmountText(m_dTax), 13, 10);
}

// The previous balance is a labelled text on its own row above the totals row 64. Zero totals are
// left blank, but both balances are printed at zero.
void DealListRun::PrnPGFooter_A4Full(double curBaln, double prevBaln) {
  if (m_o.receivables)
    text(62.5, 13, QStringLiteral("전미수: ") + WonSign() + AmountText0(prevBaln), 11, true);
  if (m_dTotSupply != 0) numeral(64, 13, WonSign() + AmountText(m_dTotSupply), 14, 11, true);
  if (m_dTotVAT != 0) numeral(64, 33, WonSign() + AmountText(m_dTotVAT), 13, 11, true);
  if (m_dTotAmt != 0) numeral(64, 52.5, WonSign() + AmountText(m_dTotAmt), 14, 11, true);
  if (m_o.receivables) numeral(64, 76.5, WonSign() + AmountText0(curBaln), 12, 11, true);
}

// The three lines are taken in a fixed order: discount, quantity total, receipts. The discount
// line appears only when the discount is kept as a sum and is not zero.
void DealListRun::PrnRPTFooter_A4Full(size_t row) {
  if (m_dTotDC != 0 && m_o.dcAsSum) {
    takeLineSlot(row);
    numeral(lineRow(m_iLineNo), 83.5, AmountText(m_dTotDC), 11, 10, false, QStringLiteral("dc:"));
  }
  if (m_o.quantityTotal) {
    takeLineSlot(row);
    const double r = lineRow(m_iLineNo);
    text(r, 6, QStringLiteral("[수량합계]"), 10);
    numeral(r, 58.5, FormatNum(m_dTotQnt, g_nQntDec, true, false), 11, 10);
  }
  // receipts() is read once, and the receipts line is left out when it is zero.
  const double received = receipts();
  if (received != 0) {
    takeLineSlot(row);
    const double r = lineRow(m_iLineNo);
    text(r, 6, QStringLiteral("[ 입  금 ]"), 10);
    numeral(r, 83.5, AmountText(received), 14, 10);
  }
}
