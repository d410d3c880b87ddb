/*
 * Builds the credit-card list by handing MasterListForm one Setup value: four columns, a print
 * title, CRCardLists' list and row functions, the card editor, and a delete through CRCardStore.
 * Search controls, row limiter and record count are all switched off. Rows saved in the editor
 * come back to the grid through RowOfFields(CRCardLists::row).
 */
#include "masters/finance/ui/FrmCRCard_admin.h"

#include "masters/finance/crcard_store.h"
#include "masters/finance/ui/FrmCRCard_save.h"

namespace {

// clang-format off
MasterListForm::Setup cardListSetup() {
  return {
      .name = QString::fromLatin1(CRCardLists::kListForm),
      .caption = QStringLiteral("신용카드 관리"),
      .widthTwips = 4860,
      .heightTwips = 4785,
      .columns = {{QStringLiteral("코드"), 4, ColumnKind::Integer},
                  {QStringLiteral("카드명"), 20.87},
                  {QStringLiteral("수수료"), 5.62, ColumnKind::Decimal, 2},
                  {QStringLiteral("결제일"), 5.75, ColumnKind::Integer}},
      .print = {.title = QStringLiteral("신용카드 리스트")},
      .searchControls = false,
      .rowLimiter = false,
      .recordCount = false,
      .rows = CRCardLists::list,
      .rowFromEditor = RowOfFields(CRCardLists::row),
      .editor = EditorOf<FrmCRCard_save>(),
      .remove = [](const QString& code) { return CRCardStore().remove(TypedNumber(code)); },
  };
}
// clang-format on

}  // namespace

FrmCRCard_admin::FrmCRCard_admin(QWidget* parent) : MasterListForm(cardListSetup(), parent) {}
