#pragma once

#include <QList>
#include <QString>

#include "masterdata/master_fields.h"
#include "masters/organisation/org_record.h"

// The staff users (`local_user`) as the editor FrmLUser_save, the list
// FrmLUser_admin and the picker FrmLUser_sel keep them. The administrator
// is the session whose user code is "00"; only he adds, deletes and edits
// other users. Every save and delete is one transaction; every message
// goes through the seam.

// The editor's field array; indexes 4, 8 and 9 are not used. The business
// place is the drop-down cmbBPlace, held as StaffRecord::ocode.
enum StaffField {
  kUserCode = 0,      // code, two characters, capitals
  kUserLogin = 1,     // loginid (아이디), required, capitals
  kUserName = 2,      // name (성명), required
  kUserTel = 3,       // telno
  kUserMobile = 5,    // hpno
  kUserSerial = 6,    // serial (주민등록번호)
  kUserPassword = 7,  // loginpwd
  kUserZip = 10,      // zipcode
  kUserAddr1 = 11,    // addr1
  kUserAddr2 = 12,    // addr2
  kUserMemo = 13,     // bigo (메모)
  kUserPlace = 14,    // the place drop-down, for a refusal's focus
};

struct StaffRecord : OrgRecord {
  qint64 ocode = 0;  // the business place chosen (office.code)
};

namespace StaffStore {

inline const char* const kFormName = "FrmLUser_save";
inline const char* const kAdminCode = "00";

// Index, column, input limit and kind of every text field, in the order
// the editor fills them.
const QList<EditorField>& fields();

bool isAdministrator();  // the session's user is "00"
// A record of which this session may change only the password: every
// record for a user other than the administrator, and the administrator's
// own record (the editor's LockForNonAdmin).
bool passwordOnly(const QString& code);
// The edit buttons of the staff list and picker, and the editor's save: a
// user other than the administrator may open only his own record. False,
// after the box, for any other record.
bool mayOpen(const QString& code);

// The fields kept in their columns as typed: all but the password, which
// is stored as its hash (core/passwords.h) and never shown.
const QList<EditorField>& columnFields();

// The user's row into the fields and the place; Null columns read as empty
// texts, the password field stays empty. False when no user has the code
// (the record is left as it is) or the query failed (after its box).
bool load(const QString& code, StaffRecord& record);

// The first required input missing: the login ID ("아이디"), the name
// ("성명"), in a new record without the auto code the code ("코드"), the
// place ("소속사업장").
FieldRefusal validate(const StaffRecord& record, EditorMode mode, bool autoCode);

// The next code: with an empty prefix the highest two-digit code + 1
// ("01" after "00"); with one character that character and the next digit
// among the codes beginning with it. Empty after "해당 순번이 최대값을 넘어
// 자동으로 값을 구할 수가 없습니다." when none is left.
QString nextCode(const QString& prefix);

// Leaving the code field of a new record typed by hand: two characters are
// checked ("『01』는 이미 존재하는 코드입니다.", false: the focus stays);
// fewer are completed with nextCode (empty when none is left).
bool codeOnLeave(QString& typedCode);

// The save of the editor, in one transaction: the required inputs, the
// shared-login guard, the own-record rule, the login ID and (new user)
// code checks, then the INSERT or UPDATE; a record the session may change
// only the password of writes only the password. The password is stored
// as its hash: an empty password field keeps the stored one, a typed one
// replaces it, and the field is empty again after the save. A database failure rolls
// back and shows the one error box naming "SaveRec" of the editor. A new user's code field
// then holds its code and `addedRec` the code and login ID. The session
// is never changed: the logged-in user's own record takes only a password,
// so his place (code and name together) stays as the login set it.
SaveResult save(StaffRecord& record, EditorMode mode, bool autoCode);

// Before a delete from the list: no row, and the administrator's record,
// are answered with their messages; otherwise the question. True on Yes.
bool confirmDelete(const QString& code);
// Refused for a session other than the administrator's, for "00", and for
// a user that customers, slips or stock moves name (the first such window
// is named). Otherwise the user goes with his menu rights. True when deleted.
bool remove(const QString& code);

}  // namespace StaffStore
