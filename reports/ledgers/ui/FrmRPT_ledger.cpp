/*
 * Describes the customer ledger window as data for ReportForm, with no logic of its own.
 * ReportForm runs Build first, which fills the work tables named in scratchTables, then List,
 * which returns the rows the window shows. Both come from reports/ledgers/ledger.h. The window
 * adds the subtotal per customer and the total row from the totals and subtotals below.
 */
#include "reports/ledgers/ui/FrmRPT_ledger.h"

#include "business/ui/ucFindBox.h"
#include "reports/ledgers/ledger.h"

using namespace Ledger;

// One Setup serves both sides. Each entry of sides gives its busimode's caption, its rights key
// and the money column's header: receipts on the sale side (1), payments on the purchase side (0).
// The customer box lists only the side's customers (sideFilter). The staff box narrows the listing
// by person in charge and names that user in the subtitle. The kSumType choice, remembered under
// its key, picks line by line, per product or per day.
ReportForm::Setup FrmRPT_ledger::ledgerSetup() {
  using Type = ColumnType;
  using sheet::Merge;
  // The info strip reads the current row's telephone, representative, address, name and code
  // cells. Subtotals break where the code column changes. The balance is listed under carryCols
  // rather than summed, because adding running balances over a group would count each carry again.
  // The columns' order must follow the kCol numbers that List fills.
  return {
      .name = QStringLiteral("FrmRPT_ledger"),
      .caption = QStringLiteral("매출처 원장"),
      .sides = {{.busimode = 1,
                 .caption = QStringLiteral("매출처 원장"),
                 .rightsKey = QStringLiteral("FrmRPT_ledger_S"),
                 .headers = {{kColMoney, QStringLiteral("입금액")}}},
                {.busimode = 0,
                 .caption = QStringLiteral("매입처 원장"),
                 .rightsKey = QStringLiteral("FrmRPT_ledger_B"),
                 .headers = {{kColMoney, QStringLiteral("출금액")}}}},
      .periodBox = true,
      .finds = {{.name = kCustomerBox,
                 .caption = QStringLiteral("거래처:"),
                 .kind = FindCustomer,
                 .sideFilter = true},
                {.name = kUserBox, .caption = QStringLiteral("담당자:"), .kind = FindStaff}},
      .options = {{.name = kSumType,
                   .captions = {QStringLiteral("상세"), QStringLiteral("상품집계"),
                                QStringLiteral("일집계")},
                   .key = QStringLiteral("거래처원장집계방법")}},
      .bottom = BottomPanel::Info,
      .info = {{.label = QStringLiteral("전화번호:"), .col = kColTel, .widthTwips = 1800},
               {.label = QStringLiteral("대표자명:"), .col = kColCeo, .widthTwips = 1500},
               {.label = QStringLiteral("주소:"), .col = kColAddress, .leadingSpace = true},
               {.label = QStringLiteral("상호:"),
                .col = kColCustomer,
                .leadingSpace = true,
                .widthTwips = 2400},
               {.col = kColCode, .widthTwips = 900}},
      .columns = {{QStringLiteral("ccode"), 6, Type::Text, true, Merge::Always},
                  {QStringLiteral("일자"), 9.5, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("상  품  명"), 18, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("규  격"), 8},
                  {QStringLiteral("수량"), 7, Type::Quantity},
                  {QStringLiteral("단  가"), 8.5, Type::Price},
                  {QStringLiteral("공급가액"), 10.5, Type::Amount},
                  {QStringLiteral("부가세"), 9, Type::Amount},
                  {QStringLiteral("할  인"), 8, Type::Amount},
                  {QStringLiteral("합계액"), 10.5, Type::Amount},
                  {QStringLiteral("입금액"), 10.5, Type::Amount},
                  {QStringLiteral("잔액"), 11.5, Type::Amount},
                  {QStringLiteral("대표자명"), 10, Type::Text, true},
                  {QStringLiteral("전화번호"), 10, Type::Text, true},
                  {QStringLiteral("주소"), 10, Type::Text, true},
                  {QStringLiteral("거래처명"), 10, Type::Text, true}},
      .cursorCol = kColItem,
      // A sum of unit prices is no figure: the unit-price column stays blank.
      .totals = {.row = TotalRow::SumsAndOwn,
                 .labelCol = kColDate,
                 .sumCols = {kColQnt, kColSupply, kColVat, kColDiscount, kColTotal, kColMoney}},
      .subtotals = {.keyCol = kColCode,
                    .labelCol = kColItem,
                    .sumCols = {kColQnt, kColSupply, kColVat, kColDiscount, kColTotal, kColMoney},
                    .carryCols = {kColBalance}},
      .print = {.orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 검색기간: "),
                   .pieces = {{{{QStringLiteral(", 담당자: "), ChoiceText(kUserBox)}}}}},
      .scratchTables = {kScratchTable, kCustomerCopy},
      .build = Build,
      .buildProgress = QStringLiteral("원장 계산중..."),
      .rows = List,
  };
}

FrmRPT_ledger::FrmRPT_ledger(QWidget* parent) : ReportForm(ledgerSetup(), parent) {}
