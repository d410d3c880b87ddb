#pragma once

#include <QString>

// The serial, book and issue numbers of a tax invoice as the window's three
// fields hold them: "000001", "001", "001". They are the user's numbers,
// matching the paper books, and are written as typed; nothing checks that
// they are unique.
struct TaxNumbers {
  QString serial, book, issue;
};

// The numbers proposed for the next invoice of a business place, trade side
// (1 sale, 0 purchase) and year "YYYY", counting every invoice of that scope,
// issued from slips or written directly: the serial after the highest, the
// highest book and the issue after the highest of that book, which goes on
// to the next book after 999. Throws DbException.
TaxNumbers ProposeTaxNumbers(int ocode, int part, const QString& year);

// The numbers of the next invoice of one issuing run: the serial always; with
// `bookAndIssue` (sales) the issue too, and after an issue "999" the next
// book's "001".
void AdvanceTaxNumbers(TaxNumbers& numbers, bool bookAndIssue);

// The field text as the number stored: leading zeros dropped, 0 for a text
// that is no number.
int TaxNumberValue(const QString& field);

// A stored number as its field shows it: the serial in 6 digits, the book
// and the issue in 3, with leading zeros.
QString TaxNumberText(qint64 value, int digits);
