/*
 * Builds the warehouse list window from one MasterListForm setup. StorehouseLists supplies find
 * keys, rows, count and the row rebuilt after an edit, FrmSHouse_save is the editor, and deletion
 * goes to StorehouseStore with the code as a TypedNumber.
 */
#include "masters/organisation/ui/FrmSHouse_admin.h"

#include "masters/organisation/org_lists.h"
#include "masters/organisation/storehouse_store.h"
#include "masters/organisation/ui/FrmSHouse_save.h"

namespace {

// clang-format off
MasterListForm::Setup houseListSetup() {
  // StorehouseLists::row rebuilds an edited row both here and in the warehouse picker, whose
  // columns are the same five.
  return {
      .name = QString::fromLatin1(StorehouseLists::kListForm),
      .caption = QStringLiteral("창고 관리"),
      .widthTwips = 10350,
      .heightTwips = 9075,
      .columns = {{QStringLiteral("코드"), 5, ColumnKind::Integer},
                  {QStringLiteral("창고명"), 22.5},
                  {QStringLiteral("연락처"), 13},
                  {QStringLiteral("주소"), 29},
                  {QStringLiteral("메모"), 12.12}},
      .findKeys = StorehouseLists::findKeys(),
      .defaultFindKey = StorehouseLists::kDefaultFindKey,
      .print = {.title = QStringLiteral("창고 리스트")},
      .rows = StorehouseLists::list,
      .count = StorehouseLists::count,
      .rowFromEditor = RowOfFields(StorehouseLists::row),
      .editor = EditorOf<FrmSHouse_save>(),
      .remove = [](const QString& code) { return StorehouseStore().remove(TypedNumber(code)); },
  };
}
// clang-format on

}  // namespace

FrmSHouse_admin::FrmSHouse_admin(QWidget* parent) : MasterListForm(houseListSetup(), parent) {}
