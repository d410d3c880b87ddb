/*
 * Builds the setup of the by-class window. It has neither a product box nor a product in the
 * subtitle, since ByClass asks LineConditions for no product condition. It adds a class combo that
 * reruns the query when changed, one remembered sort, and seven columns in ClassCol order.
 */
#include "reports/sales/ui/FrmRPT_sale_pcls.h"

#include "business/lookups.h"
#include "reports/sales/sales_query.h"
#include "reports/sales/ui/sales_setup.h"

ReportForm::Setup FrmRPT_sale_pcls::classSetup() {
  using namespace Sales;
  using Type = ColumnType;
  using sheet::Merge;
  Setup s = SalesSetup({QStringLiteral("FrmRPT_sale_pcls"), QStringLiteral("대분류별 매출현황"),
                        QStringLiteral("대분류별 매입현황")},
                       false, false);
  s.widthTwips = 11430;
  // ByClass reads an empty code from this combo's choice as every class; any other code limits the
  // lines to that class.
  s.combos = {{.name = kClassCombo,
               .caption = QStringLiteral("대분류:"),
               .fill = [] { return FillPClassCombo(true, 0); },
               .onChange = OnChange::Query}};
  s.options = {{.name = kSort,
                .captions = {QStringLiteral("이름순"), QStringLiteral("코드순")},
                .key = QStringLiteral("대분류별매출정렬방법")}};
  s.columns = {{QStringLiteral("코드"), 8, Type::Text, false, Merge::Always},
               {QStringLiteral("대분류명"), 25.5, Type::Text, false, Merge::Restricted},
               {QStringLiteral("수량"), 11, Type::Quantity},
               {QStringLiteral("공급가액"), 12, Type::Amount},
               {QStringLiteral("부가세"), 11, Type::Amount},
               {QStringLiteral("할  인"), 11, Type::Amount},
               {QStringLiteral("합계액"), 12, Type::Amount}};
  s.cursorCol = kClsName;
  // A header click sorts the rows, and the total row stays last.
  s.headerSort = true;
  // The total is labelled in the code column and sums all five figure columns.
  s.totals = {.labelCol = kClsCode, .sumCols = {kClsQnt, kClsAmount, kClsTax, kClsDc, kClsTotal}};
  // This replaces SalesSetup's orientation 2 and its margins with orientation 1 and narrower top
  // margins.
  s.print = {.orientation = 1, .margins = {0.2, 0.1, 0.5, 0.5}};
  s.rows = ByClass;
  return s;
}

FrmRPT_sale_pcls::FrmRPT_sale_pcls(QWidget* parent) : ReportForm(classSetup(), parent) {}
