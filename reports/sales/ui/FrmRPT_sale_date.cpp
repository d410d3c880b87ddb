/*
 * Builds the setup of the by-date window. It lists lines one by one, or summed per customer or per
 * recorded product and day, while optFilter chooses all lines, lines without returns or the
 * returns alone. Its own subtitle replaces the one SalesSetup builds. presetFilter names optFilter
 * as the option set when the window is opened on a customer's returns.
 */
#include "reports/sales/ui/FrmRPT_sale_date.h"

#include "reports/sales/sales_query.h"
#include "reports/sales/ui/sales_setup.h"

ReportForm::Setup FrmRPT_sale_date::dateSetup() {
  using namespace Sales;
  using Type = ColumnType;
  using sheet::Merge;
  // It has a product box but no product in the subtitle, and the subtitle is replaced below in any
  // case.
  Setup s = SalesSetup({QStringLiteral("FrmRPT_sale_date"), QStringLiteral("일자별 매출현황"),
                        QStringLiteral("일자별 매입현황")},
                       true, false);
  const QList<int> sums{kDateQnt, kDateAmount, kDateTax, kDateDc, kDateTotal};
  // Line mode subtotals per customer code, labelled in the product name column, while both summed
  // modes subtotal per day, labelled in the customer column. optFilter has no key, so it is not
  // stored. Its mode 1 keeps a title around %1 with "(반품제외)", and mode 2 replaces the title
  // outright.
  s.options = {
      {.name = kSumType,
       .captions = {QStringLiteral("상세내역"), QStringLiteral("업체별 집계"),
                    QStringLiteral("상품별 집계")},
       .key = QStringLiteral("매출명세서집계방법"),
       .layouts = {{.subtotals = SalesSubtotals(kDateCustCode, kDateName, sums)},
                   {.subtotals = SalesSubtotals(kDateDay, kDateCust, sums)},
                   {.subtotals = SalesSubtotals(kDateDay, kDateCust, sums)}}},
      // Not remembered: every opening starts on all lines.
      {.name = kFilter,
       .captions = {QStringLiteral("전체"), QStringLiteral("반품제외"),
                    QStringLiteral("반품만 보기")},
       .filterStrip = true,
       .layouts = {{},
                   {.title = QStringLiteral("%1 (반품제외)")},
                   {.title = QStringLiteral("반품 내역서")}}},
  };
  s.presetFilter = kFilter;
  // Entries are in DateCol order, entry n for column n; kDateCustCode, the line mode's subtotal
  // key, is one of them.
  s.columns = {{QStringLiteral("일자"), 10, Type::Text, false, Merge::Always},
               {QStringLiteral("ccode"), 8, Type::Text, true, Merge::Restricted},
               {QStringLiteral("거래처"), 19.62, Type::Text, false, Merge::Restricted},
               {QStringLiteral("상  품  명"), 19.37, Type::Text, false, Merge::Restricted},
               {QStringLiteral("규  격"), 14.25},
               {QStringLiteral("단위"), 4.5},
               {QStringLiteral("수량"), 6.37, Type::Quantity},
               {QStringLiteral("단  가"), 9, Type::Price},
               {QStringLiteral("공급가액"), 10, Type::Amount},
               {QStringLiteral("부가세"), 9, Type::Amount},
               {QStringLiteral("할  인"), 9, Type::Amount},
               {QStringLiteral("합계액"), 11, Type::Amount}};
  s.cursorCol = kDateName;
  // Unlike the subtotals, the grand total is labelled in the date column.
  s.totals = {.labelCol = kDateDay, .sumCols = sums};
  // Replaces SalesSetup's subtitle with "( 기간: " and the person in charge alone, with no customer
  // or product piece.
  s.subtitle = {.opening = QStringLiteral("( 기간: "),
                .pieces = {{{{QStringLiteral(", 담당자: "), ChoiceText(kUserBox)}}}}};
  s.rows = ByDate;
  return s;
}

FrmRPT_sale_date::FrmRPT_sale_date(QWidget* parent) : ReportForm(dateSetup(), parent) {}
