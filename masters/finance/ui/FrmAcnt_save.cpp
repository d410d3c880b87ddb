/*
 * Edits one income or expense account through a section combo and a name field. m_code carries the
 * account's database code between loading, saving and the callback. DispRec fills the form from
 * AccountStore, SaveRec writes it back and keeps the returned code and name, and callBack passes
 * code, name, section index and mode to the opener.
 */
#include "masters/finance/ui/FrmAcnt_save.h"

#include <QCheckBox>

#include "common/ui/CodeCombo.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "masterdata/ui/late_call.h"
#include "masters/finance/account_store.h"

namespace {

// The name field is both the name and the parameter field; with no code field (-1), the code lives
// only in m_code.
constexpr int kNameField = 1;
constexpr int kAcntLeft = 90;
constexpr int kAcntLabel = 1050;

}  // namespace

FrmAcnt_save::FrmAcnt_save(QWidget* parent)
    : MasterEditForm({.name = QString::fromLatin1(kAcntForm),
                      .designCaption = QStringLiteral("계정등록 및 수정"),
                      .entity = QStringLiteral("계정"),
                      .callback = QStringLiteral("SyncUpdateACNT"),
                      .clientWidth = 6600,
                      .clientHeight = 1500,
                      .codeField = -1,
                      .nameField = kNameField,
                      .paramField = kNameField},
                     parent),
      m_cboGubun(new CodeCombo(QStringLiteral("cboGubun"), this)) {
  FieldCaptionPanel(QStringLiteral("*구    분"), this, {kAcntLeft, 135, kAcntLabel, 315}, 0);
  m_cboGubun->setGeometry(TwipsToPx(kAcntLeft + kAcntLabel + 30), TwipsToPx(135), TwipsToPx(1200),
                          TwipsToPx(315));
  m_cboGubun->addCodeItem(AccountStore::sectionName(kIncome), kIncome);
  m_cboGubun->addCodeItem(AccountStore::sectionName(kExpense), kExpense);
  // The items are added in section order, so the combo index equals the section; the default is
  // expense (1).
  m_cboGubun->setCurrentIndex(kExpense);
  // The section stays chosen for the next account.
  addInput(m_cboGubun, OnClear::Keep);
  addField(kNameField, 1, QStringLiteral("*계 정 명"), kAcntLeft, 510, kAcntLabel, 5300);
  htField(kNameField)->setMaxLength(50);
  htField(kNameField)->setImeMode(ImeHangul);
  loadForm();
}

void FrmAcnt_save::ClearFields() {
  // Reset before the base clear so that the next save adds a new account instead of writing over
  // the last one.
  m_code = 0;
  MasterEditForm::ClearFields();
}

bool FrmAcnt_save::DispRec(const QString& code) {
  // Nothing is written when the code is unknown; false is returned and the form keeps its
  // contents.
  chkContinueAdd()->setVisible(false);
  chkContinueAdd()->setChecked(false);
  Account account;
  if (!AccountStore::load(TypedNumber(code), account)) return false;
  m_code = account.code;
  m_cboGubun->selectCode(account.section);
  htField(kNameField)->setText(account.name);
  return true;
}

MasterEditForm::Saved FrmAcnt_save::SaveRec(bool autoCode) {
  Q_UNUSED(autoCode);
  // The combo index is taken directly as the section, which relies on the order in which the items
  // were added.
  Account account{m_code, htField(kNameField)->text(), m_cboGubun->currentIndex()};
  const SaveResult result = AccountStore::save(account, EditorMode(mode()));
  if (result.ok) {
    // Keeps the code the store gave a new account, so the callback and a later save use it.
    m_code = account.code;
    htField(kNameField)->setText(account.name);
  }
  return {result.ok, result.focusField, QString()};
}

void FrmAcnt_save::callBack(QObject& caller, int mode) {
  // m_code is narrowed to int for the callback's signature.
  CallByName(caller, "SyncUpdateACNT", int(m_code), htField(kNameField)->text(),
             m_cboGubun->currentIndex(), mode);
}
