/*
 * Builds the receivables and payables window on top of the Balances query. balanceSetup makes
 * Build the query step and List the row source, and names the scratch table for the frame. The two
 * sides differ only in caption, rights key and the header of the money column. The zero-balance
 * tick relists the existing build, while the both-sides tick runs the build again. The constructor
 * adds a book button, enabled only when a factory is registered for the book's name, which opens
 * that form after a rights check.
 */
#include "reports/balances/ui/FrmRPT_baln.h"

#include <QAbstractButton>

#include "business/ui/ucFindBox.h"
#include "core/rights.h"
#include "reports/balances/balances.h"

using namespace Balances;

namespace {

// The purchase-and-sale book the button opens, once the program has it.
const QString kBook = QStringLiteral("FrmRPT_salebuy_dtl");

}  // namespace

// Columns are listed in enum order from kColCode to kColRemark. The last three are hidden and feed
// the info strip at the bottom through its col fields.
ReportForm::Setup FrmRPT_baln::balanceSetup() {
  using Type = ColumnType;
  // The money column's header is replaced per side, 입금액 for receipts and 출금액 for payments; the
  // period starts as month-to-date.
  return {
      .name = QStringLiteral("FrmRPT_baln"),
      .caption = QStringLiteral("미수금 현황"),
      .sides = {{.busimode = 1,
                 .caption = QStringLiteral("미수금 현황"),
                 .rightsKey = QStringLiteral("FrmRPT_baln_S"),
                 .headers = {{kColMoney, QStringLiteral("입금액")}}},
                {.busimode = 0,
                 .caption = QStringLiteral("미불금 현황"),
                 .rightsKey = QStringLiteral("FrmRPT_baln_B"),
                 .headers = {{kColMoney, QStringLiteral("출금액")}}}},
      .periodPreset = DateRange::PresetMonthToDate,
      .finds = {{.name = kCustomerBox,
                 .caption = QStringLiteral("거래처:"),
                 .kind = FindCustomer,
                 .sideFilter = true},
                {.name = kUserBox, .caption = QStringLiteral("담당자:"), .kind = FindStaff}},
      .options = {{.name = kWithZero,
                   .captions = {QStringLiteral("잔액0포함")},
                   .key = QStringLiteral("미수금현황_잔액0포함"),
                   .onChange = OnChange::Relist},
                  {.name = kWithoutBothSides,
                   .captions = {QStringLiteral("동시거래처 제외")},
                   .key = QStringLiteral("미수금현황_동시거래처제외"),
                   .onChange = OnChange::Query}},
      .bottom = BottomPanel::Info,
      .info = {{.label = QStringLiteral("비고:"), .col = kColRemark, .leadingSpace = true},
               {.label = QStringLiteral("대표자명:"), .col = kColCeo, .widthTwips = 1500},
               {.label = QStringLiteral("주소:"), .col = kColAddress, .leadingSpace = true}},
      .columns = {{QStringLiteral("코드"), 6},
                  {QStringLiteral("거래처명"), 19.87},
                  {QStringLiteral("연락처"), 13},
                  {QStringLiteral("전기이월"), 12, Type::Amount},
                  {QStringLiteral("공급가액"), 11, Type::Amount},
                  {QStringLiteral("부가세"), 11, Type::Amount},
                  {QStringLiteral("할  인"), 10, Type::Amount},
                  {QStringLiteral("합계액"), 12, Type::Amount},
                  {QStringLiteral("입금액"), 12, Type::Amount},
                  {QStringLiteral("잔액"), 12, Type::Amount},
                  {QStringLiteral("주소"), 10, Type::Text, true},
                  {QStringLiteral("대표자"), 10, Type::Text, true},
                  {QStringLiteral("비고"), 10, Type::Text, true}},
      .cursorCol = kColName,
      .headerSort = true,
      .totals = {.labelCol = kColName,
                 .sumCols = {kColCarried, kColSupply, kColVat, kColDiscount, kColTotal, kColMoney,
                             kColBalance}},
      .print = {.orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 검색기간: "),
                   .pieces = {{{{QStringLiteral(", 담당자: "), ChoiceText(kUserBox)}}}}},
      .scratchTables = {kScratchTable},
      .build = Build,
      .rows = List,
  };
}

FrmRPT_baln::FrmRPT_baln(QWidget* parent) : ReportForm(balanceSetup(), parent) {
  QAbstractButton* book = addButton(QStringLiteral("btnCallBothB"), QStringLiteral("매입매출장"),
                                    [this] { OpenBook(); });
  // If no factory is registered under the book's name, the button stays disabled, so OpenBook is
  // not reached from the click.
  book->setEnabled(HasFormFactory(kBook));
}

void FrmRPT_baln::OpenBook() {
  // Checks the book's own rights before finding or creating it.
  if (!PassAuthority(kBook, QStringLiteral("거래처별 매입매출장"))) return;
  // It opens with its own filters: nothing is handed over.
  QWidget* form = FindForm(kBook);
  if (!form) form = CreateForm(kBook);
  // A form that is already open is brought forward; if creation fails, nothing is shown.
  if (form) ShowChildForm(form);
}
