#include "masters/organisation/ui/FrmLUser_sel.h"

#include "masters/organisation/org_lists.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/ui/FrmLUser_save.h"

namespace {

// clang-format off
MasterPickForm::Setup staffPickerSetup() {
  return {
      .name = QString::fromLatin1(StaffLists::kPickerForm),
      .caption = QStringLiteral("담당자 검색"),
      .columns = {{QStringLiteral("코드"), 5},
                  {QStringLiteral("성명"), 13.25},
                  {QStringLiteral("연락처"), 12.63},
                  {QStringLiteral("주소"), 34.6},
                  {QStringLiteral("메모"), 21.37}},
      .numericCode = false,
      .searchFields = StaffLists::pickerFields(),
      .rows = StaffLists::pick,
      .rowFromEditor = RowOfFields(StaffLists::pickerRow),
      .editor = EditorOf<FrmLUser_save>(),
      // Another user's record is refused before any editor opens: a staff
      // user who is not the administrator may change only their own.
      .mayEdit = StaffStore::mayOpen,
  };
}
// clang-format on

}  // namespace

FrmLUser_sel::FrmLUser_sel(QWidget* parent) : MasterPickForm(staffPickerSetup(), parent) {}
