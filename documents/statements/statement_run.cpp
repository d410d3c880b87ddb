/*
 * Prints transaction statements. PrintDealList sets up the engine and a DealListRun, whose Pass
 * walks the rows and treats each consecutive run of one statement number as a job. openStatement
 * sums the run's totals and date range before its first line is printed. Each line then passes
 * through PrnPGHeader and PrnPGDetails, and PrnNewPage is called when the style's line count is
 * reached. closeStatement prints the end-of-statement lines, the page footer and the end of the
 * job. Every phase dispatches on the normalised paper style; the line, item and page counters are
 * state shared between the phases and the style routines.
 */
#include "documents/statements/statement_run.h"

#include <QDate>
#include <cmath>

#include "business/balances.h"
#include "business/vat.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "documents/statements/statement_format.h"
#include "documents/statements/statement_list.h"
#include "printing/print_engine.h"
#include "printing/print_settings.h"

namespace {

// Continuous styles 4–6 take the queue's paper and the roll takes 80 mm width. Every other code,
// including 0–3, 7, 8 and unknown ones, gets A4.
Paper paperOf(int style) {
  switch (style) {
    case 4:
    case 5:
    case 6:
      // Continuous paper: what the dot-matrix queue has loaded.
      return Paper::ofQueue();
    case 9:
      // Its height is known once the statement's lines are printed.
      return Paper::sized(80, 297);
    default:
      return Paper::a4();
  }
}

// The half and full A4 papers carry the seal; the continuous paper and the
// roll have no place for it.
bool printsSeal(int style) {
  // Normalised through PaperStyleOf, so an unknown code counts as style 0 and gets the seal.
  const int code = PaperStyleOf(style).code;
  return code <= 3 || code == 7 || code == 8;
}

}  // namespace

// Only the last six characters are used. For "ABC010012" that gives "010012", all digits, so the
// result is "  01-0012". "A12" is shorter than six, so it prints as "  A12" with no hyphen.
QString StatementSerialText(const QString& number) {
  const QString serial = number.right(6);
  if (serial.size() == 6 && IsAsciiDigits(serial))
    return QStringLiteral("  ") + serial.left(2) + QLatin1Char('-') + serial.mid(2);
  return QStringLiteral("  ") + serial;
}

double GetPrevPrice(const QString& dealdate, const QString& ccode, const QString& pcode) {
  // The unregistered product code is answered without a query.
  if (pcode == QLatin1String("000000")) return 0;
  const QVariant price = GetSQLValue(
      QStringLiteral("SELECT price FROM sale WHERE dealdate < ? AND qnt > 0 AND ccode = ?"
                     " AND pcode = ? AND tcode = 1 ORDER BY dealdate DESC, code DESC LIMIT 1"),
      {dealdate, ccode, pcode});
  return LeadingNumber(NullToStr(price));
}

bool PrintDealList(const StatementPrint& print) {
  const StatementOptions& o = print.options;
  // The seal picture is read only for styles that print it, so SealToPrint's message cannot appear
  // for the dot or roll papers.
  const QString seal = printsSeal(o.paperStyle) ? SealToPrint(o.sealPath) : QString();
  const bool roll = o.paperStyle == 9;
  // The roll printer knows no copy count: the whole run comes out twice.
  const short copies = o.twoCopies && !roll ? 2 : 1;
  // Two copies on A4 give copies 2 and passes 1; on the roll they give copies 1 and passes 2.
  const int passes = o.twoCopies && roll ? 2 : 1;
  return RunPrint(QStringLiteral("PrintDealList"), QStringLiteral("FrmPrn_sale"),
                  ActionHolder::Form, PrintRoute::Queue, QStringLiteral("거래명세표"),
                  [&](PrintEngine& e) {
                    // A DbException is turned into a PrintError inside the callback, so a failed
                    // read ends the job through the same path as a printer error.
                    try {
                      e.PrnStart(nullptr, o.printer, o.marginLeft, o.marginTop, copies);
                      e.SetPaper(paperOf(o.paperStyle));
                      // Built after SetPaper: the roll's closeStatement later replaces the paper
                      // set here.
                      DealListRun run(e, print, seal);
                      for (int pass = 0; pass < passes; ++pass) run.Pass();
                      e.PrnRestorePrinter();
                    } catch (const DbException& failure) {
                      // A balance or price that cannot be read ends the run
                      // as a printer failure does: nothing looks printed.
                      throw PrintError(failure.info());
                    }
                  });
}

DealListRun::DealListRun(PrintEngine& engine, const StatementPrint& print, const QString& seal)
    : m_e(engine), m_print(print), m_o(print.options), m_rows(print.rows), m_sSeal(seal) {
  // The stored style is normalised first, and the line count is taken from the table. Style 7
  // gives 21 lines; the roll gives 9999, so in practice it never reaches PrnNewPage.
  m_iPaperStyle = PaperStyleOf(m_o.paperStyle).code;
  m_iLinesPerPage = PaperStyleOf(m_iPaperStyle).linesPerPage;
}

// The page state is reset so that the roll's second pass starts like the first. The number test
// below and openStatement's totals both see only consecutive rows of one number: a number that
// appears again later opens a fresh statement.
void DealListRun::Pass() {
  m_iLineNo = 0;
  m_iItemNo = 0;
  m_sLastDate.clear();
  m_sNumber.clear();
  m_pageRemarks.clear();
  // Holds the last printed row, because skipped unnumbered rows can follow it, and closeStatement
  // needs a row of the statement itself.
  size_t last = 0;
  for (size_t row = 0; row < m_rows.size(); ++row) {
    const StatementRow& r = m_rows[row];
    // A line whose numbering failed belongs to no statement.
    if (r.number.isEmpty() || r.number == UnissuedText()) continue;
    if (r.number != m_sNumber) {
      if (!m_sNumber.isEmpty()) closeStatement(last);
      openStatement(row);
    }
    // The full-page test comes before the line is printed. A 15-line statement on style 0
    // therefore closes without an empty page, and only a 16th line calls PrnNewPage.
    if (m_iLineNo == m_iLinesPerPage)
      PrnNewPage(row);
    else if (m_iLineNo == 0)
      PrnPGHeader(row);
    ++m_iItemNo;
    ++m_iLineNo;
    // The row is passed by reference: with grouping, PrnPGDetails advances it past the merged
    // rows, so the loop never prints them again, and last becomes the group's last row.
    PrnPGDetails(row);
    last = row;
  }
  // The final statement has no number change after it, so it is closed here.
  if (!m_sNumber.isEmpty()) closeStatement(last);
}

void DealListRun::openStatement(size_t row) {
  const StatementRow& first = m_rows[row];
  // An unknown customer gets a message, and m_custKnown then keeps balances and receipts at 0 for
  // the statement.
  m_custKnown = ReadDocumentParty(PartyTable::Customer, first.ccode, m_cust);
  if (!m_custKnown)
    MsgInfo(JoinLines({first.customer, QStringLiteral("공급받는자 정보를 구할수 없습니다.")}));

  m_dTotQnt = m_dTotBox = m_dTotEach = 0;
  m_dTotSupply = m_dTotVAT = m_dTotDC = m_dTotAmt = 0;
  m_sDateFrom = m_sDateTo = first.dealdate;
  // The totals come before the first line: the first page's footer shows them.
  for (size_t i = row; i < m_rows.size() && m_rows[i].number == first.number; ++i) {
    const StatementRow& r = m_rows[i];
    if (r.dealdate > m_sDateTo) m_sDateTo = r.dealdate;
    double amount = r.amount, tax = r.tax;
    CalcVatIncl(amount, tax, r.dc, r.total, m_o.vatIncluded, m_o.dcAsSum);
    m_dTotQnt += r.qnt;
    m_dTotBox += r.boxes;
    m_dTotEach += r.pieces;
    m_dTotSupply += amount;
    m_dTotVAT += tax;
    m_dTotDC += r.dc;
  }
  m_dTotAmt = m_dTotSupply + m_dTotVAT;
  // Example: supply 10000, VAT 1000 and DC 500 with dcAsSum give a total of 10500; without dcAsSum
  // the total is 11000.
  if (m_o.dcAsSum && m_dTotDC != 0) m_dTotAmt -= m_dTotDC;
  // Set last, because Pass compares it to detect the next statement.
  m_sNumber = first.number;
}

void DealListRun::closeStatement(size_t row) {
  // The order matters. The end-of-statement lines take line slots and can still start a page, the
  // page footer then prints remarks and totals, and the roll's height is fixed before EndDoc.
  Prn_4RPT_FTR(row);
  PrnPGFooter(row);
  if (m_iPaperStyle == 9)
    m_e.SetPaper(Paper::sized(80, ((m_lastRowOfPage + 1) / 6.0 + m_o.marginTop) * 25.4 + 10));
  m_e.EndDoc();
  m_sNumber.clear();
}

void DealListRun::PrnPGHeader(size_t row) {
  const StatementRow& r = m_rows[row];
  const QString issueDate = m_o.fixedDate.isEmpty() ? m_sDateTo : m_o.fixedDate;
  const QString serial = m_o.serial ? StatementSerialText(r.number) : QString();
  QString custPhone, suppPhone;
  if (m_o.phones) {
    custPhone = QStringLiteral("[공급받는자T:") + m_cust.telno1 + QStringLiteral(" F:") +
                m_cust.fax + QLatin1Char(']');
    suppPhone = QStringLiteral("[공급자T:") + m_print.supplier.telno1 + QStringLiteral(" F:") +
                m_print.supplier.fax + QLatin1Char(']');
  }
  switch (m_iPaperStyle) {
    case 0:
    case 1:
      PrnPGHeader_A4Half(issueDate, serial, custPhone, suppPhone);
      break;
    case 2:
    case 3:
    case 7:
    case 8:
      PrnPGHeader_A4Full(issueDate, serial, custPhone, suppPhone);
      break;
    case 4:
      PrnPGHeader_Dot27(issueDate, serial, custPhone, suppPhone);
      break;
    case 5:
      PrnPGHeader_Dot11(issueDate, serial);
      break;
    case 6:
      PrnPGHeader_Dot10(issueDate, serial, custPhone, suppPhone);
      break;
    case 9:
      PrnPGHeader_Roll(issueDate, serial);
      break;
  }
}

void DealListRun::PrnPGDetails(size_t& row) {
  const StatementRow& r = m_rows[row];
  m_sSeq = m_sDate = m_sBCode = QString();
  // Item 3 prints as "03 ".
  if (m_o.itemNumbers) m_sSeq = QStringLiteral("%1 ").arg(m_iItemNo, 2, 10, QLatin1Char('0'));
  // The date prints only when the statement spans several days. mid(5) drops the first five
  // characters, and a date equal to the previous line's is blanked to five spaces.
  if (m_sDateFrom != m_sDateTo) {
    m_sDate = r.dealdate.mid(5);
    if (m_sDate == m_sLastDate)
      m_sDate = QString(5, QLatin1Char(' '));
    else
      m_sLastDate = m_sDate;
    m_sDate += QLatin1Char(' ');
  }
  if (m_o.barcodes) m_sBCode = r.bcode + QLatin1Char(' ');
  m_sPName = r.pname;
  m_sPNorm = r.pnorm;
  m_sUnit = r.unit;
  m_dBoxQnt = r.boxes;
  m_dPiceQnt = r.pieces;
  m_dQnt = r.qnt;
  m_dPrice = r.price;
  m_dAmount = r.amount;
  m_dTax = r.tax;
  m_dDC = r.dc;
  m_dTotal = r.total;
  QStringList remarks;
  if (!r.remark.isEmpty()) remarks << r.remark;

  // Consecutive lines of one product in the statement print as one line with
  // their sizes joined. Everything counted is summed, boxes and pieces too,
  // so that the box/piece texts hold for the group.
  if (m_o.groupSizes) {
    // Merged rows add to this one printed line and take no line slot or item number of their own.
    // openStatement's totals already counted them one by one.
    while (row + 1 < m_rows.size()) {
      const StatementRow& next = m_rows[row + 1];
      if (next.number != r.number || next.pname != r.pname) break;
      ++row;
      m_sPNorm += QStringLiteral(", ") + next.pnorm;
      m_dQnt += next.qnt;
      m_dAmount += next.amount;
      m_dTax += next.tax;
      m_dDC += next.dc;
      m_dTotal += next.total;
      m_dBoxQnt += next.boxes;
      m_dPiceQnt += next.pieces;
      if (!next.remark.isEmpty()) remarks << next.remark;
    }
  }
  m_sBigo = remarks.join(QStringLiteral(", "));
  if (!m_sBigo.isEmpty()) m_pageRemarks << m_sBigo;

  // The box/piece text needs box management on, the option set and a nonzero box count. Boxes 3
  // with pieces −2 print as "3/2", since pieces are shown unsigned.
  if (g_nBoxUse == 1 && m_o.boxPieces && m_dBoxQnt != 0)
    m_sQnt = NumberToText(m_dBoxQnt) + QLatin1Char('/') + NumberToText(std::fabs(m_dPiceQnt));
  else
    m_sQnt = FormatNum(m_dQnt, g_nQntDec, true, false);
  // Applied after grouping, so the VAT-included adjustment works on the group's sums.
  CalcVatIncl(m_dAmount, m_dTax, m_dDC, m_dTotal, m_o.vatIncluded, m_o.dcAsSum);

  switch (m_iPaperStyle) {
    case 0:
    case 1:
      PrnPGDetails_A4Half(row);
      break;
    case 2:
    case 3:
    case 7:
    case 8:
      PrnPGDetails_A4Full();
      break;
    case 4:
      PrnPGDetails_Dot27();
      break;
    case 5:
      PrnPGDetails_Dot11();
      break;
    case 6:
      PrnPGDetails_Dot10();
      break;
    case 9:
      PrnPGDetails_Roll();
      break;
  }
}

void DealListRun::PrnPGFooter(size_t row) {
  // The count is saved before the reset for the roll footer, which places its rows below the
  // lines.
  m_iPageLines = m_iLineNo;
  printPageRemarks();
  m_iLineNo = 0;
  m_sLastDate.clear();
  // Each statement is a job of its own: its totals and balances stand on
  // its first page.
  if (m_e.Page() != 1) return;

  // Balances are computed only when receivables are asked for and the customer was read; otherwise
  // both stay 0.
  double curBaln = 0, prevBaln = 0;
  if (m_o.receivables && m_custKnown) {
    const QString& code = m_cust.code;
    const bool bothSides = m_rows[row].part == 2;
    curBaln = GetCustBalance(code, 1, m_sDateTo);
    if (bothSides) curBaln -= GetCustBalance(code, 0, m_sDateTo);
    // Method 1 derives the previous balance from the statement total: a current balance of 50000
    // and a total of 10500 give 39500.
    if (m_o.prevBalanceMethod == 1) {
      prevBaln = curBaln - m_dTotAmt;
    } else {
      // Otherwise the balance of the statement's own period is taken off the current balance, with
      // the side-0 balance mirrored as above.
      prevBaln = curBaln - GetCustBalance(code, 1, m_sDateTo, m_sDateFrom);
      if (bothSides) prevBaln += GetCustBalance(code, 0, m_sDateTo, m_sDateFrom);
    }
  }
  switch (m_iPaperStyle) {
    case 0:
    case 1:
      PrnPGFooter_A4Half(curBaln, prevBaln);
      break;
    case 2:
    case 3:
    case 7:
    case 8:
      PrnPGFooter_A4Full(curBaln, prevBaln);
      break;
    case 4:
      PrnPGFooter_Dot27(curBaln, prevBaln);
      break;
    case 5:
      PrnPGFooter_Dot11(curBaln, prevBaln);
      break;
    case 6:
      PrnPGFooter_Dot10(curBaln, prevBaln);
      break;
    case 9:
      PrnPGFooter_Roll(curBaln, prevBaln, m_iPageLines);
      break;
  }
}

// The roll has no case here, so it prints no end-of-statement lines. The item number and last date
// are still reset.
void DealListRun::Prn_4RPT_FTR(size_t row) {
  switch (m_iPaperStyle) {
    case 0:
    case 1:
      PrnRPTFooter_A4Half(row);
      break;
    case 2:
    case 3:
    case 7:
    case 8:
      PrnRPTFooter_A4Full(row);
      break;
    case 4:
      PrnRPTFooter_Dot27(row);
      break;
    case 5:
      PrnRPTFooter_Dot11();
      break;
    case 6:
      PrnRPTFooter_Dot10();
      break;
  }
  m_iItemNo = 0;
  m_sLastDate.clear();
}

// The current page gets its footer (its remarks) before the break, and the new page repeats the
// header of the same statement.
void DealListRun::PrnNewPage(size_t row) {
  PrnPGFooter(row);
  m_e.NewPage();
  PrnPGHeader(row);
}

// Used for end-of-statement lines, so they break pages exactly as detail lines do.
void DealListRun::takeLineSlot(size_t row) {
  if (m_iLineNo == m_iLinesPerPage) PrnNewPage(row);
  ++m_iLineNo;
}

void DealListRun::printPageRemarks() {
  // The list is cleared before printing, so each page's remarks print once even when no style has
  // a field for them.
  if (m_pageRemarks.isEmpty()) return;
  const QString joined = m_pageRemarks.join(QStringLiteral(", "));
  m_pageRemarks.clear();
  switch (m_iPaperStyle) {
    case 0:
    case 1:
      // Printed twice, at rows 1 and 36 of the half-A4 form.
      for (int k = 0; k < 2; ++k) text(1 + 35 * k, 51, LeftAnsi(joined, kHalfRemarkBytes), 10);
      break;
    case 2:
    case 3:
    case 7:
    case 8:
      text(60, 14, LeftAnsi(joined, kFullRemarkBytes), 10);
      break;
    case 4:
      text(55.5, 24, LeftAnsi(joined, kDot27RemarkBytes), 10);
      break;
    default:
      // The other papers have no remarks field: 10 lines print theirs
      // on the line, the 11-line paper and the roll none.
      break;
  }
}

// Style 7 puts slot 1 at 18.2 and slot 2 at 20.2. The roll, under default, puts slot 1 at 16,
// below its header's rules at rows 13–15.
double DealListRun::lineRow(int n) const {
  switch (m_iPaperStyle) {
    case 0:
    case 1:
      return n + 14;
    case 2:
    case 3:
      return n + 17;
    case 7:
    case 8:
      return 2 * n + 17 - 0.8;
    case 4:
      return 1.5 * n + 15.3;
    case 5:
      return 1.5 * n + 8.3;
    case 6:
      return 1.4 * n + 11.4;
    default:
      return n + 15;
  }
}

double DealListRun::receipts() const {
  // Without the customer's code the sum would take every customer's receipts.
  if (!m_o.receipts || !m_custKnown || m_cust.code.isEmpty()) return 0;
  return GetSumRecv(m_sDateFrom, m_sDateTo, m_cust.code);
}

// The margins in inches become form offsets at 12 columns and 6 rows per inch.
double DealListRun::formOffsetX() const { return m_o.marginLeft * 12; }
double DealListRun::formOffsetY() const { return m_o.marginTop * 6; }

// A blank text is not sent, but a nonzero size is still applied, so later texts use it.
void DealListRun::text(double row, double col, const QString& t, short fontSize, bool bold) {
  // Blanks alone leave nothing on the paper.
  if (t.trimmed().isEmpty()) {
    if (fontSize != 0) m_e.PrnFontSize(fontSize);
    return;
  }
  m_e.PrnText(row, col, t, fontSize, bold);
}

void DealListRun::numeral(double row, double col, const QString& digits, short width,
                          short fontSize, bool bold, const QString& prefix) {
  // The width is counted in bytes. Digits of 12 bytes in a width of 10 give over = 2, and the text
  // starts two bytes' worth of columns left of col at the font's size.
  const int over = LenAnsi(digits) - width;
  double at = col;
  if (over > 0) {
    const double points = fontSize != 0 ? fontSize : m_e.Target().fontSize();
    at -= over * ColumnsPerByte(points);
  }
  text(row, at, prefix + PadNumeral(digits, width), fontSize, bold);
}
