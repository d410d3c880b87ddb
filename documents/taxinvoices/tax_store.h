#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The one store of tax invoices (taxlist_m with its lines in taxlist_d),
// for the invoices issued from sales or purchase slip lines and for those
// written directly. A slip line that went into an invoice carries the
// invoice's code in its taxlistno; "" marks a line without one.

struct TaxInvoiceLine {
  QString dealdate, pname, unit;
  double qnt = 0, price = 0, amount = 0, tax = 0;
  // The slip lines the line stands for; each must still be unissued.
  QStringList slipCodes;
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
  Taken,   // a slip line was issued meanwhile, or a write changed nothing
  UsedUp,  // the code serials of that date and user are used up
  Failed,  // the database failed (its box was shown)
};
struct IssuedTaxInvoice {
  TaxIssueOutcome outcome = TaxIssueOutcome::Failed;
  QString code;  // when issued
};

// Writes the header, its lines and the links of their slip lines (sale for
// a sales invoice, buy for a purchase one) in one transaction, every
// statement checked; on any failure nothing of the invoice stays and its
// one message follows the rollback ("계산서 번호 부여중 오류가 발생했습니다."
// for a line taken meanwhile, the numbering message when no code is left,
// the error box of `procedure` in `form` for a database failure).
IssuedTaxInvoice IssueTaxInvoice(const TaxInvoiceToIssue& invoice,
                                 const QString& form = QStringLiteral("FrmPrn_tax"),
                                 const QString& procedure = QStringLiteral("IssueTaxBill"));

// Deletes an invoice issued from slips in one transaction: its slip lines
// freed and its header removed, the lines going with the header. An invoice
// that no slip line carries any more stays, after "발행내역 삭제중 오류가
// 발생했습니다.". `part` names the slip table (1 sale, 0 purchase).
bool DeleteIssuedTaxInvoice(const QString& code, int part,
                            const QString& form = QStringLiteral("FrmPrn_tax"));
