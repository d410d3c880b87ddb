#pragma once

#include <QString>
#include <QStringList>

#include "masterdata/master_lists.h"

// The income and expense accounts (`accounts`) under which the cash book
// books its entries, shared by every business place, as the picker
// FrmAcnt_sel and the editor FrmAcnt_save keep them. Cash-book entries keep
// an account's name as text, so nothing else refers to an account.

inline const char* const kAcntForm = "FrmAcnt_save";
inline const char* const kAcntPicker = "FrmAcnt_sel";

// An account's section: 0 income ("수입"), 1 expense ("지출").
enum AccountSection { kIncome = 0, kExpense = 1 };

struct Account {
  qint64 code = 0;  // 0 until the database has given it one
  QString name;
  int section = kExpense;
};

namespace AccountStore {

// "수입", "지출", or any other section as its number.
QString sectionName(int section);

// False when no account has the code (the account is left as it is).
bool load(qint64 code, Account& account);

// The name is required and a duplicate asked about; a new account takes
// the code the database gives it. One transaction; every message after
// it. The refusal names field 1, the editor's name.
SaveResult save(Account& account, EditorMode mode);

// Deletes the account; false after "코드[n]에 해당하는 자료를 삭제 할 수
// 없습니다." when none was deleted, or after the error box.
bool remove(qint64 code);

}  // namespace AccountStore

namespace AccountLists {
// The section filter of the picker: one section, or every one.
inline constexpr int kAllSections = -1;

// The accounts of the section (or all) matching the word: a word of ASCII
// digits only (blanks around it aside) is a code, any other word is looked
// for in the names. Income first, each section by name: 구분, 코드, 계정명.
GridRows rows(const QString& word, int section);
}  // namespace AccountLists
