/*
 * Builds the setup of the operating-profit report and the window that shows it. profitSetup lists
 * the filters, five grouping modes, the columns with their profit and rate formulas, and a build
 * step that brings the stored costs up to date before ProfitRows reads the rows. If the caller
 * passes no updater, CostsWithProgress supplies one that runs AutoCalc under a progress window and
 * then puts keyboard focus back. The constructor adds a button that opens the cost-of-sales
 * recalculation window, reusing it if it is already open.
 */
#include "reports/analysis/ui/FrmRPT_profit.h"

#include <QApplication>
#include <QPointer>

#include "business/costing/cost_of_sales.h"
#include "business/ui/progress_window.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/forms.h"
#include "core/rights.h"

namespace {

// Returns an updater for the span from..to whose result is whatever AutoCalc reports.
Analysis::CostUpdate CostsWithProgress() {
  return [](const QString& from, const QString& to) {
    // The progress window takes the keyboard while it runs; it goes back
    // where it was.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    bool brought = false;
    {
      ProgressWindowSink progress;
      brought = AutoCalc(from, to, &progress);
    }
    // Focus is restored only if some widget had it before and it has since moved elsewhere.
    if (focused && QApplication::focusWidget() != focused) {
      focused->activateWindow();
      focused->setFocus(Qt::OtherFocusReason);
    }
    return brought;
  };
}

}  // namespace

ReportForm::Setup FrmRPT_profit::profitSetup(Analysis::CostUpdate costs) {
  using namespace Analysis;
  using Type = ColumnType;
  using sheet::Merge;
  // The same three columns are summed by the per-group subtotals and by the grand total row.
  const QList<int> sums{kProfitQnt, kProfitCost, kProfitTotal};
  // Subtotals start on each change of the key column and are labelled in the product-name column.
  const Subtotals perGroup{.keyCol = kProfitKey, .labelCol = kProfitPName, .sumCols = sums};
  const QString caption = QStringLiteral("영업이익 현황");
  // Mode 0 ("상세") uses an empty Subtotals, so lines are listed without subtotals; modes 1 to 4 all
  // use perGroup. The formulas use R1C1 references to the same row: with 판매원가 9,000 (column 7) and
  // 판매금액 12,000 (column 8), 판매이익 is 12,000 − 9,000 = 3,000 and 이익율 is 3,000 / 12,000 = 0.25. The
  // build step uses the given updater if there is one, and CostsWithProgress otherwise.
  return {
      .name = QStringLiteral("FrmRPT_profit"),
      .caption = caption,
      .finds = {{.name = kCustomerBox,
                 .caption = QStringLiteral("거래처:"),
                 .kind = FindCustomer,
                 .filter = QStringLiteral("1")},
                {.name = kUserBox, .caption = QStringLiteral("담당자:"), .kind = FindStaff},
                {.name = kProductBox, .caption = QStringLiteral("상품:"), .kind = FindProduct}},
      .options = {{.name = kProfitMode,
                   .captions = {QStringLiteral("상세"), QStringLiteral("상품"),
                                QStringLiteral("매출처"), QStringLiteral("담당"),
                                QStringLiteral("구매처")},
                   .key = QStringLiteral("영업이익집계방법"),
                   .layouts = {{.subtotals = Subtotals{}},
                               {.subtotals = perGroup},
                               {.subtotals = perGroup},
                               {.subtotals = perGroup},
                               {.subtotals = perGroup}}},
                  {.name = kProfitSort,
                   .captions = {QStringLiteral("이름순"), QStringLiteral("코드순")},
                   .key = QStringLiteral("영업이익정렬방법")},
                  {.name = kProfitVat,
                   .captions = {QStringLiteral("부가세 포함(&V)")},
                   .key = QStringLiteral("영업이익부가세포함"),
                   .defaultValue = 1,
                   .filterStrip = true}},
      .bottom = BottomPanel::Filters,
      .columns = {{QStringLiteral("구분"), 22.62, Type::Text, false, Merge::Always},
                  {QStringLiteral("코드"), 6, Type::Text, true, Merge::Restricted},
                  {QStringLiteral("상  품  명"), 25, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("규  격"), 21.62},
                  {QStringLiteral("단위"), 4.5, Type::Text, true},
                  {QStringLiteral("수량"), 11, Type::Quantity},
                  {QStringLiteral("판매원가"), 12, Type::Amount},
                  {QStringLiteral("판매금액"), 12, Type::Amount},
                  {.header = QStringLiteral("판매이익"),
                   .width = 12,
                   .type = Type::Amount,
                   .formula = QStringLiteral("RC8-RC7")},
                  {.header = QStringLiteral("이익율"),
                   .width = 6.25,
                   .type = Type::Percent,
                   .formula = QStringLiteral("RC9/RC8")},
                  {QStringLiteral("구분코드"), 6, Type::Text, true}},
      .cursorCol = kProfitGroup,
      .totals = {.labelCol = kProfitGroup, .sumCols = sums},
      .print = {.title = caption, .orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 검색기간: "),
                   .pieces = {{{{QStringLiteral(", 거래처: "), ChoiceText(kCustomerBox)},
                                {QStringLiteral(", 담당자: "), ChoiceText(kUserBox)}}},
                              {{{QStringLiteral(", 상품: "), ChoiceText(kProductBox)}}}}},
      .build = [costs = costs ? std::move(costs) : CostsWithProgress()](
                   const ReportFilter& f) { UpdateCosts(f, costs); },
      .rows = ProfitRows,
  };
}

// The updater is moved into the setup and captured by its build step, so the form keeps its own
// copy for every later query.
FrmRPT_profit::FrmRPT_profit(QWidget* parent, Analysis::CostUpdate costs)
    : ReportForm(profitSetup(std::move(costs)), parent) {
  addButton(QStringLiteral("btnCngCalc"), QStringLiteral("계산방법 변경"),
            [this] { ChangeMethod(); });
}

// Checks rights first; if they fail, nothing is found or created.
void FrmRPT_profit::ChangeMethod() {
  // As the menu's "매출원가    재계산" opens it: an open one comes forward.
  if (!PassAuthority(QStringLiteral("FrmTool_CalcCost"), QStringLiteral("매출원가 재계산"))) return;
  // An already open recalculation window is brought forward rather than opening a second one.
  QWidget* form = FindForm(QStringLiteral("FrmTool_CalcCost"));
  if (!form) form = CreateForm(QStringLiteral("FrmTool_CalcCost"));
  // If the name has no registered form, CreateForm gives nothing and the click has no effect.
  if (form) ShowChildForm(form);
}
