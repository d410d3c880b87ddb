/*
 * Builds the staff editor: code, login, password and name fields, the business-place combo, then
 * contact and address fields, laid out in twips under the store's field rules. It is loaded next
 * and, for a session other than the administrator's, locked. DispRec refuses records the session
 * may not open, loads the row and locks all but the password where only the password may change.
 * SaveRec reads the fields and combo into a StaffRecord, saves through StaffStore and shows the
 * saved record again.
 */
#include "masters/organisation/ui/FrmLUser_save.h"

#include "business/lookups.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"
#include "masters/organisation/staff_store.h"

namespace {

// Label and field columns, in twips.
constexpr int kStaffLeft = 90;
constexpr int kStaffLabel = 1300;
// Worked: 90 + 1300 + 30 = 1420 twips from the left.
constexpr int kStaffField =
    kStaffLeft + kStaffLabel + 30;  // where a field of the left column starts
constexpr int kStaffFullField = 5700;
constexpr int kHalfField = 1800;
constexpr int kRightLabel = 3720;
// Ten rows 375 twips apart, starting at 135.
constexpr int kStaffRows[] = {135, 510, 885, 1260, 1635, 2010, 2385, 2760, 3135, 3510};

}  // namespace

FrmLUser_save::FrmLUser_save(QWidget* parent)
    : MasterEditForm({.name = QString::fromLatin1(StaffStore::kFormName),
                      .designCaption = QStringLiteral("사용자 추가, 수정"),
                      .entity = QStringLiteral("사용자"),
                      .callback = QStringLiteral("SyncUpdateLUser"),
                      .clientWidth = 7200,
                      .clientHeight = 4440,
                      .codeField = kUserCode,
                      .nameField = kUserLogin,
                      .paramField = kUserLogin},
                     parent),
      m_cmbBPlace(new CodeCombo(QStringLiteral("cmbBPlace"), this)) {
  // The password sits right of the login field with a 30-twip gap: 1420 + 1800 + 30 = 3250.
  constexpr int kPasswordLeft = kStaffField + kHalfField + 30;
  // Sized so the mobile field ends where a full-width field ends: 1420 + 5700 − (3720 + 1300 + 30)
  // = 2070 twips wide.
  constexpr int kMobileWidth = kStaffField + kStaffFullField - (kRightLabel + kStaffLabel + 30);
  // clang-format off
  addFields({
      {kUserCode,     0,  QStringLiteral("*코    드"),    kStaffLeft,         kStaffRows[0], kStaffLabel, 600},
      {kUserLogin,    1,  QStringLiteral("*아이디/암호"), kStaffLeft,         kStaffRows[1], kStaffLabel, kHalfField},
      {kUserPassword, -1, QString(),                     kPasswordLeft, kStaffRows[1], 0,      kHalfField},
      {kUserName,     2,  QStringLiteral("*성    명"),    kStaffLeft,         kStaffRows[2], kStaffLabel, kHalfField},
  });
  // clang-format on

  FieldCaptionPanel(QStringLiteral("*소속사업장"), this,
                    {kStaffLeft, kStaffRows[3], kStaffLabel, 315}, 3);
  // The combo spans two half fields plus their gaps: 2 × 1800 + 60 = 3660 twips.
  m_cmbBPlace->setGeometry(TwipsToPx(kStaffField), TwipsToPx(kStaffRows[3]),
                           TwipsToPx(2 * kHalfField + 60), TwipsToPx(315));
  // The place follows the name, as the inputs are read top to bottom, and
  // stays chosen for the next user.
  addInput(m_cmbBPlace, OnClear::Keep);

  // clang-format off
  addFields({
      {kUserSerial, 4,  QStringLiteral(" 주민등록번호"), kStaffLeft,       kStaffRows[4], kStaffLabel, kHalfField},
      {kUserTel,    5,  QStringLiteral(" 전화번호"),    kStaffLeft,       kStaffRows[5], kStaffLabel, kHalfField},
      {kUserMobile, 6,  QStringLiteral(" 휴대폰No"),    kRightLabel, kStaffRows[5], kStaffLabel, kMobileWidth},
      {kUserZip,    7,  QStringLiteral(" 우편번호"),    kStaffLeft,       kStaffRows[6], kStaffLabel, 900},
      {kUserAddr1,  8,  QStringLiteral(" 주    소"),    kStaffLeft,       kStaffRows[7], kStaffLabel, kStaffFullField},
      {kUserAddr2,  -1, QString(),                     kStaffLeft,       kStaffRows[8], kStaffLabel, kStaffFullField},
      {kUserMemo,   9,  QStringLiteral(" 메    모"),    kStaffLeft,       kStaffRows[9], kStaffLabel, kStaffFullField},
  });
  // clang-format on
  applyFieldRules(StaffStore::fields());
  // The stored password is never shown: an empty field keeps it.
  htField(kUserPassword)
      ->setToolTip(QStringLiteral("바꿀 때만 입력하세요. 비워 두면 암호가 그대로 유지됩니다."));
  setUpAddress(kUserZip, kUserAddr1, kUserAddr2, kUserMemo);

  // Filled before loadForm and any DispRec, because DispRec and SaveRec select a place by its code
  // in this combo.
  m_cmbBPlace->fill(FillOfficeCombo(false));
  loadForm();
  // LockForNonAdmin also runs from DispRec for password-only records, so the administrator's own
  // record is locked the same way.
  if (!StaffStore::isAdministrator()) LockForNonAdmin();
}

QString FrmLUser_save::placeName() const { return m_cmbBPlace->currentText(); }

void FrmLUser_save::LockForNonAdmin() {
  // A field of the store's list without a TextField is skipped; all other fields but the password
  // are disabled.
  for (const EditorField& f : StaffStore::fields())
    if (TextField* field = htField(f.index)) field->setEnabled(f.index == kUserPassword);
  m_cmbBPlace->setEnabled(false);
  if (btnZipcode()) btnZipcode()->setEnabled(false);
}

bool FrmLUser_save::DispRec(const QString& code) {
  // Another user's record is not even shown to a session that may not
  // change it (its password above all).
  if (!StaffStore::mayOpen(code)) return false;
  StaffRecord record;
  // load gives false for an unknown code or a failed query, and the fields are then not touched.
  if (!StaffStore::load(code, record)) return false;
  // The place is selected before showRecord fills the text fields from the same record.
  m_cmbBPlace->selectCode(QVariant(record.ocode));
  showRecord(StaffStore::fields(), record);
  if (StaffStore::passwordOnly(code)) LockForNonAdmin();
  return true;
}

MasterEditForm::Saved FrmLUser_save::SaveRec(bool autoCode) {
  auto record = fieldRecord<StaffRecord>();
  // toLongLong yields 0 when the combo's code is empty or not a number.
  record.ocode = m_cmbBPlace->code().toLongLong();
  const SaveResult result = StaffStore::save(record, EditorMode(mode()), autoCode);
  // The fields are refreshed only after a successful save. save has changed the record: a new
  // user's code is filled in and the password emptied. On failure the typed inputs stay for
  // correction.
  if (result.ok) {
    m_cmbBPlace->selectCode(QVariant(record.ocode));
    showRecord(StaffStore::fields(), record);
  }
  // focusField says which input a refusal points at, and addedRec carries a new user's code and
  // login ID to the list's callback.
  return {result.ok, result.focusField, result.addedRec};
}

// The store shows the duplicate box or completes a short code. False keeps the focus in the code
// field.
bool FrmLUser_save::codeOnLeave(QString& typedCode) { return StaffStore::codeOnLeave(typedCode); }

QWidget* FrmLUser_save::focusTarget(int field) const {
  // kUserPlace has no text field of its own, so a refusal about the place puts the focus on the
  // combo.
  return field == kUserPlace ? static_cast<QWidget*>(m_cmbBPlace)
                             : MasterEditForm::focusTarget(field);
}
