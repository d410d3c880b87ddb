#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// The phone list of the message and fax hand-off ("문자, 음성, 팩스 전송"),
// free of windows: which customers one search condition lists and the
// numbers a row shows.

// The search conditions (`optFilter`), by index.
enum class PhoneCondition {
  All = 0,          // "전  체:" every customer, or the one chosen
  Balance = 1,      // "미수금:" the side's balance at least an amount
  Anniversary = 2,  // "기념일:" the month and day of `opendate` inside a range
  LastDeal = 3,     // "거래일:" no deal of the side after a date
  Charge = 4,       // "담당자:" the customers of one person in charge, or all
};

struct PhoneListFilter {
  int ocode = 1;
  int side = 1;  // 0 purchase, 1 sales: the customers of that side and of both
  PhoneCondition condition = PhoneCondition::All;
  QString custCode;      // All: empty for every customer
  double amount = 0;     // Balance
  QString annivStart;    // Anniversary: "YYYY-MM-DD"
  QString annivEnd;      // Anniversary
  QString lastDealDate;  // LastDeal: "YYYY-MM-DD"
  QString userCode;      // Charge: empty for every customer
};

// The kinds of number the list shows ("핸드폰", "일반전화", "팩스").
struct PhoneKinds {
  bool mobile = true;
  bool phone = false;
  bool fax = false;
};

struct PhoneListRow {
  QString name;
  QString numbers;  // joined by ","
  QString value;    // the condition's column: a balance, an anniversary, a last deal
  bool operator==(const PhoneListRow&) const = default;
};

// The statement of a filter and its values, in order.
struct PhoneListQuery {
  QString sql;
  QVariantList params;
};
PhoneListQuery BuildPhoneListQuery(const PhoneListFilter& filter);

// A customer's numbers of the kinds asked for: the mobile number (or the
// telephone when that is the one beginning "01"), the telephone, the fax.
// A number beginning "01" is only ever listed as the mobile one.
QString ComposeNumbers(const PhoneKinds& kinds, const QString& hpno, const QString& telno1,
                       const QString& fax);

// The rows of a filter, sorted by name; throws DbException.
QList<PhoneListRow> ReadPhoneList(const PhoneListFilter& filter, const PhoneKinds& kinds);

// The amount of the balance condition as typed: the number with its
// thousands separators removed, 0 when empty; nothing when it is no number.
std::optional<double> PhoneListAmount(const QString& typed);
