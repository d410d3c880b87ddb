/*
 * Builds the warehouse picker on MasterPickForm. StorehouseLists supplies search fields, matching
 * rows and the row rebuilt after an edit, and FrmSHouse_save is the editor it opens.
 */
#include "masters/organisation/ui/FrmSHouse_sel.h"

#include "masters/organisation/org_lists.h"
#include "masters/organisation/ui/FrmSHouse_save.h"

namespace {

// clang-format off
MasterPickForm::Setup housePickerSetup() {
  // No mayEdit is set, so this setup places no per-record limit on opening the editor.
  return {
      .name = QString::fromLatin1(StorehouseLists::kPickerForm),
      .caption = QStringLiteral("창고 검색"),
      .columns = {{QStringLiteral("코드"), 5, ColumnKind::Integer},
                  {QStringLiteral("창고명"), 22.25},
                  {QStringLiteral("연락처"), 12.63},
                  {QStringLiteral("주소"), 31.12},
                  {QStringLiteral("메모"), 16}},
      .searchFields = StorehouseLists::pickerFields(),
      .rows = StorehouseLists::pick,
      .rowFromEditor = RowOfFields(StorehouseLists::row),
      .editor = EditorOf<FrmSHouse_save>(),
  };
}
// clang-format on

}  // namespace

FrmSHouse_sel::FrmSHouse_sel(QWidget* parent) : MasterPickForm(housePickerSetup(), parent) {}
