#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "documents/party.h"
#include "documents/statements/statement_options.h"

class PrintEngine;

// The print run of transaction statements: the selected lines of the
// statement window, one print job per statement number, pages of the paper
// style's line count, each begun by a page header and ended by a page
// footer (totals and balances on a statement's first page only), the
// end-of-statement lines and the end of the job. Where each item lands on
// the paper is the business of the style routines (statement_half.cpp,
// statement_full.cpp, statement_dot.cpp, statement_roll.cpp).

// One selected row of the statement window's list, as its columns hold it.
struct StatementRow {
  QString customer;  // code, a blank and the name
  QString number;    // the statement number
  QString dealdate;
  QString pname, pnorm;
  double boxes = 0, pieces = 0, qnt = 0, price = 0, amount = 0, tax = 0, dc = 0, total = 0;
  QString remark;  // typed in the list for this print
  QString code, pcode, bcode, unit;
  QString ccode;
  int part = 0;  // the customer's trade side: 2 trades both ways
};

struct StatementPrint {
  std::vector<StatementRow> rows;  // in the list's order
  StatementOptions options;
  DocumentParty supplier;
  bool priceChange = false;  // 매출가변동인쇄, read when the window opened
};

// The serial of a statement number as the headers print it: two blanks,
// the user's code, a hyphen and the serial ("  01-0012" of "…010012").
QString StatementSerialText(const QString& number);

// The unit price of the customer's latest ordinary sale of the product with
// a positive quantity dated before `dealdate` (of the latest day, the line
// with the highest code), over every business place; 0 for the
// unregistered product or when there is none.
double GetPrevPrice(const QString& dealdate, const QString& ccode, const QString& pcode);

// Prints the rows. Lines without a statement number (their numbering
// failed) are passed over. A seal whose picture cannot be read is left off
// the paper after one message (SealToPrint). False after the one error box
// of a failure on the way (a printer that refuses, a row that cannot be
// read): the job being drawn is dropped, the printer given back, nothing is
// printed after it.
bool PrintDealList(const StatementPrint& print);

// The run's state and its routines, by the names of the program's design.
// The public entry is PrintDealList.
class DealListRun {
 public:
  // `seal`: the picture the half and full A4 pages carry, or empty.
  DealListRun(PrintEngine& engine, const StatementPrint& print, const QString& seal);
  // One pass over the rows (the roll's two copies are two passes).
  void Pass();

 private:
  // Dispatchers of the four phases.
  void PrnPGHeader(size_t row);
  void PrnPGDetails(size_t& row);
  void PrnPGFooter(size_t row);
  void Prn_4RPT_FTR(size_t row);
  void PrnNewPage(size_t row);
  void openStatement(size_t row);
  void closeStatement(size_t row);
  // The next line slot of the page for an end-of-statement line: a new
  // page first when the page is full.
  void takeLineSlot(size_t row);

  // Half A4 (styles 0 and 1).
  void PrnPGHeader_A4Half(const QString& dateText, const QString& serialText,
                          const QString& custPhone, const QString& suppPhone);
  void PrnPGDetails_A4Half(size_t row);
  void PrnPGFooter_A4Half(double curBaln, double prevBaln);
  void PrnRPTFooter_A4Half(size_t row);
  // Full A4 (2, 3 with 42 lines; 7, 8 with 21, a line in every other text
  // row: the style's row rule, lineRow, tells them apart).
  void PrnPGHeader_A4Full(const QString& dateText, const QString& serialText,
                          const QString& custPhone, const QString& suppPhone);
  void PrnPGDetails_A4Full();
  void PrnPGFooter_A4Full(double curBaln, double prevBaln);
  void PrnRPTFooter_A4Full(size_t row);
  // Continuous paper: 27 lines with boxes (4), 11 with the DC (5), 10 (6).
  void PrnPGHeader_Dot27(const QString& dateText, const QString& serialText,
                         const QString& custPhone, const QString& suppPhone);
  void PrnPGDetails_Dot27();
  void PrnPGFooter_Dot27(double curBaln, double prevBaln);
  void PrnRPTFooter_Dot27(size_t row);
  void PrnPGHeader_Dot11(const QString& dateText, const QString& serialText);
  void PrnPGDetails_Dot11();
  void PrnPGFooter_Dot11(double curBaln, double prevBaln);
  void PrnRPTFooter_Dot11();
  void PrnPGHeader_Dot10(const QString& dateText, const QString& serialText,
                         const QString& custPhone, const QString& suppPhone);
  void PrnPGDetails_Dot10();
  void PrnPGFooter_Dot10(double curBaln, double prevBaln);
  void PrnRPTFooter_Dot10();
  // The 8 cm receipt roll (9).
  void PrnPGHeader_Roll(const QString& dateText, const QString& serialText);
  void PrnPGDetails_Roll();
  void PrnPGFooter_Roll(double curBaln, double prevBaln, int nLines);

  // The remarks of the page's lines, printed once where the paper has its
  // remarks field, joined and cut to it.
  void printPageRemarks();
  // The row of line slot n of the page by the style's rule.
  double lineRow(int n) const;
  // The customer's receipts of the statement's days, when asked for.
  double receipts() const;
  // The blank-form offsets of the margins.
  double formOffsetX() const;
  double formOffsetY() const;

  // Printing through the engine: a text at a grid position (fontSize 0
  // keeps the size); a numeral right-aligned in `width` bytes after its
  // prefix that, wider than its field, is printed whole and reaches further
  // left.
  void text(double row, double col, const QString& t, short fontSize, bool bold = false);
  void numeral(double row, double col, const QString& digits, short width, short fontSize,
               bool bold = false, const QString& prefix = QString());

  PrintEngine& m_e;
  const StatementPrint& m_print;
  const StatementOptions& m_o;
  const std::vector<StatementRow>& m_rows;
  const QString m_sSeal;

  // The statement.
  int m_iPaperStyle = 0;
  int m_iLinesPerPage = 15;
  QString m_sNumber;  // the statement being printed; empty between statements
  DocumentParty m_cust;
  bool m_custKnown = false;
  QString m_sDateFrom, m_sDateTo;
  double m_dTotQnt = 0, m_dTotBox = 0, m_dTotEach = 0;
  double m_dTotSupply = 0, m_dTotVAT = 0, m_dTotDC = 0, m_dTotAmt = 0;
  // The page.
  int m_iLineNo = 0;
  int m_iItemNo = 0;
  int m_iPageLines = 0;     // the lines of the page just closed, for the roll's footer
  int m_lastRowOfPage = 0;  // the roll's last printed row, for its paper's height
  QString m_sLastDate;
  QStringList m_pageRemarks;
  // The line being printed.
  QString m_sSeq, m_sDate, m_sBCode, m_sPName, m_sPNorm, m_sUnit, m_sQnt, m_sBigo;
  double m_dQnt = 0, m_dPrice = 0, m_dAmount = 0, m_dTax = 0, m_dDC = 0, m_dTotal = 0;
  double m_dBoxQnt = 0, m_dPiceQnt = 0;
};
