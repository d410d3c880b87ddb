/*
 * Sets up the fund detail report: five columns, grand totals and a subtotal per date, with rows
 * from FundDetailRows. DoReport stores the kind and sub-account as preset values, retitles the
 * window and lists at once.
 */
#include "reports/funds/ui/FrmRPT_fund_dtl2.h"

#include "business/lookups.h"
#include "core/messages.h"
#include "reports/funds/fund_reports.h"

ReportForm::Setup FrmRPT_fund_dtl2::detailSetup() {
  using namespace Funds;
  using Type = ColumnType;
  using sheet::Merge;
  return {
      .name = QStringLiteral("FrmRPT_fund_dtl2"),
      .caption = QStringLiteral("자금출납 상세내역"),
      .widthTwips = 11340,
      .heightTwips = 9195,
      .columns = {{QStringLiteral("일자"), 10, Type::Text, false, Merge::Always},
                  {QStringLiteral("계정과목"), 25.37, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("내역"), 28.62, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("입금"), 13, Type::Amount},
                  {QStringLiteral("출금"), 13, Type::Amount}},
      .cursorCol = kDtlAccount,
      .totals = {.labelCol = kDtlAccount, .sumCols = {kDtlIn, kDtlOut}, .onEmpty = true},
      .subtotals = {.keyCol = kDtlDate,
                    .labelCol = kDtlAccount,
                    .sumCols = {kDtlIn, kDtlOut},
                    .writeKey = true},
      .print = {.orientation = 1, .margins = {0.2, 0.2, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 기간: ")},
      .rows = FundDetailRows,
  };
}

FrmRPT_fund_dtl2::FrmRPT_fund_dtl2(QWidget* parent) : ReportForm(detailSetup(), parent) {}

void FrmRPT_fund_dtl2::DoReport(int kind, const QString& subCode) {
  QString name;
  // Only kinds 2 to 6 get a name. Any other kind shows a message and leaves the title as "자금출납
  // 상세내역()", but the listing still runs.
  if (kind >= 2 && kind <= 6)
    name = GetPayTypeName(kind);
  else
    MsgInfo(QStringLiteral("%1, 알수없는 자금구분입니다.").arg(kind));
  setWindowTitle(QStringLiteral("자금출납 상세내역(%1)").arg(name));
  // Both values are stored as text: the kind as a decimal string, and the sub-account as given,
  // which may be empty.
  applyPreset(
      {.values = {{Funds::kKindValue, QString::number(kind)}, {Funds::kSubValue, subCode}}});
  // The listing runs after the preset so it uses the new kind and sub-account.
  QueryList();
}
