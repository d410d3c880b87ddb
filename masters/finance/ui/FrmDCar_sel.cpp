/*
 * Builds the vehicle picker from one MasterPickForm Setup with five columns ending in the code,
 * which codeCol 5 names. resultColumns {5, 1} puts the code and then the car number into Result.
 * Rows saved in the vehicle editor return through VehicleRowOf, so the code kept in m_nCode
 * reaches the grid.
 */
#include "masters/finance/ui/FrmDCar_sel.h"

#include "masters/finance/delcar_store.h"
#include "masters/finance/ui/FrmDCar_save.h"

namespace {

// clang-format off
MasterPickForm::Setup carPickerSetup() {
  return {
      .name = QString::fromLatin1(DelCarLists::kPickerForm),
      .caption = QStringLiteral("운행차량 검색"),
      .clientWidth = 9600,
      .columns = {{QStringLiteral("차번호"), 16},
                  {QStringLiteral("운임단가"), 11, ColumnKind::Amount},
                  {QStringLiteral("운전자명"), 14},
                  {QStringLiteral("비고"), 26},
                  {QStringLiteral("코드"), 5, ColumnKind::Integer, 0, true}},
      .codeCol = 5,
      .resultColumns = {5, 1},
      .searchFields = DelCarLists::pickerFields(),
      .rows = DelCarLists::pick,
      .rowFromEditor = VehicleRowOf(DelCarLists::pickerRow),
      .editor = EditorOf<FrmDCar_save>(),
  };
}
// clang-format on

}  // namespace

FrmDCar_sel::FrmDCar_sel(QWidget* parent) : MasterPickForm(carPickerSetup(), parent) {}
