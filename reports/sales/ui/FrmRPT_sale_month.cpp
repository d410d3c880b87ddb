/*
 * Builds the setup of the monthly window. It has four fixed columns (code, name, norm and row
 * total), then one trailing column per month that MonthHeaders gives for the period, filled by
 * Monthly. The period preset is the current year, and MonthlyRefusal is consulted before listing,
 * so a period ending before it starts is refused.
 */
#include "reports/sales/ui/FrmRPT_sale_month.h"

#include "reports/sales/sales_query.h"
#include "reports/sales/ui/sales_setup.h"

ReportForm::Setup FrmRPT_sale_month::monthSetup() {
  using namespace Sales;
  using Type = ColumnType;
  using sheet::Merge;
  Setup s = SalesSetup({QStringLiteral("FrmRPT_sale_month"), QStringLiteral("월별 매출현황"),
                        QStringLiteral("월별 매입현황")},
                       true, true);
  s.periodPreset = DateRange::PresetCurrentYear;
  // optAmtType has no key, so it is not stored. Its layouts switch the trailing columns between
  // amount and quantity type, to match Monthly's supply amounts or quantities. Each optSUMType
  // layout renames the name column; the whole-business mode yields a single row and so has no
  // total row.
  s.options = {
      // Not remembered: every opening shows amounts.
      {.name = kAmtType,
       .captions = {QStringLiteral("금액"), QStringLiteral("수량")},
       .layouts = {{.trailingType = Type::Amount}, {.trailingType = Type::Quantity}}},
      {.name = kSumType,
       .captions = {QStringLiteral("집계"), QStringLiteral("담당별"), QStringLiteral("업체별"),
                    QStringLiteral("상품별")},
       .key = QStringLiteral("월별매출집계방법"),
       .layouts = {{.headers = {{kMonName, QStringLiteral("구분")}},
                    .shown = {},
                    .totalRow = TotalRow::None},
                   {.headers = {{kMonName, QStringLiteral("담당자")}}, .shown = {}},
                   {.headers = {{kMonName, QStringLiteral("거래처")}}, .shown = {}},
                   {.headers = {{kMonName, QStringLiteral("상품명")}}, .shown = {kMonNorm}}},
       .traded = {kMonNorm},
       .widthCols = {kMonName}},
      {.name = kSort,
       .captions = {QStringLiteral("이름순"), QStringLiteral("코드순")},
       .key = QStringLiteral("월별매출정렬방법")},
  };
  // These are the four MonthCol columns before kMonFirst. kMonTotal is the sumCol of the trailing
  // columns, so Monthly leaves it for its formula.
  s.columns = {{QStringLiteral("코드"), 6, Type::Text, false, Merge::Always},
               {QStringLiteral("구분"), 27.12, Type::Text, false, Merge::Restricted},
               {QStringLiteral("규격"), 13.25, Type::Text, true},
               {.header = QStringLiteral("합계"), .width = 11, .type = Type::Amount}};
  // For example, a period from the middle of one month to early in the month three later gives
  // four headers, in columns 5 to 8 from kMonFirst on.
  s.trailing = {.headers = MonthHeaders, .width = 11, .type = Type::Amount, .sumCol = kMonTotal};
  s.cursorCol = kMonName;
  s.totals = {.labelCol = kMonName};
  s.refusal = MonthlyRefusal;
  s.rows = Monthly;
  return s;
}

FrmRPT_sale_month::FrmRPT_sale_month(QWidget* parent) : ReportForm(monthSetup(), parent) {}
