/*
 * Describes the vehicle-run report as a setup handed to ReportForm. It has two sides, sales first,
 * each with its own caption and rights key, plus a vehicle box and a customer box, and nine
 * columns in CarCol order. Subtotals are per vehicle. Rows come from VehicleRunRows, which picks
 * the buy or sale table from the side's busimode.
 */
#include "reports/analysis/ui/FrmRPT_Cartage.h"

#include "business/ui/ucFindBox.h"
#include "reports/analysis/analysis.h"

ReportForm::Setup FrmRPT_Cartage::cartageSetup() {
  using namespace Analysis;
  using Type = ColumnType;
  using sheet::Merge;
  // Only quantity and amount are summed, in both the totals and the subtotals; the unit fare
  // column is not.
  const QList<int> sums{kCarQnt, kCarAmount};
  // The sales side is listed first, and its caption matches the form's own caption. Subtotals
  // break on the vehicle code rather than the number and are labelled in the number column. The
  // customer box is marked as a side filter.
  return {
      .name = QStringLiteral("FrmRPT_Cartage"),
      .caption = QStringLiteral("차량 운행 현황(매출)"),
      .sides = {{.busimode = 1,
                 .caption = QStringLiteral("차량 운행 현황(매출)"),
                 .rightsKey = QStringLiteral("FrmRPT_Cartage_S")},
                {.busimode = 0,
                 .caption = QStringLiteral("차량 운행 현황(매입)"),
                 .rightsKey = QStringLiteral("FrmRPT_Cartage_B")}},
      .finds = {{.name = kCarBox, .caption = QStringLiteral("운행차량:"), .kind = FindDelCar},
                {.name = kCustomerBox,
                 .caption = QStringLiteral("운행처:"),
                 .kind = FindCustomer,
                 .sideFilter = true}},
      .f3 = kCarBox,
      .columns = {{QStringLiteral("차량코드"), 8, Type::Text, true, Merge::Always},
                  {QStringLiteral("차량번호"), 19.37, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("운행일자"), 10, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("상품명"), 19.87, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("규격"), 11.5},
                  {QStringLiteral("수량"), 10, Type::Quantity},
                  {QStringLiteral("운임단가"), 10, Type::Price},
                  {QStringLiteral("금액"), 12, Type::Amount},
                  {QStringLiteral("운행처"), 29.75}},
      .cursorCol = kCarNo,
      .totals = {.labelCol = kCarNo, .sumCols = sums},
      .subtotals = {.keyCol = kCarCode, .labelCol = kCarNo, .sumCols = sums},
      .print = {.orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 기간: "),
                   .pieces = {{{{QStringLiteral(", 운행차량: "), ChoiceText(kCarBox)}}},
                              {{{QStringLiteral(", 운행처: "), ChoiceText(kCustomerBox)}}}}},
      .rows = VehicleRunRows,
  };
}

// The setup comes from a static method, so it is fully built before the ReportForm base is
// constructed.
FrmRPT_Cartage::FrmRPT_Cartage(QWidget* parent) : ReportForm(cartageSetup(), parent) {}
