/*
 * Builds the setup of the by-person-in-charge window for both sides. It takes SalesSetup's shared
 * filters with the product box and the product in the subtitle, adds the five optSUMType modes
 * matched to ByCharge and the columns in ChargeCol order, and uses ByCharge as its row source.
 * Every mode except the plain one subtotals each person, keyed on the code and labelled in the
 * name column.
 */
#include "reports/sales/ui/FrmRPT_sale_chrg.h"

#include "reports/sales/sales_query.h"
#include "reports/sales/ui/sales_setup.h"

ReportForm::Setup FrmRPT_sale_chrg::chargeSetup() {
  using namespace Sales;
  using Type = ColumnType;
  using sheet::Merge;
  Setup s = SalesSetup({QStringLiteral("FrmRPT_sale_chrg"), QStringLiteral("담당별 매출현황"),
                        QStringLiteral("담당별 매입현황")},
                       true, true);
  // The sum columns are listed once and serve both the subtotals and the grand total.
  const QList<int> sums{kChrgQnt, kChrgAmount, kChrgTax, kChrgDc, kChrgTotal};
  const Subtotals perPerson = SalesSubtotals(kChrgCode, kChrgName, sums);
  // The layouts follow ByCharge's modes 0 to 4 in order. Mode 0 gives one row per person, so it
  // has no subtotals. Mode 1 fills the customer column and lists nothing in shown; mode 2 shows
  // the product's name, norm and unit, and modes 3 and 4 the date.
  s.options = {
      {.name = kSumType,
       .captions = {QStringLiteral("집계"), QStringLiteral("업체별"), QStringLiteral("상품별"),
                    QStringLiteral("일자별"), QStringLiteral("월별")},
       .key = QStringLiteral("담당별매출집계방법"),
       .layouts = {{.shown = {}, .subtotals = Subtotals{}},
                   {.shown = {}, .subtotals = perPerson},
                   {.shown = {kChrgPName, kChrgPNorm, kChrgUnit}, .subtotals = perPerson},
                   {.shown = {kChrgDate}, .subtotals = perPerson},
                   {.shown = {kChrgDate}, .subtotals = perPerson}},
       .traded = {kChrgPName, kChrgPNorm, kChrgUnit, kChrgDate},
       .widthCols = {kChrgCust}},
  };
  // One entry per ChargeCol from kChrgCode on, so entry n serves column n. Reordering only this
  // list or only the enum puts values under the wrong headers.
  s.columns = {{QStringLiteral("코드"), 8, Type::Text, false, Merge::Always},
               {QStringLiteral("담당자"), 11.5, Type::Text, false, Merge::Restricted},
               {QStringLiteral("거래처"), 37.1, Type::Text, false, Merge::Restricted},
               {QStringLiteral("PCODE"), 8, Type::Text, true, Merge::Restricted},
               {QStringLiteral("상  품  명"), 12.75, Type::Text, true, Merge::Restricted},
               {QStringLiteral("규  격"), 11.87, Type::Text, true, Merge::Restricted},
               {QStringLiteral("단위"), 4.5, Type::Text, true},
               {QStringLiteral("일자"), 10, Type::Text, true},
               {QStringLiteral("수량"), 12, Type::Quantity},
               {QStringLiteral("공급가액"), 14, Type::Amount},
               {QStringLiteral("부가세"), 14, Type::Amount},
               {QStringLiteral("할  인"), 12, Type::Amount},
               {QStringLiteral("합계액"), 14, Type::Amount}};
  s.cursorCol = kChrgName;
  s.totals = {.labelCol = kChrgName, .sumCols = sums};
  s.rows = ByCharge;
  return s;
}

FrmRPT_sale_chrg::FrmRPT_sale_chrg(QWidget* parent) : ReportForm(chargeSetup(), parent) {}
