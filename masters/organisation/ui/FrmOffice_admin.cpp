/*
 * Builds the business-place list window by handing MasterListForm one setup. OfficeLists supplies
 * the columns' rows, count, find keys and the row rebuilt from an edited record. FrmOffice_save is
 * the editor type, and deletion goes to OfficeStore with the typed code.
 */
#include "masters/organisation/ui/FrmOffice_admin.h"

#include "masters/organisation/office_store.h"
#include "masters/organisation/org_lists.h"
#include "masters/organisation/ui/FrmOffice_save.h"

namespace {

// clang-format off
MasterListForm::Setup officeListSetup() {
  // The code column is the only one marked ColumnKind::Integer, matching remove, which passes the
  // code to OfficeStore as a TypedNumber rather than as text.
  return {
      .name = QString::fromLatin1(OfficeLists::kListForm),
      .caption = QStringLiteral("사업장(지점) 관리"),
      .widthTwips = 11085,
      .heightTwips = 9075,
      .columns = {{QStringLiteral("코드"), 5, ColumnKind::Integer},
                  {QStringLiteral("상호"), 19.12},
                  {QStringLiteral("사업자번호"), 11},
                  {QStringLiteral("대표자"), 6.25},
                  {QStringLiteral("연락처"), 13},
                  {QStringLiteral("주소"), 27.25},
                  {QStringLiteral("메모"), 5.75}},
      .findKeys = OfficeLists::findKeys(),
      .defaultFindKey = OfficeLists::kDefaultFindKey,
      .print = {.title = QStringLiteral("사업장 목록")},
      .rows = OfficeLists::list,
      .count = OfficeLists::count,
      .rowFromEditor = RowOfFields(OfficeLists::listRow),
      .editor = EditorOf<FrmOffice_save>(),
      .remove = [](const QString& code) { return OfficeStore().remove(TypedNumber(code)); },
  };
}
// clang-format on

}  // namespace

FrmOffice_admin::FrmOffice_admin(QWidget* parent) : MasterListForm(officeListSetup(), parent) {}
