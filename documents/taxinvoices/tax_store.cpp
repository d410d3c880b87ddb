#include "documents/taxinvoices/tax_store.h"

#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/user_action.h"

namespace {

QString slipTable(int part) { return part == 1 ? QStringLiteral("sale") : QStringLiteral("buy"); }

// A summary's month counts as its first day.
QString codeDay(const QString& date) {
  return date.size() == 7 ? date + QStringLiteral("-01") : date;
}

// Sets the link of lines that are still unissued; the number of lines set.
// The codes go in slices, well below either engine's limit of bound values.
int linkSlipLines(const QString& table, const QString& invoiceCode, const QStringList& codes) {
  constexpr int kSlice = 500;
  int linked = 0;
  for (int from = 0; from < codes.size(); from += kSlice) {
    const QStringList slice = codes.mid(from, kSlice);
    QStringList marks;
    SqlParams params{invoiceCode};
    for (const QString& code : slice) {
      marks << QStringLiteral("?");
      params << code;
    }
    linked += ExecOrThrow(QStringLiteral("UPDATE %1 SET taxlistno = ? WHERE code IN (%2)"
                                         " AND taxlistno = ''")
                              .arg(table, marks.join(QStringLiteral(", "))),
                          params);
  }
  return linked;
}

// The writes of one invoice inside the caller's transaction; false when a
// statement changed other rows than it must.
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
    // exactly those that were listed.
    if (line.slipCodes.isEmpty() ||
        linkSlipLines(slipTable(inv.part), code, line.slipCodes) != line.slipCodes.size())
      return false;
  }
  return true;
}

}  // namespace

IssuedTaxInvoice IssueTaxInvoice(const TaxInvoiceToIssue& invoice, const QString& form,
                                 const QString& procedure) {
  IssuedTaxInvoice result;
  const bool ran = RunUserAction(
      procedure, form,
      [&] {
        DbTransaction tx(DbTransaction::Failure::Throw);
        const QString code = GetNextDocCodeQuiet(QStringLiteral("taxlist_m"),
                                                 QStringLiteral("code"), codeDay(invoice.codeDate));
        if (code.isEmpty()) {
          result.outcome = TaxIssueOutcome::UsedUp;
          return;
        }
        if (!writeInvoice(invoice, code)) {
          result.outcome = TaxIssueOutcome::Taken;
          return;
        }
        tx.commit();
        result = {TaxIssueOutcome::Issued, code};
      },
      ActionHolder::Form);
  if (!ran) result.outcome = TaxIssueOutcome::Failed;
  // Told once the transaction has ended.
  if (result.outcome == TaxIssueOutcome::Taken)
    MsgInfo(QStringLiteral("계산서 번호 부여중 오류가 발생했습니다."));
  else if (result.outcome == TaxIssueOutcome::UsedUp)
    MsgInfo(NumberOverflowText());
  return result;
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
