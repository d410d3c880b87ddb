/*
 * Builds the credit-card picker from one MasterPickForm Setup: four columns, CRCardLists' search
 * fields and pick rows, and no row limiter. The card editor is wired in so cards can be added or
 * changed from the picker; its saved rows return through RowOfFields(CRCardLists::row). The
 * constructor then hides btnSel.
 */
#include "masters/finance/ui/FrmCRCard_sel.h"

#include "common/ui/CommandButton.h"
#include "masters/finance/crcard_store.h"
#include "masters/finance/ui/FrmCRCard_save.h"

namespace {

// clang-format off
MasterPickForm::Setup cardPickerSetup() {
  return {
      .name = QString::fromLatin1(CRCardLists::kPickerForm),
      .caption = QStringLiteral("신용카드 검색"),
      .clientWidth = 7200,
      .clientHeight = 6000,
      .columns = {{QStringLiteral("코드"), 5},
                  {QStringLiteral("카드명"), 24},
                  {QStringLiteral("수수료"), 7.87, ColumnKind::Decimal, 2},
                  {QStringLiteral("결제일"), 6.25}},
      .rowLimiter = false,
      .searchFields = CRCardLists::pickerFields(),
      .rows = CRCardLists::pick,
      .rowFromEditor = RowOfFields(CRCardLists::row),
      .editor = EditorOf<FrmCRCard_save>(),
  };
}
// clang-format on

}  // namespace

FrmCRCard_sel::FrmCRCard_sel(QWidget* parent) : MasterPickForm(cardPickerSetup(), parent) {
  // Chosen by Enter or a double click in the grid only.
  button(QStringLiteral("btnSel"))->setVisible(false);
}
