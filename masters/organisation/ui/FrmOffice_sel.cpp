#include "masters/organisation/ui/FrmOffice_sel.h"

#include "masters/organisation/org_lists.h"
#include "masters/organisation/ui/FrmOffice_save.h"

namespace {

MasterPickForm::Setup pickerSetup() {
  MasterPickForm::Setup s;
  s.name = QString::fromLatin1(OfficeLists::kPickerForm);
  s.caption = QStringLiteral("사업장(지점) 검색");
  s.clientWidth = 10860;
  s.clientHeight = 7620;
  s.columns = {{QStringLiteral("코드"), 5, true}, {QStringLiteral("상호"), 22},
               {QStringLiteral("대표자"), 8},     {QStringLiteral("연락처"), 13},
               {QStringLiteral("주소"), 28},      {QStringLiteral("메모"), 11}};
  s.numericCode = true;
  s.searchFields = OfficeLists::setUpPickerFields;
  return s;
}

}  // namespace

FrmOffice_sel::FrmOffice_sel(QWidget* parent) : MasterPickForm(pickerSetup(), parent) {}

MasterRows FrmOffice_sel::pickRows(const FindFieldList& fields, const QString& word,
                                   const RowLimit& limit) {
  return OfficeLists::pick(fields, word, limit);
}

QStringList FrmOffice_sel::rowFromEditor(const MasterEditForm& editor) {
  return OfficeLists::pickerRow(editor.fieldRecord<FieldRecord>());
}

MasterEditForm* FrmOffice_sel::createEditor() { return new FrmOffice_save(this); }
