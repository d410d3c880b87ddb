/*
 * Sets up the bank-account picker from one Setup value: five columns, rows from
 * BankBookLists::pick searched by its picker fields, and the account editor for adding and
 * changing accounts.
 */
#include "masters/finance/ui/FrmBBook_sel.h"

#include "masters/finance/bankbook_store.h"
#include "masters/finance/ui/FrmBBook_save.h"

namespace {

// clang-format off
MasterPickForm::Setup bankBookPickerSetup() {
  // resultColumns 1 and 3 hand back the code and the account number, which is the third column,
  // not the name.
  return {
      .name = QString::fromLatin1(BankBookLists::kPickerForm),
      .caption = QStringLiteral("은행계좌 검색"),
      .columns = {{QStringLiteral("코드"), 5},
                  {QStringLiteral("은행명"), 15},
                  {QStringLiteral("계좌번호"), 23.25},
                  {QStringLiteral("계좌명"), 26.12},
                  {QStringLiteral("메모"), 17.37}},
      .resultColumns = {1, 3},
      .searchFields = BankBookLists::pickerFields(),
      .rows = BankBookLists::pick,
      .rowFromEditor = RowOfFields(BankBookLists::row),
      .editor = EditorOf<FrmBBook_save>(),
  };
}
// clang-format on

}  // namespace

FrmBBook_sel::FrmBBook_sel(QWidget* parent) : MasterPickForm(bankBookPickerSetup(), parent) {}
