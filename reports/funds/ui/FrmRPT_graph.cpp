/*
 * Opens the trade chart as a report form that lists sums of the period by the chosen grouping and
 * paints a red bar in the "그래프" column of each row. The rows callback fills the grid and stores
 * the divisor `m_scale`, which `paintBar` then reads whenever a row is painted, so bars always
 * follow the last non-empty listing. The constructor wires the customer box and the side and
 * measure buttons. Those buttons clear the customer where needed and retitle the sum column
 * through `sumHeader`.
 */
#include "reports/funds/ui/FrmRPT_graph.h"

#include <QAbstractButton>
#include <QPainter>
#include <cmath>

#include "business/ui/ucFindBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/funds/trade_chart.h"

namespace {

// One layout per grouping choice, renaming the two label columns; for example "월  별" shows "년" and
// "월".
ReportForm::Layout headers(const char* first, const char* second) {
  return {.headers = {{Funds::kChartLabel, QString::fromUtf8(first)},
                      {Funds::kChartLabel2, QString::fromUtf8(second)}}};
}

}  // namespace

ReportForm::Setup FrmRPT_graph::chartSetup() {
  using namespace Funds;
  using Type = ColumnType;
  return {
      .name = QStringLiteral("FrmRPT_graph"),
      .caption = QStringLiteral("거래 분석 그래프"),
      .widthTwips = 15300,
      .heightTwips = 9165,
      .periodCaption = QStringLiteral("기  간:"),
      .periodPreset = DateRange::PresetYearToDate,
      .finds = {{.name = kChartCustomer,
                 .caption = QStringLiteral("거래처:"),
                 .kind = FindCustomer,
                 .filter = QStringLiteral("1")},
                {.name = kChartPerson, .caption = QStringLiteral("담당자:"), .kind = FindStaff},
                {.name = kChartProduct, .caption = QStringLiteral("상  품:"), .kind = FindProduct}},
      .options = {{.name = kChartGrouping,
                   .captions = {QStringLiteral("일  별"), QStringLiteral("월  별"),
                                QStringLiteral("년도별"), QStringLiteral("월  간"),
                                QStringLiteral("요일별"), QStringLiteral("업체별"),
                                QStringLiteral("상품별"), QStringLiteral("담당별")},
                   .key = QStringLiteral("Graph_Key"),
                   .layouts = {headers("년월", "일"), headers("년", "월"), headers("년도", " "),
                               headers(" ", "일"), headers("요일 ", " "), headers("코드", "업체명"),
                               headers("코드", "상품명"), headers("코드", "담당자명")}},
                  {.name = kChartSide,
                   .captions = {QStringLiteral("매입"), QStringLiteral("매출")},
                   .defaultValue = 1,
                   .onChange = OnChange::Empty},
                  {.name = kChartMeasure,
                   .captions = {QStringLiteral("수량"), QStringLiteral("금액")},
                   .defaultValue = 1,
                   .onChange = OnChange::Empty,
                   .layouts = {{.types = {{kChartSum, Type::Quantity}}},
                               {.types = {{kChartSum, Type::Amount}}}}}},
      .bottom = BottomPanel::Filters,
      .columns = {{QStringLiteral("년월"), 10, Type::Text, false, sheet::Merge::Always},
                  {QStringLiteral("일"), 20.62, Type::Text, false, sheet::Merge::Restricted},
                  {QStringLiteral("합계금액"), 11, Type::Amount},
                  {.header = QStringLiteral("그래프"),
                   .width = 83.37,
                   .paint = [this](QPainter& p, const QRect& r, const sheet::Sheet& s,
                                   int row) { paintBar(p, r, s, row); }}},
      .headerSort = true,
      .totals = {.row = TotalRow::None},
      .rows =
          [this](const ReportFilter& f) {
            // `ChartScale` gives the divisor that the bars share, so it must be set here before
            // the grid paints the new rows.
            ReportRows rows = ChartRows(f);
            // A listing that finds nothing keeps the scale it had.
            if (!rows.empty()) m_scale = ChartScale(rows);
            return rows;
          },
      .printable = false,
      .exportable = false,
      .layout = GridWindow::Layout::None,
  };
}

FrmRPT_graph::FrmRPT_graph(QWidget* parent) : ReportForm(chartSetup(), parent) {
  using namespace Funds;
  // Finding a customer clears the person box; a failed search leaves it as it was.
  ucFindBox* customer = findBox(kChartCustomer);
  // A customer found stands for itself: the person no longer filters.
  connect(customer, &ucFindBox::FindComplete, this, [this](bool found) {
    if (!found) return;
    ucFindBox* person = findBox(kChartPerson);
    person->setText(QString());
    person->setCode(QString());
  });
  // The side's number becomes the customer box's filter value, matching the initial filter "1" for
  // the default side 1 (매출). The customer is cleared because it may belong to the other side.
  for (int side : {0, 1}) {
    connect(optionButton(kChartSide, side), &QAbstractButton::clicked, this, [this, side] {
      ucFindBox* box = findBox(kChartCustomer);
      box->setText(QString());
      box->setCode(QString());
      box->setFilterVal(QString::number(side));
      sumHeader();
    });
  }
  // The measure buttons change only the sum column's title here; the rows change on the next
  // listing.
  for (int measure : {0, 1})
    connect(optionButton(kChartMeasure, measure), &QAbstractButton::clicked, this,
            [this] { sumHeader(); });
}

// The sum column's title comes from the two options; for example side 1 and measure 0 give "매출수량".
void FrmRPT_graph::sumHeader() {
  using namespace Funds;
  const ReportFilter f = currentFilter();
  spList()->sheet().setHeaderText(
      kChartSum,
      (f.option(kChartSide) == 0 ? QStringLiteral("매입") : QStringLiteral("매출")) +
          (f.option(kChartMeasure) == 0 ? QStringLiteral("수량") : QStringLiteral("금액")));
}

void FrmRPT_graph::paintBar(QPainter& painter, const QRect& rect, const sheet::Sheet& sheet,
                            int row) const {
  // The sum of the row as it stands now: a sort moves the bar with it.
  const double sum = sheet.value(row, Funds::kChartSum);
  // A zero scale or a sum of zero or below draws nothing, which also keeps the division below from
  // dividing by zero.
  if (m_scale <= 0 || sum <= 0) return;
  // The bar's length is in proportion to the column width; for example a sum of 500, a scale of
  // 2000 and a width of 200 px give 50 px.
  const int width = int(std::lround(sum / m_scale * rect.width()));
  // A tenth of the row's height is kept free above and below; for example a height of 20 gives a 2
  // px margin and a bar 16 px high.
  const int margin = int(std::lround(rect.height() / 10.0));
  painter.fillRect(QRect(rect.left(), rect.top() + margin, width, rect.height() - 2 * margin),
                   QColor(255, 0, 0));
}
