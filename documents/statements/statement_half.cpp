/*
 * Prints the half-A4 statement twice on each sheet. The lower copy's every row is the upper copy's
 * row plus kCopyRows, so the header, detail, footer and report footer each repeat their work for k
 * = 0 and 1, offsetting by kCopyRows × k. Only the telephones differ between the copies. The
 * split-standard option moves the standard into its own column and draws a dividing line at 52 −
 * normLen, red in the upper copy and blue in the lower. The report footer can end the page with
 * the account note.
 */
#include <cmath>

#include "common/numbers.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "documents/statements/statement_format.h"
#include "documents/statements/statement_run.h"
#include "printing/blank_forms.h"
#include "printing/print_engine.h"

// Half A4 (paper styles 0 and 1): the statement twice on one sheet, the
// supplier's copy above and the receiver's 35 rows below it.

namespace {

// The row distance between the upper and lower copy. Every second-copy row below adds it.
constexpr double kCopyRows = 35;
constexpr quint32 kRed = Rgb(255, 0, 0);
constexpr quint32 kBlue = Rgb(0, 0, 255);

}  // namespace

void DealListRun::PrnPGHeader_A4Half(const QString& dateText, const QString& serialText,
                                     const QString& custPhone, const QString& suppPhone) {
  if (!m_sSeal.isEmpty()) {
    m_e.PrnPicture(m_sSeal, 5.5, 47.5, 0.7f, 0.7f);
    // The second seal lands at row 5.5 + 35 = 40.5.
    m_e.PrnPicture(m_sSeal, 5.5 + kCopyRows, 47.5, 0.7f, 0.7f);
  }
  if (m_iPaperStyle == 1) Print_Form_DealList_A4Half(m_e, formOffsetX(), formOffsetY());
  if (m_o.splitNorm) {
    // For example, normLen 10 puts the line at column 42 and the standard's text from column 43,
    // with the name to its left.
    const double col = 52 - m_o.normLen;
    // The line runs from row 14.3 to 29.3, through the item rows and above the footer row 30.
    m_e.PrnLine(14.3, col, 29.3, col, 4, kRed, false);
    m_e.PrnLine(14.3 + kCopyRows, col, 29.3 + kCopyRows, col, 4, kBlue, false);
  }
  // Each party's telephones stand in the other party's copy.
  text(1, 9, custPhone, 10);
  text(1 + kCopyRows, 9, suppPhone, 10);

  const DocumentParty& s = m_print.supplier;
  const DocumentParty& c = m_cust;
  for (int k = 0; k < 2; ++k) {
    const double off = kCopyRows * k;
    if (m_o.issueDate)
      text(3 + off, 16, DateText(dateText, QStringLiteral("yyyy년 MM월 dd일")) + serialText, 10);
    if (m_o.supplier) text(5 + off, 27, s.compsn, 14, true);
    text(5 + off, 77.5, c.compsn, 14, true);
    if (m_o.supplier) {
      text(7 + off, 15, s.compname, 10);
      text(7 + off, 46, s.ceoname, 10);
    }
    text(7 + off, 65.5, c.compname, 10);
    text(7 + off, 96.5, c.ceoname, 10);
    if (m_o.supplier) text(8.6 + off, 15, s.addr1, 10);
    text(8.6 + off, 65.5, c.addr1, 10);
    if (m_o.supplier) text(9.6 + off, 15, s.addr2, 10);
    text(9.6 + off, 65.5, c.addr2, 10);
    if (m_o.supplier) {
      text(11 + off, 15, s.status, 10);
      text(11 + off, 34.3, s.item, 10);
    }
    text(11 + off, 65.5, c.status, 10);
    text(11 + off, 87, c.item, 10);
  }
}

void DealListRun::PrnPGDetails_A4Half(size_t row) {
  // The rise or cut against the customer's previous price of the product,
  // in place of the VAT.
  QString priceChange;
  // The price change is worked out once, outside the copy loop. With no previous price (0) or the
  // same price, it stays empty. For example, a previous price of 1000 and a price of 1200 give
  // "인상:200", while a previous price of 1500 gives "인하:300".
  if (m_print.priceChange) {
    const StatementRow& r = m_rows[row];
    const double prev = GetPrevPrice(r.dealdate, r.ccode, r.pcode);
    if (prev != 0 && prev != m_dPrice)
      priceChange = (prev < m_dPrice ? QStringLiteral("인상:") : QStringLiteral("인하:")) +
                    FormatNum(std::fabs(prev - m_dPrice), g_nPriDec, true, true);
  }
  const QString name =
      m_sSeq + m_sDate + m_sBCode + (m_o.splitNorm ? m_sPName : AppendParen(m_sPName, m_sPNorm));
  for (int k = 0; k < 2; ++k) {
    const double r = lineRow(m_iLineNo) + kCopyRows * k;
    text(r, 9, name, 10);
    if (m_o.splitNorm) text(r, 52 - m_o.normLen + 1, m_sPNorm, 10);
    text(r, 55, m_sUnit, 10);
    numeral(r, 62, m_sQnt, 10, 10);
    numeral(r, 74, FormatNum(m_dPrice, g_nPriDec, true, false), 11, 10);
    numeral(r, 87, AmountText(m_dAmount), 13, 10);
    // Under the price-change option, the VAT column shows the change instead, and it is blank when
    // there is no change.
    if (!m_print.priceChange)
      numeral(r, 103, AmountText(m_dTax), 12, 10);
    else
      text(r, 103, priceChange, 10);
  }
}

// Both copies get the totals on row 30 and 65. Zero totals are left blank, and the balances are
// printed even at zero.
void DealListRun::PrnPGFooter_A4Half(double curBaln, double prevBaln) {
  for (int k = 0; k < 2; ++k) {
    const double r = 30 + kCopyRows * k;
    if (m_dTotSupply != 0) numeral(r, 17, WonSign() + AmountText(m_dTotSupply), 13, 11, true);
    if (m_dTotVAT != 0) numeral(r, 37, WonSign() + AmountText(m_dTotVAT), 14, 11, true);
    if (m_dTotAmt != 0) numeral(r, 59, WonSign() + AmountText(m_dTotAmt), 13, 11, true);
    if (m_o.receivables) {
      numeral(r, 82, WonSign() + AmountText0(prevBaln), 11, 11, true);
      numeral(r, 102, WonSign() + AmountText0(curBaln), 11, 11, true);
    }
  }
}

// As on full A4, each extra line takes one slot and prints in both copies at the same line number.
void DealListRun::PrnRPTFooter_A4Half(size_t row) {
  if (m_dTotDC != 0 && m_o.dcAsSum) {
    takeLineSlot(row);
    for (int k = 0; k < 2; ++k)
      numeral(lineRow(m_iLineNo) + kCopyRows * k, 87, AmountText(m_dTotDC), 10, 10, false,
              QStringLiteral("dc:"));
  }
  if (m_o.quantityTotal) {
    takeLineSlot(row);
    for (int k = 0; k < 2; ++k) {
      const double r = lineRow(m_iLineNo) + kCopyRows * k;
      text(r, 9, QStringLiteral("[수량합계]"), 10);
      numeral(r, 62, FormatNum(m_dTotQnt, g_nQntDec, true, false), 10, 10);
    }
  }
  const double received = receipts();
  if (received != 0) {
    takeLineSlot(row);
    for (int k = 0; k < 2; ++k) {
      const double r = lineRow(m_iLineNo) + kCopyRows * k;
      text(r, 9, QStringLiteral("[ 입  금 ]"), 10);
      numeral(r, 88, AmountText(received), 12, 10);
    }
  }
  if (!m_o.accountNote.isEmpty()) {
    // In the receiver's last item row; nothing follows it on the page.
    if (m_iLineNo == m_iLinesPerPage) PrnNewPage(row);
    // After this, m_iLineNo counts the page as full. The note's row depends only on the lines per
    // page, not on where the items ended.
    m_iLineNo = m_iLinesPerPage;
    text(m_iLinesPerPage + 49, 9, QStringLiteral("※") + m_o.accountNote, 10);
  }
}
