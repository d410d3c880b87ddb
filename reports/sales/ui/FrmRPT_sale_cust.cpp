/*
 * Builds the setup of the by-customer window for sales and purchases. It takes SalesSetup's find
 * boxes with the product box, and adds ByCustomer's four optSUMType modes and its two sort orders,
 * each remembered under its key, plus the columns in CustCol order. Modes that break a customer
 * down add subtotals per customer code, labelled in the name column. The plain mode has one row
 * per customer and none.
 */
#include "reports/sales/ui/FrmRPT_sale_cust.h"

#include "reports/sales/sales_query.h"
#include "reports/sales/ui/sales_setup.h"

ReportForm::Setup FrmRPT_sale_cust::customerSetup() {
  using namespace Sales;
  using Type = ColumnType;
  using sheet::Merge;
  Setup s = SalesSetup({QStringLiteral("FrmRPT_sale_cust"), QStringLiteral("업체별 매출현황"),
                        QStringLiteral("업체별 매입현황")},
                       true, true);
  const QList<int> sums{kCustQnt, kCustAmount, kCustTax, kCustDc, kCustTotal};
  const Subtotals perCustomer = SalesSubtotals(kCustCode, kCustName, sums);
  // Layouts follow ByCustomer's modes 0 to 3. Mode 1 shows the product's name, norm and unit, and
  // modes 2 and 3 show the date column. The sort captions follow optSort: 0 by alias and name, 1
  // by code.
  s.options = {
      {.name = kSumType,
       .captions = {QStringLiteral("집계"), QStringLiteral("상품별"), QStringLiteral("일자별"),
                    QStringLiteral("월별")},
       .key = QStringLiteral("업체별매출집계방법"),
       .layouts = {{.shown = {}, .subtotals = Subtotals{}},
                   {.shown = {kCustPName, kCustPNorm, kCustUnit}, .subtotals = perCustomer},
                   {.shown = {kCustDate}, .subtotals = perCustomer},
                   {.shown = {kCustDate}, .subtotals = perCustomer}},
       .traded = {kCustPName, kCustPNorm, kCustUnit, kCustDate},
       .widthCols = {kCustName}},
      {.name = kSort,
       .captions = {QStringLiteral("상호순"), QStringLiteral("코드순")},
       .key = QStringLiteral("업체별매출정렬방법")},
  };
  // Entries are in CustCol order, with entry n for column n, the same enum ByCustomer writes its
  // cells by.
  s.columns = {{QStringLiteral("코드"), 8, Type::Text, false, Merge::Always},
               {QStringLiteral("거래처"), 48.75, Type::Text, false, Merge::Restricted},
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
  s.cursorCol = kCustName;
  // The grand total is labelled in the name column and sums the same five columns as the
  // per-customer subtotals.
  s.totals = {.labelCol = kCustName, .sumCols = sums};
  s.rows = ByCustomer;
  return s;
}

FrmRPT_sale_cust::FrmRPT_sale_cust(QWidget* parent) : ReportForm(customerSetup(), parent) {}
