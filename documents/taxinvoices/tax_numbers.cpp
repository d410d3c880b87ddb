/*
 * Proposes the three numbers of the next tax invoice and moves them along, converting between the
 * stored integers and the zero-padded field text. ProposeTaxNumbers reads the counters of
 * taxlist_m once per run, and AdvanceTaxNumbers then steps those numbers in memory for each
 * further invoice.
 */
#include "documents/taxinvoices/tax_numbers.h"

#include "core/database.h"
#include "core/numbering.h"
#include "core/text.h"

TaxNumbers ProposeTaxNumbers(int ocode, int part, const QString& year) {
  const QString table = QStringLiteral("taxlist_m");
  const QString scope = QStringLiteral("ocode = ? AND issuedate LIKE ? AND part = ?");
  const SqlParams params{ocode, year + QLatin1Char('%'), part};
  TaxNumbers numbers;
  numbers.serial = TaxNumberText(GetNextNo(table, QStringLiteral("taxsn"), scope, params), 6);
  // The issue is counted within the highest book only.
  const int book = GetMaxNum(table, QStringLiteral("bookno"), scope, params);
  const int issue = GetNextNo(table, QStringLiteral("issueno"),
                              scope + QStringLiteral(" AND bookno = ?"), SqlParams(params) << book);
  // Past 999 the book is full: book 3, whose next issue would be 1000, gives book "004" and issue
  // "001".
  if (issue > 999) {
    numbers.book = TaxNumberText(book + 1, 3);
    numbers.issue = QStringLiteral("001");
  } else {
    // A book of 0 is shown as "001".
    numbers.book = TaxNumberText(book == 0 ? 1 : book, 3);
    numbers.issue = TaxNumberText(issue, 3);
  }
  return numbers;
}

void AdvanceTaxNumbers(TaxNumbers& numbers, bool bookAndIssue) {
  numbers.serial = TaxNumberText(TaxNumberValue(numbers.serial) + 1, 6);
  if (!bookAndIssue) return;
  // The book turns over on the text, as the user reads the field.
  if (numbers.issue == QLatin1String("999")) {
    numbers.book = TaxNumberText(TaxNumberValue(numbers.book) + 1, 3);
    numbers.issue = QStringLiteral("001");
  } else {
    numbers.issue = TaxNumberText(TaxNumberValue(numbers.issue) + 1, 3);
  }
}

// A field of " 007" gives 7.
int TaxNumberValue(const QString& field) { return int(LeadingNumber(field.trimmed())); }

QString TaxNumberText(qint64 value, int digits) {
  // The width is a minimum: 42 in 6 digits gives "000042", but 1000 in 3 digits gives "1000", so a
  // number is never cut.
  return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}
