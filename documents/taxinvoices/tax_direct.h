#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "documents/taxinvoices/tax_numbers.h"

// Tax invoices written directly, line by line, without slip lines behind
// them (immd 1): the header is stored with the first line, every later
// change as the write of one column, each in its own transaction with its
// count checked, so that what the window shows is what the database holds.

// How a line's amount splits into supply amount and VAT; the codes of
// SplitSupplyVAT.
enum class DirectVat { None = 0, Included = 1, Added = 2 };

struct LineAmounts {
  double amount = 0;
  double tax = 0;
};

// The supply amount and VAT of a line whose quantity or unit price went from
// (oldQnt, oldPrice) to (qnt, price); none when neither changed. A line that
// has a supply amount keeps the VAT mode it was computed with, read off its
// amounts (supply + VAT above the old amount: added; VAT alone: included;
// neither: none); a line without one takes `newLineVat`. The amount is
// counted in whole units.
std::optional<LineAmounts> CalcAmount(double oldQnt, double oldPrice, double qnt, double price,
                                      const LineAmounts& stored, DirectVat newLineVat);

struct DirectTaxHeader {
  QString ccode;
  QString issuedate;  // "YYYY-MM-DD"
  QString bigo;
  TaxNumbers numbers;
  int ocode = 1;
  int part = 1;  // 1 sale, 0 purchase
  bool taxFree = false;
};

struct DirectTaxLine {
  int seq = 0;
  QString dealdate, pname, unit;
  double qnt = 0, price = 0, amount = 0, tax = 0;
};

struct DirectTaxInvoice {
  QString code;
  DirectTaxHeader header;
  std::vector<DirectTaxLine> lines;  // by seq
};

// The stored invoice of that code with its lines; none when its header is
// not there. Throws DbException.
std::optional<DirectTaxInvoice> LoadDirectInvoice(const QString& code);

// Stores a line, in one transaction. With `code` empty the invoice is new:
// its header is written with the line as its first (the code dated by the
// issue date), refused with "거래처를 선택하세요." unless `header.ccode` names
// a customer. With a code the line joins that invoice after its highest
// line, refused when the invoice is gone. The code and the line's seq; seq 0
// when nothing was stored (its box shown).
struct SavedDirectLine {
  QString code;
  int seq = 0;
};
SavedDirectLine SaveDirectLine(const QString& code, const DirectTaxHeader& header,
                               const DirectTaxLine& line);

// The columns of a stored line a cell changes.
enum class DirectLineCol { DealDate, PName, Unit, Qnt, Price, Amount, Tax };
// Writes one column of a stored line (a text for the dates and texts, a
// number for the others) and, when given, the amount and VAT that follow a
// quantity or price; false, with the save-failure message, when the line
// is not written.
bool UpdateDirectLine(const QString& code, int seq, DirectLineCol col, const QVariant& value,
                      const std::optional<LineAmounts>& follow = std::nullopt);

// Writes the whole of a stored line whose item was chosen anew (its unit,
// quantity, price and amounts follow the item); false as above.
bool RewriteDirectLine(const QString& code, const DirectTaxLine& line);

// The unit and the price a new line of a registered product starts with at
// a business place: the sale price on a sales invoice, the purchase price on
// a purchase one; none when the product has no prices there. Throws
// DbException.
struct ProductUnitPrice {
  QString unit;
  double price = 0;
};
std::optional<ProductUnitPrice> ReadProductUnitPrice(const QString& pcode, int ocode, int part);

// The header fields changed once the invoice is stored.
enum class DirectHeaderField { IssueDate, TaxSn, BookNo, IssueNo, TaxType, Bigo };
// Writes one header column; false, with the save-failure message, when the
// header is not written.
bool UpdateDirectHeader(const QString& code, DirectHeaderField field, const QVariant& value);

// Deletes one line ("삭제도중 오류가 발생했습니다." when it is not there).
bool DeleteDirectLine(const QString& code, int seq);
// Deletes the invoice with all its lines ("삭제도중 오류가 발생하였습니다."
// when it is not there). Only a direct invoice is deleted this way.
bool DeleteDirectInvoice(const QString& code);

// The direct invoices of a side and business place issued in a period,
// optionally of one customer, one row per invoice that has lines, by date
// and code. Throws DbException.
struct DirectInvoiceRow {
  QString issuedate, ccode, compname;
  double amount = 0, tax = 0;
  QString item;  // the smallest item text, with " 외N건" for the further lines
  QString code;
};
std::vector<DirectInvoiceRow> ListDirectInvoices(int part, int ocode, const QString& from,
                                                 const QString& to, const QString& ccode);
