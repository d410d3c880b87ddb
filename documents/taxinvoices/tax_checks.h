#pragma once

#include <QString>

// The values a tax invoice may hold, as the windows let them through: every
// store checks them before it writes, so that no other caller stores what no
// window would (a date that does not exist, a VAT class of 9, a serial of
// −1). Each check gives the message that refuses the value, or an empty
// text when the value may be stored.

// A date as the program stores it ("YYYY-MM-DD" of a day that exists).
QString TaxDateRefusal(const QString& date);

// The header of an invoice: the serial (six digits), book and issue (three
// digits each), the trade side, the origin and the VAT class (each 0 or 1)
// and the issue date.
struct TaxHeaderValues {
  QString issuedate;
  int taxsn = 0, bookno = 0, issueno = 0;
  int part = 1, immd = 0, taxtype = 1;
};
QString TaxHeaderRefusal(const TaxHeaderValues& header);

// One number field of the header alone, as the direct window writes it.
QString TaxSerialRefusal(int taxsn);
QString TaxBookRefusal(int bookno);
QString TaxIssueNoRefusal(int issueno);
// The VAT class: 1 taxable, 0 tax-free.
QString TaxTypeRefusal(int taxtype);
