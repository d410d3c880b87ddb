/*
 * Builds the stock status report from a declarative setup and adds a stock adjustment path on top
 * of it. EditQnt checks the by-price view, the user's rights and the current line. It then stores
 * that row in m_editRow and opens the adjustment window with the line's warehouse and cost fixed.
 * SyncUpdateInvnEdit, the window's call after a save, acts only while m_editRow is set, which is
 * between EditQnt's ShowModal and its return. It adds the quantity to that line, to the subtotal
 * found by subtotalOf and to any total row without a sum formula. EditList opens the adjustment
 * list form.
 */
#include "reports/stock/ui/FrmRPT_invn.h"

#include <QAbstractButton>

#include "business/lookups.h"
#include "business/prices.h"
#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "core/messages.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/session_options.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/stock/stock_status.h"
#include "reports/stock/ui/stock_filters.h"
#include "slips/samples/ui/FrmSlip_invn.h"

namespace {

using Type = ReportForm::ColumnType;
using sheet::Merge;

constexpr sheet::Merge kRestricted = Merge::Restricted;

// A number as the grid and the adjustment window hold it, at the unit-price
// decimals: the window shows the line's cost with them.
double atPriceDecimals(double v) { return RoundHalf(v, g_nPriDec); }

// The columns the subtotal and total rows sum.
QList<int> summedColumns() {
  using namespace stock;
  // The setup's totals and subtotals use this list, and so does subtotalOf's check, so a column
  // added here is both summed and required to match.
  return {kColOpening, kColIn, kColOut, kColLeft, kColAmount};
}

// A sum kept in a row and the same sum worked out again over its lines,
// corrections added to both meanwhile.
bool sameSum(double kept, double again) {
  // The tolerance is relative to the recomputed sum and never below 1e-9 absolute. For again =
  // 5,000,000 the kept value may differ by up to 0.005; for again = 0.2, by up to 1e-9.
  return qAbs(kept - again) <= 1e-9 * qMax(1.0, qAbs(again));
}

}  // namespace

// Each option relists when toggled, and the zero-stock option starts checked (defaultValue 1).
// Subtotals break on the product code, and both they and the total row sum the columns of
// summedColumns.
ReportForm::Setup FrmRPT_invn::statusSetup() {
  using namespace stock;
  const QList<int> sums = summedColumns();
  return {
      .name = QStringLiteral("FrmRPT_invn"),
      .caption = QStringLiteral("재고 현황"),
      .widthTwips = 15300,
      .finds = {ProductFilter()},
      .combos = {PlaceFilter(), WarehouseFilter(1), ClassFilter(true)},
      .options = {{.name = kByPrice,
                   .captions = {QStringLiteral("단가별(&P)")},
                   .key = QStringLiteral("재고현황_단가별보기"),
                   .onChange = OnChange::Relist},
                  {.name = kWithUnmanaged,
                   .captions = {QStringLiteral("비재고 포함(&B)")},
                   .key = QStringLiteral("재고현황_비재고포함"),
                   .onChange = OnChange::Relist},
                  {.name = kWithZero,
                   .captions = {QStringLiteral("재고 0 포함(&Z)")},
                   .key = QStringLiteral("재고현황_재고0보기"),
                   .defaultValue = 1,
                   .onChange = OnChange::Relist}},
      .f3 = kProductBox,
      .rowButton = QStringLiteral("btnEditQnt"),
      .showAtLoad = true,
      .keysPassOn = true,
      .columns = {{QStringLiteral("C코드"), 6, Type::Text, true, Merge::Always},
                  {QStringLiteral("대분류명"), 12, Type::Text, false, kRestricted},
                  {QStringLiteral("코드"), 8, Type::Text, false, Merge::Always},
                  {QStringLiteral("상품명"), 20, Type::Text, false, kRestricted},
                  {QStringLiteral("규격"), 14, Type::Text, false, kRestricted},
                  {QStringLiteral("창고코드"), 6, Type::Text, true, kRestricted},
                  {QStringLiteral("창고"), 10, Type::Text, false, kRestricted},
                  {QStringLiteral("이월"), 9, Type::Quantity},
                  {QStringLiteral("입고"), 9, Type::Quantity},
                  {QStringLiteral("출고"), 9, Type::Quantity},
                  {QStringLiteral("현재고"), 9, Type::Quantity},
                  {QStringLiteral("단가"), 10, Type::Price},
                  {QStringLiteral("재고금액"), 12, Type::Amount}},
      .cursorCol = kColName,
      .headerSort = true,
      .totals = {.labelCol = kColClassName, .sumCols = sums},
      .subtotals = {.keyCol = kColCode, .labelCol = kColNorm, .sumCols = sums},
      .print = {.orientation = 2, .margins = {0.5, 0.5, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 검색기간: "),
                   .pieces = {{{{QStringLiteral(", 사업장: "), ChoiceText(kPlaceCombo)}}},
                              {{{QStringLiteral(", 창고: "), ChoiceText(kWarehouseCombo)}}}}},
      .scratchTables = {QStringLiteral("invnlist"), QStringLiteral("tmp_product"),
                        QStringLiteral("tmp_shouse")},
      .build = [](const ReportFilter& f) { BuildStockStatus(f, nullptr); },
      .buildProgress = QStringLiteral("자료 처리중(출고)..."),
      .rows = StockStatusRows,
      .second = {.period = true,
                 .controls = {kProductBox, kByPrice, kWithUnmanaged, kWithZero,
                              QStringLiteral("btnEditQnt"), QStringLiteral("btnEditList")}},
  };
}

// The button names are the ones the setup's rowButton and second.controls entries refer to.
FrmRPT_invn::FrmRPT_invn(QWidget* parent) : ReportForm(statusSetup(), parent) {
  addButton(QStringLiteral("btnEditQnt"), QStringLiteral("재고 수정    "), [this] { EditQnt(); });
  addButton(QStringLiteral("btnEditList"), QStringLiteral("수정 내역    "), [this] { EditList(); });
}

void FrmRPT_invn::EditQnt() {
  using namespace stock;
  QAbstractButton* byPrice = optionButton(kByPrice);
  // The window is pinned to the line's warehouse and price, which SyncUpdateInvnEdit compares
  // again later. Outside the by-price view, focus goes to that box so the user can check it.
  if (!byPrice->isChecked()) {
    MsgInfo(QStringLiteral("재고 수정은 [단가별]로 조회한 경우만 가능합니다.\r\n"
                           "[단가별]체크박스를 선택 후 처리하세요."),
            g_sAppName);
    byPrice->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Rights are checked only after the view check, under the adjustment slip's own form name.
  if (!PassAuthority(QStringLiteral("FrmSlip_invn"), QStringLiteral("재고조정(수정)"))) return;
  const sheet::Sheet& s = spList()->sheet();
  const int row = spList()->activeRow();
  // A line of the listing, never a subtotal or the total row.
  const bool line = row >= 1 && row <= s.rows() && rowKind(row) == RowKind::Detail;
  // A subtotal row, the total row or a row out of range gives an empty code and stops here.
  const QString pcode = line ? s.text(row, kColCode) : QString();
  if (pcode.isEmpty()) {
    MsgInfo(QStringLiteral("먼저 수정할 상품을 재고 목록에서 선택하세요."));
    return;
  }
  // The warehouse code is hidden text, and toInt gives 0 when it is not numeric.
  const int scode = s.text(row, kColWarehouseCode).toInt();
  double cost = s.value(row, kColPrice);
  // A line priced 0 takes the product's base price instead.
  if (cost == 0) cost = GetBasePrice(pcode, 0);

  FrmSlip_invn editor;
  editor.SetFormMode(1, this, pcode);
  // Selecting first and then disabling fixes the warehouse and cost to the line's values, the two
  // things SyncUpdateInvnEdit later checks against it.
  editor.hcmbSHouse()->selectCode(scode);
  editor.htField(1)->setValue(cost);
  editor.hcmbSHouse()->setEnabled(false);
  editor.htField(1)->setEnabled(false);
  PositionFormAt(&editor, pnlTop(), 2, 3);
  // Setting this before the modal call lets a save find its line. Clearing it afterwards makes any
  // later call return at m_editRow < 1.
  m_editRow = row;
  ShowModal(&editor);
  m_editRow = 0;
  spList()->setFocus(Qt::OtherFocusReason);
}

void FrmRPT_invn::SyncUpdateInvnEdit(QWidget* Frm, int eUpdateMode) {
  using namespace stock;
  auto* editor = qobject_cast<FrmSlip_invn*>(Frm);
  // Only mode 1, coming from a FrmSlip_invn while a line is remembered, is applied.
  if (eUpdateMode != 1 || !editor || m_editRow < 1) return;
  sheet::Sheet& s = spList()->sheet();
  const int r = m_editRow;
  if (r > s.rows() || rowKind(r) != RowKind::Detail) return;
  const QString date = editor->hdField(0)->text();
  const double q = editor->htField(0)->value();
  const double cost = editor->htField(1)->value();
  // The figures shown are those of the listing's period.
  if (date > shownFilter().endDate) return;
  if (editor->hcmbSHouse()->code().toInt() != s.text(r, kColWarehouseCode).toInt()) return;
  if (atPriceDecimals(cost) != atPriceDecimals(s.value(r, kColPrice))) return;
  // An adjustment dated before the start date adds q to the opening column. Inside the period, q =
  // 5 adds 5 to receipts, and q = -3 adds 3 to outgoings through the -q below. In every case q is
  // added to the stock left, and price × q to the amount: at price 1,000 and q = -3 the amount
  // changes by -3,000. q = 0 picks the outgoing column and changes nothing.
  const int moved = date < shownFilter().startDate ? kColOpening : q > 0 ? kColIn : kColOut;
  const QList<std::pair<int, double>> changes = {
      {moved, moved == kColOut ? -q : q}, {kColLeft, q}, {kColAmount, s.value(r, kColPrice) * q}};
  const QList<int> totals = rowsOf(RowKind::Total);
  // The subtotal is found before any value changes, because subtotalOf compares its sums with the
  // lines and would fail once the line alone was patched.
  const int subtotal = subtotalOf(r);
  for (const auto& [col, change] : changes) {
    // Each column's change goes to the line and its subtotal together, so their sums still match
    // for subtotalOf on the next edit.
    s.setValue(r, col, s.value(r, col) + change);
    if (subtotal > 0) s.setValue(subtotal, col, s.value(subtotal, col) + change);
    // A total that is still its sum formula follows the line by itself.
    for (int t : totals)
      if (s.formula(t, col).isEmpty()) s.setValue(t, col, s.value(t, col) + change);
  }
}

// Take product A on rows 4 to 6, with row 7 a subtotal whose five sums equal those of rows 4 to 6:
// this returns 7. If a header sort left another A line at row 9, or row 7 is not a subtotal, it
// returns 0.
int FrmRPT_invn::subtotalOf(int row) const {
  using namespace stock;
  const sheet::Sheet& s = spList()->sheet();
  const QString code = s.text(row, kColCode);
  const auto productLine = [&](int r) {
    return r >= 1 && r <= s.rows() && rowKind(r) == RowKind::Detail && s.text(r, kColCode) == code;
  };
  // The range widens from the row to the run of adjacent lines of the same product. productLine is
  // false off the sheet, so the sheet's edges stop both loops.
  int first = row, last = row;
  while (productLine(first - 1)) --first;
  while (productLine(last + 1)) ++last;
  const int subtotal = last + 1;
  if (subtotal > s.rows() || rowKind(subtotal) != RowKind::Subtotal) return 0;
  // Sorted by a column, the rows stand apart from the "[소 계]" they were
  // summed in: the row after the lines is theirs only when it holds the
  // sums of every line of the product.
  for (int r : rowsOf(RowKind::Detail))
    if ((r < first || r > last) && s.text(r, kColCode) == code) return 0;
  // Each summed column must match within sameSum's tolerance; a single mismatch returns 0.
  for (int col : summedColumns()) {
    double sum = 0;
    for (int r = first; r <= last; ++r) sum += s.value(r, col);
    if (!sameSum(s.value(subtotal, col), sum)) return 0;
  }
  return subtotal;
}

void FrmRPT_invn::EditList() {
  if (!PassAuthority(QStringLiteral("FrmRPT_invnedit"), QStringLiteral("재고조정(수정) 내역")))
    return;
  // An adjustment list that is already open is reused. If creation also gives null, nothing opens.
  QWidget* list = FindForm(QStringLiteral("FrmRPT_invnedit"));
  if (!list) list = CreateForm(QStringLiteral("FrmRPT_invnedit"));
  if (list) ShowChildForm(list);
}
