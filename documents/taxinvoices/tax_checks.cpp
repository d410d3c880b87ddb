/*
 * Each check returns an empty text when the value passes, and a refusal message otherwise. The
 * three number checks are inclusive ranges starting at 0, and the switches accept only 0 or 1.
 */
#include "documents/taxinvoices/tax_checks.h"

#include "common/dates.h"

namespace {

// The codes of a switch the windows set: the trade side, the origin and the
// VAT class are each 0 or 1.
bool isSwitch(int value) { return value == 0 || value == 1; }

QString switchRefusal(int value) {
  return isSwitch(value) ? QString() : QStringLiteral("계산서 구분이 올바르지 않습니다.");
}

}  // namespace

QString TaxDateRefusal(const QString& date) {
  return IsValidDate(date) ? QString() : InvalidDateText();
}

// For example, 0 and 999999 pass, while -1 and 1000000 are refused.
QString TaxSerialRefusal(int taxsn) {
  return taxsn >= 0 && taxsn <= 999999 ? QString()
                                       : QStringLiteral("일련번호를 정확히 입력하세요.");
}

QString TaxBookRefusal(int bookno) {
  return bookno >= 0 && bookno <= 999 ? QString()
                                      : QStringLiteral("책번호(권)를 정확히 입력하세요.");
}

QString TaxIssueNoRefusal(int issueno) {
  return issueno >= 0 && issueno <= 999 ? QString()
                                        : QStringLiteral("책번호(호)를 정확히 입력하세요.");
}

QString TaxTypeRefusal(int taxtype) { return switchRefusal(taxtype); }

QString TaxHeaderRefusal(const TaxHeaderValues& h) {
  // Every check in the list is evaluated, but the first refusal in list order is the one returned.
  // When several values fail, the date's message shows before the serial's.
  for (const QString& refusal :
       {TaxDateRefusal(h.issuedate), TaxSerialRefusal(h.taxsn), TaxBookRefusal(h.bookno),
        TaxIssueNoRefusal(h.issueno), switchRefusal(h.part), switchRefusal(h.immd),
        switchRefusal(h.taxtype)})
    if (!refusal.isEmpty()) return refusal;
  return QString();
}
