/*
 * Configures the day's outgoing stock report on ReportForm. Its rows come from TodayOutgoingRows,
 * and its period starts from the today preset.
 */
#include "reports/stock/ui/FrmRPT_todayInvn.h"

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "reports/stock/stock_status.h"
#include "reports/stock/today_outgoing.h"
#include "reports/stock/ui/stock_filters.h"

ReportForm::Setup FrmRPT_todayInvn::todaySetup() {
  using namespace stock;
  using Type = ColumnType;
  using sheet::Merge;
  // Changing the warehouse or class combo requeries at once. The total row sums the outgoing
  // quantity and the current stock, labelled in the class name column. The period box is captioned
  // as the outgoing date.
  return {
      .name = QStringLiteral("FrmRPT_todayInvn"),
      .caption = QStringLiteral("당일 출고분 재고"),
      .widthTwips = 11115,
      .periodCaption = QStringLiteral("출고일:"),
      .periodPreset = DateRange::PresetToday,
      .finds = {ProductFilter()},
      .combos = {PlaceFilter(), WarehouseFilter(0, OnChange::Query),
                 ClassFilter(false, OnChange::Query)},
      .f3 = kProductBox,
      .keysPassOn = true,
      .columns = {{QStringLiteral("C코드"), 5.37, Type::Text, true, Merge::Always},
                  {QStringLiteral("대분류명"), 13.12, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("코드"), 6, Type::Text, false, Merge::Always},
                  {QStringLiteral("상품명"), 20.12, Type::Text, false, Merge::Always},
                  {QStringLiteral("규격"), 17.12, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("창고코드"), 6, Type::Text, true},
                  {QStringLiteral("창고"), 9.25},
                  {QStringLiteral("출고량"), 11, Type::Quantity},
                  {QStringLiteral("현재고"), 11, Type::Quantity}},
      .cursorCol = kColTodayName,
      .headerSort = true,
      .totals = {.labelCol = kColTodayClassName, .sumCols = {kColTodayOut, kColTodayLeft}},
      .print = {.orientation = 1, .margins = {0.3, 0.2, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 출고일: "),
                   .period =
                       [](const ReportFilter& f) {
                         // mid(5) drops the first five characters, so a date written YYYY-MM-DD
                         // shows as MM-DD and the subtitle reads MM-DD ~ MM-DD. A date in any
                         // other format is cut the same way.
                         return f.startDate.mid(5) + QStringLiteral(" ~ ") + f.endDate.mid(5);
                       },
                   .pieces = {{{{QStringLiteral(", "), ChoiceText(kPlaceCombo)}}},
                              {{{QStringLiteral(", "), ChoiceText(kWarehouseCombo)}}}}},
      .rows = TodayOutgoingRows,
      .second = {.period = true,
                 .controls = {kProductBox, QStringLiteral("btnPrint"), QStringLiteral("btnExcel")}},
  };
}

// Only passes todaySetup to ReportForm.
FrmRPT_todayInvn::FrmRPT_todayInvn(QWidget* parent) : ReportForm(todaySetup(), parent) {}
