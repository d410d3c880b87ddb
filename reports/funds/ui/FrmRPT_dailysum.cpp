/*
 * The daily summary window has four grids (purchases, sales, income, outlay) and a footer strip of
 * seven sum labels. The build step computes the balances of the day once with BalancesAfter.
 * Listing then goes through listDay, which fills the labels from DailySums and assembles
 * m_printed, the parameters printDocuments hands to the "일계표" document. layoutList places the
 * footer panel over the bottom of the list area, inside the space reserved by gridsFooterTwips.
 */
#include "reports/funds/ui/FrmRPT_dailysum.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "common/numbers.h"
#include "common/ui/form_look.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// The seven captions line up by index with m_sums and with the positions of the list DailySums
// returns.
const char* const kSumLabels[] = {"당일 미불:", "전일 미불:", " 총  미불:", "당일 미수:",
                                  "전일 미수:", " 총  미수:", "현금 잔액:"};

ReportForm::Column amount(const char* header, double width = 11) {
  return {
      .header = QString::fromUtf8(header), .width = width, .type = ReportForm::ColumnType::Amount};
}

QList<ReportForm::Column> tradeColumns(const char* name, double width, const char* slips,
                                       const char* cash, const char* bank, const char* card,
                                       const char* bill, const char* paid, const char* slipsVat,
                                       const char* money) {
  using Column = ReportForm::Column;
  Column total = amount(paid);
  // The total column adds columns 5 to 8 of this list: cash, bank, card and bill. Column 1 is the
  // name, 2 slips, 3 D/C and 4 the narrow spacer, so the total itself is column 9.
  total.formula = QStringLiteral("RC5+RC6+RC7+RC8");
  // Columns 10 and 11 are hidden but still take part in tradeTotals' sums.
  Column hiddenSlips = amount(slipsVat), hiddenMoney = amount(money);
  hiddenSlips.hidden = hiddenMoney.hidden = true;
  return {{QString::fromUtf8(name), width},
          amount(slips),
          amount("D/C금액"),
          {QStringLiteral(" "), 0.11},
          amount(cash),
          amount(bank),
          amount(card),
          amount(bill),
          total,
          hiddenSlips,
          hiddenMoney};
}

QList<ReportForm::Column> bookColumns(const char* name, double width, const char* cash,
                                      const char* bank, const char* card, const char* sum) {
  ReportForm::Column total = amount(sum, 9);
  // The book grid's total adds columns 2 to 4, which are cash, bank and card.
  total.formula = QStringLiteral("RC2+RC3+RC4");
  return {
      {QString::fromUtf8(name), width}, amount(cash, 9), amount(bank, 9), amount(card, 9), total};
}

// Columns are 1-based. A column past the row's cells reads an invalid QVariant and gives an empty
// string. Doubles are formatted with no decimals.
QStringList texts(const ReportRow& row, const QList<int>& cols) {
  QStringList cells;
  for (int c : cols) {
    const QVariant v = row.cells.value(c - 1);
    cells << (v.typeId() == QMetaType::Double ? FormatNum(v.toDouble(), 0) : v.toString());
  }
  return cells;
}

}  // namespace

ReportForm::Setup FrmRPT_dailysum::dailySetup() {
  using namespace Funds;
  // One Totals value is shared by the purchase and sales grids, since their columns line up. The
  // formula total column is not in the sum list.
  const ReportForm::Totals tradeTotals{.labelCol = kDayName,
                                       .sumCols = {kDaySlips, kDayDc, kDayCash, kDayBank, kDayCard,
                                                   kDayBill, kDaySlipsVat, kDayMoney},
                                       .onEmpty = true};
  const ReportForm::Totals bookTotals{.labelCol = kBookName,
                                      .sumCols = {kBookCash, kBookBankMeans, kBookCardMeans},
                                      .onEmpty = true};
  // This is not static, unlike the other forms' setups, because the print, build and grid-rows
  // lambdas capture this.
  return {
      .name = QStringLiteral("FrmRPT_dailysum"),
      .caption = QStringLiteral("일계표"),
      .widthTwips = 15270,
      .heightTwips = 9165,
      .period = false,
      .options = {{.name = kWithVat,
                   .captions = {QStringLiteral("부가세 포함(&V)")},
                   .key = QStringLiteral("일계표_부가세"),
                   .defaultValue = 1,
                   // The same day listed again keeps its balances.
                   .onChange = OnChange::Relist}},
      .columns = tradeColumns("매입처", 22.87, "매입금액", "현금지불", "통장지불", "카드지불",
                              "어음지불", "지불합계", "매입계", "지불계"),
      .totals = tradeTotals,
      // The paper is the document of the day listed, as the grids show it.
      .printDocuments =
          [this](const ReportFilter&) { RunReport(QStringLiteral("일계표"), m_printed); },
      .build = [this](const ReportFilter& f) { computeBalances(f); },
      .buildProgress = QStringLiteral("미수금 계산중..."),
      .oneDay = true,
      .grids = {{.columns = tradeColumns("매출처", 22.75, "매출금액", "현금수금", "통장수금",
                                         "카드수금", "어음수금", "수금합계", "매출계", "수금계"),
                 .totals = tradeTotals},
                {.columns =
                     bookColumns("수입내역", 24.12, "현금수입", "통장수입", "카드수입", "수입합계"),
                 .totals = bookTotals},
                {.columns =
                     bookColumns("지출내역", 23.75, "현금지출", "통장지출", "카드지출", "지출합계"),
                 .totals = bookTotals}},
      .gridsPerColumn = 2,
      .gridsFooterTwips = 420,
      .gridRows = [this](const ReportFilter& f) { return listDay(f); },
      .layout = GridWindow::Layout::None,
      .fixedSize = true,
      .printShown = true,
  };
}

FrmRPT_dailysum::FrmRPT_dailysum(QWidget* parent) : ReportForm(dailySetup(), parent) {
  // The panel is a child of the list panel. It is created only after the base constructor, which
  // is why layoutList checks for null.
  m_pnl2 = new QFrame(pnlList());
  m_pnl2->setObjectName(QStringLiteral("pnl2"));
  m_pnl2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* row = new QHBoxLayout(m_pnl2);
  row->setContentsMargins(4, 2, 4, 2);
  for (int i = 0; i < 7; ++i) {
    row->addWidget(new QLabel(QString::fromUtf8(kSumLabels[i]), m_pnl2));
    auto* panel = new QLabel(m_pnl2);
    // Object names run from pnlSum(0) to pnlSum(6).
    panel->setObjectName(QStringLiteral("pnlSum(%1)").arg(i));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setMinimumWidth(TwipsToPx(1150));
    row->addWidget(panel);
    m_sums << panel;
  }
  row->addWidget(new QLabel(QStringLiteral("(당일)"), m_pnl2));
  row->addStretch(1);
}

void FrmRPT_dailysum::computeBalances(const ReportFilter& f) {
  // oneDay makes startDate the listed day. The labels are cleared so no earlier day's sums stay
  // visible while balances are computed.
  for (QLabel* panel : m_sums) panel->clear();
  m_balances = Funds::BalancesAfter(f.startDate);
}

std::vector<ReportRows> FrmRPT_dailysum::listDay(const ReportFilter& f) {
  using namespace Funds;
  for (QLabel* panel : m_sums) panel->clear();
  std::vector<ReportRows> rows = DailyRows(f);
  // DailySums combines the listed rows with the balances from the last build, so it depends on
  // computeBalances having run first.
  const QStringList sums = DailySums(rows, m_balances);
  // value(i) yields an empty string for any position missing from the sums.
  for (int i = 0; i < m_sums.size(); ++i) m_sums.at(i)->setText(sums.value(i));
  DailySummaryParameters printed{.date = f.startDate, .withVat = f.ticked(kWithVat), .sums = sums};
  const QList<int> trade{kDayName, kDaySlips, kDayDc, kDayCash, kDayBank, kDayCard, kDayBill};
  const QList<int> book{kBookName, kBookCash, kBookBankMeans, kBookCardMeans};
  const auto withSum = [](QStringList cells, double sum) {
    cells << FormatNum(sum, 0);
    return cells;
  };
  // rows[0] is purchases and rows[1] is sales, in the order of the main grid then the extra grids.
  // The printed total adds cash, bank, card and bill, matching the grid's formula column.
  for (const ReportRow& r : rows[0])
    printed.purchases.push_back(withSum(
        texts(r, trade),
        r.cells.value(kDayCash - 1).toDouble() + r.cells.value(kDayBank - 1).toDouble() +
            r.cells.value(kDayCard - 1).toDouble() + r.cells.value(kDayBill - 1).toDouble()));
  for (const ReportRow& r : rows[1])
    printed.sales.push_back(withSum(texts(r, trade), r.cells.value(kDayCash - 1).toDouble() +
                                                         r.cells.value(kDayBank - 1).toDouble() +
                                                         r.cells.value(kDayCard - 1).toDouble() +
                                                         r.cells.value(kDayBill - 1).toDouble()));
  for (int g : {2, 3}) {
    for (const ReportRow& r : rows[size_t(g)]) {
      // Indexes 1 to 3 are the book grid's cash, bank and card cells (columns 2 to 4). rows[2] is
      // income and rows[3] is outlay.
      const double sum =
          r.cells.value(1).toDouble() + r.cells.value(2).toDouble() + r.cells.value(3).toDouble();
      (g == 2 ? printed.income : printed.outlay).push_back(withSum(texts(r, book), sum));
    }
  }
  // m_printed is replaced only after the whole day is listed, so printing always uses the last
  // completed listing.
  m_printed = printed;
  return rows;
}

void FrmRPT_dailysum::layoutList() {
  ReportForm::layoutList();
  if (!m_pnl2) return;  // the frame lays out before the sums exist
  const int footer = TwipsToPx(420);
  // The footer height of 420 twips matches gridsFooterTwips. The panel is inset 45 twips on each
  // side and ends 45 twips above the list's bottom.
  m_pnl2->setGeometry(TwipsToPx(45), pnlList()->height() - footer,
                      pnlList()->width() - TwipsToPx(90), footer - TwipsToPx(45));
}
