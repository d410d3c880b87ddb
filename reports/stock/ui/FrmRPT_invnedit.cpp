/*
 * Lists stock adjustments and deletes the current one. The setup gives a product box, a warehouse
 * combo and an in/out direction combo, plus hidden product, warehouse and adjustment code columns.
 * RecDelete reads the adjustment code from the active line and checks the closed month. After the
 * user confirms, it runs DeleteInvnEdit as a user action. On success it removes the row and sets
 * the quantity total's formula again.
 */
#include "reports/stock/ui/FrmRPT_invnedit.h"

#include "business/closed_month.h"
#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/user_action.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/stock/adjustments.h"
#include "reports/stock/stock_status.h"
#include "slips/samples/stock_adjustment.h"

ReportForm::Setup FrmRPT_invnedit::adjustmentSetup() {
  using namespace stock;
  using Type = ColumnType;
  using sheet::Merge;
  return {
      .name = QStringLiteral("FrmRPT_invnedit"),
      .caption = QStringLiteral("재고조정 내역"),
      .widthTwips = 12930,
      .finds = {{.name = kProductBox, .caption = QStringLiteral("상품:"), .kind = FindProduct}},
      .combos = {{.name = kWarehouseCombo,
                  .caption = QStringLiteral("창고:"),
                  .fill = [] { return FillSHouseCombo(true, 1, 3440); }},
                 {.name = kDirectionCombo,
                  .caption = QString(),
                  .fill =
                      [] {
                        LookupList list;
                        // The "전체" item carries a null value and the other two carry 1 and 2;
                        // index 0 starts selected.
                        list.items = {{QStringLiteral("전체"), QVariant()},
                                      {QStringLiteral("입고"), 1},
                                      {QStringLiteral("출고"), 2}};
                        list.selected = 0;
                        return list;
                      },
                  .widthTwips = 1000}},
      .f3 = kProductBox,
      .keysPassOn = true,
      .columns = {{QStringLiteral("일자"), 10, Type::Text, false, Merge::Always},
                  {QStringLiteral("PCODE"), 8, Type::Text, true, Merge::Restricted},
                  {QStringLiteral("상품명"), 20.75, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("규격"), 20.37, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("SCODE"), 6, Type::Text, true, Merge::Restricted},
                  {QStringLiteral("창고"), 12.62, Type::Text, false, Merge::Restricted},
                  {QStringLiteral("단가"), 10, Type::Price},
                  {QStringLiteral("수량"), 8.25, Type::Quantity},
                  {QStringLiteral("사유"), 20.75},
                  {QStringLiteral("CODE"), 8, Type::Text, true}},
      .cursorCol = kColAdjDate,
      .headerSort = true,
      .totals = {.labelCol = kColAdjDate, .sumCols = {kColAdjQnt}},
      .rows = AdjustmentRows,
      // The adjustments are looked up and deleted here, never printed or
      // exported.
      .printable = false,
      .exportable = false,
  };
}

FrmRPT_invnedit::FrmRPT_invnedit(QWidget* parent) : ReportForm(adjustmentSetup(), parent) {
  addButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), [this] { RecDelete(); });
  addReportKey(Qt::Key_F4, [this] { RecDelete(); });
}

void FrmRPT_invnedit::RecDelete() {
  using namespace stock;
  sheet::Sheet& s = spList()->sheet();
  const int row = spList()->activeRow();
  // Only a data line counts; the total row or an out-of-range row gives code 0.
  const bool line = row >= 1 && row <= s.rows() && rowKind(row) == RowKind::Detail;
  // A code that is not numeric also becomes 0 and is refused below.
  const qint64 code = line ? s.text(row, kColAdjCode).toLongLong() : 0;
  // The date shown refuses early; the store tests the stored one again.
  if (line && !PassClosedMonth({s.text(row, kColAdjDate)})) return;
  if (code == 0) {
    MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
    spList()->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Any answer but yes leaves the row in place and returns focus to the grid.
  if (MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"),
               QStringLiteral("재고조정 삭제")) != vbYes) {
    spList()->setFocus(Qt::OtherFocusReason);
    return;
  }
  AdjustWrite outcome = AdjustWrite::NoRow;
  // When RunUserAction does not run the deletion, ran is false and no message follows.
  const bool ran = RunUserAction(
      QStringLiteral("RecDelete"), objectName(), [&] { outcome = DeleteInvnEdit(code); },
      ActionHolder::Form);
  if (ran && outcome == AdjustWrite::Done) {
    // The row is removed only after the store reports Done. The total row, if there is one, then
    // gets its sum formula set again over the quantity column.
    s.removeRows(row);
    const QList<int> totals = rowsOf(RowKind::Total);
    if (!totals.isEmpty()) SetSumFormula(*spList(), kColAdjQnt);
    MyFloatMsg(QStringLiteral("자료를 삭제하였습니다."));
  } else if (ran && outcome == AdjustWrite::ClosedMonth) {
    MsgInfo(ClosedMonthText(), g_sAppName);
  } else if (ran) {
    MsgWarn(
        QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                       "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
  }
  spList()->setFocus(Qt::OtherFocusReason);
}
