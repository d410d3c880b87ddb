#pragma once

#include <QString>
#include <span>

// The print options of the transaction statement (거래명세표), kept per
// workstation, and the ten paper styles it prints on.

// A paper style: its code (the stored value of "거래명세표_양식종류"), the
// item the options dialog lists for it and its detail lines per page.
struct PaperStyle {
  int code;
  const char* caption;  // UTF-8
  int linesPerPage;
};

// The styles in the order of the dialog's list (the code is not the order:
// the 21-line A4 styles 7 and 8 stand after the 42-line ones).
std::span<const PaperStyle> PaperStyles();
// The style of a code; the first (half A4 on pre-printed paper) for a code
// that is no style.
const PaperStyle& PaperStyleOf(int code);
// The code a stored text stands for: its numeric value when that is a style,
// else 0 (an empty or unknown text included).
int StoredPaperStyle(const QString& stored);

// Everything a print run reads of the options, read afresh for each run.
struct StatementOptions {
  int paperStyle = 0;
  bool vatIncluded = false;  // 부가세포함: VAT-free lines printed as if VAT were included
  bool phones = false;
  bool boxPieces = false;  // quantities as boxes/pieces (only with box management)
  bool receivables = false;
  int prevBalanceMethod = 0;  // 0 the balance before the first date, 1 current − total
  bool receipts = false;
  bool dcAsSum = false;
  bool quantityTotal = false;
  bool issueDate = true;
  bool serial = true;
  QString fixedDate;  // "YYYY-MM-DD", or empty for the statement's latest date
  bool itemNumbers = false;
  bool barcodes = false;
  bool twoCopies = false;
  bool groupSizes = false;  // consecutive lines of one product on one line
  bool splitNorm = false;
  int normLen = 20;
  bool supplier = true;
  QString accountNote;
  QString sealPath;
  QString printer;
  double marginLeft = 0;  // inches
  double marginTop = 0;   // inches
};
StatementOptions ReadStatementOptions();
