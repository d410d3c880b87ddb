#include "documents/taxinvoices/tax_store.h"

#include <QStringList>
#include <algorithm>

#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/user_action.h"
#include "documents/taxinvoices/tax_checks.h"

namespace {

QString slipTable(int part) { return part == 1 ? QStringLiteral("sale") : QStringLiteral("buy"); }

// A summary's month counts as its first day.
QString codeDay(const QString& date) {
  return date.size() == 7 ? date + QStringLiteral("-01") : date;
}

// One listed line in the link's condition: the line itself, as listed.
const QString kLineAsListed = QStringLiteral(
    "(code = ? AND ccode = ? AND dealdate = ? AND pcode = ? AND pname = ? AND pnorm = ?"
    " AND qnt = ? AND price = ? AND amount = ? AND tax = ? AND dc = ? AND total = ?)");

// Sets the link of the lines that are still unissued and still as listed;
// the number of lines set. One statement a slice of lines, well below
// either engine's limit of bound values; a slice is filled up to a power of
// two with its last line again (a line is set once however often it is
// named), so that a handful of statement texts serve every invoice and stay
// compiled. The empty link is asked as an empty length: SQLite, which keeps
// no statistics, would otherwise look the lines up through the link's
// index, where nearly every line of the business is empty, instead of by
// their codes (a month per customer took minutes).
int linkSlipLines(const QString& table, const QString& invoiceCode,
                  const std::vector<ListedSlipLine>& lines) {
  constexpr size_t kSlice = 128;
  int linked = 0;
  for (size_t from = 0; from < lines.size(); from += kSlice) {
    const size_t count = std::min(kSlice, lines.size() - from);
    size_t named = 1;
    while (named < count) named *= 2;
    QStringList marks, asListed;
    SqlParams codes, figures;
    for (size_t i = 0; i < named; ++i) {
      const ListedSlipLine& l = lines[from + std::min(i, count - 1)];
      marks << QStringLiteral("?");
      asListed << kLineAsListed;
      codes << l.code;
      figures << l.code << l.ccode << l.dealdate << l.pcode << l.pname << l.pnorm << l.qnt
              << l.price << l.amount << l.tax << l.dc << l.total;
    }
    SqlParams params{invoiceCode};
    params.append(codes);
    params.append(figures);
    linked += ExecOrThrow(
        QStringLiteral("UPDATE %1 SET taxlistno = ? WHERE code IN (%2)"
                       " AND LENGTH(taxlistno) = 0 AND (%3)")
            .arg(table, marks.join(QStringLiteral(", ")), asListed.join(QStringLiteral(" OR "))),
        params);
  }
  return linked;
}

// The writes of one invoice; false when a statement changed other rows
// than it must.
bool writeInvoice(const TaxInvoiceToIssue& inv, const QString& code) {
  if (ExecOrThrow(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part,"
                                 " immd, taxtype, ccode, issuedate, blank, bigo)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                  {code, inv.taxsn, inv.bookno, inv.issueno, inv.ocode, inv.part, inv.immd,
                   inv.taxtype, inv.ccode, inv.issuedate, inv.bigo}) != 1)
    return false;
  int seq = 0;
  for (const TaxInvoiceLine& line : inv.lines) {
    if (ExecOrThrow(QStringLiteral("INSERT INTO taxlist_d (code, seq, dealdate, pname, unit, qnt,"
                                   " price, amount, tax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {code, ++seq, line.dealdate, line.pname, line.unit, line.qnt, line.price,
                     line.amount, line.tax}) != 1)
      return false;
    if (inv.immd == 1) continue;
    // A line of a slip invoice stands for at least one slip line, and for
    // exactly those that were listed, as they were listed.
    if (line.slipLines.empty() ||
        linkSlipLines(slipTable(inv.part), code, line.slipLines) != int(line.slipLines.size()))
      return false;
  }
  return true;
}

// What refuses an invoice no window would make: a header value outside its
// set, or a date that does not exist, be it the issue date, the date its
// code is made of or a line's deal date (a summary line's month counts as
// its first day).
QString invoiceRefusal(const TaxInvoiceToIssue& inv) {
  QString refusal = TaxHeaderRefusal({.issuedate = inv.issuedate,
                                      .taxsn = inv.taxsn,
                                      .bookno = inv.bookno,
                                      .issueno = inv.issueno,
                                      .part = inv.part,
                                      .immd = inv.immd,
                                      .taxtype = inv.taxtype});
  if (refusal.isEmpty()) refusal = TaxDateRefusal(codeDay(inv.codeDate));
  for (const TaxInvoiceLine& line : inv.lines)
    if (refusal.isEmpty()) refusal = TaxDateRefusal(codeDay(line.dealdate));
  return refusal;
}

}  // namespace

IssuedTaxInvoice WriteTaxInvoice(const TaxInvoiceToIssue& invoice) {
  IssuedTaxInvoice result;
  result.refusal = invoiceRefusal(invoice);
  if (!result.refusal.isEmpty()) {
    result.outcome = TaxIssueOutcome::Refused;
    return result;
  }
  QString code;
  result.outcome = RunStoreWrite(TaxIssueOutcome::Issued, [&] {
    code = GetNextDocCodeQuiet(QStringLiteral("taxlist_m"), QStringLiteral("code"),
                               codeDay(invoice.codeDate));
    if (code.isEmpty()) return TaxIssueOutcome::UsedUp;
    return writeInvoice(invoice, code) ? TaxIssueOutcome::Issued : TaxIssueOutcome::Taken;
  });
  if (result.outcome == TaxIssueOutcome::Issued) result.code = code;
  return result;
}

void TellTaxIssue(const IssuedTaxInvoice& issued) {
  switch (issued.outcome) {
    case TaxIssueOutcome::Taken:
      MsgInfo(QStringLiteral("계산서 번호 부여중 오류가 발생했습니다."));
      break;
    case TaxIssueOutcome::UsedUp:
      MsgInfo(NumberOverflowText());
      break;
    case TaxIssueOutcome::Refused:
      MsgInfo(issued.refusal);
      break;
    case TaxIssueOutcome::Issued:
    case TaxIssueOutcome::Failed:
      break;
  }
}

bool DeleteIssuedTaxInvoice(const QString& code, int part, const QString& form) {
  bool notCarried = false;
  const bool ran = RunUserAction(
      QStringLiteral("DeleteIssued"), form,
      [&] {
        DbTransaction tx(DbTransaction::Failure::Throw);
        // An invoice no slip line carries is not one of this list's: a
        // direct invoice is deleted from its own window.
        if (ExecOrThrow(QStringLiteral("UPDATE %1 SET taxlistno = '' WHERE taxlistno = ?")
                            .arg(slipTable(part)),
                        {code}) == 0 ||
            ExecOrThrow(QStringLiteral("DELETE FROM taxlist_m WHERE code = ?"), {code}) != 1) {
          notCarried = true;
          return;
        }
        tx.commit();
      },
      ActionHolder::Form);
  if (notCarried) MsgInfo(QStringLiteral("발행내역 삭제중 오류가 발생했습니다."));
  return ran && !notCarried;
}
