#include "masters/organisation/ui/FrmLUser_save.h"

#include "business/lookups.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"
#include "masters/organisation/staff_store.h"

namespace {

// Label and field columns, in twips.
constexpr int kLeft = 90;
constexpr int kLabel = 1300;
constexpr int kField = kLeft + kLabel + 30;  // where a field of the left column starts
constexpr int kFullField = 5700;
constexpr int kHalfField = 1800;
constexpr int kRightLabel = 3720;
constexpr int kRows[] = {135, 510, 885, 1260, 1635, 2010, 2385, 2760, 3135, 3510};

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
  constexpr int kPasswordLeft = kField + kHalfField + 30;
  constexpr int kMobileWidth = kField + kFullField - (kRightLabel + kLabel + 30);
  // clang-format off
  addFields({
      {kUserCode,     0,  QStringLiteral("*코    드"),    kLeft,         kRows[0], kLabel, 600},
      {kUserLogin,    1,  QStringLiteral("*아이디/암호"), kLeft,         kRows[1], kLabel, kHalfField},
      {kUserPassword, -1, QString(),                     kPasswordLeft, kRows[1], 0,      kHalfField},
      {kUserName,     2,  QStringLiteral("*성    명"),    kLeft,         kRows[2], kLabel, kHalfField},
  });
  // clang-format on

  FieldCaptionPanel(QStringLiteral("*소속사업장"), this, {kLeft, kRows[3], kLabel, 315}, 3);
  m_cmbBPlace->setGeometry(TwipsToPx(kField), TwipsToPx(kRows[3]), TwipsToPx(2 * kHalfField + 60),
                           TwipsToPx(315));
  // The place follows the name, as the inputs are read top to bottom, and
  // stays chosen for the next user.
  addInput(m_cmbBPlace, OnClear::Keep);

  // clang-format off
  addFields({
      {kUserSerial, 4,  QStringLiteral(" 주민등록번호"), kLeft,       kRows[4], kLabel, kHalfField},
      {kUserTel,    5,  QStringLiteral(" 전화번호"),    kLeft,       kRows[5], kLabel, kHalfField},
      {kUserMobile, 6,  QStringLiteral(" 휴대폰No"),    kRightLabel, kRows[5], kLabel, kMobileWidth},
      {kUserZip,    7,  QStringLiteral(" 우편번호"),    kLeft,       kRows[6], kLabel, 900},
      {kUserAddr1,  8,  QStringLiteral(" 주    소"),    kLeft,       kRows[7], kLabel, kFullField},
      {kUserAddr2,  -1, QString(),                     kLeft,       kRows[8], kLabel, kFullField},
      {kUserMemo,   9,  QStringLiteral(" 메    모"),    kLeft,       kRows[9], kLabel, kFullField},
  });
  // clang-format on
  applyFieldRules(StaffStore::fields());
  // The stored password is never shown: an empty field keeps it.
  htField(kUserPassword)
      ->setToolTip(QStringLiteral("바꿀 때만 입력하세요. 비워 두면 암호가 그대로 유지됩니다."));
  setUpAddress(kUserZip, kUserAddr1, kUserAddr2, kUserMemo);

  m_cmbBPlace->fill(FillOfficeCombo(false));
  loadForm();
  if (!StaffStore::isAdministrator()) LockForNonAdmin();
}

QString FrmLUser_save::placeName() const { return m_cmbBPlace->currentText(); }

void FrmLUser_save::LockForNonAdmin() {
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
  if (!StaffStore::load(code, record)) return false;
  m_cmbBPlace->selectCode(QVariant(record.ocode));
  showRecord(StaffStore::fields(), record);
  if (StaffStore::passwordOnly(code)) LockForNonAdmin();
  return true;
}

MasterEditForm::Saved FrmLUser_save::SaveRec(bool autoCode) {
  auto record = fieldRecord<StaffRecord>();
  record.ocode = m_cmbBPlace->code().toLongLong();
  const SaveResult result = StaffStore::save(record, EditorMode(mode()), autoCode);
  if (result.ok) {
    m_cmbBPlace->selectCode(QVariant(record.ocode));
    showRecord(StaffStore::fields(), record);
  }
  return {result.ok, result.focusField, result.addedRec};
}

bool FrmLUser_save::codeOnLeave(QString& typedCode) { return StaffStore::codeOnLeave(typedCode); }

QWidget* FrmLUser_save::focusTarget(int field) const {
  return field == kUserPlace ? static_cast<QWidget*>(m_cmbBPlace)
                             : MasterEditForm::focusTarget(field);
}
