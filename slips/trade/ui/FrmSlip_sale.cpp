/*
 * Builds and runs the sales and purchase slip editor window. The constructor lays out the top
 * panels, the grid and a hidden calendar in twips converted to pixels, then reads the editor
 * settings into members. It also sets the work month to today and wires the keys and commands.
 * InitForm then switches the window to one side (1 sale, 0 purchase), relabels the sums and the
 * pay button, clears the customer and reloads the grid. Activation comes from the client area's
 * subWindowActivated signal inside the main window, and from the window events otherwise; it
 * decides what the status bar shows.
 */
#include "slips/trade/ui/FrmSlip_sale.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QShortcut>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/form_ini.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/status.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

using namespace slip;

namespace {

// The design's sizes, in twips.
constexpr int kWidth = 15300;
constexpr int kHeight = 9195;
constexpr int kMinSize = 4500;
constexpr int kTopHeight = 1620;
constexpr int kRowHeight = 345;
constexpr int kMemoHeight = 315;
constexpr int kGap = 45;

// Every design size is in twips and reaches the widgets only through this conversion, so the
// layout follows the screen's resolution.
int px(int twips) { return TwipsToPx(twips); }

// A framed panel; buildTop turns the frame off again for its four sub panels after creating them
// Plain.
QFrame* panel(const QString& name, QWidget* parent, QFrame::Shadow shadow = QFrame::Raised) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameStyle(QFrame::Panel | shadow);
  return frame;
}

// A caption left of its field.
CaptionPanel* title(const QString& name, const QString& caption, QWidget* parent, int x, int y,
                    int w) {
  CaptionPanel* p = FieldCaptionPanel(caption, parent, {x, y, w, kRowHeight}, -1, Qt::AlignCenter);
  p->setObjectName(name);
  return p;
}

CaptionPanel* info(const QString& name, QWidget* parent, int x, int y, int w,
                   Qt::Alignment align = Qt::AlignLeft) {
  return ValuePanel(name, parent, {x, y, w, kRowHeight}, align);
}

CommandButton* button(const QString& name, const QString& caption, QWidget* parent, int x, int y,
                      int w, int h = 375) {
  // Pinning the size keeps a style or a layout from stretching the button past its design width
  // and height.
  auto* b = new CommandButton(name, caption, parent, x, y, w, h);
  b->setFixedSize(px(w), px(h));
  return b;
}

// A read-only value box that neither Tab nor a click can enter; the customer's discount rate and
// price level are shown in two of them.
TextField* shownValue(const QString& name, QWidget* parent, int x, int y, int w) {
  auto* t = new TextField(name, parent);
  t->setReadOnly(true);
  t->setFocusPolicy(Qt::NoFocus);
  t->setGeometry(px(x), px(y), px(w), px(kRowHeight));
  return t;
}

}  // namespace

FrmSlip_sale::FrmSlip_sale(QWidget* parent) : FormBase(QStringLiteral("FrmSlip_sale"), parent) {
  setWindowTitle(QStringLiteral("매출 등록"));
  setMinimumSize(px(kMinSize), px(kMinSize));
  // Centred at the top of the main window's client area (the window's
  // event filter places it when it is first shown), the common look.
  resize(px(kWidth), px(kHeight));
  // buildTop and buildList must run first, because the listing mode, readSettings, the warehouse
  // combo and InitSumSheet below all reach widgets they create.
  buildTop();
  buildList();
  SetFormLook(this, true);
  // The listing mode.
  optListDay[ReadSettingNumber(Setting::SlipListMonth) == 1 ? 1 : 0]->setChecked(true);
  // The settings and the stock panel.
  readSettings();
  // The working date: today.
  const QDate today = Seam().today();
  btnDate->setText(today.toString(QStringLiteral("yyyy-MM")));
  m_sCurDay = today.toString(QStringLiteral("dd"));
  m_sMemoOld.clear();
  // The hidden sums as the user left them.
  chkHideSum->setChecked(ReadSettingNumber(Setting::SlipHideSum) == 1);
  // A sales slip until told otherwise.
  m_iBusiMode = 1;
  // The warehouses, the first one chosen.
  hcmbSHouse->fill(FillSHouseCombo(false, 1, 3440));
  // Where a reload puts the cursor on the entry row.
  m_iEntryCol = g_bDelCarUse ? kColCar : kColPName;
  // The grid, then the stored layout over the design.
  InitSheet();
  InitSumSheet();
  buildKeys();
  buildCommands();
  LoadFormIni(this, false);
  // The window filters its own events so that eventFilter can place it on its first Show.
  installEventFilter(this);
  // A change made in the settings dialog reaches the variables at once.
  ConnectEditorSettings(this);
  connectTyping();
}

FrmSlip_sale::~FrmSlip_sale() = default;

// Copies the settings into the members the rest of the window reads. The stock flag is read on its
// own because it is not one of them. Its panel is shown or hidden here, and resizeEvent lays out
// the memo row by the same flag.
void FrmSlip_sale::readSettings() {
  const EditorSettings s = ReadEditorSettings();
  m_iAutoMVCol = s.autoMVCol;
  m_iSkipQnt = s.skipQnt;
  m_iViewOnlyMine = s.viewOnlyMine;
  m_iUseSpecPri = s.useSpecPri;
  m_bJegoShown = ReadSettingNumber(Setting::ShowJego) != 0;
  m_iNoLOCK = s.noLock;
  m_iUseSpecDC = s.useSpecDC;
  m_iTypeBatchDC = s.typeBatchDC;
  m_iInputTypeDC = s.inputTypeDC;
  m_iInputTypePri = s.inputTypePri;
  m_iAllowEditSale = s.allowEditSale;
  m_iAllowTStop = s.allowTStop;
  m_iEditLog = s.editLog;
  pnlJego->setVisible(m_bJegoShown);
}

// Positions are twips relative to each sub panel: the first row of pnlTopsub(1) sits at y 0 and
// the second at 390, and the extra customer panel sits at 1150 inside pnlTop.
void FrmSlip_sale::buildTop() {
  pnlTop = panel(QStringLiteral("pnlTop"), this);
  for (int i = 0; i < 4; ++i)
    pnlTopsub[size_t(i)] = panel(QStringLiteral("pnlTopsub(%1)").arg(i), pnlTop, QFrame::Plain);
  // The sub panels are created Plain and then drawn with no frame at all.
  for (QFrame* f : pnlTopsub) f->setFrameStyle(QFrame::NoFrame);

  // pnlTopsub(0): the work month and the customer, block mode, memo, refresh.
  QFrame* p0 = pnlTopsub[0];
  p0->setGeometry(px(30), px(40), px(9180), px(kRowHeight + 30));
  pnlTitle[0] = title(QStringLiteral("pnlTitle(0)"), QStringLiteral("작업년월"), p0, 0, 15, 900);
  cmdMoveMon[0] = button(QStringLiteral("cmdMoveMon(0)"), QStringLiteral("◀"), p0, 930, 0, 360);
  cmdMoveMon[0]->setToolTip(QStringLiteral("단축키: F2"));
  btnDate = button(QStringLiteral("btnDate"), QString(), p0, 1305, 0, 1050);
  btnDate->setToolTip(QStringLiteral("단축키: Ctrl + F2"));
  cmdMoveMon[1] = button(QStringLiteral("cmdMoveMon(1)"), QStringLiteral("▶"), p0, 2370, 0, 360);
  cmdMoveMon[1]->setToolTip(QStringLiteral("단축키: Shift + F2"));
  pnlTitle[1] = title(QStringLiteral("pnlTitle(1)"), QStringLiteral("거래처"), p0, 2850, 15, 800);
  fbCust = new ucFindBox(QStringLiteral("fbCust"), p0);
  fbCust->setGeometry(px(3680), px(15), px(3600), px(kRowHeight));
  btnBlockMode = button(QStringLiteral("btnBlockMode"), QStringLiteral("블럭  "), p0, 7380, 0, 690);
  btnBlockMode->setToolTip(QStringLiteral("그리드에서 블럭설정 모드로 전환"));
  btnBlockMode->setCheckable(true);
  btnMemo = button(QStringLiteral("btnMemo"), QStringLiteral("메모 &M  "), p0, 8085, 0, 690);
  btnRefresh = button(QStringLiteral("btnRefresh"), QStringLiteral("↻"), p0, 8790, 0, 375);
  btnRefresh->setToolTip(QStringLiteral("REFRESH"));

  // pnlTopsub(1): the listing mode, warehouse, person in charge, customer panel.
  QFrame* p1 = pnlTopsub[1];
  p1->setGeometry(px(30), px(450), px(9180), px(2 * kRowHeight + 60));
  optListDay[0] = new QRadioButton(QStringLiteral("하루"), p1);
  optListDay[1] = new QRadioButton(QStringLiteral("월"), p1);
  for (int i = 0; i < 2; ++i) {
    optListDay[size_t(i)]->setObjectName(QStringLiteral("optListDay(%1)").arg(i));
    optListDay[size_t(i)]->setGeometry(px(30 + i * 870), px(0), px(840), px(kRowHeight));
  }
  pnlTitle[6] = title(QStringLiteral("pnlTitle(6)"), QStringLiteral("창    고"), p1, 1800, 0, 800);
  hcmbSHouse = new CodeCombo(QStringLiteral("hcmbSHouse"), p1);
  hcmbSHouse->setGeometry(px(2630), px(0), px(1560), px(kRowHeight));
  pnlTitle[4] = title(QStringLiteral("pnlTitle(4)"), QStringLiteral("담 당 자"), p1, 4290, 0, 800);
  fbUser = new ucFindBox(QStringLiteral("fbUser"), p1);
  fbUser->setGeometry(px(5120), px(0), px(2160), px(kRowHeight));
  pnlTitle[3] = title(QStringLiteral("pnlTitle(3)"), QStringLiteral("☏전화"), p1, 0, 390, 800);
  pnlInfo[1] = info(QStringLiteral("pnlInfo(1)"), p1, 830, 390, 1500);
  pnlInfo[2] = info(QStringLiteral("pnlInfo(2)"), p1, 2360, 390, 1500);
  pnlTitle[5] = title(QStringLiteral("pnlTitle(5)"), QStringLiteral("세 액"), p1, 3960, 390, 700);
  pnlInfo[3] = info(QStringLiteral("pnlInfo(3)"), p1, 4690, 390, 600, Qt::AlignCenter);
  auto* dcTitle = title(QStringLiteral("SSPanel20"), QStringLiteral("할인율"), p1, 5390, 390, 700);
  Q_UNUSED(dcTitle);
  txtInput5 = shownValue(QStringLiteral("txtInput(5)"), p1, 6120, 390, 600);
  txtInput5->setAlignment(Qt::AlignRight);
  auto* priceTitle =
      title(QStringLiteral("SSPanel6(1)"), QStringLiteral("적용단가"), p1, 6820, 390, 800);
  Q_UNUSED(priceTitle);
  txtInput2 = shownValue(QStringLiteral("txtInput(2)"), p1, 7650, 390, 1110);

  // pnlTopsub(2): the buttons to the neighbouring work.
  QFrame* p2 = pnlTopsub[2];
  // Two rows of 375-twip buttons with a 45-twip gap between them; the second row starts at 420.
  p2->setGeometry(px(9300), px(40), px(5700), px(2 * 375 + 45));
  // Four buttons per row, each 1380 twips wide and 30 apart: left edges at 0, 1410, 2820 and 4230,
  // so the last ends at 5610, inside the panel's 5700.
  const int bw = 1380;
  btnPay = button(QStringLiteral("btnPay"), QStringLiteral("입금 F5  "), p2, 0, 0, bw);
  btnDel = button(QStringLiteral("btnDel"), QStringLiteral("삭제 F4  "), p2, bw + 30, 0, bw);
  btnDel->setForeColor(Qt::red);
  btnExcel =
      button(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), p2, 2 * (bw + 30), 0, bw);
  btnClose = button(QStringLiteral("btnClose"), CloseCaption(), p2, 3 * (bw + 30), 0, bw);
  btnOrdbook = button(QStringLiteral("btnOrdbook"), QStringLiteral("주문 &R  "), p2, 0, 420, bw);
  btnPrnSale =
      button(QStringLiteral("btnPrnSale"), QStringLiteral("명세서 F10   "), p2, bw + 30, 420, bw);
  btnPrnTax = button(QStringLiteral("btnPrnTax"), QStringLiteral("계산서 F11   "), p2,
                     2 * (bw + 30), 420, bw);

  // pnlTopsub(3): the day's sums and their hide box.
  QFrame* p3 = pnlTopsub[3];
  p3->setGeometry(px(9300), px(885), px(5700), px(690));
  spSum = new sheet::SpreadGrid(p3);
  spSum->setObjectName(QStringLiteral("spSum"));
  chkHideSum = new QCheckBox(p3);
  chkHideSum->setObjectName(QStringLiteral("chkHideSum"));
  auto* hideLabel = new QLabel(QStringLiteral("숨김"), p3);
  hideLabel->setObjectName(QStringLiteral("Label1(0)"));

  // pnlCustInfoAdv: further customer information.
  pnlCustInfoAdv = panel(QStringLiteral("pnlCustInfoAdv"), pnlTop, QFrame::Sunken);
  pnlCustInfoAdv->setGeometry(px(30), px(1150), px(9180), px(kRowHeight + 30));
  auto* advLabel = new QLabel(QStringLiteral("거래처 추가 정보"), pnlCustInfoAdv);
  advLabel->setObjectName(QStringLiteral("Label2"));
  advLabel->setGeometry(px(60), px(15), px(1650), px(kRowHeight));
  pnlTitle[2] =
      title(QStringLiteral("pnlTitle(2)"), QStringLiteral("성  명"), pnlCustInfoAdv, 1800, 15, 800);
  pnlInfo[0] = info(QStringLiteral("pnlInfo(0)"), pnlCustInfoAdv, 2630, 15, 1800);
  // The trade stop and the credit limit as stored: a user refused for the
  // limit sees it here.
  pnlInfo[4] = info(QStringLiteral("pnlInfo(4)"), pnlCustInfoAdv, 4500, 15, 600, Qt::AlignCenter);
  pnlInfo[5] = info(QStringLiteral("pnlInfo(5)"), pnlCustInfoAdv, 5130, 15, 1200, Qt::AlignRight);

  // The customer box searches customers and may add a new one; the staff box searches staff.
  fbCust->setFindType(FindCustomer);
  fbCust->setAddNew(true);
  fbCust->setAutoTab(false);
  fbUser->setFindType(FindStaff);
  fbUser->setAutoTab(false);

  connect(cmdMoveMon[0], &QPushButton::clicked, this, [this] { cmdMoveMon_Click(0); });
  connect(cmdMoveMon[1], &QPushButton::clicked, this, [this] { cmdMoveMon_Click(1); });
  connect(btnDate, &QPushButton::clicked, this, &FrmSlip_sale::btnDate_Click);
  connect(btnRefresh, &QPushButton::clicked, this, &FrmSlip_sale::Refresh_Sheet);
  connect(btnClose, &QPushButton::clicked, this, &FrmSlip_sale::closeWindow);
  for (int i = 0; i < 2; ++i)
    connect(optListDay[size_t(i)], &QRadioButton::clicked, this,
            [this, i] { optListDay_Click(i); });
  connect(chkHideSum, &QCheckBox::clicked, this, &FrmSlip_sale::chkHideSum_Click);
  connect(fbCust, &ucFindBox::FindComplete, this, &FrmSlip_sale::fbCust_FindComplete);
  connect(fbUser, &ucFindBox::FindComplete, this, &FrmSlip_sale::fbUser_FindComplete);
  // eventFilter watches the customer name box so that its focus-in can take a waiting caller.
  fbCust->nameBox()->installEventFilter(this);
}

void FrmSlip_sale::buildList() {
  pnlList = panel(QStringLiteral("pnlList"), this);
  spList = new sheet::SpreadGrid(pnlList);
  spList->setObjectName(QStringLiteral("spList"));
  pnlJego = new CaptionPanel(QStringLiteral(" 재고:"), pnlList);
  pnlJego->setObjectName(QStringLiteral("pnlJego"));
  pnlJego->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblJego = new QLabel(QStringLiteral("0"), pnlJego);
  lblJego->setObjectName(QStringLiteral("lblJego"));
  lblJego->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pnlBigo = new CaptionPanel(QStringLiteral("비고"), pnlList);
  pnlBigo->setObjectName(QStringLiteral("pnlBigo"));
  txtMemo = new QLineEdit(pnlList);
  txtMemo->setObjectName(QStringLiteral("txtMemo"));

  // The calendar is a child of the window itself, not of the list panel, and stays hidden until it
  // is asked for.
  MonthView1 = new QCalendarWidget(this);
  MonthView1->setObjectName(QStringLiteral("MonthView1"));
  MonthView1->setGridVisible(true);
  MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  MonthView1->resize(px(3600), px(2900));
  MonthView1->hide();
  MonthView1->installEventFilter(this);
  // The filter goes on every inner widget the calendar has made by now, because Esc arrives at
  // whichever of them has the focus.
  for (QWidget* w : MonthView1->findChildren<QWidget*>()) w->installEventFilter(this);
  // A click or Enter takes the date; Esc or the focus going elsewhere leaves it.
  connect(MonthView1, &QCalendarWidget::clicked, this, &FrmSlip_sale::MonthView1_DateClick);
  // activated covers Enter and a double click; both signals end in MonthView1_DateClick.
  connect(MonthView1, &QCalendarWidget::activated, this, &FrmSlip_sale::MonthView1_DateClick);
  // A null new focus, as when the application loses the focus, leaves the calendar open; only a
  // widget outside it closes it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (MonthView1->isVisible() && now && now != MonthView1 && !MonthView1->isAncestorOf(now))
      hideCalendar();
  });
}

void FrmSlip_sale::buildKeys() {
  // The window sees these keys before the control that has the focus.
  const Qt::KeyboardModifiers combos[] = {
      Qt::NoModifier,
      Qt::ShiftModifier,
      Qt::ControlModifier,
      Qt::AltModifier,
      Qt::ShiftModifier | Qt::ControlModifier,
      Qt::ShiftModifier | Qt::AltModifier,
      Qt::ControlModifier | Qt::AltModifier,
      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};
  const auto add = [this](int key, Qt::KeyboardModifiers mods, std::function<void()> action) {
    auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(mods, Qt::Key(key))), this);
    // Fires only while the focus is in this window or one of its children, so several open editors
    // do not share a key.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // A held key fires once.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
  };
  // QShortcut matches modifiers exactly, so each key is registered under all eight combinations
  // and fires whatever modifiers are held.
  for (Qt::KeyboardModifiers mods : combos) {
    // F2 with Shift moves forward a month, with Ctrl runs btnDate_Click and with Alt runs
    // todayMonth. F2 alone, and each of the four mixed combinations, moves back a month.
    if (mods == Qt::ShiftModifier) {
      add(Qt::Key_F2, mods, [this] {
        cmdMoveMon[1]->setFocus(Qt::ShortcutFocusReason);
        cmdMoveMon_Click(1);
      });
    } else if (mods == Qt::ControlModifier) {
      add(Qt::Key_F2, mods, [this] {
        btnDate->setFocus(Qt::ShortcutFocusReason);
        btnDate_Click();
      });
    } else if (mods == Qt::AltModifier) {
      add(Qt::Key_F2, mods, [this] { todayMonth(); });
    } else {
      add(Qt::Key_F2, mods, [this] {
        cmdMoveMon[0]->setFocus(Qt::ShortcutFocusReason);
        cmdMoveMon_Click(0);
      });
    }
    add(Qt::Key_F3, mods, [this] { newCustomer(); });
    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F10, Qt::Key_F11})
      add(key, mods, [this, key] { commandKey(key); });
  }
}

// Two rows by seven columns: labels in columns 1, 2, 4 and 6 on pale green, amounts in 3, 5 and 7
// with g_nAmtDec decimals, and every cell locked.
void FrmSlip_sale::InitSumSheet() {
  sheet::Sheet& s = spSum->sheet();
  s.setHeaderRows(0);
  s.setRowHeaderVisible(false);
  s.setCols(7);
  s.setRows(2);
  const double widths[] = {3.2, 5.2, 9.2, 5.2, 8.2, 5.2, 9.2};
  for (int c = 1; c <= 7; ++c) s.setColumnWidth(c, widths[c - 1]);
  s.setLocked(sheet::Range::all(), true);
  const std::pair<int, const char*> labels1[] = {
      {1, "일계"}, {2, "공급가"}, {4, "부가세"}, {6, "할  인"}};
  for (const auto& [col, text] : labels1) s.setText(1, col, QString::fromUtf8(text));
  s.setText(2, 2, QStringLiteral("합 계"));
  s.setText(2, 4, QStringLiteral("수 금"));
  s.setText(2, 6, QStringLiteral("미 수"));
  for (int c : {1, 2, 4, 6}) {
    s.setBackColor(sheet::Range::column(c), sheet::rgb(224, 240, 224));
    s.setAlignment(sheet::Range::column(c), Qt::AlignHCenter | Qt::AlignVCenter);
  }
  for (int c : {3, 5, 7}) SetNumberCellType(*spSum, c, g_nAmtDec, true);
  spSum->setSelectMode(sheet::SpreadGrid::Select::Cell);
  spSum->setTabStop(false);
  // No cell stands out as active.
  spSum->setActiveCell(0, 0);
  // As large as its two rows, so that it never scrolls.
  int width = 4;
  // The width is 4 pixels plus the seven column widths and the height is two rows plus 4, so the
  // whole grid shows. The hide box and its label then sit to its right, and the panel is widened
  // by 570 twips to hold them.
  for (double w : widths) width += spSum->pixelsForChars(w);
  const int height = 2 * spSum->pixelsForPoints(s.look().rowHeight) + 4;
  spSum->setGeometry(0, 0, width, height);
  chkHideSum->setGeometry(width + px(150), px(30), px(300), px(300));
  QWidget* panel = chkHideSum->parentWidget();
  panel->findChild<QLabel*>(QStringLiteral("Label1(0)"))
      ->setGeometry(width + px(90), px(330), px(480), px(260));
  panel->resize(width + px(570), panel->height());
}

// Saves the window's place only when FormPlaceChanged reports a change, and never refuses the
// close.
bool FrmSlip_sale::queryUnload() {
  if (FormPlaceChanged(this)) SaveFormIni(this);
  return true;
}

// Inside the main window the sub window is closed, so its frame goes with the form.
void FrmSlip_sale::closeWindow() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void FrmSlip_sale::activated(bool active) {
  // The sub-window signal and the window events can report the same state again; only a change
  // updates the status bar.
  if (active == m_bActive) return;
  m_bActive = active;
  if (!active) {
    SetStatusMsg(QString());
    return;
  }
  // The customer box is reached by F3 and the mouse, not by Tab.
  fbCust->nameBox()->setFocusPolicy(Qt::ClickFocus);
  SetStatusMsg(statusText());
}

QString FrmSlip_sale::statusText() const {
  // The key F5 pays on a purchase slip, as its button says.
  const QString pay = m_iBusiMode == 0 ? QStringLiteral("출금") : QStringLiteral("입금");
  return QStringLiteral("새거래처:[F3], 삭제:[F4], %1:[F5], 반품내역:[F6], 샘플출고:[F7]").arg(pay);
}

bool FrmSlip_sale::event(QEvent* event) {
  // A window of its own (not inside the main window) is told by the system.
  if (!qobject_cast<QMdiSubWindow*>(parentWidget())) {
    // Inside the main window, activation comes from subWindowActivated, connected in showEvent, so
    // these events are read only for a free-standing window.
    if (event->type() == QEvent::WindowActivate) activated(true);
    if (event->type() == QEvent::WindowDeactivate) activated(false);
  }
  return FormBase::event(event);
}

void FrmSlip_sale::showEvent(QShowEvent* event) {
  FormBase::showEvent(event);
  // m_bLoaded makes the rest run on the first show only; later shows just pass to the base.
  if (m_bLoaded) return;
  m_bLoaded = true;
  // Inside the main window its client area tells which window is the active one.
  if (QMdiArea* area = MdiArea()) {
    connect(area, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* w) { activated(w && w->widget() == this); });
    // The window may already be the active sub window before the connection exists, so the current
    // state is taken once by hand.
    if (area->activeSubWindow() && area->activeSubWindow()->widget() == this) activated(true);
  }
  fbCust->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_sale::focusInEvent(QFocusEvent* event) {
  FormBase::focusInEvent(event);
  // The window itself takes no keys: the focus goes on where the user types,
  // the customer box until a customer is chosen, then the grid.
  if (fbCust->code().isEmpty())
    fbCust->setFocus(Qt::OtherFocusReason);
  else
    spList->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_sale::resizeEvent(QResizeEvent* event) {
  FormBase::resizeEvent(event);
  // Skipped while minimized, so the children keep their last geometry.
  if (isMinimized()) return;
  const int w = width();
  const int h = height();
  // The top panel spans the full width. The buttons and the sums then move to the right edge less
  // 60 twips, but never further left than 9300 twips, where they would cover the customer panels.
  pnlTop->setGeometry(0, 0, w, px(kTopHeight));
  // The buttons and the sums keep to the right edge.
  for (QFrame* p : {pnlTopsub[2], pnlTopsub[3]})
    p->move(qMax(px(9300), w - p->width() - px(60)), p->y());
  const int listTop = pnlTop->height() + 2;
  pnlList->setGeometry(0, listTop, w, qMax(0, h - listTop));
  const int m = px(kGap);
  const int memoH = px(kMemoHeight);
  // The grid takes the width less two gaps, and the height less three gaps and the memo row; qMax
  // keeps a tiny window from giving negative sizes.
  spList->setGeometry(m, m, qMax(0, pnlList->width() - 2 * m),
                      qMax(0, pnlList->height() - 3 * m - memoH));
  const int memoTop = spList->y() + spList->height() + m;
  int x = m;
  // With the stock panel shown, the memo caption moves right by its 2400 twips plus a 30-twip gap;
  // when it is hidden, the caption starts at the first gap.
  if (m_bJegoShown) {
    pnlJego->setGeometry(x, memoTop, px(2400), memoH);
    lblJego->setGeometry(px(600), 0, pnlJego->width() - px(660), memoH);
    x += pnlJego->width() + px(30);
  }
  pnlBigo->setGeometry(x, memoTop, px(700), memoH);
  x += pnlBigo->width() + px(30);
  // The memo box takes whatever is left of the width.
  txtMemo->setGeometry(x, memoTop, qMax(0, pnlList->width() - x - m), memoH);
}

bool FrmSlip_sale::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees Show before showEvent sets m_bLoaded, so this runs once. The sub window is
  // centred across the client area's viewport and put at its top, with x never below 0.
  if (watched == this && event->type() == QEvent::Show && !m_bLoaded) {
    // Centred at the top of the main window's client area, unless the
    // layout file (applied right after) says otherwise.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && MdiArea())
      sub->move(qMax(0, (MdiArea()->viewport()->width() - sub->width()) / 2), 0);
  } else if (watched == fbCust->nameBox() && event->type() == QEvent::FocusIn) {
    // A caller waiting on the stand-by list is taken into the box, once the
    // focus has settled there.
    QMetaObject::invokeMethod(this, &FrmSlip_sale::takeWaitingCall, Qt::QueuedConnection);
  } else if (event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Esc inside the calendar or any of its parts closes it and is consumed; Esc anywhere else
    // goes on as usual.
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (w == MonthView1 || MonthView1->isAncestorOf(w))) {
      hideCalendar();
      return true;
    }
  }
  return FormBase::eventFilter(watched, event);
}

void FrmSlip_sale::InitForm(int busimode, int kind) {
  Q_UNUSED(kind);
  // A side other than the two would read the purchases while being neither.
  if (busimode != 0 && busimode != 1) return;
  m_iBusiMode = busimode;
  // The side goes to the customer box as its filter text, "0" or "1".
  fbCust->setFilterVal(QString::number(busimode));
  sheet::Sheet& sums = spSum->sheet();
  if (busimode == 0) {
    setWindowTitle(QStringLiteral("매입전표 등록"));
    sums.setText(2, 4, QStringLiteral("지 불"));
    sums.setText(2, 6, QStringLiteral("미 불"));
    btnPay->setText(QStringLiteral("출금 F5  "));
    btnPrnSale->setEnabled(false);
  } else {
    setWindowTitle(QStringLiteral("매출전표 등록 (명세서No : )"));
    sums.setText(2, 4, QStringLiteral("수 금"));
    sums.setText(2, 6, QStringLiteral("미 수"));
    btnPay->setText(QStringLiteral("입금 F5  "));
  }
  updateCommandButtons();
  // The status bar belongs to this window only while it is active; otherwise the new text waits
  // for activated.
  if (m_bActive) SetStatusMsg(statusText());
  // The person in charge, the item search code and the customer are emptied before DispCustInfo
  // and Refresh_Sheet, so the panel and the grid are rebuilt with no customer on the new side.
  fbUser->setText(QString());
  m_sFindPCode.clear();
  fbCust->setText(QString());
  DispCustInfo();
  Refresh_Sheet();
  // The focus is set only once the window is shown; before that, showEvent puts it in the customer
  // box.
  if (isVisible()) fbCust->setFocus(Qt::OtherFocusReason);
}
