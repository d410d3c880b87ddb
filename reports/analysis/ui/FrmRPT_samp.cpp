/*
 * Describes the sample-issue report as a ReportForm setup with no behaviour of its own. A single
 * sale side (busimode 1) checks the FrmRPT_samp_S right. Customer and product find boxes, plus an
 * issue-kind combo that re-queries on change, narrow the rows that SampleIssueRows returns. Rows
 * merge by date and then by warehouse, kind and customer; headers can be clicked to sort; and the
 * total row sums quantity and amount, labelled under the date column.
 */
#include "reports/analysis/ui/FrmRPT_samp.h"

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "reports/analysis/analysis.h"

ReportForm::Setup FrmRPT_samp::sampleSetup() {
  using namespace Analysis;
  using Type = ColumnType;
  using sheet::Merge;
  const QString caption = QStringLiteral("샘플 출고현황");
  // The issue-kind combo has no caption. The subtitle names only the customer, not the product or
  // the issue kind.
  return {
      .name = QStringLiteral("FrmRPT_samp"),
      .caption = caption,
      .sides = {{.busimode = 1, .caption = caption, .rightsKey = QStringLiteral("FrmRPT_samp_S")}},
      .finds = {{.name = kCustomerBox,
                 .caption = QStringLiteral("거래처:"),
                 .kind = FindCustomer,
                 .sideFilter = true},
                {.name = kProductBox, .caption = QStringLiteral("상품:"), .kind = FindProduct}},
      .combos = {{.name = kIssueCombo,
                  .fill = [] { return FillSaleTypeCombo(true, 0); },
                  .onChange = OnChange::Query}},
      .columns = {{QStringLiteral("출고일자"), 9.5, Type::Text, false, Merge::Always},
                  {QStringLiteral("창고코드"), 8, Type::Text, true, Merge::Restricted},
                  {QStringLiteral("창고명"), 9.75, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("구분코드"), 8, Type::Text, true, Merge::Restricted},
                  {QStringLiteral("구분"), 10.08, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("거래처코드"), 9.25, Type::Text, true, Merge::Restricted},
                  {QStringLiteral("거래처명"), 19.62, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("상품코드"), 8.25, Type::Text, true},
                  {QStringLiteral("상품명"), 17.25},
                  {QStringLiteral("규격"), 14.25},
                  {QStringLiteral("수량"), 6.87, Type::Quantity},
                  {QStringLiteral("단가"), 9, Type::Price},
                  {QStringLiteral("금액"), 12, Type::Amount},
                  {QStringLiteral("비고"), 13.87},
                  {QStringLiteral("전표번호"), 8, Type::Text, true}},
      .cursorCol = kSampDate,
      .headerSort = true,
      .totals = {.labelCol = kSampDate, .sumCols = {kSampQnt, kSampAmount}},
      .print = {.orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 검색기간: "),
                   .pieces = {{{{QStringLiteral(", 거래처: "), ChoiceText(kCustomerBox)}}}}},
      .rows = SampleIssueRows,
  };
}

// All behaviour comes from the base form driven by sampleSetup.
FrmRPT_samp::FrmRPT_samp(QWidget* parent) : ReportForm(sampleSetup(), parent) {}
