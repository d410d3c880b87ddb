#include "masters/organisation/ui/FrmLUser_sel.h"

#include "masters/organisation/org_lists.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/ui/FrmLUser_save.h"
#include "platform/ui/SpreadGrid.h"

namespace {

MasterPickForm::Setup pickerSetup() {
  MasterPickForm::Setup s;
  s.name = QString::fromLatin1(StaffLists::kPickerForm);
  s.caption = QStringLiteral("담당자 검색");
  s.clientWidth = 10860;
  s.clientHeight = 7620;
  s.columns = {{QStringLiteral("코드"), 5},
               {QStringLiteral("성명"), 13.25},
               {QStringLiteral("연락처"), 12.63},
               {QStringLiteral("주소"), 34.6},
               {QStringLiteral("메모"), 21.37}};
  s.numericCode = false;
  s.searchFields = StaffLists::setUpPickerFields;
  return s;
}

}  // namespace

FrmLUser_sel::FrmLUser_sel(QWidget* parent) : MasterPickForm(pickerSetup(), parent) {}

// Another user's record is refused before any editor opens: a staff user
// who is not the administrator may change only their own.
bool FrmLUser_sel::mayEdit(const QString& code) { return StaffStore::mayOpen(code); }

MasterRows FrmLUser_sel::pickRows(const FindFieldList& fields, const QString& word,
                                  const RowLimit& limit) {
  return StaffLists::pick(fields, word, limit);
}

QStringList FrmLUser_sel::rowFromEditor(const MasterEditForm& editor) {
  return StaffLists::pickerRow(editor.fieldRecord<FieldRecord>());
}

MasterEditForm* FrmLUser_sel::createEditor() { return new FrmLUser_save(this); }
