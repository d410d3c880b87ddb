#include "masters/organisation/ui/FrmSHouse_admin.h"

#include "masters/organisation/master_protocol.h"
#include "masters/organisation/org_lists.h"
#include "masters/organisation/storehouse_store.h"
#include "masters/organisation/ui/FrmSHouse_save.h"

namespace {

MasterListForm::Setup listSetup() {
  MasterListForm::Setup s;
  s.name = QString::fromLatin1(StorehouseLists::kListForm);
  s.caption = QStringLiteral("창고 관리");
  s.widthTwips = 10350;
  s.heightTwips = 9075;
  s.columns = {{QStringLiteral("코드"), 5, true},
               {QStringLiteral("창고명"), 22.5},
               {QStringLiteral("연락처"), 13},
               {QStringLiteral("주소"), 29},
               {QStringLiteral("메모"), 12.12}};
  for (const FindKey& key : StorehouseLists::findKeys())
    s.findKeys.append({key.caption, key.columns});
  s.defaultFindKey = StorehouseLists::kDefaultFindKey;
  s.activeCol = 2;
  s.numericCode = true;
  s.printTitle = QStringLiteral("창고 리스트");
  return s;
}

}  // namespace

FrmSHouse_admin::FrmSHouse_admin(QWidget* parent) : MasterListForm(listSetup(), parent) {}

MasterRows FrmSHouse_admin::listRows(const QString& columns, const QString& word,
                                     const QString& matchMode, const RowLimit& limit) {
  return StorehouseLists::list({columns, word, matchMode}, limit);
}

int FrmSHouse_admin::recordCount() { return StorehouseLists::count(); }

QStringList FrmSHouse_admin::rowFromEditor(const MasterEditForm& editor) {
  return StorehouseLists::row(editor.fieldRecord<FieldRecord>());
}

MasterEditForm* FrmSHouse_admin::createEditor() { return new FrmSHouse_save(this); }

bool FrmSHouse_admin::confirmDelete(const QString& code) { return ConfirmDelete(!code.isEmpty()); }

bool FrmSHouse_admin::DeleteRec(const QString& code) {
  return StorehouseStore().remove(TypedNumber(code));
}
