/*
 * The fund summary lists FundSummaryRows with hidden kind and sub-code columns. A "상세내역" button
 * opens the detail behind the active row, using the period of the shown listing. Kind 1 opens the
 * cash journal; other kinds open the fund detail form with the kind, plus the sub-code for kinds 5
 * and up. Each opening passes an authority check first.
 */
#include "reports/funds/ui/FrmRPT_fund_sum.h"

#include <QAbstractButton>

#include "core/rights.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/funds/fund_reports.h"
#include "reports/funds/ui/FrmRPT_fund_dtl2.h"

ReportForm::Setup FrmRPT_fund_sum::summarySetup() {
  using namespace Funds;
  using Type = ColumnType;
  using sheet::Merge;
  return {
      .name = QStringLiteral("FrmRPT_fund_sum"),
      .caption = QStringLiteral("자금현황"),
      .widthTwips = 9840,
      .heightTwips = 9170,
      .options = {{.name = kByAccount,
                   .captions = {QStringLiteral("계정별로 상세히 보기")},
                   .filterStrip = true}},
      .bottom = BottomPanel::Filters,
      .rowButton = QStringLiteral("btnDetail"),
      .columns = {{QStringLiteral("종류"), 6, Type::Text, false, Merge::Always},
                  {QStringLiteral("상세구분"), 16.12, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("계정과목"), 21.25, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("입금"), 11, Type::Amount},
                  {QStringLiteral("출금"), 11, Type::Amount},
                  {QStringLiteral("기간잔액"), 12, Type::Amount},
                  {QStringLiteral("typecode"), 4, Type::Text, true},
                  {QStringLiteral("subcode"), 4, Type::Text, true}},
      .totals = {.labelCol = kSumKind, .sumCols = {kSumIn, kSumOut, kSumNet}},
      .subtotals = {.keyCol = kSumKind,
                    .labelCol = kSumKind,
                    .sumCols = {kSumIn, kSumOut, kSumNet}},
      .print = {.orientation = 1, .margins = {0.6, 0.5, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 검색기간: ")},
      .rows = FundSummaryRows,
      .layout = GridWindow::Layout::None,
      .fixedSize = true,
  };
}

FrmRPT_fund_sum::FrmRPT_fund_sum(QWidget* parent) : ReportForm(summarySetup(), parent) {
  // The button's name matches the Setup's rowButton, "btnDetail".
  QAbstractButton* detail =
      addButton(QStringLiteral("btnDetail"), QStringLiteral("상세내역"), [this] { OpenDetail(); });
  QFont bold = detail->font();
  bold.setBold(true);
  detail->setFont(bold);
  spList()->setToolTip(QStringLiteral("더블클릭: 상세내역 보기"));
}

void FrmRPT_fund_sum::OpenDetail() {
  const sheet::Sheet& s = spList()->sheet();
  const int row = spList()->activeRow();
  // Sheet rows are 1-based; an active row outside 1 to rows() does nothing.
  if (row < 1 || row > s.rows()) return;
  const QString kind = s.text(row, Funds::kSumKindCode).trimmed();
  // A row whose hidden kind cell is blank opens nothing.
  if (kind.isEmpty()) return;
  // The period comes from the filter of the listing on screen, as returned by shownFilter().
  const auto period = std::make_pair(shownFilter().startDate, shownFilter().endDate);
  if (kind == QLatin1String("1")) {
    if (!PassAuthority(QStringLiteral("FrmRPT_fund_dtl1"), QStringLiteral("현금 출납장"))) return;
    // A form that is not a ReportForm casts to null and nothing opens.
    auto* journal = qobject_cast<ReportForm*>(ReopenForm(QStringLiteral("FrmRPT_fund_dtl1")));
    if (!journal) return;
    journal->applyPreset({.period = period});
    journal->QueryList();
    ShowChildForm(journal);
    return;
  }
  if (!PassAuthority(QStringLiteral("FrmRPT_fund_dtl2"), QStringLiteral("자금출납 상세내역")))
    return;
  auto* detail = qobject_cast<FrmRPT_fund_dtl2*>(ReopenForm(QStringLiteral("FrmRPT_fund_dtl2")));
  if (!detail) return;
  detail->applyPreset({.period = period});
  // For example, kind "5" passes its row's sub-code, while kind "3" passes an empty one, meaning
  // all sub-accounts.
  detail->DoReport(kind.toInt(), kind.toInt() >= 5 ? s.text(row, Funds::kSumSubCode) : QString());
  ShowChildForm(detail);
}
