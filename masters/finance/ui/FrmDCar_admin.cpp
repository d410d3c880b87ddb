/*
 * Builds the vehicle list from one MasterListForm Setup: six columns with the code last,
 * DelCarLists' find keys and default key, a separate count function, the vehicle editor, and a
 * delete through DelCarStore. Because addWhenEmpty is set, the editor opens at once when there are
 * no rows.
 */
#include "masters/finance/ui/FrmDCar_admin.h"

#include "masters/finance/delcar_store.h"
#include "masters/finance/ui/FrmDCar_save.h"

namespace {

// clang-format off
MasterListForm::Setup carListSetup() {
  // codeCol 6 names the sixth column, 코드. Editor rows come through VehicleRowOf because the
  // vehicle's code lives in the editor's m_nCode rather than in a field.
  return {
      .name = QString::fromLatin1(DelCarLists::kListForm),
      .caption = QStringLiteral("운행차량 관리"),
      .widthTwips = 10350,
      .heightTwips = 9075,
      .columns = {{QStringLiteral("차번호"), 16},
                  {QStringLiteral("운임단가"), 11, ColumnKind::Amount},
                  {QStringLiteral("운전자명"), 14},
                  {QStringLiteral("연락처"), 15},
                  {QStringLiteral("비고"), 24},
                  {QStringLiteral("코드"), 5, ColumnKind::Integer, 0, true}},
      .findKeys = DelCarLists::findKeys(),
      .defaultFindKey = DelCarLists::kDefaultFindKey,
      .activeCol = 1,
      .codeCol = 6,
      .print = {.title = QStringLiteral("운행차량 리스트")},
      .addWhenEmpty = true,
      .rows = DelCarLists::list,
      .count = DelCarLists::count,
      .rowFromEditor = VehicleRowOf(DelCarLists::listRow),
      .editor = EditorOf<FrmDCar_save>(),
      .remove = [](const QString& code) { return DelCarStore::remove(TypedNumber(code)); },
  };
}
// clang-format on

}  // namespace

FrmDCar_admin::FrmDCar_admin(QWidget* parent) : MasterListForm(carListSetup(), parent) {}
