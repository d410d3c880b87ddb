/*
 * Reads, writes, deletes and lists the rows of the accounts table. load fills an Account from one
 * row. save cuts the name at a NUL, refuses an empty name, then hands RunStoreSave a
 * duplicate-name question and a writer that either updates by code or inserts and takes the
 * returned code. remove runs one DELETE inside RunWriteAction. rows builds a filtered, ordered
 * SELECT for the picker grid and names each section with sectionName.
 */
#include "masters/finance/account_store.h"

#include "common/search_conditions.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masterdata/master_store.h"

namespace {

constexpr int kNameField = 1;  // the editor's name field

}  // namespace

namespace AccountStore {

QString sectionName(int section) {
  switch (section) {
    case kIncome:
      return QStringLiteral("수입");
    case kExpense:
      return QStringLiteral("지출");
    default:
      // Any section other than the two known ones shows as its number, e.g. 5 shows as "5".
      return QString::number(section);
  }
}

bool load(qint64 code, Account& account) {
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT code, name, section FROM accounts WHERE code = ?"),
                {code});
  // An unknown code returns before any field is written, so the caller's account keeps its old
  // values.
  if (rs.atEnd()) return false;
  account.code = rs.value(0).toLongLong();
  account.name = rs.text(1);
  account.section = rs.value(2).toInt();
  return true;
}

SaveResult save(Account& account, EditorMode mode) {
  SaveResult result;
  account.name = CutAtNul(account.name);
  if (StopOnRefusal(IsEmptyField(account.name)
                        ? RequiredRefusal(kNameField, QStringLiteral("계정명"))
                        : FieldRefusal{},
                    result))
    return result;
  const bool editing = mode == kModeEdit;
  // The code is kept in a local until the save succeeds, so a failed save leaves account.code as
  // it was.
  qint64 code = account.code;
  // ask is the negation of CheckDuplicate over accounts.name. When editing, the row with the
  // account's own code is left out, so keeping the same name is no duplicate.
  const auto ask = [&] {
    QString name = account.name;
    return !CheckDuplicate(QStringLiteral("accounts"), QStringLiteral("name"), name,
                           editing ? QStringLiteral("code <> ?") : QString(),
                           editing ? SqlParams{code} : SqlParams{}, true, QStringLiteral("계정명"));
  };
  const auto write = [&] {
    // An UPDATE that touches no row, because the code is gone, yields the save-failed text. An
    // empty string means the row was written.
    if (editing)
      return ExecOrThrow(QStringLiteral("UPDATE accounts SET name = ?, section = ? WHERE code = ?"),
                         {account.name, account.section, code}) == 0
                 ? SaveFailedText()
                 : QString();
    // A new account takes the code the INSERT returns. That code is copied into account only after
    // RunStoreSave reports success.
    code = GetSQLValue(QStringLiteral("INSERT INTO accounts (name, section) VALUES (?, ?)"
                                      " RETURNING code"),
                       {account.name, account.section})
               .toLongLong();
    return QString();
  };
  if (!RunStoreSave(QLatin1String(kAcntForm), ask, write)) return result;
  account.code = code;
  result.ok = true;
  return result;
}

bool remove(qint64 code) {
  return RunWriteAction(
      {QStringLiteral("DeleteRec"), QLatin1String(kAcntPicker), ActionHolder::Form},
      [&]() -> WriteEnd {
        if (ExecOrThrow(QStringLiteral("DELETE FROM accounts WHERE code = ?"), {code}) == 0)
          return WriteEnd::Refused(
              QStringLiteral("코드[%1]에 해당하는 자료를 삭제 할 수 없습니다.").arg(code), MsgWarn);
        return true;
      });
}

}  // namespace AccountStore

namespace AccountLists {

GridRows rows(const QString& word, int section) {
  QString sql = QStringLiteral("SELECT code, name, section FROM accounts");
  SqlParams params;
  SqlCond cond;
  // kAllSections (-1) adds no section condition, so every section is listed.
  if (section != kAllSections) cond = {QStringLiteral("section = ?"), {section}};
  const QString trimmed = CutAtNul(word).trimmed();
  // A word that is ASCII digits once trimmed, e.g. "  42 ", matches code 42. Digits too many for
  // qint64 make isCode false, and the 1 = 0 condition then yields no rows. Any other word is
  // matched in names, using the word as typed.
  if (!word.isEmpty()) {
    bool isCode = false;
    const qint64 code = trimmed.toLongLong(&isCode);
    if (IsAsciiDigits(trimmed))
      cond.join(QStringLiteral(" AND "), isCode ? SqlCond{QStringLiteral("code = ?"), {code}}
                                                : SqlCond{QStringLiteral("1 = 0"), {}});
    else
      cond.join(QStringLiteral(" AND "),
                BuildMatchCond(QStringLiteral("name"), QLatin1String(kMatchContains), word));
  }
  AppendWhere(sql, params, cond);
  // Ordering by section puts income (0) before expense (1), then each section by name.
  sql += QStringLiteral(" ORDER BY section, name");
  Recordset rs;
  OpenRecordset(rs, sql, params);
  GridRows rows;
  for (; !rs.atEnd(); rs.moveNext())
    rows.append({AccountStore::sectionName(rs.value(2).toInt()), rs.text(0), rs.text(1)});
  return rows;
}

}  // namespace AccountLists
