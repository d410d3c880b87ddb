/*
 * Edits one order at a time: its header fields in the top panel and its lines in a LineGrid that
 * InitSpread builds over spList(). The constructor builds the panel, the grid and the keys, and
 * InitForm then picks the side and starts a new order when none is shown. The order number lives
 * only in lblCode's text. Header edits go through writeHeader, which writes nothing while
 * m_loading is set or no number exists, and puts m_stored back on screen when a write fails.
 * DispData loads a stored order and fills the header before the lines, while ClearMaster returns
 * the window to an unstored order.
 */
#include "slips/orders/ui/FrmSlip_ord.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "business/ui/progress_window.h"
#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/line_grid.h"
#include "common/ui/main_services.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "documents/ui/FrmPrn_OrdBookopt.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "slips/orders/order_posting.h"
#include "slips/orders/ui/FrmSlip_ordsel.h"

namespace {

// The form name given to GridWindow, and the form named in the error reports of this file.
const QString kForm = QStringLiteral("FrmSlip_ord");

}  // namespace

// The caption and the fbCust filter start on the sales side, matching the default m_busimode of 1,
// until InitForm sets the side.
FrmSlip_ord::FrmSlip_ord(QWidget* parent)
    : GridWindow({.name = kForm,
                  .caption = QStringLiteral("수주 등록 관리(매출)"),
                  .widthTwips = 13500,
                  .heightTwips = 8400,
                  .topTwips = 1830,
                  .layout = Layout::Kept},
                 parent),
      lblCode(new QLabel(QStringLiteral("0"), pnlTop())),
      fbCust(new ucFindBox(QStringLiteral("fbCust"), pnlTop())),
      hdOrdDate(new DateField(QStringLiteral("hdField(0)"), pnlTop())),
      hdDelDate(new DateField(QStringLiteral("hdField(1)"), pnlTop())),
      htBigo(new TextField(QStringLiteral("htField(5)"), pnlTop())),
      pnlTel(ValuePanel(QStringLiteral("pnlInfo(0)"), pnlTop())),
      pnlFax(ValuePanel(QStringLiteral("pnlInfo(1)"), pnlTop())),
      cboRoute(new CodeCombo(pnlTop())),
      m_states(new QButtonGroup(this)),
      pnlTot(ValuePanel(QStringLiteral("pnlTot"), pnlTop(), QRect(), Qt::AlignRight)),
      lblOrdTime(new QLabel(QStringLiteral("등록일시: "), pnlTop())) {
  // buildTop lays out the widgets created in the initializer list, and it must run before the
  // buttons below are raised, since AddStripButtons creates them there.
  buildTop();
  addListGrid();
  // The buttons come after the grid in the tab order.
  for (const char* name :
       {"btnNew", "btnRecDel", "btnPrint", "btnFind", "btnBatchSale", "btnClose"})
    if (CommandButton* b = button(QLatin1String(name))) b->raise();
  SetFormLook(this, true);
  // "1" matches the default sales side; InitForm replaces it with the number of the side actually
  // chosen.
  fbCust->setFilterVal(QStringLiteral("1"));
  // m_lines stays null until this call, and btnNew_Click, DispData and customerChosen all
  // dereference it, so none of them may run earlier.
  InitSpread();
  // Nothing is written here: orderNo() is still 0, so writeHeader returns at once.
  cboRoute->setCurrentIndex(0);
  restoreLayout();

  addKey(QKeySequence(Qt::Key_F3), [this] { btnFind_Click(); });
  addKey(QKeySequence(Qt::Key_F7), [this] { btnPrint_Click(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { ExportList(); });
}

// Every field shares one height: 315 twips plus 2 pixels, so if TwipsToPx(315) gives 21, the
// fields are 23 px high.
void FrmSlip_ord::buildTop() {
  const int fieldHeight = TwipsToPx(315) + 2;
  lblCode->setObjectName(QStringLiteral("lblCode"));
  lblCode->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lblCode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblCode->setFixedSize(TwipsToPx(1200), fieldHeight);
  fbCust->setFindType(FindCustomer);
  fbCust->setCodeShow(false);
  fbCust->setFixedSize(TwipsToPx(2800), fieldHeight);
  for (DateField* d : {hdOrdDate, hdDelDate}) {
    d->setFixedSize(TwipsToPx(1500), fieldHeight);
    d->setKeyNav(true);
  }
  htBigo->setKeyNav(true);
  htBigo->setFixedHeight(fieldHeight);
  // The remark is limited in bytes, not characters, so text in a multi-byte encoding reaches the
  // limit sooner.
  htBigo->setMaxBytes(200);
  for (CaptionPanel* p : {pnlTel, pnlFax}) p->setFixedSize(TwipsToPx(1800), fieldHeight);
  cboRoute->setObjectName(QStringLiteral("cboField(0)"));
  // The combo index doubles as the route number: screenHeader stores index 1 as route 1 and any
  // other index as 0.
  cboRoute->addItems({OrderRouteName(0), OrderRouteName(1)});
  cboRoute->setFixedHeight(fieldHeight);
  cboRoute->setKeyNav(true);
  cboRoute->setDropOnFocus(true);
  pnlTot->setCaption(QStringLiteral("0 "));
  pnlTot->setFixedSize(TwipsToPx(1800), fieldHeight);
  lblOrdTime->setObjectName(QStringLiteral("lblOrdTime"));
  lblOrdTime->setMinimumWidth(TwipsToPx(3000));

  auto* pnlState = new QFrame(pnlTop());
  pnlState->setObjectName(QStringLiteral("pnlState"));
  pnlState->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* states = new QHBoxLayout(pnlState);
  states->setContentsMargins(TwipsToPx(60), 0, TwipsToPx(60), 0);
  // Five states from 0 to 4 are offered, with an arrow label between neighbours. Each button's id
  // in m_states equals its state number, so checkedId() returns the state itself.
  for (int s = 0; s <= 4; ++s) {
    if (s > 0) states->addWidget(new QLabel(QStringLiteral("▷"), pnlState));
    auto* option = new QRadioButton(OrderStateName(s), pnlState);
    option->setObjectName(QStringLiteral("optState(%1)").arg(s));
    m_states->addButton(option, s);
    optState << option;
    states->addWidget(option);
    // QRadioButton::clicked fires on a user click but not on setChecked, so showStates and the
    // rollback in writeHeader can check a button without writing the state.
    connect(option, &QRadioButton::clicked, this, [this, s] { stateClicked(s); });
  }
  pnlState->setFixedHeight(fieldHeight + 4);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(TwipsToPx(60));
  grid->setVerticalSpacing(TwipsToPx(45));
  const auto caption = [this](const QString& text) { return FieldCaption(text, pnlTop()); };
  grid->addWidget(caption(QStringLiteral(" 주문번호")), 0, 0);
  grid->addWidget(lblCode, 0, 1);
  grid->addWidget(caption(QStringLiteral("*거래처명")), 0, 2);
  grid->addWidget(fbCust, 0, 3);
  grid->addWidget(caption(QStringLiteral("전    화")), 0, 4);
  grid->addWidget(pnlTel, 0, 5);
  grid->addWidget(caption(QStringLiteral("팩    스")), 0, 6);
  grid->addWidget(pnlFax, 0, 7);
  grid->addWidget(caption(QStringLiteral("주문일자")), 1, 0);
  grid->addWidget(hdOrdDate, 1, 1);
  grid->addWidget(caption(QStringLiteral("납품예정일")), 1, 2);
  grid->addWidget(hdDelDate, 1, 3, Qt::AlignLeft);
  grid->addWidget(caption(QStringLiteral(" 주문유형")), 1, 4);
  grid->addWidget(cboRoute, 1, 5);
  grid->addWidget(caption(QStringLiteral("합계금액")), 1, 6);
  grid->addWidget(pnlTot, 1, 7);
  grid->addWidget(caption(QStringLiteral(" 전달사항")), 2, 0);
  grid->addWidget(htBigo, 2, 1, 1, 3);
  grid->addWidget(caption(QStringLiteral("진행상태")), 2, 4);
  grid->addWidget(pnlState, 2, 5, 1, 3);
  // The empty ninth column takes all extra width, which keeps the field columns packed to the
  // left.
  grid->setColumnStretch(8, 1);

  auto* commands = new QHBoxLayout;
  commands->setSpacing(TwipsToPx(45));
  commands->addWidget(lblOrdTime);
  commands->addStretch(1);
  auto* label2 = new QLabel(QStringLiteral("신규 온라인주문:"), pnlTop());
  label2->setObjectName(QStringLiteral("Label2"));
  auto* lblNewOrd = new QLabel(QStringLiteral("0건"), pnlTop());
  lblNewOrd->setObjectName(QStringLiteral("lblNewOrd"));
  commands->addWidget(label2);
  commands->addWidget(lblNewOrd);
  commands->addSpacing(TwipsToPx(240));
  // Each entry gives an object name, a caption and the member that handles the click; button()
  // later looks the buttons up by these names.
  AddStripButtons(commands, pnlTop(), this,
                  {{"btnNew", "새 주문서(&N)", &FrmSlip_ord::btnNew_Click},
                   {"btnRecDel", "전체삭제", &FrmSlip_ord::btnRecDel_Click},
                   {"btnPrint", "인쇄 F7", &FrmSlip_ord::btnPrint_Click},
                   {"btnFind", "검색 F3", &FrmSlip_ord::btnFind_Click},
                   {"btnBatchSale", "일괄완납", &FrmSlip_ord::btnBatchSale_Click},
                   {"btnClose", "닫기 &C", &FrmSlip_ord::closeWindow}});

  auto* outer = new QVBoxLayout(pnlTop());
  outer->setContentsMargins(TwipsToPx(90), TwipsToPx(60), TwipsToPx(90), TwipsToPx(60));
  outer->setSpacing(TwipsToPx(60));
  outer->addLayout(grid);
  outer->addLayout(commands);
  // This comes after AddStripButtons so that button() finds the new buttons and disables the
  // stored-order commands from the start.
  setOrderNo(0);

  connect(fbCust, &ucFindBox::FindComplete, this, &FrmSlip_ord::customerChosen);
  connect(hdOrdDate, &DateField::Change, this,
          [this] { writeHeader(OrderHeaderField::OrdDate, hdOrdDate->text()); });
  connect(hdDelDate, &DateField::Change, this,
          [this] { writeHeader(OrderHeaderField::DelDate, hdDelDate->text()); });
  // The changed flag is cleared before the write, so a second Validate without further typing
  // writes nothing.
  connect(htBigo, &TextField::Validate, this, [this](int, bool&) {
    if (!htBigo->changed()) return;
    htBigo->setChanged(false);
    writeHeader(OrderHeaderField::Remark, htBigo->text());
  });
  // currentIndexChanged reports -1 when the combo has no selection, and that value is never
  // written.
  connect(cboRoute, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) writeHeader(OrderHeaderField::Route, QString::number(index));
  });
}

// Any nonzero busimode is treated as the sales side (1), and only 0 is the purchase side. A new
// order is started only when none is shown, so calling InitForm again keeps an order that is
// already displayed.
void FrmSlip_ord::InitForm(int busimode, int) {
  m_busimode = busimode == 0 ? 0 : 1;
  fbCust->setFilterVal(QString::number(m_busimode));
  setWindowTitle(m_busimode == 0 ? QStringLiteral("발주 등록 관리(매입)")
                                 : QStringLiteral("수주 등록 관리(매출)"));
  m_priceColumn = m_busimode == 0 ? QStringLiteral("buyprice") : QStringLiteral("saleprice");
  if (orderNo() == 0) btnNew_Click();
}

// A label that does not hold a number reads as 0, the same as "no stored order".
int FrmSlip_ord::orderNo() const { return lblCode->text().toInt(); }

// New, delete-all and batch delivery are enabled only while a stored order is shown; number 0
// disables all three.
void FrmSlip_ord::setOrderNo(int ordno) {
  lblCode->setText(QString::number(ordno));
  for (const char* name : {"btnNew", "btnRecDel", "btnBatchSale"})
    if (CommandButton* b = button(QLatin1String(name))) b->setEnabled(ordno != 0);
}

// A fresh order with no customer yet starts at the customer box, because commitCell refuses to
// take a first line without one.
void FrmSlip_ord::focusWindow() {
  if (orderNo() == 0 && fbCust->code().isEmpty())
    fbCust->setFocus(Qt::OtherFocusReason);
  else
    GridWindow::focusWindow();
}

void FrmSlip_ord::btnNew_Click() {
  ClearMaster(false);
  m_lines->clear();
  if (isVisible()) fbCust->setFocus(Qt::OtherFocusReason);
}

// m_loading blocks write-backs from setToday, setText and setCurrentIndex, and the number is reset
// first as a second guard. keepCustomer is true only when customerChosen starts a new order for
// the customer just picked.
void FrmSlip_ord::ClearMaster(bool keepCustomer) {
  m_loading = true;
  setOrderNo(0);
  m_stored = OrderHeader{};
  hdOrdDate->setToday();
  hdDelDate->setToday();
  htBigo->setText(QString());
  htBigo->setChanged(false);
  if (!keepCustomer) {
    fbCust->setText(QString());
    pnlTel->setCaption(QString());
    pnlFax->setCaption(QString());
  }
  lblOrdTime->setText(QStringLiteral("등록일시: "));
  cboRoute->setCurrentIndex(0);
  // With stored false, the unstored-order states are offered and state 0 is checked.
  showStates(m_busimode, 0, false);
  pnlTot->setCaption(QStringLiteral("0 "));
  m_loading = false;
}

// Enables only the states that OfferedOrderStates lists for this side, current state and stored
// flag. An out-of-range ordstate changes which buttons are enabled but leaves the previous check
// in place.
void FrmSlip_ord::showStates(int part, int ordstate, bool stored) {
  const QList<int> offered = OfferedOrderStates(part, ordstate, stored);
  for (int s = 0; s < optState.size(); ++s) optState[s]->setEnabled(offered.contains(s));
  if (ordstate >= 0 && ordstate < optState.size()) optState[ordstate]->setChecked(true);
}

// checkedId() is -1 when no button is checked, and that counts as state 0.
int FrmSlip_ord::chosenState() const { return qMax(0, m_states->checkedId()); }

// The window is cleared before loading, so a read error or a missing order leaves an empty new
// order on screen rather than stale data.
void FrmSlip_ord::DispData(int ordno) {
  ClearMaster(false);
  m_lines->clear();
  if (ordno == 0) return;
  std::optional<StoredOrder> order;
  try {
    order = LoadOrder(ordno);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispMaster"), kForm);
    return;
  }
  if (!order) {
    MsgInfo(OrderNotFoundText(ordno));
    return;
  }
  DispMaster(order->header);
  DispDetail(order->lines);
}

void FrmSlip_ord::DispMaster(const OrderHeader& h) {
  m_loading = true;
  // setRoute is false because the route comes from the stored header a few lines below, not from
  // the customer's login id.
  fbCust->FindName(h.ccode);
  DispCustInfo(false);
  hdOrdDate->setText(h.orddate);
  hdDelDate->setText(h.deldate);
  htBigo->setText(h.bigo);
  htBigo->setChanged(false);
  cboRoute->setCurrentIndex(h.route == 1 ? 1 : 0);
  showStates(h.part, h.ordstate, true);
  const QString t = h.ordtime;
  // Only a ten-character value is formatted: "AABBCCDDEE" is shown as "20AA-BB-CC DD:EE", while
  // any other length is shown as it stands.
  lblOrdTime->setText(
      t.size() == 10 ? QStringLiteral("등록일시: 20%1-%2-%3 %4:%5")
                           .arg(t.mid(0, 2), t.mid(2, 2), t.mid(4, 2), t.mid(6, 2), t.mid(8, 2))
                     : QStringLiteral("등록일시: ") + t);
  // m_stored now matches the loaded header, so a failed write in writeHeader restores exactly
  // these values.
  m_stored = h;
  // The number last, so that none of the changes above is written back.
  setOrderNo(h.ordno);
  m_loading = false;
}

// Telephone and fax are blanked first so a customer without a record shows nothing stale. The
// route is chosen from the customer only for an unstored order: 1 when the customer has a login
// id, else 0.
void FrmSlip_ord::DispCustInfo(bool setRoute) {
  pnlTel->setCaption(QString());
  pnlFax->setCaption(QString());
  if (fbCust->code().isEmpty()) return;
  try {
    const std::optional<OrderCustomer> c = ReadOrderCustomer(fbCust->code());
    if (!c) return;
    pnlTel->setCaption(c->telno1);
    pnlFax->setCaption(c->fax);
    if (setRoute && orderNo() == 0) cboRoute->setCurrentIndex(c->loginid.isEmpty() ? 0 : 1);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispCustInfo"), kForm);
  }
}

// A search that finds nothing changes nothing. When the grid has no rows yet, an entry row is
// added so the first product can be typed.
void FrmSlip_ord::customerChosen(bool found) {
  if (!found) return;
  // Another customer while an order is shown begins a new order for it.
  if (orderNo() != 0) {
    ClearMaster(true);
    m_lines->clear();
  }
  DispCustInfo(true);
  if (spList()->sheet().rows() == 0) AddBlankRow();
}

// For an unstored order, ordno is 0 and the state is the one chosen on screen.
OrderHeader FrmSlip_ord::screenHeader() const {
  OrderHeader h;
  h.ordno = orderNo();
  h.part = m_busimode;
  h.route = cboRoute->currentIndex() == 1 ? 1 : 0;
  h.ordstate = chosenState();
  h.ccode = fbCust->code();
  h.orddate = hdOrdDate->text();
  h.deldate = hdDelDate->text();
  h.bigo = htBigo->text();
  return h;
}

// A successful write updates only the matching field of m_stored. A failed write restores all
// header fields and the state button from m_stored, with m_loading set so the restore itself is
// not written back.
void FrmSlip_ord::writeHeader(OrderHeaderField field, const QString& value) {
  // A new order keeps its header on screen until its first line.
  if (m_loading || orderNo() == 0) return;
  if (UpdateOrderHeader(orderNo(), field, value)) {
    OrderHeader& s = m_stored;
    switch (field) {
      case OrderHeaderField::OrdDate:
        s.orddate = value;
        break;
      case OrderHeaderField::DelDate:
        s.deldate = value;
        break;
      case OrderHeaderField::Remark:
        s.bigo = value;
        break;
      case OrderHeaderField::Route:
        s.route = value.toInt();
        break;
      case OrderHeaderField::State:
        s.ordstate = value.toInt();
        break;
    }
    return;
  }
  // Not written: the screen shows what is stored, so that a state on
  // screen never freezes or frees lines the database does not.
  m_loading = true;
  hdOrdDate->setText(m_stored.orddate);
  hdDelDate->setText(m_stored.deldate);
  htBigo->setText(m_stored.bigo);
  htBigo->setChanged(false);
  cboRoute->setCurrentIndex(m_stored.route == 1 ? 1 : 0);
  if (m_stored.ordstate >= 0 && m_stored.ordstate < optState.size())
    optState[m_stored.ordstate]->setChecked(true);
  m_loading = false;
}

// Through writeHeader, a click on an unstored order changes only the screen; the state is stored
// later with the first line by SaveNewLine.
void FrmSlip_ord::stateClicked(int state) {
  writeHeader(OrderHeaderField::State, QString::number(state));
}

// Deletes the whole stored order after a Yes answer, then shows a new empty order. A failed
// DeleteOrder leaves the order on screen.
void FrmSlip_ord::btnRecDel_Click() {
  const int ordno = orderNo();
  if (ordno == 0) {
    MsgInfo(QStringLiteral("삭제할 자료를 먼저 검색하세요."));
    return;
  }
  const QString question = QStringLiteral(
      "현재 주문서를 삭제하시겠습니까?\r\n삭제시 모든 내역이 한꺼번에 삭제 됩니다."
      "\r\n\r\n※한 줄만 삭제 할 경우는 삭제할 줄에 커서를 두고 [F4]키를 "
      "누르세요.      ");
  // Any answer other than Yes returns focus to the grid and deletes nothing.
  if (MsgYesNo(question, QStringLiteral("주문서 삭제"), false) != vbYes) {
    spList()->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!DeleteOrder(ordno)) return;
  MyFloatMsg(QStringLiteral("자료가 삭제되었습니다."));
  btnNew_Click();
}

// On the sales side, the grid prints with a subtitle built from the order date, the remark when
// one exists and the total, e.g. "( 주문일: D, R, 합계금액: T)". On the purchase side, the order-book
// print options open instead.
void FrmSlip_ord::btnPrint_Click() {
  if (orderNo() == 0) {
    MsgInfo(QStringLiteral("등록된 주문 내역이 없습니다. 주문 내역을 등록하신 후 인쇄를 하세요."));
    return;
  }
  if (m_busimode == 1) {
    QString subtitle = QStringLiteral("( 주문일: ") + hdOrdDate->text();
    if (!htBigo->text().isEmpty()) subtitle += QStringLiteral(", ") + htBigo->text();
    subtitle += QStringLiteral(", 합계금액: ") + pnlTot->caption() + QLatin1Char(')');
    SpreadPrinter::PrintSheet(*spList(), objectName(), QStringLiteral("수주내역"),
                              QStringLiteral("주문처: ") + fbCust->text(), subtitle, 1, 0.2, 0.2,
                              0.5, 0.5);
    return;
  }
  // The purchase order goes out as the supplier's document, with its
  // reference and memo.
  FrmPrn_OrdBookopt options(this);
  options.setOrdNo(orderNo());
  options.setMemo(htBigo->text());
  ShowModal(&options);
}

// The finder is scoped so it is destroyed before DispData rebuilds the window. A Result of 0 means
// nothing was chosen.
void FrmSlip_ord::btnFind_Click() {
  int chosen = 0;
  {
    FrmSlip_ordsel finder(this);
    finder.DoReport(m_busimode);
    PositionFormAt(&finder, MainPickerAnchor(pnlTop()), 2, 3);
    ShowModal(&finder);
    chosen = finder.Result();
  }
  if (chosen != 0) DispData(chosen);
}

// DeliverOpenLines returns the seqs it delivered, and each non-entry row whose seq is in that list
// is shown as state 1, with the delivered quantity equal to the ordered one.
void FrmSlip_ord::btnBatchSale_Click() {
  const int ordno = orderNo();
  if (ordno == 0) return;
  ProgressWindowSink progress;
  // The batch reads what it delivers from the stored order; the screen
  // only shows which lines went.
  const QList<int> delivered = orders::DeliverOpenLines(ordno, hdDelDate->text(), &progress);
  sheet::Sheet& s = spList()->sheet();
  for (int row = 1; row <= s.rows(); ++row)
    if (!m_lines->isEntry(row) && delivered.contains(GetLineSeq(row)))
      showLineState(row, 1, s.value(row, kOrdQnt), s.value(row, kOrdQnt));
}
