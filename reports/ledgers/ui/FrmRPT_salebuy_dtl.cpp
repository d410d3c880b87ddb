/*
 * Describes the purchase-and-sale book for ReportForm. SaleBuySetup supplies what the book shares
 * with the summary, and this file adds the book's columns, totals and subtotals. It binds
 * BuildBook, which fills prevbaln, and then Book, which reads the rows. Its extra button opens the
 * summary through ShowSaleBuyWindow.
 */
#include "reports/ledgers/ui/FrmRPT_salebuy_dtl.h"

#include "reports/ledgers/salebuy.h"
#include "reports/ledgers/ui/salebuy_setup.h"

using namespace SaleBuy;

ReportForm::Setup FrmRPT_salebuy_dtl::bookSetup() {
  using Type = ColumnType;
  using sheet::Merge;
  Setup s =
      SaleBuySetup(QStringLiteral("FrmRPT_salebuy_dtl"), QStringLiteral("거래처별 매입매출장"),
                   QStringLiteral("매입매출장_부가세"), QStringLiteral("매입매출장_동시거래처만"));
  // Column order must match BookColumn in salebuy.h, because Book fills cells by those numbers.
  // The offset column is a sheet formula: the receivable minus the payable of the same row.
  s.columns = {
      {QStringLiteral("코드"), 6, Type::Text, false, Merge::Always},
      {QStringLiteral("거래처명"), 19.62, Type::Text, false, Merge::Restricted},
      {QStringLiteral("일자"), 9.75},
      {QStringLiteral("매입금액"), 12, Type::Amount},
      {QStringLiteral("지급액"), 12, Type::Amount},
      {.header = QStringLiteral("매입잔액"), .width = 13, .type = Type::Amount, .bold = true},
      {QStringLiteral("매출금액"), 12, Type::Amount},
      {QStringLiteral("수금액"), 12, Type::Amount},
      {.header = QStringLiteral("매출잔액"), .width = 13, .type = Type::Amount, .bold = true},
      {.header = QStringLiteral("상계잔액"),
       .width = 13,
       .type = Type::Amount,
       .bold = true,
       .formula = QStringLiteral("RC9-RC6")}};
  s.cursorCol = kBookName;
  // Only the movements are summed. The total row stands even over an empty listing, and its
  // right-aligned name cell shows the text Book puts on its Total row.
  s.totals = {.row = TotalRow::SumsAndOwn,
              .labelCol = kBookCode,
              .sumCols = {kBookBought, kBookPaid, kBookSold, kBookReceived},
              .onEmpty = true,
              .rightAligned = {kBookName}};
  // Payable and receivable run through a customer's rows, so the subtotal carries them instead of
  // adding them up.
  s.subtotals = {.keyCol = kBookCode,
                 .labelCol = kBookCode,
                 .sumCols = {kBookBought, kBookPaid, kBookSold, kBookReceived},
                 .carryCols = {kBookPayable, kBookReceivable}};
  s.build = BuildBook;
  s.rows = Book;
  return s;
}

FrmRPT_salebuy_dtl::FrmRPT_salebuy_dtl(QWidget* parent) : ReportForm(bookSetup(), parent) {
  addButton(QStringLiteral("btnCallSum"), QStringLiteral("집계화면"), [this] { OpenSummary(); });
}

void FrmRPT_salebuy_dtl::OpenSummary() {
  ShowSaleBuyWindow(QStringLiteral("FrmRPT_salebuy_sum"), QStringLiteral("거래처별 매입매출 집계"));
}
