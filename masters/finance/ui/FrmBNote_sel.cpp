/*
 * Sets up the bill picker "어음 검색" from one Setup value, with rows from BillNoteLists::pick
 * searched by its picker fields.
 */
#include "masters/finance/ui/FrmBNote_sel.h"

#include "masters/finance/billnote_store.h"

namespace {

// clang-format off
MasterPickForm::Setup billNotePickerSetup() {
  // numericCode is off because a bill is named by its typed number; all five columns, 1 to 5, go
  // into the result.
  return {
      .name = QString::fromLatin1(BillNoteLists::kPickerForm),
      .caption = QStringLiteral("어음 검색"),
      .clientWidth = 10200,
      .columns = {{QStringLiteral("어음번호"), 12.87},
                  {QStringLiteral("액면가"), 12, ColumnKind::Amount},
                  {QStringLiteral("발행자"), 15.87},
                  {QStringLiteral("만기일"), 10},
                  {QStringLiteral("메모"), 16.25}},
      .numericCode = false,
      .resultColumns = {1, 2, 3, 4, 5},
      .searchFields = BillNoteLists::pickerFields(),
      .rows = BillNoteLists::pick,
  };
}
// clang-format on

}  // namespace

FrmBNote_sel::FrmBNote_sel(QWidget* parent) : MasterPickForm(billNotePickerSetup(), parent) {}
