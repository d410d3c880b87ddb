/*
 * Configures the bank-account list form entirely through one Setup value: the grid columns, find
 * keys, print title and the callbacks that fetch rows, count records, build a row from the
 * editor's fields and delete by code.
 */
#include "masters/finance/ui/FrmBBook_admin.h"

#include "masters/finance/bankbook_store.h"
#include "masters/finance/ui/FrmBBook_save.h"

namespace {

// clang-format off
MasterListForm::Setup bankBookListSetup() {
  // addWhenEmpty opens the editor when the list has no rows; the delete lambda turns the grid's
  // code text into a number first.
  return {
      .name = QString::fromLatin1(BankBookLists::kListForm),
      .caption = QStringLiteral("은행계좌 관리"),
      .widthTwips = 10350,
      .heightTwips = 9075,
      .columns = {{QStringLiteral("코드"), 5, ColumnKind::Integer},
                  {QStringLiteral("은행명"), 18.12},
                  {QStringLiteral("계좌번호"), 22.5},
                  {QStringLiteral("계좌명"), 23.87},
                  {QStringLiteral("메모"), 12.12}},
      .findKeys = BankBookLists::findKeys(),
      .defaultFindKey = BankBookLists::kDefaultFindKey,
      .print = {.title = QStringLiteral("계좌 리스트")},
      .addWhenEmpty = true,
      .rows = BankBookLists::list,
      .count = BankBookLists::count,
      .rowFromEditor = RowOfFields(BankBookLists::row),
      .editor = EditorOf<FrmBBook_save>(),
      .remove = [](const QString& code) { return BankBookStore().remove(TypedNumber(code)); },
  };
}
// clang-format on

}  // namespace

FrmBBook_admin::FrmBBook_admin(QWidget* parent) : MasterListForm(bankBookListSetup(), parent) {}
