#include "masters/organisation/ui/FrmOffice_admin.h"

#include "masters/organisation/master_protocol.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/org_lists.h"
#include "masters/organisation/ui/FrmOffice_save.h"

namespace {

MasterListForm::Setup listSetup() {
  MasterListForm::Setup s;
  s.name = QString::fromLatin1(OfficeLists::kListForm);
  s.caption = QStringLiteral("사업장(지점) 관리");
  s.widthTwips = 11085;
  s.heightTwips = 9075;
  s.columns = {{QStringLiteral("코드"), 5, true},  {QStringLiteral("상호"), 19.12},
               {QStringLiteral("사업자번호"), 11}, {QStringLiteral("대표자"), 6.25},
               {QStringLiteral("연락처"), 13},     {QStringLiteral("주소"), 27.25},
               {QStringLiteral("메모"), 5.75}};
  for (const FindKey& key : OfficeLists::findKeys()) s.findKeys.append({key.caption, key.columns});
  s.defaultFindKey = OfficeLists::kDefaultFindKey;
  s.activeCol = 2;
  s.numericCode = true;
  s.printTitle = QStringLiteral("사업장 목록");
  return s;
}

}  // namespace

FrmOffice_admin::FrmOffice_admin(QWidget* parent) : MasterListForm(listSetup(), parent) {}

MasterRows FrmOffice_admin::listRows(const QString& columns, const QString& word,
                                     const QString& matchMode, const RowLimit& limit) {
  return OfficeLists::list({columns, word, matchMode}, limit);
}

int FrmOffice_admin::recordCount() { return OfficeLists::count(); }

QStringList FrmOffice_admin::rowFromEditor(const MasterEditForm& editor) {
  return OfficeLists::listRow(editor.fieldRecord<FieldRecord>());
}

MasterEditForm* FrmOffice_admin::createEditor() { return new FrmOffice_save(this); }

bool FrmOffice_admin::confirmDelete(const QString& code) { return ConfirmDelete(!code.isEmpty()); }

bool FrmOffice_admin::DeleteRec(const QString& code) {
  return OfficeStore().remove(TypedNumber(code));
}
