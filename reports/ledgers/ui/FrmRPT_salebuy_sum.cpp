/*
 * Describes the purchase-and-sale summary for ReportForm, on the shared SaleBuySetup, with one row
 * per customer. It binds BuildSummary and then Summary from salebuy.h. Its button, which rowButton
 * also presses for a row, opens the book through ShowSaleBuyWindow. The book is then preset to the
 * chosen customer and to the period this listing was made for, and queried.
 */
#include "reports/ledgers/ui/FrmRPT_salebuy_sum.h"

#include "platform/ui/SpreadGrid.h"
#include "reports/ledgers/salebuy.h"
#include "reports/ledgers/ui/salebuy_setup.h"

using namespace SaleBuy;

ReportForm::Setup FrmRPT_salebuy_sum::summarySetup() {
  using Type = ColumnType;
  Setup s = SaleBuySetup(
      QStringLiteral("FrmRPT_salebuy_sum"), QStringLiteral("거래처별 매입매출 집계"),
      QStringLiteral("매입매출집계_부가세"), QStringLiteral("매입매출집계_동시거래처만"));
  s.rowButton = QStringLiteral("btnCallSum");
  // Column order must match SummaryColumn. The three balance columns are sheet formulas over the
  // amounts carried and moved: carried 100, bought 50 and paid 30 give a payable of 120.
  s.columns = {{QStringLiteral("코드"), 6},
               {QStringLiteral("거래처명"), 18.25},
               {QStringLiteral("매입 전기이월"), 11, Type::Amount},
               {QStringLiteral("매입금액"), 10, Type::Amount},
               {QStringLiteral("지급액"), 10, Type::Amount},
               {.header = QStringLiteral("매입잔액"),
                .width = 12,
                .type = Type::Amount,
                .bold = true,
                .formula = QStringLiteral("RC3+RC4-RC5")},
               {QStringLiteral("매출 전기이월"), 11, Type::Amount},
               {QStringLiteral("매출금액"), 10, Type::Amount},
               {QStringLiteral("수금액"), 10, Type::Amount},
               {.header = QStringLiteral("매출잔액"),
                .width = 12,
                .type = Type::Amount,
                .bold = true,
                .formula = QStringLiteral("RC7+RC8-RC9")},
               {.header = QStringLiteral("상계잔액"),
                .width = 12,
                .type = Type::Amount,
                .bold = true,
                .formula = QStringLiteral("RC10-RC6")}};
  s.cursorCol = kSumName;
  // Only carried amounts and movements are summed; the balances of the total row come from their
  // formulas. The right-aligned name cell holds the carry offset text of Summary's Total row, and
  // the total stands even when no customer is listed.
  s.totals = {
      .row = TotalRow::SumsAndOwn,
      .labelCol = kSumCode,
      .sumCols = {kSumBuyCarried, kSumBought, kSumPaid, kSumSaleCarried, kSumSold, kSumReceived},
      .onEmpty = true,
      .rightAligned = {kSumName}};
  s.build = BuildSummary;
  s.rows = Summary;
  return s;
}

FrmRPT_salebuy_sum::FrmRPT_salebuy_sum(QWidget* parent) : ReportForm(summarySetup(), parent) {
  addButton(QStringLiteral("btnCallSum"), QStringLiteral("상세화면"), [this] { OpenBook(); });
}

void FrmRPT_salebuy_sum::OpenBook() {
  ReportForm* book = ShowSaleBuyWindow(QStringLiteral("FrmRPT_salebuy_dtl"),
                                       QStringLiteral("거래처별 매입매출장"));
  if (!book) return;
  // With no active row, or the total row active, the book has already been brought forward and
  // keeps its own filters.
  const int row = spList()->activeRow();
  if (row < 1 || rowKind(row) == RowKind::Total) return;
  const sheet::Sheet& s = spList()->sheet();
  // The book of the customer and period of the listing shown, whatever
  // its own "동시거래처만" says (a customer of one side would show nothing);
  // the box's remembered choice stays the user's.
  book->applyPreset({.customer = FilterChoice{s.text(row, kSumCode), s.text(row, kSumName)},
                     .period = std::make_pair(shownFilter().startDate, shownFilter().endDate),
                     .options = {{kBothSidesOnly, 0}}});
  book->QueryList();
}
