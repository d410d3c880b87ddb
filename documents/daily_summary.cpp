/*
 * Prints the daily summary from rows the caller has already formatted in DailySummaryParameters.
 * The page has four sections, for purchases, sales, cash income and cash outlay, all under one
 * column set. Seven sums follow, laid out in three note lines.
 */
#include "documents/daily_summary.h"

#include "core/session.h"
#include "documents/house_style.h"
#include "documents/report_registry.h"

namespace {

const char* const kSumCaptions[] = {"당일 미불:", "전일 미불:", " 총  미불:", "당일 미수:",
                                    "전일 미수:", " 총  미수:", "현금 잔액:"};

std::vector<HouseColumn> dailyColumns() {
  using Align = HouseColumn::Align;
  // Eight columns in all: the name column, then seven amount columns of width 11.
  std::vector<HouseColumn> c = {{QStringLiteral("거래처 / 계정"), 0, Align::Left, true}};
  for (const char* caption : {"금액", "D/C", "현금", "통장", "카드", "어음", "합계"})
    c.push_back({QString::fromUtf8(caption), 11, Align::Right});
  return c;
}

void addSection(HouseDocument& d, const QString& heading, const std::vector<QStringList>& rows,
                bool book) {
  d.rows.push_back({heading});
  for (const QStringList& r : rows) {
    // A cash-book row has no amount, discount or bill: its means stand
    // under the columns of the trade rows.
    if (book)
      d.rows.push_back({r.value(0), QString(), QString(), r.value(1), r.value(2), r.value(3),
                        QString(), r.value(4)});
    else
      d.rows.push_back(r);
  }
}

void printDaily(PrintEngine& engine, const DailySummaryParameters& p, const PrintMargins& origin) {
  HouseDocument d;
  d.title = QStringLiteral("일 계 표");
  d.supplier = ReadSupplier(g_iOCode);
  d.period =
      QStringLiteral("일자: %1  (%2)")
          .arg(p.date, p.withVat ? QStringLiteral("부가세 포함") : QStringLiteral("부가세 제외"));
  d.columns = dailyColumns();
  addSection(d, QStringLiteral("[매입 / 지불]"), p.purchases, false);
  addSection(d, QStringLiteral("[매출 / 수금]"), p.sales, false);
  addSection(d, QStringLiteral("[현금출납 수입]"), p.income, true);
  addSection(d, QStringLiteral("[현금출납 지출]"), p.outlay, true);
  for (int line = 0; line < 3; ++line) {
    QStringList parts;
    for (int i = line * 3; i < qMin(line * 3 + 3, 7); ++i)
      parts << QString::fromUtf8(kSumCaptions[i]) + QLatin1Char(' ') + p.sums.value(i).trimmed();
    d.note << parts.join(QStringLiteral("    "));
  }
  PrintHouseDocument(engine, d, origin);
}

}  // namespace

void RegisterDailySummaryReport() {
  RegisterReport<DailySummaryParameters>(QStringLiteral("일계표"), printDaily);
}
