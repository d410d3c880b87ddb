/*
 * Builds the business-place picker on MasterPickForm. OfficeLists gives the search fields, the
 * matching rows and the row rebuilt from an edited record, and FrmOffice_save is the editor it
 * opens.
 */
#include "masters/organisation/ui/FrmOffice_sel.h"

#include "masters/organisation/org_lists.h"
#include "masters/organisation/ui/FrmOffice_save.h"

namespace {

// clang-format off
MasterPickForm::Setup officePickerSetup() {
  // Unlike the staff picker, this setup sets neither mayEdit nor numericCode.
  return {
      .name = QString::fromLatin1(OfficeLists::kPickerForm),
      .caption = QStringLiteral("사업장(지점) 검색"),
      .columns = {{QStringLiteral("코드"), 5, ColumnKind::Integer},
                  {QStringLiteral("상호"), 22},
                  {QStringLiteral("대표자"), 8},
                  {QStringLiteral("연락처"), 13},
                  {QStringLiteral("주소"), 28},
                  {QStringLiteral("메모"), 11}},
      .searchFields = OfficeLists::pickerFields(),
      .rows = OfficeLists::pick,
      .rowFromEditor = RowOfFields(OfficeLists::pickerRow),
      .editor = EditorOf<FrmOffice_save>(),
  };
}
// clang-format on

}  // namespace

FrmOffice_sel::FrmOffice_sel(QWidget* parent) : MasterPickForm(officePickerSetup(), parent) {}
