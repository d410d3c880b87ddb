#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/master_lists.h"
#include "masterdata/numbered_store.h"

// The bank accounts (`bankbook`) as the editor FrmBBook_save, the list
// FrmBBook_admin and the picker FrmBBook_sel keep them. An account belongs
// to the business place that created it; its code and its account number
// are looked for over the whole table.

// The editor's field array; the windows that register an account on the
// spot read the new account from it by these indexes.
enum BankBookField {
  kBBookCode = 0,    // code, number
  kBBookNumber = 1,  // number (계좌번호), required, asked about when stored already
  kBBookBank = 2,    // bkname (은행명), required
  kBBookName = 3,    // name (계좌명)
  kBBookMemo = 13,   // bigo (메모)
};
using BankBookRecord = FieldRecord<14>;

inline const char* const kBBookForm = "FrmBBook_save";

// The store of the accounts: codes over the whole table (the highest + 1,
// or typed, two digits at most), a new account owned by the session's
// place; a delete is refused while a receipt or payment of means 6 or a
// cash-book row of means 2 names the account.
const NumberedStore& BankBookStore();

namespace BankBookLists {
inline const char* const kListForm = "FrmBBook_admin";
inline const char* const kPickerForm = "FrmBBook_sel";
inline constexpr int kDefaultFindKey = 2;  // "계좌번호"

QList<FindKey> findKeys();
// The picker's selector: 코드 (a number), 은행명, 계좌번호 ticked; 계좌명,
// 메모 not.
QList<SelectorField> pickerFields();
// The session place's accounts (hidden ones too) by bank and number:
// 코드, 은행명, 계좌번호, 계좌명, 메모. The list and the picker alike.
GridRows list(const ListSearch& search, const RowLimit& limit);
GridRows pick(const PickSearch& search, const RowLimit& limit);
QStringList row(const BankBookRecord& account);
// "전체 자료수": the accounts of every place.
int count();
}  // namespace BankBookLists
