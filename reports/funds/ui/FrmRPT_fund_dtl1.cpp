/*
 * Sets up the cash journal report. It has one account combo (every movement, customers' money, the
 * cash book, or a single account), six columns ending in a running balance, grand totals and a
 * subtotal per date. Rows come from CashJournalRows.
 */
#include "reports/funds/ui/FrmRPT_fund_dtl1.h"

#include "common/lookup_list.h"
#include "reports/funds/cash_reports.h"
#include "slips/cashbook/cash_book.h"

namespace {

// The empty item (every movement), the customers' money, the cash book,
// then each account by name.
LookupList journalAccounts() {
  // Every item after the first gets the same code, kJournalOneAccount. Only the first item keeps
  // its own code.
  LookupList accounts = FillAcntCombo();
  for (int i = 1; i < accounts.items.size(); ++i)
    accounts.items[i].code = Funds::kJournalOneAccount;
  // The index is 1, or 0 when the account list is empty. Two inserts at the same index put the
  // customers' item first and the cash book's item second.
  const int first = qMin(1, int(accounts.items.size()));
  accounts.items.insert(first, LookupItem{Funds::kCashBookMoney, Funds::kJournalCashBook});
  accounts.items.insert(first, LookupItem{Funds::kCustomerMoney, Funds::kJournalCustomers});
  accounts.selected = 0;
  // The drop-down list is widened to 3000 and made 5000 tall.
  accounts.listWidth = 3000;
  accounts.listHeight = 5000;
  return accounts;
}

}  // namespace

ReportForm::Setup FrmRPT_fund_dtl1::journalSetup() {
  using namespace Funds;
  using Type = ColumnType;
  using sheet::Merge;
  // The balance column is carried into the per-date subtotal rows rather than summed. The total
  // row uses SumsAndOwn for the in and out sums.
  return {
      .name = QStringLiteral("FrmRPT_fund_dtl1"),
      .caption = QStringLiteral("현금 출납장"),
      .widthTwips = 11340,
      .heightTwips = 9195,
      .combos = {{.name = kJournalAccount,
                  .caption = QStringLiteral("계정:"),
                  .fill = journalAccounts,
                  .widthTwips = 2400}},
      .columns = {{QStringLiteral("일자"), 10, Type::Text, false, Merge::Always},
                  {QStringLiteral("계정과목"), 17.12, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("내역"), 28.75, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("입금"), 11, Type::Amount},
                  {QStringLiteral("출금"), 11, Type::Amount},
                  {QStringLiteral("잔액"), 12, Type::Amount}},
      .cursorCol = kJournalAccountName,
      .totals = {.row = TotalRow::SumsAndOwn,
                 .labelCol = kJournalAccountName,
                 .sumCols = {kJournalIn, kJournalOut},
                 .onEmpty = true},
      .subtotals = {.keyCol = kJournalDate,
                    .labelCol = kJournalAccountName,
                    .sumCols = {kJournalIn, kJournalOut},
                    .carryCols = {kJournalBalance},
                    .writeKey = true},
      .print = {.orientation = 1, .margins = {0.2, 0.2, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 기간: ")},
      .rows = CashJournalRows,
  };
}

FrmRPT_fund_dtl1::FrmRPT_fund_dtl1(QWidget* parent) : ReportForm(journalSetup(), parent) {}
