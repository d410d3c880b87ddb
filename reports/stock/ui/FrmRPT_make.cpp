/*
 * Configures two production reports on ReportForm: the unit material cost per manufactured
 * product, and the production entries of a period with the materials they consumed. Each
 * constructor sets the consumed quantity column to the bill-of-material decimals after the base
 * class has built the grid from its setup. The product pickers differ only in the type letter that
 * pickerFilter appends.
 */
#include "reports/stock/ui/FrmRPT_make.h"

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/spread_helpers.h"
#include "core/session_options.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/stock/production.h"
#include "reports/stock/stock_status.h"

namespace {

// The product picker's option text: warehouse, customer and trade side
// empty, then the product types it offers ("3" all but raw materials, "4"
// raw materials only).
QString pickerFilter(char types) { return QString(3, QChar(0)) + QLatin1Char(types); }

}  // namespace

// With period false there is no date range. Subtotals key on and are labelled by the parent
// product code, and they sum the required quantity and the amount.
ReportForm::Setup FrmRPT_make_cost::costSetup() {
  using namespace stock;
  using Type = ColumnType;
  using sheet::Merge;
  return {
      .name = QStringLiteral("FrmRPT_make_cost"),
      .caption = QStringLiteral("제품별 생산원가 조회"),
      .widthTwips = 13950,
      .period = false,
      .finds = {{.name = kProductBox,
                 .caption = QStringLiteral("제품:"),
                 .kind = FindProduct,
                 .filter = pickerFilter('3')}},
      .f3 = kProductBox,
      .keysPassOn = true,
      .columns = {{QStringLiteral("제품코드"), 9, Type::Text, false, Merge::Always},
                  {QStringLiteral("제품명"), 18, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("제품규격"), 15, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("원재코드"), 9},
                  {QStringLiteral("원재료명"), 18, Type::Text, false, Merge::Always},
                  {QStringLiteral("원재료 규격"), 15},
                  {QStringLiteral("소요수량"), 9.5, Type::Quantity},
                  {QStringLiteral("단가(원가)"), 8.75, Type::Price},
                  {QStringLiteral("소요금액"), 11, Type::Amount}},
      .cursorCol = kColCostParentName,
      // Its sums are the subtotal rows of each product alone: the cost of
      // one unit, which every product shows, however short its bill.
      .totals = {.row = TotalRow::None},
      .subtotals = {.keyCol = kColCostParent,
                    .labelCol = kColCostParent,
                    .sumCols = {kColCostQnt, kColCostAmount},
                    .singleRowGroups = true},
      .print = {.orientation = 2, .margins = {0.8, 0.8, 0.5, 0.5}},
      .rows = ProductionCostRows,
  };
}

// Runs after ReportForm's constructor has built spList from costSetup, so the number type is
// applied on top of the setup's Quantity column.
FrmRPT_make_cost::FrmRPT_make_cost(QWidget* parent) : ReportForm(costSetup(), parent) {
  // A bill's quantities keep the decimals of their own setting.
  SetNumberCellType(*spList(), stock::kColCostQnt, g_nBomQntDec, true);
}

// Separate pickers filter the manufactured product and the raw material, and changing the
// warehouse combo requeries. The name and spec captions appear twice, and headerGroups puts "제  품"
// over the first pair and "원재료" over the second.
ReportForm::Setup FrmRPT_make_pd::listSetup() {
  using namespace stock;
  using Type = ColumnType;
  using sheet::Merge;
  return {
      .name = QStringLiteral("FrmRPT_make_pd"),
      .caption = QStringLiteral("제품별 생산현황"),
      .widthTwips = 15300,
      .finds = {{.name = kMadeBox,
                 .caption = QStringLiteral("제품:"),
                 .kind = FindProduct,
                 .filter = pickerFilter('3')},
                {.name = kMaterialBox,
                 .caption = QStringLiteral("원재료:"),
                 .kind = FindProduct,
                 .filter = pickerFilter('4')}},
      .combos = {{.name = kWarehouseCombo,
                  .caption = QStringLiteral("창고:"),
                  .fill = [] { return FillSHouseCombo(true, 1, 3440); },
                  .onChange = OnChange::Query}},
      .f3 = kMadeBox,
      .keysPassOn = true,
      .columns = {{QStringLiteral("일자"), 10, Type::Text, false, Merge::Always},
                  {QStringLiteral("MCode"), 6, Type::Text, true, Merge::Restricted},
                  {QStringLiteral("품목명"), 23, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("규격"), 21.5, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("생산수량"), 12, Type::Quantity, false, Merge::Restricted},
                  {QStringLiteral("품목명"), 22, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("규격"), 22},
                  {QStringLiteral("소요수량"), 12, Type::Quantity}},
      .cursorCol = kColMadeDate,
      // The consumed quantities summed; the produced one the query's own,
      // each entry once.
      .totals = {.row = TotalRow::SumsAndOwn,
                 .labelCol = kColMadeDate,
                 .sumCols = {kColMadePartQnt}},
      .print = {.orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 기간: "),
                   .pieces = {{{{QStringLiteral(", 창고: "), ChoiceText(kWarehouseCombo)}}}}},
      .rows = ProductionListRows,
      .headerGroups = {{kColMadeName, kColMadeQnt, QStringLiteral("제  품")},
                       {kColMadePartName, kColMadePartQnt, QStringLiteral("원재료")}},
  };
}

FrmRPT_make_pd::FrmRPT_make_pd(QWidget* parent) : ReportForm(listSetup(), parent) {
  // Gives the consumed quantity the same bill-of-material decimals as the cost report.
  SetNumberCellType(*spList(), stock::kColMadePartQnt, g_nBomQntDec, true);
}
