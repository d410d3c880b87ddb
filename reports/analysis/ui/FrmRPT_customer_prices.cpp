/*
 * Shows the special prices or discounts through ReportForm and lets the user delete one. The setup
 * offers four sides: sale and purchase for the prices, then for the discounts. Each side carries
 * the kind that chooses the table and the header of the amount column. The grid's key handler runs
 * DeleteSelRec, which deletes through Analysis::DeleteSpecial and then either removes the grid row
 * or tells the user why it could not.
 */
#include "reports/analysis/ui/FrmRPT_customer_prices.h"

#include "business/ui/ucFindBox.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/analysis/analysis.h"

ReportForm::Setup FrmRPT_spec_price::specialSetup() {
  using namespace Analysis;
  using Type = ColumnType;
  using sheet::Merge;
  // For example, side(0, 1) is purchase discounts: rights key FrmRPT_spec_DC_B, caption ending in
  // the purchase-list words, and the amount column headed as a discount.
  const auto side = [](int busimode, int kind) {
    const QString word = kind == 0 ? QStringLiteral("특별단가") : QStringLiteral("특별할인");
    const QString key =
        kind == 0 ? QStringLiteral("FrmRPT_spec_price") : QStringLiteral("FrmRPT_spec_DC");
    return Side{
        .busimode = busimode,
        .caption = word + (busimode == 0 ? QStringLiteral(" 리스트(매입)")
                                         : QStringLiteral(" 리스트(매출)")),
        .rightsKey = key + (busimode == 0 ? QStringLiteral("_B") : QStringLiteral("_S")),
        .headers = {{kSpecAmount, kind == 0 ? QStringLiteral("단가") : QStringLiteral("할인")}},
        .kind = kind};
  };
  // No totals row is set up, and the period preset is the current year. The default caption equals
  // the first side's caption (sale prices).
  return {
      .name = QStringLiteral("FrmRPT_spec_price"),
      .caption = QStringLiteral("특별단가 리스트(매출)"),
      .sides = {side(1, 0), side(0, 0), side(1, 1), side(0, 1)},
      .periodPreset = DateRange::PresetCurrentYear,
      .finds = {{.name = kProductBox, .caption = QStringLiteral("상품:"), .kind = FindProduct},
                {.name = kCustomerBox,
                 .caption = QStringLiteral("거래처:"),
                 .kind = FindCustomer,
                 .sideFilter = true}},
      .f3 = kProductBox,
      .columns = {{QStringLiteral("코드"), 8, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("상  품  명"), 30, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("규  격"), 30.5, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("ccode"), 8, Type::Text, true},
                  {QStringLiteral("거래처"), 31.87},
                  {QStringLiteral("단가"), 11.5, Type::Price},
                  {QStringLiteral("적용일자"), 11},
                  {QStringLiteral("Key"), 8, Type::Text, true}},
      .cursorCol = kSpecPName,
      .totals = {.row = TotalRow::None},
      .print = {.orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 기간: "),
                   .pieces = {{{{QStringLiteral(", 거래처: "), ChoiceText(kCustomerBox)}}},
                              {{{QStringLiteral(", 상품: "), ChoiceText(kProductBox)}}}}},
      .rows = SpecialRows,
  };
}

FrmRPT_spec_price::FrmRPT_spec_price(QWidget* parent) : ReportForm(specialSetup(), parent) {
  // Only F4 and Delete are marked consumed and handled; every other key passes on untouched.
  connect(spList(), &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    if (e.key != Qt::Key_F4 && e.key != Qt::Key_Delete) return;
    e.consumed = true;
    DeleteSelRec();
  });
}

void FrmRPT_spec_price::DeleteSelRec() {
  sheet::SpreadGrid& grid = *spList();
  const int row = grid.activeRow();
  // Nothing is done on an empty grid or when no row is active.
  if (grid.sheet().rows() < 1 || row < 1) return;
  // Any answer but yes leaves the data and the grid as they are.
  if (MsgYesNo(QStringLiteral("선택한 자료를 삭제할까요?"), QString(), false) != vbYes) return;
  bool number = false;
  // A key cell that does not parse as a number sends 0, which DeleteSpecial answers with Gone
  // before touching the database.
  const qint64 key = GetCellText(grid, Analysis::kSpecKey, row).toLongLong(&number);
  // The kind comes from shownFilter, the filter of the shown list, so the delete goes to the table
  // the shown rows were read from.
  switch (Analysis::DeleteSpecial(shownFilter().kind, number ? key : 0, objectName())) {
    case Analysis::DeleteOutcome::Deleted:
      // Only a Deleted outcome removes the grid row. Gone shows the message below, and Failed
      // changes nothing.
      DeleteGridRow(grid, row, true, true);
      break;
    case Analysis::DeleteOutcome::Gone:
      MsgInfo(
          QStringLiteral("자료를 삭제 할 수 없습니다.\n\n"
                         "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
      break;
    case Analysis::DeleteOutcome::Failed:
      break;  // its box is shown; the row stays
  }
}
