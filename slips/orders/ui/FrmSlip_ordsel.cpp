/*
 * Runs the order-line search dialog: a fixed-size window of three stacked panels (conditions on
 * top, the list in the middle, more conditions and print/export at the bottom). The constructor
 * builds the strips, loads the defaults and the saved delivery-state ticks, and sets up the grid.
 * The opener calls DoReport before showing the window, which sets the side and runs the first
 * search. Every search reads the controls through conditions(), and fill writes the lines,
 * per-order subtotals and the grand total. ChooseRecord turns the active row into the order number
 * the opener reads back.
 */
#include "slips/orders/ui/FrmSlip_ordsel.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "masterdata/ui/MasterGrid.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "slips/orders/order_store.h"

using namespace sheet;

namespace {

constexpr int kWidth = 15600;  // twips
constexpr int kHeight = 8400;
// Height of the top and bottom strips; the list panel takes what is left between them.
constexpr int kStrip = 480;
constexpr int kFieldHeight = 300;
const QString kConfig = QStringLiteral("Config");
// Each delivery-state box is stored under this prefix plus its index 0 to 4, in the "Config"
// section.
const QString kStateKey = QStringLiteral("OrdSelState_");
// Colours the state cell of an order whose state is not 4, and the delivery-state cell of a line
// whose delType is 0.
constexpr Rgb kOpenColor = rgb(0, 80, 250);

// Grid columns.
enum Col {
  // Numbering starts at 1 to match the sheet's column numbers used in setText and setValue. The
  // order must follow kColumns row by row.
  kColDate = 1,
  kColOrdNo,
  kColRoute,
  kColState,
  kColDelDate,
  kColCust,
  kColName,
  kColNorm,
  kColQnt,
  kColPrice,
  kColAmount,
  kColRemark,
  kColDelState,
};

// clang-format off
const ListColumn kColumns[] = {
    {"주문일자",   9.5, false},
    {"주문번호",   6,   false},
    {"유형",       4,   false},
    {"상태",       4.5, false},
    {"납품예정일", 9.5, false},
    {"거래처명",  14,   false},
    {"상품명",    16,   false},
    {"규격",       8,   false},
    {"수량",       8,   false},
    {"단가",       9,   false},
    {"금액",      11,   false},
    {"비고",      10,   false},
    {"납품상태",   8,   false},
};
// clang-format on

int fieldHeight() { return TwipsToPx(kFieldHeight) + 2; }

}  // namespace

FrmSlip_ordsel::FrmSlip_ordsel(QWidget* parent)
    : DialogBase(QStringLiteral("FrmSlip_ordsel"), parent),
      m_pnlTop(RaisedPanel(QStringLiteral("pnlTop"), this)),
      m_pnlList(RaisedPanel(QStringLiteral("pnlList"), this)),
      m_pnlBottom(RaisedPanel(QStringLiteral("pnlBottom"), this)),
      m_spList(new SpreadGrid(m_pnlList)) {
  setWindowTitle(QStringLiteral("주문서 검색"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // Worked layout: with a 30 px strip and h = 560, the top strip covers 0–29 and the bottom covers
  // 530–559. The list covers 31 up to 31 + 560 − 60 − 2 = 529, so there is a 1 px gap on each side
  // of it.
  const int w = TwipsToPx(kWidth), h = TwipsToPx(kHeight);
  setFixedSize(w, h);
  const int strip = TwipsToPx(kStrip);
  m_pnlTop->setGeometry(0, 0, w, strip);
  m_pnlBottom->setGeometry(0, h - strip, w, strip);
  m_pnlList->setGeometry(0, strip + 1, w, h - 2 * strip - 2);
  m_spList->setObjectName(QStringLiteral("spList"));
  // The grid sits inside its panel with a 45-twip margin on every side.
  const int margin = TwipsToPx(45);
  m_spList->setGeometry(margin, margin, m_pnlList->width() - 2 * margin,
                        m_pnlList->height() - 2 * margin);
  buildTop();
  buildBottom();
  SetFormLook(this, true);

  // Load: the period's preset, empty find boxes, every list at "전체", the
  // delivery states as the user left them.
  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  m_fbCust->setText(QString());
  // The filter value "0" stays only until DoReport sets it to the side's number.
  m_fbCust->setFilterVal(QStringLiteral("0"));
  m_fbProd->setText(QString());
  // A missing key defaults to "1", so a box never saved starts ticked. Because the value is parsed
  // as a number, "0", a blank or non-numeric text all leave the box unticked.
  for (int i = 0; i < m_chkDelState.size(); ++i)
    m_chkDelState.at(i)->setChecked(
        GetSetting(g_sAppName, kConfig, kStateKey + QString::number(i), QStringLiteral("1"))
            .trimmed()
            .toDouble() > 0);
  InitSpread();

  // A row command (Enter or a double click) chooses the active row, the same as btnSel.
  OnRowCommand(*m_spList, this, [this] { ChooseRecord(); });
  // F3 sends focus to the period's start date. F5, F7 and F8 do what the matching strip buttons
  // do.
  const std::pair<int, std::function<void()>> keys[] = {
      {Qt::Key_F3, [this] { m_hmDate->startField()->setFocus(Qt::ShortcutFocusReason); }},
      {Qt::Key_F5, [this] { Refresh_Sheet(); }},
      {Qt::Key_F7, [this] { PrintList(); }},
      {Qt::Key_F8, [this] { ExportList(); }},
  };
  for (const auto& [key, action] : keys)
    connect(FormKey(this, QKeySequence(key)), &QShortcut::activated, this, action);
}

FrmSlip_ordsel::~FrmSlip_ordsel() = default;

void FrmSlip_ordsel::buildTop() {
  QHBoxLayout* row = StripRow(m_pnlTop);
  m_cboDateType = new CodeCombo(QStringLiteral("cboDateType"), m_pnlTop);
  m_cboDateType->addCodeItem(QStringLiteral("주문기간"), 0);
  m_cboDateType->addCodeItem(QStringLiteral("납품기간"), 1);
  m_cboDateType->setCurrentIndex(0);
  // fieldHeight adds 2 px to the 300-twip height, so every top-strip field has the same height.
  m_cboDateType->setFixedSize(TwipsToPx(1150), fieldHeight());
  row->addWidget(m_cboDateType);
  m_hmDate = new DateRange(QStringLiteral("hmDate"), m_pnlTop);
  m_hmDate->setFixedSize(TwipsToPx(3300), fieldHeight());
  row->addWidget(m_hmDate);
  // Builds the customer or the product find box. Both share size, IME mode and behaviour and
  // differ only in name and find kind.
  const auto findBox = [this](const QString& name, int kind) {
    auto* box = new ucFindBox(name, m_pnlTop);
    box->setFindType(kind);
    box->setCodeShow(false);
    box->setAutoTab(false);
    box->setImeMode(ImeHangul);
    box->setFixedSize(TwipsToPx(2300), fieldHeight());
    // A text edited after the choice has no code: it searches nothing yet.
    connect(box, &ucFindBox::FindComplete, this, [this](bool found) {
      if (found) Refresh_Sheet();
    });
    return box;
  };
  m_fbCust = findBox(QStringLiteral("fbCust"), FindCustomer);
  m_fbProd = findBox(QStringLiteral("fbProd"), FindProduct);
  AddStripFields(row, m_pnlTop,
                 {{QStringLiteral("거래처:"), m_fbCust}, {QStringLiteral("상품:"), m_fbProd}});
  row->addStretch(1);
  AddStripButtons(row, m_pnlTop, this,
                  {{"btnFind", "검색 F5", &FrmSlip_ordsel::Refresh_Sheet},
                   {"btnSel", "선택 &S", &FrmSlip_ordsel::ChooseRecord}});
  CommandButton* close =
      StripButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), m_pnlTop);
  row->addWidget(close);
  // Closing rejects the dialog and leaves m_result at 0, because ChooseRecord only accepts after
  // storing a non-zero order number.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSlip_ordsel::buildBottom() {
  QHBoxLayout* row = StripRow(m_pnlBottom);
  // Index 0 ("전체") carries no code. conditions() subtracts 1 from the index, so 전체 becomes −1 (any
  // route), 오프라인 becomes 0 and 온라인 becomes 1.
  m_cboRoute = new CodeCombo(QStringLiteral("cboField(0)"), m_pnlBottom);
  m_cboRoute->addCodeItem(QStringLiteral("전체"));
  m_cboRoute->addCodeItem(QStringLiteral("오프라인(자체처리)"), 0);
  m_cboRoute->addCodeItem(QStringLiteral("온라인(인터넷 연동)"), 1);
  m_cboRoute->setFixedWidth(TwipsToPx(2200));
  m_cboState = new CodeCombo(QStringLiteral("cboField(1)"), m_pnlBottom);
  m_cboState->addCodeItem(QStringLiteral("전체"));
  // States 0 to 4 sit at indexes 1 to 5. Here too conditions() subtracts 1, so index 0 means any
  // state.
  for (int state = 0; state <= 4; ++state) m_cboState->addCodeItem(OrderStateName(state), state);
  m_cboState->setFixedWidth(TwipsToPx(1200));
  AddStripFields(
      row, m_pnlBottom,
      {{QStringLiteral("구분:"), m_cboRoute}, {QStringLiteral("처리상태:"), m_cboState}});
  for (CodeCombo* combo : {m_cboRoute, m_cboState}) {
    combo->setCurrentIndex(0);
    // activated fires only when the user picks an item, so setting index 0 just above starts no
    // search.
    connect(combo, &QComboBox::activated, this, [this] { Refresh_Sheet(); });
  }

  auto* states = new QFrame(m_pnlBottom);
  states->setObjectName(QStringLiteral("pnlTop1"));
  auto* stateRow = new QHBoxLayout(states);
  stateRow->setContentsMargins(0, 0, 0, 0);
  stateRow->addWidget(FieldCaption(QStringLiteral("납품상태:"), states));
  // Box i matches settings key suffix i and delStates[i] in conditions().
  for (int i = 0; i <= 4; ++i) {
    auto* box = new QCheckBox(GetDelTypeName(i), states);
    box->setObjectName(QStringLiteral("chkDelState(%1)").arg(i));
    stateRow->addWidget(box);
    // Stored as the user clicks, never while the window loads.
    connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
      if (isVisible())
        SaveSetting(g_sAppName, kConfig, kStateKey + QString::number(i),
                    checked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    m_chkDelState << box;
  }
  row->addSpacing(TwipsToPx(300));
  row->addWidget(states);
  row->addStretch(1);
  AddStripButtons(row, m_pnlBottom, this,
                  {{"btnPrint", "인쇄 F7", &FrmSlip_ordsel::PrintList},
                   {"btnExcel", "엑셀 F8", &FrmSlip_ordsel::ExportList}});
}

void FrmSlip_ordsel::InitSpread() {
  SpreadGrid& grid = *m_spList;
  // Column captions and widths come from kColumns, in Col order.
  SetListColumns(grid, kColumns);
  CommonSpreadDesign(grid, true, true, false, true, true);
  SetNumberCellType(grid, kColQnt, g_nQntDec, true);
  SetNumberCellType(grid, kColPrice, g_nPriDec, true);
  SetNumberCellType(grid, kColAmount, g_nAmtDec, true);
  Sheet& s = grid.sheet();
  s.setMerge(kColDate, Merge::Always);
  // The loop covers kColOrdNo through kColName (kColCust + 1).
  for (int c = kColOrdNo; c <= kColCust + 1; ++c) s.setMerge(c, Merge::Restricted);
}

CommandButton* FrmSlip_ordsel::button(const QString& name) const {
  return findChild<CommandButton*>(name);
}

orders::SearchConditions FrmSlip_ordsel::conditions() const {
  orders::SearchConditions c;
  c.side = m_busimode;
  c.ocode = g_iOCode;
  c.dateType =
      m_cboDateType->currentIndex() == 0 ? orders::SearchDate::Order : orders::SearchDate::Delivery;
  c.from = m_hmDate->startDate();
  c.to = m_hmDate->endDate();
  for (int i = 0; i < m_chkDelState.size(); ++i) c.delStates[i] = m_chkDelState.at(i)->isChecked();
  c.ccode = m_fbCust->code();
  c.pcode = m_fbProd->code();
  // Worked example: 온라인 at index 2 gives route 1.
  c.route = m_cboRoute->currentIndex() - 1;
  c.ordState = m_cboState->currentIndex() - 1;
  return c;
}

void FrmSlip_ordsel::DoReport(int busimode) {
  m_busimode = busimode;
  // The customer find box is filtered by the side's number, so it offers customers of that side
  // only.
  m_fbCust->setFilterVal(QString::number(busimode));
  // A side other than 0 or 1 keeps the constructor's title.
  if (busimode == 0)
    setWindowTitle(QStringLiteral("주문서 검색(발주)"));
  else if (busimode == 1)
    setWindowTitle(QStringLiteral("주문서 검색(수주)"));
  Refresh_Sheet();
}

void FrmSlip_ordsel::Refresh_Sheet() {
  const orders::SearchConditions c = conditions();
  // Nothing to look for: the list shown stays.
  if (!orders::AnyDelStateTicked(c)) {
    MsgInfo(orders::NoDelStateText());
    return;
  }
  BusyCursor busy;
  // Rows are cleared before the search, so a failed search leaves an empty list, not stale lines.
  m_spList->sheet().setRows(0);
  std::vector<orders::SearchLine> lines;
  if (!RunUserAction(
          QStringLiteral("Refresh_Sheet"), objectName(),
          [&] { lines = orders::SearchOrderLines(c); }, ActionHolder::Form))
    return;
  fill(lines);
  // The first search runs from DoReport before the window shows, so it gives no "no result"
  // message.
  if (lines.empty() && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  // The active cell goes to the last row the sheet holds after fill. Focus moves to the grid only
  // once the window is visible; showEvent covers the first showing.
  const int last = m_spList->sheet().rows();
  if (last > 0) {
    m_spList->setActiveCell(last, kColCust);
    if (isVisible()) m_spList->setFocus(Qt::OtherFocusReason);
  }
}

void FrmSlip_ordsel::fill(const std::vector<orders::SearchLine>& lines) {
  Sheet& s = m_spList->sheet();
  {
    // Screen updates are held back while every row is written and resume when the block ends.
    Sheet::UpdateBlocker batch(s);
    s.setRows(int(lines.size()));
    int row = 0;
    for (const orders::SearchLine& l : lines) {
      ++row;
      s.setText(row, kColDate, l.orddate);
      s.setText(row, kColOrdNo, QString::number(l.ordno));
      s.setText(row, kColRoute, orders::RouteText(l.route));
      s.setText(row, kColState, OrderStateName(l.ordState));
      if (l.ordState != 4) s.setForeColor(Range::cell(row, kColState), kOpenColor);
      s.setText(row, kColDelDate, orders::DelDateText(l.deldate));
      s.setText(row, kColCust, l.compname);
      s.setText(row, kColName, l.pname);
      s.setText(row, kColNorm, l.pnorm);
      s.setValue(row, kColQnt, l.ordqnt);
      s.setValue(row, kColPrice, l.price);
      // The amount is computed here, not read from the store, e.g. 3 × 1500 = 4500.
      s.setValue(row, kColAmount, l.ordqnt * l.price);
      s.setText(row, kColRemark, l.bigo);
      s.setText(row, kColDelState, OrderLineStateText(l.delType, l.ordqnt, l.delqnt));
      if (l.delType == 0) s.setForeColor(Range::cell(row, kColDelState), kOpenColor);
    }
  }
  // An empty list gets no sum row and no subtotals.
  if (lines.empty()) return;
  AddSumRow(*m_spList, kColDate, true);
  SetSumFormula(*m_spList, kColQnt);
  SetSumFormula(*m_spList, kColAmount);
  SubTotalLayout layout;
  layout.groupCol = kColOrdNo;
  layout.sumCols = {kColQnt, kColAmount};
  // Subtotal labels go in the order-number column, which ChooseRecord relies on to tell them from
  // order lines.
  layout.labelCol = kColOrdNo;
  layout.hasTotalRow = true;
  layout.bold = true;
  InsertSubTotal(*m_spList, layout);
}

void FrmSlip_ordsel::ChooseRecord() {
  const int row = m_spList->activeRow();
  // A row number of 0 or less means no row is active.
  if (row <= 0) {
    MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
    return;
  }
  // A total or subtotal row names no order: the window stays open.
  const int ordno =
      m_spList->sheet().rows() > 0 ? m_spList->sheet().text(row, kColOrdNo).trimmed().toInt() : 0;
  m_result = ordno;
  if (ordno != 0) accept();
}

// Built from what the controls show, e.g. "( 주문기간: start ~ end, 상품: name )". Empty find boxes are
// left out.
QString FrmSlip_ordsel::printSubtitle() const {
  QString text = QStringLiteral("( ") + m_cboDateType->currentText() + QStringLiteral(": ") +
                 m_hmDate->startDate() + QStringLiteral(" ~ ") + m_hmDate->endDate();
  if (!m_fbCust->text().isEmpty()) text += QStringLiteral(", 거래처: ") + m_fbCust->text();
  if (!m_fbProd->text().isEmpty()) text += QStringLiteral(", 상품: ") + m_fbProd->text();
  return text + QStringLiteral(" )");
}

void FrmSlip_ordsel::PrintList() {
  SpreadPrinter::PrintSheet(*m_spList, objectName(), windowTitle(), g_sOName, printSubtitle(), 2,
                            0.4, 0.3, 0.5, 0.5);
}

void FrmSlip_ordsel::ExportList() { ExportToExcelFile(*m_spList, QStringLiteral("Sheet1"), false); }

void FrmSlip_ordsel::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  // Gives the grid the focus that Refresh_Sheet withheld while the window was hidden.
  if (m_spList->sheet().rows() > 0) m_spList->setFocus(Qt::OtherFocusReason);
}
