#pragma once

#include <QString>

#include "reports/report_rows.h"

// The bill listing ("어음 현황"): the bills and cheques of the session's
// business place with the state each has today.
namespace Funds {

inline const QString kBillState =
    QStringLiteral("cboStatus");  // 0 전체 1 보관 2 지불 3 유효 4 만기
inline const QString kBillSide = QStringLiteral("optGubun");     // 0 issued, 1 received
inline const QString kBillDate = QStringLiteral("cboDateType");  // 0 due, 1 deal, 2 issue date
inline const QString kBillNumber = QStringLiteral("htNoteNo");   // the beginning of a number
inline const QString kBillKind = QStringLiteral("cboType");      // the BillType; none: all

enum BillColumn {
  kBillDealDate = 1,
  kBillDueDate = 2,
  kBillIssueDate = 3,
  kBillCode = 4,
  kBillAmount = 5,
  kBillStateText = 6,
  kBillCustomer = 7,
  kBillBank = 8,
  kBillPublisher = 9,
  kBillEndorser = 10,
  kBillRemark = 11,
};

// A bill's state from its own side (0 issued, 1 received), whether it is
// due before today and whether a payment passed it on: issued "지불" or
// "만기"; received "보관" or "지불", with "(만기)" once due.
QString BillState(int part, bool matured, bool passedOn);

// The bills of the side, kind and period of the chosen date, or, with a
// number typed, every bill whose number begins with it (bound, `%` and
// `_` literal) whatever its side and dates; in deal date, due date and
// number order. "유효" keeps the bills not yet due, "만기" those due, "보관"
// and "지불" the bills of that exact state; a number search ignores the
// state. The payments that passed bills on are those of the kind's
// settlement type (2 to 4 for all kinds). `found`, when given, tells
// whether the statement found bills, before "보관" or "지불" left any out.
ReportRows BillRows(const ReportFilter& filter, bool* found = nullptr);

}  // namespace Funds
