/*
 * Configures the receipts and payments detail report and keeps the widths of its three key columns
 * in step with the chosen order. receiptSetup defines two sides (receipts with busimode 1,
 * payments with 0), the filters, a pay-type combo that re-queries on change, and sort layouts that
 * relabel columns 1 to 3 as code/customer/date or as date/code/customer. The constructor adjusts
 * merges and widths for a window that loads in date order, then wires each sort button to
 * followOrder. followOrder rotates the three widths whenever the layout changes; m_byDate records
 * which layout the current widths match.
 */
#include "reports/analysis/ui/FrmRPT_recv_cust.h"

#include <QAbstractButton>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/analysis/analysis.h"

namespace {

// Design widths of key columns 1 to 3 in the customer layout, indexed c − 1. The constructor
// compares against them to tell whether a layout file has supplied widths of its own.
constexpr double kDesignWidths[] = {8.5, 15.5, 10};

}  // namespace

ReportForm::Setup FrmRPT_recv_cust::receiptSetup() {
  using namespace Analysis;
  using Type = ColumnType;
  using sheet::Merge;
  // Sort orders 0 (name) and 1 (code) share the customer layout; only order 2 puts the date first.
  const QList<std::pair<int, QString>> byCustomer{{kRecvKey1, QStringLiteral("코드")},
                                                  {kRecvKey2, QStringLiteral("거래처")},
                                                  {kRecvKey3, QStringLiteral("일자")}};
  const QList<std::pair<int, QString>> byDate{{kRecvKey1, QStringLiteral("일자")},
                                              {kRecvKey2, QStringLiteral("코드")},
                                              {kRecvKey3, QStringLiteral("거래처")}};
  // The amount, discount and fee columns are summed in both the subtotals and the total row; 합계액
  // is recomputed by its RC6+RC7 formula.
  const QList<int> sums{kRecvAmount, kRecvDc, kRecvFee};
  return {
      .name = QStringLiteral("FrmRPT_recv_cust"),
      .caption = QStringLiteral("입금 상세현황"),
      .sides = {{.busimode = 1,
                 .caption = QStringLiteral("입금현황"),
                 .rightsKey = QStringLiteral("FrmRPT_recv_cust_S")},
                {.busimode = 0,
                 .caption = QStringLiteral("출금현황"),
                 .rightsKey = QStringLiteral("FrmRPT_recv_cust_B")}},
      .finds = {{.name = kCustomerBox,
                 .caption = QStringLiteral("거래처:"),
                 .kind = FindCustomer,
                 .sideFilter = true},
                {.name = kUserBox, .caption = QStringLiteral("담당자:"), .kind = FindStaff}},
      .combos = {{.name = kPayTypeCombo,
                  .caption = QStringLiteral("결제방법:"),
                  .fill = [] { return FillPayTypeCombo(true); },
                  .onChange = OnChange::Query}},
      .options =
          {{.name = kRecvSort,
            .captions = {QStringLiteral("상호순"), QStringLiteral("코드순"),
                         QStringLiteral("일자순")},
            .key = QStringLiteral("업체별입금정렬방법"),
            .layouts = {{.headers = byCustomer}, {.headers = byCustomer}, {.headers = byDate}}}},
      .columns = {{QStringLiteral("코드"), kDesignWidths[0], Type::Text, false, Merge::Always},
                  {QStringLiteral("거래처"), kDesignWidths[1], Type::Text, false,
                   Merge::Restricted},
                  {QStringLiteral("일자"), kDesignWidths[2], Type::Text, false, Merge::Restricted},
                  {QStringLiteral("결제코드"), 8, Type::Text, true},
                  {QStringLiteral("결제방법"), 8.5},
                  {QStringLiteral("금 액"), 13, Type::Amount},
                  {QStringLiteral("할  인"), 11, Type::Amount},
                  {.header = QStringLiteral("합계액"),
                   .width = 13,
                   .type = Type::Amount,
                   .formula = QStringLiteral("RC6+RC7")},
                  {QStringLiteral("수수료"), 12, Type::Amount},
                  {QStringLiteral("결제정보"), 20.62},
                  {QStringLiteral("비고"), 11.25}},
      // The name position in either layout.
      .cursorCol = kRecvKey2,
      .totals = {.labelCol = kRecvKey1, .sumCols = sums},
      // Per customer (the code at column 1) or per day (the date there),
      // the label beside the key.
      .subtotals = {.keyCol = kRecvKey1, .labelCol = kRecvKey2, .sumCols = sums},
      .print = {.orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 검색기간: "),
                   .pieces = {{{{QStringLiteral(", 거래처: "), ChoiceText(kCustomerBox)},
                                {QStringLiteral(", 담당자: "), ChoiceText(kUserBox)}}},
                              {{{QStringLiteral(", 결제방법: "),
                                 [](const ReportFilter& f) {
                                   // An empty code leaves the 결제방법 piece out of the subtitle;
                                   // otherwise the chosen entry's text is shown.
                                   const FilterChoice means = f.choice(kPayTypeCombo);
                                   return means.code.isEmpty() ? QString() : means.text;
                                 }}}}}},
      .rows = ReceiptRows,
  };
}

FrmRPT_recv_cust::FrmRPT_recv_cust(QWidget* parent) : ReportForm(receiptSetup(), parent) {
  using namespace Analysis;
  // Changes here go to the sheet the base form has already loaded, so they override the merges
  // from the setup.
  sheet::Sheet& s = spList()->sheet();
  // Loaded in the order by date: the merges follow that layout (the code
  // always, the date and the name restricted), and the design's widths,
  // made for the layout by customer, travel with their columns unless the
  // layout file gave widths of its own.
  if (PositionsOf(currentFilter().option(kRecvSort)).date == kRecvKey1) {
    // Column 1 now holds dates, so it takes the restricted merge and the code, now in column 2,
    // merges always.
    s.setMerge(kRecvKey1, sheet::Merge::Restricted);
    s.setMerge(kRecvKey2, sheet::Merge::Always);
    // True only if all three widths still equal the design values, which means no layout file has
    // overridden them.
    bool design = true;
    for (int c = kRecvKey1; c <= kRecvKey3; ++c)
      design = design && s.columnWidth(c) == kDesignWidths[c - 1];
    if (design) {
      // Design widths are rotated into the date layout, e.g. 8.5, 15.5, 10 become 10, 8.5, 15.5.
      followOrder(kByDate);
    } else {
      // Widths from a layout file are taken to be already right for the date layout; only the flag
      // is set, so the next switch rotates them from there.
      m_byDate = true;
    }
  }
  // The three option buttons are indices 0 to 2 of the sort option; a missing button is skipped.
  for (int i = 0; i < 3; ++i) {
    if (QAbstractButton* button = optionButton(kRecvSort, i))
      connect(button, &QAbstractButton::clicked, this, [this, i] { followOrder(i); });
  }
}

// Tracks only the customer-or-date distinction, so the layout is decided by whether order equals
// kByDate.
void FrmRPT_recv_cust::followOrder(int order) {
  const bool byDate = order == Analysis::kByDate;
  // Switching between name order and code order changes nothing here, because both use the
  // customer layout.
  if (byDate == m_byDate) return;
  m_byDate = byDate;
  sheet::Sheet& s = spList()->sheet();
  // All three widths are read before any is written, so the rotation does not read a value it has
  // already overwritten.
  const double w1 = s.columnWidth(1), w2 = s.columnWidth(2), w3 = s.columnWidth(3);
  if (byDate) {
    // The date comes first: code and name move one to the right.
    s.setColumnWidth(1, w3);
    // Customer to date layout: the date width w3 moves to column 1, the code w1 to column 2 and
    // the name w2 to column 3.
    s.setColumnWidth(2, w1);
    s.setColumnWidth(3, w2);
  } else {
    // Date to customer layout, the reverse rotation: code (w2) back to column 1, name (w3) to 2,
    // date (w1) to 3; 10, 8.5, 15.5 become 8.5, 15.5, 10.
    s.setColumnWidth(1, w2);
    s.setColumnWidth(2, w3);
    s.setColumnWidth(3, w1);
  }
}
