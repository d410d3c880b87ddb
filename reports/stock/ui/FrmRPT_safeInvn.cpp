/*
 * Builds the safety-stock shortage report from one setup with two grids. In the list, the order
 * quantity and price cells are editable and the amount is a formula of them. The order sheet grid
 * is renamed "spOrd", and its rows come from orderedRows, which reads the list's current cells.
 * The one-day date box, captioned as the order date, feeds the order sheet's subtitle. The
 * constructor also adds a note to the bottom strip.
 */
#include "reports/stock/ui/FrmRPT_safeInvn.h"

#include <QHBoxLayout>
#include <QLabel>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/stock/shortage.h"
#include "reports/stock/stock_status.h"
#include "reports/stock/ui/stock_filters.h"

// The grid's own width of a column, where the list keeps it.
constexpr double kShortageGridWidth = 9;

// Reads text rather than values, so the sheet gets what the list shows, including the user's
// edits. A line whose order quantity is 0 is left out.
ReportRows FrmRPT_safeInvn::orderedRows(const ReportForm& window) {
  using namespace stock;
  const sheet::Sheet& s = window.spList()->sheet();
  ReportRows rows;
  // By kind, not by place: after a header sort the total row is still no line.
  for (int r : window.rowsOf(RowKind::Detail)) {
    if (s.value(r, kColShortOrder) == 0) continue;
    QVariantList cells;
    // The cells stop at the order column, so the sheet's price and amount columns get nothing from
    // here.
    for (int c = kColShortCode; c <= kColShortOrder; ++c) cells << s.text(r, c);
    rows.push_back({.kind = RowKind::Detail, .cells = cells});
  }
  return rows;
}

ReportForm::Setup FrmRPT_safeInvn::shortageSetup() {
  using namespace stock;
  using Type = ColumnType;
  using sheet::Merge;
  // Returns the chosen supplier's name only when a code is chosen; with no code it gives an empty
  // text.
  const auto supplier = [](const ReportFilter& f) {
    const FilterChoice chosen = f.choice(kSupplierBox);
    return chosen.code.isEmpty() ? QString() : chosen.text;
  };
  // Builds an order-sheet column from a UTF-8 caption; merge is not one of its parameters, so it
  // is set separately below.
  const auto header = [](const char* text, double width, Type type = Type::Text,
                         bool hidden = false) {
    return Column{
        .header = QString::fromUtf8(text), .width = width, .type = type, .hidden = hidden};
  };
  QList<Column> order = {header("코드", 6, Type::Text, true),
                         header("상품명", 31.5),
                         header("규격", 25.62),
                         header("내품수", 7.62, Type::Integer),
                         header("적정량", kShortageGridWidth, Type::Quantity, true),
                         header("현재고", kShortageGridWidth, Type::Quantity, true),
                         header("발주량", 12, Type::Quantity),
                         header("단가", kShortageGridWidth, Type::Price, true),
                         header("금액", 9, Type::Amount, true)};
  // Columns are numbered from 1, so the name column's index in this list is one less.
  order[kColShortName - 1].merge = Merge::Always;
  // The list's amount column is the R1C1 formula RC(order)*RC(price), which reads its own row, so
  // editing a row's quantity or price re-prices that row. The total row sums the order quantity
  // and the amount. The order sheet grid has no total row, and the price, amount, safety and stock
  // columns are hidden there.
  return {
      .name = QStringLiteral("FrmRPT_safeInvn"),
      .caption = QStringLiteral("적정 보유량 미달현황"),
      .widthTwips = 11115,
      .period = false,
      .finds = {{.name = kSupplierBox,
                 .caption = QStringLiteral("구매처:"),
                 .kind = FindCustomer,
                 .filter = QStringLiteral("0")}},
      .combos =
          {{.name = kModeCombo,
            .caption = QStringLiteral("구   분:"),
            .fill =
                [] {
                  LookupList list;
                  for (const char* text : {"모든상품", "적정보유 관리상품", "적정보유 미달상품"})
                    list.items << LookupItem{QString::fromUtf8(text), int(list.count())};
                  list.selected = kModeBelowSafety;
                  return list;
                },
            .onChange = OnChange::Query,
            .key = QStringLiteral("적정보유미달현황_구분")},
           {.name = kWarehouseCombo,
            .caption = QStringLiteral("창고:"),
            .fill = [] { return FillSHouseCombo(false, 1, 3440); },
            .onChange = OnChange::Query},
           ClassFilter(false, OnChange::Query)},
      .f3 = kModeCombo,
      .loadOrder = LoadOrder::SheetFirst,
      .keysPassOn = true,
      .columns = {{.header = QStringLiteral("코드"), .width = 6},
                  {.header = QStringLiteral("상품명"), .width = 18.25, .merge = Merge::Always},
                  {.header = QStringLiteral("규격"), .width = 12.75},
                  {.header = QStringLiteral("내품수"), .width = 6, .type = Type::Integer},
                  {.header = QStringLiteral("적정량"),
                   .width = kShortageGridWidth,
                   .type = Type::Quantity},
                  {.header = QStringLiteral("현재고"),
                   .width = kShortageGridWidth,
                   .type = Type::Quantity},
                  {.header = QStringLiteral("발주량"),
                   .width = kShortageGridWidth,
                   .type = Type::Quantity,
                   .editable = true},
                  {.header = QStringLiteral("단가"),
                   .width = kShortageGridWidth,
                   .type = Type::Price,
                   .editable = true},
                  {.header = QStringLiteral("금액"),
                   .width = 9,
                   .type = Type::Amount,
                   .formula = QStringLiteral("RC%1*RC%2").arg(kColShortOrder).arg(kColShortPrice)}},
      .cursorCol = kColShortOrder,
      .headerSort = true,
      .totals = {.labelCol = kColShortCode, .sumCols = {kColShortOrder, kColShortAmount}},
      .print = {.orientation = 1, .margins = {0.3, 0.2, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( "),
                   .period = ChoiceText(kWarehouseCombo),
                   .pieces = {{{{QStringLiteral(", 구매처: "), supplier}}}}},
      .rows = ShortageRows,
      .second = {.controls = {QStringLiteral("btnPrint"), QStringLiteral("btnExcel"), kOrderDay,
                              QStringLiteral("btnPrint(1)"), kSupplierBox}},
      .oneDay = true,
      .oneDayCaption = QStringLiteral("발주일자:"),
      .grids = {{.columns = order,
                 .totals = {.row = TotalRow::None},
                 .printed =
                     PrintedGrid{
                         .button = QStringLiteral("btnPrint(1)"),
                         .caption = QStringLiteral("발주서 F6   "),
                         .key = Qt::Key_F6,
                         .print = {.title = QStringLiteral("발주서"),
                                   .orientation = 1,
                                   .margins = {0.5, 0.5, 0.5, 0.5}},
                         .subtitle = {.opening = QStringLiteral("( 발주일자: "),
                                      .period = [](const ReportFilter& f) { return f.startDate; },
                                      .pieces = {{{{QStringLiteral(", "), supplier}}}}},
                         .rows = orderedRows}}},
  };
}

FrmRPT_safeInvn::FrmRPT_safeInvn(QWidget* parent) : ReportForm(shortageSetup(), parent) {
  // The name is set once the base class has created the extra grid from the setup's grids.
  grid(1)->setObjectName(QStringLiteral("spOrd"));
  // The strip ends in a stretch: the note stands before it.
  if (auto* row = qobject_cast<QHBoxLayout*>(pnlBottom()->layout())) {
    auto* note = new QLabel(QStringLiteral("※발주량,단가   수정가능"), pnlBottom());
    note->setObjectName(QStringLiteral("lblNote"));
    // count() - 1 is the stretch's index, so the note lands just before it; if the bottom panel
    // has no horizontal layout, no note is added.
    row->insertWidget(row->count() - 1, note);
  }
}
