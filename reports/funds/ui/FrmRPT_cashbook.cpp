/*
 * Configures the per-account cash book report. The filters are an editable account combo, a means
 * combo (all, cash, bank, card), an item combo that depends on the means, and an income/outlay/all
 * option. Rows come from CashBookRows and are shown in six columns with grand totals and a
 * subtotal per account. The constructor keeps the item combo in step with the means combo.
 */
#include "reports/funds/ui/FrmRPT_cashbook.h"

#include "common/lookup_list.h"
#include "common/ui/CodeCombo.h"
#include "reports/funds/cash_reports.h"
#include "slips/cashbook/cash_book.h"

ReportForm::Setup FrmRPT_cashbook::cashBookSetup() {
  using namespace Funds;
  using Type = ColumnType;
  using sheet::Merge;
  // The year-to-date preset sets the starting period. Subtotals break on the account column and
  // write their label in the date column, summing both amount columns.
  return {
      .name = QStringLiteral("FrmRPT_cashbook"),
      .caption = QStringLiteral("계정별 입출현황"),
      .widthTwips = 11160,
      .heightTwips = 9195,
      .periodPreset = DateRange::PresetYearToDate,
      .combos = {{.name = kAccountText,
                  .caption = QStringLiteral("계정:"),
                  .fill = [] { return FillAcntCombo(); },
                  .widthTwips = 1500,
                  .editable = true},
                 {.name = kMeans,
                  .caption = QStringLiteral("구분:"),
                  .fill =
                      [] {
                        // Codes 0 to 3 are the numbers later passed to FillSTLDtl. The item
                        // combo's initial fill uses 0, which matches this combo's initial
                        // selection.
                        return LookupList{.items = {{QStringLiteral("전체"), 0},
                                                    {QStringLiteral("현금"), 1},
                                                    {QStringLiteral("통장"), 2},
                                                    {QStringLiteral("카드"), 3}},
                                          .selected = 0};
                      },
                  .widthTwips = 1000},
                 {.name = kMeansItem,
                  .caption = QString(),
                  .fill = [] { return FillSTLDtl(0); },
                  .widthTwips = 1700}},
      .options = {{.name = kInOut,
                   .captions = {QStringLiteral("수입만 보기(&i)"),
                                QStringLiteral("지출만 보기(&O)"), QStringLiteral("전체보기(&A)")},
                   .defaultValue = 2,
                   .filterStrip = true}},
      .bottom = BottomPanel::Filters,
      .columns = {{QStringLiteral("계정명"), 15.5, Type::Text, false, Merge::Always},
                  {QStringLiteral("일자"), 10.12, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("구분"), 16.75, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("내역"), 23.87},
                  {QStringLiteral("수입금액"), 11, Type::Amount},
                  {QStringLiteral("지출금액"), 11, Type::Amount}},
      .cursorCol = kBookAccount,
      .totals = {.labelCol = kBookAccount, .sumCols = {kBookIncome, kBookOutlay}, .onEmpty = true},
      .subtotals = {.keyCol = kBookAccount,
                    .labelCol = kBookDate,
                    .sumCols = {kBookIncome, kBookOutlay},
                    .writeKey = true},
      .print = {.orientation = 1, .margins = {0.2, 0.2, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 기간: ")},
      .rows = CashBookRows,
      .texts = {{.name = kDetailText, .caption = QStringLiteral("내역:"), .widthTwips = 1300}},
  };
}

FrmRPT_cashbook::FrmRPT_cashbook(QWidget* parent) : ReportForm(cashBookSetup(), parent) {
  // The means fills its items and waits for the query.
  CodeCombo* means = combo(Funds::kMeans);
  // currentIndexChanged also fires when the index is set in code, so any change of means refills
  // the items. A code that does not parse as a number gives 0 from toLongLong, which means the
  // "전체" items.
  connect(means, &QComboBox::currentIndexChanged, this, [this, means] {
    combo(Funds::kMeansItem)->fill(FillSTLDtl(means->code().toLongLong()));
  });
}
