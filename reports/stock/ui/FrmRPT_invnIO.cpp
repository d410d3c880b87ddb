/*
 * Sets up the stock in/out ledger purely as a ReportForm configuration, with the listing coming
 * from InOutLedgerRows.
 */
#include "reports/stock/ui/FrmRPT_invnIO.h"

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "reports/stock/inout_ledger.h"
#include "reports/stock/stock_status.h"
#include "reports/stock/ui/stock_filters.h"

ReportForm::Setup FrmRPT_invnIO::ledgerSetup() {
  using namespace stock;
  using Type = ColumnType;
  using sheet::Merge;
  // Subtotals break on the product code and sum receipts and outgoings. The balance column is
  // carried rather than summed, since a running balance does not add up. The total row sums only
  // receipts and outgoings. The subtitle opens with the period and appends place and warehouse
  // from the current combo choices.
  return {
      .name = QStringLiteral("FrmRPT_invnIO"),
      .caption = QStringLiteral("수불 현황"),
      .widthTwips = 15300,
      .finds = {ProductFilter()},
      .combos = {PlaceFilter(), WarehouseFilter(1), ClassFilter(true)},
      .f3 = kProductBox,
      .showAtLoad = true,
      .keysPassOn = true,
      .columns = {{QStringLiteral("코드"), 6, Type::Text, false, Merge::Always},
                  {QStringLiteral("상품명"), 19.5, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("규격"), 15.37, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("일자"), 10, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("입출단가"), 11, Type::Price},
                  {QStringLiteral("입고"), 11, Type::Quantity},
                  {QStringLiteral("출고"), 11, Type::Quantity},
                  {QStringLiteral("현재고"), 10, Type::Quantity},
                  {QStringLiteral("거래처명/비고"), 28.5}},
      .cursorCol = kColLedgerName,
      .totals = {.row = TotalRow::SumsAndOwn,
                 .labelCol = kColLedgerCode,
                 .sumCols = {kColLedgerIn, kColLedgerOut}},
      .subtotals = {.keyCol = kColLedgerCode,
                    .labelCol = kColLedgerDate,
                    .sumCols = {kColLedgerIn, kColLedgerOut},
                    .carryCols = {kColLedgerBalance}},
      .print = {.orientation = 2, .margins = {0.4, 0.2, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 검색기간: "),
                   .pieces = {{{{QStringLiteral(", 사업장: "), ChoiceText(kPlaceCombo)}}},
                              {{{QStringLiteral(", 창고: "), ChoiceText(kWarehouseCombo)}}}}},
      // The carry is kept in memory: the stock status's layers and master
      // copies stay as they were for its view boxes.
      .rows = InOutLedgerRows,
      .second = {.period = true, .controls = {kProductBox}},
  };
}

// Only hands ledgerSetup to ReportForm.
FrmRPT_invnIO::FrmRPT_invnIO(QWidget* parent) : ReportForm(ledgerSetup(), parent) {}
