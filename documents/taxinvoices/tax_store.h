#pragma once

#include <QString>
#include <vector>

// The one store of tax invoices (taxlist_m with its lines in taxlist_d),
// for the invoices issued from sales or purchase slip lines and for those
// written directly. A slip line that went into an invoice carries the
// invoice's code in its taxlistno; "" marks a line without one.

// A sales or purchase line as a listing read it. An invoice records the
// figures of the listing, so it links the line only while the line still
// holds all of these: a line changed in another window or on another
// workstation since would be linked with figures it no longer has.
struct ListedSlipLine {
  QString code, ccode, dealdate, pcode, pname, pnorm;
  double qnt = 0, price = 0, amount = 0, tax = 0, dc = 0, total = 0;
};

struct TaxInvoiceLine {
  QString dealdate, pname, unit;
  double qnt = 0, price = 0, amount = 0, tax = 0;
  // The slip lines the line stands for, as listed; each must still be
  // unissued and as listed.
  std::vector<ListedSlipLine> slipLines;
};

struct TaxInvoiceToIssue {
  // The date of the code: a deal date "YYYY-MM-DD", or a summary's month
  // "YYYY-MM", which counts as its first day.
  QString codeDate;
  int taxsn = 0, bookno = 0, issueno = 0;
  int ocode = 1;
  int part = 1;  // 1 sale, 0 purchase
  int immd = 0;  // 1 written directly
  int taxtype = 1;
  QString ccode, issuedate, bigo;
  std::vector<TaxInvoiceLine> lines;
};

enum class TaxIssueOutcome {
  Issued,
  Taken,    // a slip line was issued or changed meanwhile, or a write changed nothing
  UsedUp,   // the code serials of that date and user are used up
  Refused,  // a date or a number the invoice may not hold (the refusal says which)
  Failed,   // the database failed (its box was shown), or the invoice's batch did
};
struct IssuedTaxInvoice {
  TaxIssueOutcome outcome = TaxIssueOutcome::Failed;
  QString code;     // when issued
  QString refusal;  // the message of a refused invoice
};

// Writes the header, its lines and the links of their slip lines (sale for
// a sales invoice, buy for a purchase one), every statement checked, inside
// the caller's transaction as a part of its own: kept when the invoice is
// issued, rolled back otherwise, so that nothing of a refused invoice stays.
// A database failure is thrown on (DbException) once its part has rolled
// back. Nothing is told: the caller tells the outcome (TellTaxIssue) once
// its transaction has ended.
IssuedTaxInvoice WriteTaxInvoice(const TaxInvoiceToIssue& invoice);

// The message of an invoice that was not issued for what it found: "계산서
// 번호 부여중 오류가 발생했습니다." for a line taken or changed meanwhile, the
// numbering message when no code is left, the refusal of a value. Nothing
// for an issued or failed one (a failure has its own box).
void TellTaxIssue(const IssuedTaxInvoice& issued);

// Deletes an invoice issued from slips in one transaction: its slip lines
// freed and its header removed, the lines going with the header. An invoice
// that no slip line carries any more stays, after "발행내역 삭제중 오류가
// 발생했습니다.". `part` names the slip table (1 sale, 0 purchase).
bool DeleteIssuedTaxInvoice(const QString& code, int part,
                            const QString& form = QStringLiteral("FrmPrn_tax"));
