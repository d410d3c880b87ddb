/*
 * Builds the setup of the by-product window. It takes SalesSetup's find boxes with a product box
 * but no product in the subtitle, adds ByProduct's four optSUMType modes and two sort orders, each
 * remembered under its key, and lays out twelve columns in ProdCol order. Breakdown modes subtotal
 * per product code, labelled in the norm column. The several rows of one code, per recorded name
 * and norm and per customer, day or month, thus close under one subtotal.
 */
#include "reports/sales/ui/FrmRPT_sale_prod.h"

#include "reports/sales/sales_query.h"
#include "reports/sales/ui/sales_setup.h"

ReportForm::Setup FrmRPT_sale_prod::productSetup() {
  using namespace Sales;
  using Type = ColumnType;
  using sheet::Merge;
  Setup s = SalesSetup({QStringLiteral("FrmRPT_sale_prod"), QStringLiteral("상품별 매출현황"),
                        QStringLiteral("상품별 매입현황")},
                       true, false);
  const QList<int> sums{kProdQnt, kProdAmount, kProdTax, kProdDc, kProdTotal};
  const Subtotals perProduct = SalesSubtotals(kProdCode, kProdNorm, sums);
  // Mode 1 shows the customer's name alone; its code column kProdCustCode is filled by ByProduct
  // but is not in shown. Modes 2 and 3 both show the date column, which ByProduct fills with the
  // day or the month.
  s.options = {
      {.name = kSumType,
       .captions = {QStringLiteral("집계"), QStringLiteral("업체별"), QStringLiteral("일자별"),
                    QStringLiteral("월별")},
       .key = QStringLiteral("상품별매출집계방법"),
       .layouts = {{.shown = {}, .subtotals = Subtotals{}},
                   {.shown = {kProdCust}, .subtotals = perProduct},
                   {.shown = {kProdDate}, .subtotals = perProduct},
                   {.shown = {kProdDate}, .subtotals = perProduct}},
       .traded = {kProdCust, kProdDate},
       .widthCols = {kProdName, kProdNorm}},
      {.name = kSort,
       .captions = {QStringLiteral("품명순"), QStringLiteral("코드순")},
       .key = QStringLiteral("상품별매출정렬방법")},
  };
  // Entries are in ProdCol order, entry n for column n, so the unit comes after the customer and
  // date columns.
  s.columns = {{QStringLiteral("코드"), 8, Type::Text, false, Merge::Always},
               {QStringLiteral("상  품  명"), 29.12, Type::Text, false, Merge::Restricted},
               {QStringLiteral("규  격"), 26.87, Type::Text, false, Merge::Restricted},
               {QStringLiteral("ccode"), 8, Type::Text, true},
               {QStringLiteral("거래처"), 20.75, Type::Text, true},
               {QStringLiteral("일자"), 10, Type::Text, true},
               {QStringLiteral("단위"), 4.5},
               {QStringLiteral("수량"), 10, Type::Quantity},
               {QStringLiteral("공급가액"), 12, Type::Amount},
               {QStringLiteral("부가세"), 10, Type::Amount},
               {QStringLiteral("할  인"), 10, Type::Amount},
               {QStringLiteral("합계액"), 12, Type::Amount}};
  s.cursorCol = kProdName;
  // The total is labelled in the name column and sums the same columns as the per-product
  // subtotals.
  s.totals = {.labelCol = kProdName, .sumCols = sums};
  s.rows = ByProduct;
  return s;
}

FrmRPT_sale_prod::FrmRPT_sale_prod(QWidget* parent) : ReportForm(productSetup(), parent) {}
