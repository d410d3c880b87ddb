#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "masterdata/master_lists.h"
#include "masters/customers/customer_store.h"

// What the customer list (FrmCust_admin) and picker (FrmCust_sel) show:
// the visible customers (`hidden = 0`) of the session's business place,
// by short name, company name and code. A failed query has shown its box
// and gives no rows.

namespace CustomerLists {

inline const char* const kListForm = "FrmCust_admin";
inline const char* const kPickerForm = "FrmCust_sel";
inline constexpr int kDefaultFindKey = 2;  // "약칭"

// The list's search keys: 코드, 상호, 약칭, 성명, 담당자, Tel,HP, 사업자번호,
// 주소일반, 주소번지, 메모.
QList<FindKey> findKeys();

// The list's tab of a trade side: its tag ("【 매출처 】") and its caption
// with the count ("【 매출처 】 :  총 3 건").
QString tabTag(int side);
QString tabCaption(int side, int count);
// The visible customers of the session's place on each side, and of
// every side (a row on no side counts in the total only).
struct SideCounts {
  std::array<int, 3> side{};
  int total = 0;
};
SideCounts countBySide();

// The customers of one side (0 suppliers, 1 customers, 2 both sides):
// 코드, 상호명, 약칭, 성명, 담당자, 전화번호, 사업.주민번호, 현잔액 (the
// payable, the receivable, or receivable − payable on the side of both),
// 주소, 주문ID, 메모.
GridRows list(int side, const ListSearch& search, const RowLimit& limit);
// The same rows, each handed to `each` as it is read.
void eachListRow(int side, const ListSearch& search, const RowLimit& limit,
                 const GridRowSink& each);
// The same row of a customer just saved, with the name shown for its
// person in charge.
QStringList listRow(const CustomerRecord& customer, const QString& chargeName, int side);

// The picker's search fields: the seven, 코드, 상호 and 약칭 ticked unless
// the user chose otherwise.
QList<SelectorField> pickerFields();
// The trade-side filter a picker was handed (PickSearch::argument, "0",
// "1" or "2") as its number.
int sideFilter(const QString& argument);
// The customers a picker of that trade-side filter lists: 2 every side, 0
// or 1 that side and both sides, above 2 exactly that side.
SqlCond sideCondition(int filter);
// A word of six digits or more reads as a telephone number: its local part
// (the digits after the area code, a dash, the last four) is matched at the
// end of telephone 1, telephone 2, fax and mobile. Empty for other words.
SqlCond phoneConditions(const QString& word);
// The picker's rows for the word in the ticked fields and the phone
// conditions, on the filter's sides (PickSearch::argument, "0", "1" or
// "2"): 코드, 상호명, 약칭, 성명, 담당자, 전화번호, 주소, 메모.
GridRows pick(const PickSearch& search, const RowLimit& limit);
QStringList pickerRow(const CustomerRecord& customer, const QString& chargeName);

}  // namespace CustomerLists
