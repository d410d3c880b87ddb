#include "masters/organisation/ui/FrmSHouse_sel.h"

#include "masters/organisation/org_lists.h"
#include "masters/organisation/ui/FrmSHouse_save.h"

namespace {

MasterPickForm::Setup pickerSetup() {
  MasterPickForm::Setup s;
  s.name = QString::fromLatin1(StorehouseLists::kPickerForm);
  s.caption = QStringLiteral("창고 검색");
  s.clientWidth = 10860;
  s.clientHeight = 7620;
  s.columns = {{QStringLiteral("코드"), 5, true},
               {QStringLiteral("창고명"), 22.25},
               {QStringLiteral("연락처"), 12.63},
               {QStringLiteral("주소"), 31.12},
               {QStringLiteral("메모"), 16}};
  // The code of a change is the number in column 1; 0 counts as no row.
  s.numericCode = true;
  s.searchFields = StorehouseLists::setUpPickerFields;
  return s;
}

}  // namespace

FrmSHouse_sel::FrmSHouse_sel(QWidget* parent) : MasterPickForm(pickerSetup(), parent) {}

MasterRows FrmSHouse_sel::pickRows(const FindFieldList& fields, const QString& word,
                                   const RowLimit& limit) {
  return StorehouseLists::pick(fields, word, limit);
}

QStringList FrmSHouse_sel::rowFromEditor(const MasterEditForm& editor) {
  return StorehouseLists::row(editor.fieldRecord<FieldRecord>());
}

MasterEditForm* FrmSHouse_sel::createEditor() { return new FrmSHouse_save(this); }
