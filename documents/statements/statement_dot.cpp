/*
 * Lays out statements on three continuous dot-matrix paper styles: the 27-line style (Dot27), the
 * 11-line style (Dot11) and the 10-line style (Dot10). Each style has a page header, a detail row
 * for each sales line, a page footer and a report footer. Each of these places texts and numerals
 * at fixed rows and columns, reading the run's current line fields (m_s*, m_d*), its totals
 * (m_dTot*) and its options (m_o). Detail rows take their row from lineRow(m_iLineNo), so
 * m_iLineNo must already point at the line's slot when a detail method is called. The report
 * footers move m_iLineNo forward themselves before they print.
 */
#include <cmath>

#include "common/numbers.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "documents/statements/statement_format.h"
#include "documents/statements/statement_run.h"
#include "printing/print_engine.h"

// Continuous dot-matrix paper: 27 lines with pack, box and piece columns
// (style 4), 11 lines with the discount percent (5), 10 lines (6). Nothing
// of the form is drawn; no seal.

namespace {

// Formats the issue date as "yyyyMMdd-" and appends the trimmed serial. DateText returns a text
// that is not an ISO date unchanged, so in that case the raw date runs straight into the serial
// with no hyphen.
QString numberText(const QString& issueDate, const QString& serialText) {
  return DateText(issueDate, QStringLiteral("yyyyMMdd-")) + serialText.trimmed();
}

// The end marker that the 11- and 10-line report footers print in the slot after the last line.
const QString kBlankBelow = QStringLiteral("===== 이     하     여     백 =====");

}  // namespace

// Prints only the customer's block, with no supplier fields. The statement number is printed on
// every page. The date is printed only with the issue-date option. The customer's telephone goes
// one row above the supplier's, both at column 38.
void DealListRun::PrnPGHeader_Dot27(const QString& dateText, const QString& serialText,
                                    const QString& custPhone, const QString& suppPhone) {
  const DocumentParty& c = m_cust;
  text(3, 4, m_o.accountNote, 10);
  text(4, 12, numberText(dateText, serialText), 10);
  text(5, 38, custPhone, 10);
  if (m_o.issueDate) text(6, 12, DateText(dateText, QStringLiteral("yyyy년 MM월 dd일")), 10);
  text(6, 38, suppPhone, 10);
  text(7.5, 88, c.compsn, 14, true);
  text(9.5, 76, c.compname, 10);
  text(9.5, 107.5, c.ceoname, 10);
  text(11.5, 76, c.addr1 + QLatin1Char(' ') + c.addr2, 9);
  text(13.5, 76, c.status, 10);
  text(13.5, 100, c.item, 10);
}

// Fills the pack, box and piece columns from the quantities. For example, qnt 25, piece 1 and box
// 2 print (25 − 1) / 2 = 12 as the pack, 2 as the box and 1 as the piece. With no boxes, the pack
// and box columns stay blank, which also keeps the division from dividing by zero.
void DealListRun::PrnPGDetails_Dot27() {
  const double r = lineRow(m_iLineNo);
  text(r, 4, m_sSeq + m_sBCode + m_sPName, 10);
  text(r, 39.5, m_sPNorm, 10);
  if (m_dBoxQnt != 0) {
    numeral(r, 57, NumberToText((m_dQnt - m_dPiceQnt) / m_dBoxQnt), 9, 10);
    numeral(r, 67.5, NumberToText(m_dBoxQnt), 10, 10);
  }
  if (m_dPiceQnt != 0) numeral(r, 79.5, NumberToText(m_dPiceQnt), 10, 10);
  numeral(r, 92, FormatNum(m_dPrice, g_nPriDec, true, false), 11, 10);
  // With the discount as a sum, the line shows supply plus VAT. Otherwise it shows the line's
  // total.
  numeral(r, 105, AmountText(m_o.dcAsSum ? m_dAmount + m_dTax : m_dTotal), 15, 10);
}

// Every amount goes on row 61, in columns 17 apart. Supply, VAT, discount, amount and receipts are
// left blank when they are zero. Both balances are printed even at zero when the receivables
// option is on, because they use AmountText0.
void DealListRun::PrnPGFooter_Dot27(double curBaln, double prevBaln) {
  constexpr double r = 61;
  const auto amount = [&](double col, double value, bool zero) {
    numeral(r, col, WonSign() + (zero ? AmountText0(value) : AmountText(value)), 13, 11, true);
  };
  if (m_dTotSupply != 0) amount(3, m_dTotSupply, false);
  if (m_dTotVAT != 0) amount(20, m_dTotVAT, false);
  if (m_dTotDC != 0) amount(37, m_dTotDC, false);
  if (m_dTotAmt != 0) amount(54, m_dTotAmt, false);
  if (m_o.receivables) amount(71, prevBaln, true);
  const double received = receipts();
  if (m_o.receipts && received != 0) amount(88, received, false);
  if (m_o.receivables) amount(105, curBaln, true);
}

// takeLineSlot runs before m_iLineNo is read, so the quantity-total line lands in the slot it
// took. It prints under the box and piece columns of the detail rows.
void DealListRun::PrnRPTFooter_Dot27(size_t row) {
  if (!m_o.quantityTotal) return;
  takeLineSlot(row);
  const double r = lineRow(m_iLineNo);
  text(r, 4, QStringLiteral("[수량합계]"), 10);
  numeral(r, 67.5, AmountText0(m_dTotBox), 10, 10);
  numeral(r, 79.5, AmountText0(m_dTotEach), 10, 10);
}

// The number, the account note and the date share row 1. The note follows the number after ", "
// only when it is not empty.
void DealListRun::PrnPGHeader_Dot11(const QString& dateText, const QString& serialText) {
  const DocumentParty& c = m_cust;
  text(1, 13, numberText(dateText, serialText), 10);
  if (!m_o.accountNote.isEmpty()) text(1, 31, QStringLiteral(", ") + m_o.accountNote, 10);
  if (m_o.issueDate) text(1, 96, DateText(dateText, QStringLiteral("yyyy      MM       dd")), 10);
  text(2.2, 77, c.compsn, 14, true);
  text(3.8, 77, c.compname, 11);
  text(3.8, 107, c.ceoname, 11);
  text(5.3, 77, c.addr1 + QLatin1Char(' ') + c.addr2, 9);
  text(6.8, 77, c.status, 11);
  text(6.8, 107, c.item, 11);
}

// The standard and the unit are cut to 9 and 4 with LeftAnsi, so they do not run into the quantity
// and price columns that follow.
void DealListRun::PrnPGDetails_Dot11() {
  const double r = lineRow(m_iLineNo);
  text(r, 17, m_sBCode + m_sPName, 11);
  text(r, 44, LeftAnsi(m_sPNorm, 9), 11);
  numeral(r, 55, FormatNum(m_dQnt, g_nQntDec, true, true), 6, 11);
  text(r, 64, LeftAnsi(m_sUnit, 4), 11);
  numeral(r, 68, FormatNum(m_dPrice, g_nPriDec, true, false), 14, 11);
  numeral(r, 87, AmountText0(m_dAmount), 13, 11);
  numeral(r, 103, AmountText0(m_dTax), 11, 11);
  // The percent of the amount before the discount. Folded into the line,
  // the discount has already left its supply amount and VAT; a base of
  // nothing has no percent.
  const double base = m_o.dcAsSum ? m_dAmount + m_dTax : m_dAmount + m_dTax + m_dDC;
  // For example, without the sum option, amount 9000, VAT 900 and discount 1100 give a base of
  // 11000, and 1100 / 11000 × 100 prints "10%". A ratio of 3.33 is truncated to "3%".
  if (m_dDC != 0 && base != 0)
    numeral(r, 118, NumberToText(std::trunc(m_dDC / base * 100)) + QLatin1Char('%'), 3, 11);
}

// The left column stacks the previous balance, the sum before discount (discount plus amount
// total), the receipts and the current balance down rows 26 to 29.3. The discount total at column
// 42 and the amount total at row 28.8 are printed even when they are zero. The sum before discount
// is printed only when the amount total is not zero.
void DealListRun::PrnPGFooter_Dot11(double curBaln, double prevBaln) {
  const auto won = [](double value) { return AmountText0(value) + QStringLiteral("원"); };
  if (m_o.receivables) numeral(26, 20, won(prevBaln), 15, 11, true);
  if (m_dTotAmt != 0) numeral(27.1, 20, won(m_dTotDC + m_dTotAmt), 15, 11, true);
  numeral(27.1, 42, AmountText0(m_dTotDC), 15, 11, true);
  if (m_dTotSupply != 0) numeral(27.1, 86, AmountText0(m_dTotSupply), 13, 11, true);
  if (m_dTotVAT != 0) numeral(27.1, 103, AmountText0(m_dTotVAT), 10, 11, true);
  if (m_o.receipts) numeral(28.2, 20, won(receipts()), 15, 11, true);
  if (m_o.receivables) numeral(29.3, 20, won(curBaln), 15, 11, true);
  numeral(28.8, 62, AmountText0(m_dTotAmt), 10, 16, true);
}

void DealListRun::PrnRPTFooter_Dot11() {
  // Only in a free slot: the marker never starts a page.
  if (m_iLineNo >= m_iLinesPerPage) return;
  ++m_iLineNo;
  text(lineRow(m_iLineNo), 44, kBlankBelow, 10);
}

// The supplier block is printed only with the supplier option, while the customer block is always
// printed. The account note, marked with "※", goes low on the page at row 28, just above the
// footer row 30.
void DealListRun::PrnPGHeader_Dot10(const QString& dateText, const QString& serialText,
                                    const QString& custPhone, const QString& suppPhone) {
  const DocumentParty& s = m_print.supplier;
  const DocumentParty& c = m_cust;
  text(3, 16, numberText(dateText, serialText), 10);
  if (m_o.issueDate) text(4.4, 16, DateText(dateText, QStringLiteral("yyyy.MM.dd")), 10);
  text(3, 40, suppPhone, 10);
  text(4.4, 40, custPhone, 10);
  if (!m_o.accountNote.isEmpty()) text(28, 7, QStringLiteral("※") + m_o.accountNote, 10);
  if (m_o.supplier) {
    text(5.6, 19, s.compsn, 14, true);
    text(7.2, 19, s.compname, 11);
    text(7.2, 47, s.ceoname, 11);
    text(8.7, 19, s.addr1 + QLatin1Char(' ') + s.addr2, 9);
  }
  text(5.6, 79, c.compsn, 14, true);
  text(7.2, 79, c.compname, 11);
  text(7.2, 110, c.ceoname, 11);
  text(8.7, 79, c.addr1 + QLatin1Char(' ') + c.addr2, 9);
}

void DealListRun::PrnPGDetails_Dot10() {
  const double r = lineRow(m_iLineNo);
  // A single text holds the sequence, date, barcode and the name with its standard in parentheses.
  text(r, 7, m_sSeq + m_sDate + m_sBCode + AppendParen(m_sPName, m_sPNorm), 11);
  numeral(r, 64, FormatNum(m_dQnt, g_nQntDec, true, true), 7, 11);
  numeral(r, 75, FormatNum(m_dPrice, g_nPriDec, true, false), 12, 11);
  numeral(r, 93, AmountText0(m_dAmount + m_dTax), 12, 11);
  // LPad fills the remarks with blanks in front, so they end flush at 11 bytes.
  text(r, 110, LPad(m_sBigo, 11, QStringLiteral(" ")), 11);
}

// Every footer value is on row 30. The amount total is left blank at zero. The balances and
// receipts follow their options and print even when they are zero.
void DealListRun::PrnPGFooter_Dot10(double curBaln, double prevBaln) {
  constexpr double r = 30;
  if (m_dTotAmt != 0) numeral(r, 51, AmountText0(m_dTotAmt), 10, 11, true);
  if (m_o.receivables) numeral(r, 65, AmountText0(prevBaln), 15, 11, true);
  if (m_o.receipts) numeral(r, 85, AmountText0(receipts()), 15, 11, true);
  if (m_o.receivables) numeral(r, 101, AmountText0(curBaln), 15, 11, true);
}

// Follows the same rule as the 11-line marker: the next free slot or nothing.
void DealListRun::PrnRPTFooter_Dot10() {
  if (m_iLineNo >= m_iLinesPerPage) return;
  ++m_iLineNo;
  text(lineRow(m_iLineNo), 44, kBlankBelow, 10);
}
