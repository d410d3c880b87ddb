/*
 * Keeps the local_user table: the editor's field list, the session rights that decide who may
 * open, create or change a user, loading, two-character codes, saving and deleting. Rights rest on
 * comparing the session code g_sUCode with kAdminCode. Only the administrator creates or deletes
 * users. A non-administrator, or anyone editing the administrator's row, may change only the
 * password. save validates the record and hashes the password outside the lock, then rechecks the
 * login, code and place inside one write action and shows any refusal after that action ends.
 */
#include "masters/organisation/staff_store.h"

#include "business/pickers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/passwords.h"
#include "core/session.h"
#include "core/user_action.h"
#include "masterdata/master_store.h"

namespace {

const QString kTable = QStringLiteral("local_user");
const QString kCode = QStringLiteral("code");

QString adminOnlyText() {
  return QStringLiteral("관리자만 다른 사용자의 정보를 수정할 수 있습니다.");
}

// The code of a new user: the auto code, or a typed code completed when it
// is shorter than two characters. Empty after the box when none is left.
// Throws DbException.
QString newUserCode(const QString& typed, bool autoCode) {
  // A typed code of two or more characters is kept as it is. Otherwise GetNextCode is asked for a
  // code of width 2, with the typed text as its prefix, or with none under the auto code.
  if (!autoCode && typed.size() >= 2) return typed;
  return GetNextCode(kTable, kCode, 2, autoCode ? QString() : typed);
}

}  // namespace

namespace StaffStore {

// The password field stays here for the editor's input rules and NormaliseFields; columnFields
// drops it from the table's reads and writes.
const QList<EditorField>& fields() {
  static const QList<EditorField> list{
      {kUserCode, "code", 2, FieldInput::Capitals},
      {kUserLogin, "loginid", 10, FieldInput::Capitals},
      {kUserPassword, "loginpwd", 10, FieldInput::Password},
      {kUserName, "name", 20, FieldInput::Hangul},
      {kUserTel, "telno", 14, FieldInput::Telephone},
      {kUserMobile, "hpno", 14, FieldInput::Telephone},
      {kUserSerial, "serial", 0, FieldInput::Hangul},
      {kUserZip, "zipcode", 7, FieldInput::Hangul},
      {kUserAddr1, "addr1", 60, FieldInput::Hangul},
      {kUserAddr2, "addr2", 40, FieldInput::Hangul},
      {kUserMemo, "bigo", 50, FieldInput::Hangul},
  };
  return list;
}

bool isAdministrator() { return g_sUCode == QLatin1String(kAdminCode); }

// True for any session but the administrator's, and also for the administrator editing the
// administrator's own row; save then writes the password alone.
bool passwordOnly(const QString& code) {
  return !isAdministrator() || code == QLatin1String(kAdminCode);
}

// Opening one's own row is always allowed; any other row needs the administrator's session.
bool mayOpen(const QString& code) {
  if (isAdministrator() || code == g_sUCode) return true;
  MsgInfo(adminOnlyText());
  return false;
}

const QList<EditorField>& columnFields() {
  // Built once from fields(), so the two lists differ only in the password column.
  static const QList<EditorField> list = [] {
    QList<EditorField> columns = fields();
    columns.removeIf([](const EditorField& f) { return f.index == kUserPassword; });
    return columns;
  }();
  return list;
}

bool load(const QString& code, StaffRecord& record) {
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT * FROM local_user WHERE code = ?"), {code});
  if (rs.atEnd()) return false;
  ReadFields(rs, columnFields(), record.texts());
  // The stored hash never reaches the editor. The password field is emptied here, and an empty
  // field on save keeps the stored password.
  record[kUserPassword].clear();
  // ocode is not an editor text field, so it is read into the record's own member.
  record.ocode = rs.integer(QStringLiteral("ocode"));
  return true;
}

// Refusals come in field order: login, name, then the code for a new record without the auto code,
// then the place, where an ocode of 0 or less means none was picked.
FieldRefusal validate(const StaffRecord& record, EditorMode mode, bool autoCode) {
  if (IsEmptyField(record[kUserLogin]))
    return RequiredRefusal(kUserLogin, QStringLiteral("아이디"));
  if (IsEmptyField(record[kUserName])) return RequiredRefusal(kUserName, QStringLiteral("성명"));
  if (mode == kModeNew && !autoCode && IsEmptyField(record[kUserCode]))
    return RequiredRefusal(kUserCode, QStringLiteral("코드"));
  if (record.ocode <= 0) return RequiredRefusal(kUserPlace, QStringLiteral("소속사업장"));
  return {};
}

QString nextCode(const QString& prefix) {
  return NextTextCode(kTable, 2, prefix, QString::fromLatin1(kFormName));
}

bool codeOnLeave(QString& typedCode) {
  // The code is uppercased first; "a", for example, becomes "A", which is shorter than two
  // characters and is replaced by the next code with that prefix, returning true without a
  // duplicate check.
  typedCode = typedCode.toUpper();
  if (typedCode.size() < 2) {
    typedCode = nextCode(typedCode);
    return true;
  }
  try {
    // UPPER on both sides matches an existing code regardless of case.
    if (CountRows(kTable, QStringLiteral("UPPER(code) = UPPER(?)"), {typedCode}) == 0) return true;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("CheckDuplicate"), QString::fromLatin1(kFormName));
    return false;
  }
  MsgInfo(CodeExistsText(typedCode));
  return false;
}

SaveResult save(StaffRecord& record, EditorMode mode, bool autoCode) {
  SaveResult result;
  NormaliseFields(fields(), record.texts());
  if (StopOnRefusal(validate(record, mode, autoCode), result)) return result;
  const bool editing = mode == kModeEdit;
  // The shared login qz, compared without regard to case, may never save the administrator's row.
  if (record[kUserCode] == QLatin1String(kAdminCode) &&
      g_sLoginID.toLower() == QLatin1String("qz")) {
    MsgInfo(QStringLiteral("공유ID(qz)로 접속하신 경우 관리자 정보를 수정할 수 없습니다."));
    return result;
  }
  // Only the administrator creates users; edits are then gated row by row through mayOpen.
  if (!isAdministrator() && !editing) {
    MsgInfo(QStringLiteral("관리자만 사용자를 등록할 수 있습니다."));
    return result;
  }
  if (editing && !mayOpen(record[kUserCode])) return result;

  StaffRecord saved = record;
  // Hashing takes a moment: it is done before the write lock is taken.
  const QString hash = HashPassword(saved[kUserPassword]);
  // newPassword is true only when HashPassword gives a non-empty text. The typed text is then
  // cleared from the copy, so the record handed back never holds it.
  const bool newPassword = !hash.isEmpty();
  saved[kUserPassword].clear();
  FieldRefusal refused;  // told after the transaction
  bool committed = false;
  bool onlyPassword = false;  // the save may change the password only
  const ActionBox box(QStringLiteral("SaveRec"), QString::fromLatin1(kFormName),
                      ActionHolder::Form);
  RunUserAction(
      QStringLiteral("SaveRec"), QString::fromLatin1(kFormName),
      [&] {
        if (!editing) {
          // The overflow box of the numbering comes before the write lock.
          saved[kUserCode] = newUserCode(saved[kUserCode], autoCode);
          if (saved[kUserCode].isEmpty()) return;
        }
        committed = RunWriteAction(box, [&] {
          // The code is computed again under the lock so that it is current. With the auto code
          // this asks for a fresh number. A typed code was already completed to two characters
          // above, so it comes back unchanged.
          if (!editing) saved[kUserCode] = newUserCode(saved[kUserCode], autoCode);
          const QString code = saved[kUserCode];
          if (code.isEmpty()) return false;  // no code left: told by the numbering
          // Decided per row: for a non-administrator session or for the administrator's row, only
          // loginpwd is written and the place check below is skipped.
          onlyPassword = editing && passwordOnly(code);
          QString login = saved[kUserLogin];
          const QString others = editing ? QStringLiteral("code <> ?") : QString();
          // The login must be unique among the other rows. false asks no question, and the refusal
          // is kept in refused for the box shown after the action.
          if (CheckDuplicate(kTable, QStringLiteral("loginid"), login, others,
                             editing ? SqlParams{code} : SqlParams{}, false, QString())) {
            refused = {
                kUserLogin,
                QStringLiteral("『") + login + QStringLiteral("』는 이미 존재하는 아이디입니다."),
                {}};
            return false;
          }
          // A typed code may have been taken by another session since codeOnLeave checked it.
          if (!editing && CountRows(kTable, QStringLiteral("UPPER(code) = UPPER(?)"), {code}) > 0) {
            refused = {kUserCode, CodeExistsText(code), {}};
            return false;
          }
          if (!onlyPassword &&
              CountRows(QStringLiteral("office"), QStringLiteral("code = ?"), {saved.ocode}) == 0) {
            // The place was deleted since the drop-down was filled.
            refused = RequiredRefusal(kUserPlace, QStringLiteral("소속사업장"));
            return false;
          }
          // An empty password field keeps the stored password; a typed one
          // replaces it. A new user without one has none.
          QStringList extraColumns{QStringLiteral("ocode")};
          SqlParams extraValues{saved.ocode};
          // ocode is always written with the generic columns. loginpwd is added only with a new
          // password or on an insert, so an edit with an empty password field leaves the stored
          // hash as it was.
          if (newPassword || !editing) {
            extraColumns << QStringLiteral("loginpwd");
            extraValues << hash;
          }
          int written = 0;
          // Without a new password, the self-assignment changes nothing but still counts the row,
          // so a row deleted meanwhile gives 0 and the save-failed refusal below.
          if (onlyPassword)
            written = ExecOrThrow(
                newPassword ? QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE code = ?")
                            : QStringLiteral("UPDATE local_user SET loginpwd = loginpwd"
                                             " WHERE code = ?"),
                newPassword ? SqlParams{hash, code} : SqlParams{code});
          else if (editing)
            written = ExecOrThrow(UpdateSql(kTable, columnFields(), kCode, extraColumns),
                                  UpdateValues(columnFields(), saved.texts(), kCode, extraValues));
          else
            written = ExecOrThrow(InsertSql(kTable, columnFields(), extraColumns),
                                  InsertValues(columnFields(), saved.texts(), extraValues));
          // When no row is written, for example because an edited user was deleted since loading,
          // the save is refused with the save-failed text.
          if (written == 0) {
            refused = {-1, SaveFailedText(), {}};
            return false;
          }
          return true;
        });
        // The fields show what was kept.
        if (committed && onlyPassword) load(saved[kUserCode], saved);
      },
      ActionHolder::Form);
  // A refusal's box is shown only now, after the write action has ended. An empty message, as when
  // numbering ran out and had already shown its box, shows nothing.
  if (!committed) {
    if (!refused.message.isEmpty()) MsgInfo(refused.message, refused.title);
    result.focusField = refused.field;
    return result;
  }
  // After a password-only edit, saved was reloaded from the table, so the caller gets the stored
  // values rather than the ignored edits.
  record = saved;
  result.ok = true;
  // addedRec carries the new code and the login as the picker's result.
  if (!editing) result.addedRec = JoinPickerResult({record[kUserCode], record[kUserLogin]});
  return result;
}

// These checks run before the user is asked. An empty code means no row is selected, and the
// administrator's row is always refused; only after both is the user asked to confirm.
bool confirmDelete(const QString& code) {
  if (code.isEmpty()) {
    MsgInfo(SelectToDeleteText());
    return false;
  }
  if (code == QLatin1String(kAdminCode)) {
    MsgInfo(SystemRecordText());
    return false;
  }
  return ConfirmDelete(true);
}

bool remove(const QString& code) {
  // remove requires the administrator's session on its own, independent of confirmDelete.
  if (!isAdministrator()) {
    MsgInfo(QStringLiteral("관리자만 사용자를 삭제할 수 있습니다."));
    return false;
  }
  if (code == QLatin1String(kAdminCode)) {
    MsgInfo(SystemRecordText());
    return false;
  }
  MasterDelete del;
  del.table = kTable;
  del.keyColumn = kCode;
  del.code = code;
  // Set for this text key; the numeric keys of NumberedStore leave it unset.
  del.quoted = true;
  // Each rule names a table and column that may still refer to the user, together with the window
  // named in the refusal; slips are checked under both their charge and regucode columns.
  del.rules = {
      {"customer", "charge", "거래처담당자"}, {"sale", "charge", "매출전표"},
      {"sale", "regucode", "매출전표"},       {"buy", "charge", "매입전표"},
      {"buy", "regucode", "매입전표"},        {"receive", "charge", "입금전표"},
      {"receive", "regucode", "입금전표"},    {"payment", "charge", "출금전표"},
      {"payment", "regucode", "출금전표"},    {"invn_move", "regucode", "창고간 재고이동"},
  };
  // The user's menu marks are deleted with the row, so a later user given the same code does not
  // inherit them.
  del.owned = {{"priv_menu", "ucode"}};
  return RunMasterDelete(del);
}

}  // namespace StaffStore
