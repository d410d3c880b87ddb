/*
 * Builds the main window's shell and its start-up steps. The constructor creates the MDI area, the
 * caller-ID devices, the table-driven menus, the toolbar and the status bar, fills the panels from
 * session globals, and then sets menu visibility and enabled states. Toolbar buttons map by
 * 1-based number onto kToolButtons and run their command through RunMenuCommand, so a button is
 * enabled only while its menu item is. A one-second timer keeps the date and time panels current,
 * and panel 9 receives status messages through the status sink. ShowAndStart is called after
 * construction to maximise the window, open the ports, run the first-run check and open the start
 * screen.
 */
#include "shell/frmMain.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "common/ui/CaptionPanel.h"
#include "common/ui/access_keys.h"
#include "common/ui/form_look.h"
#include "common/ui/forms.h"
#include "common/ui/main_services.h"
#include "core/app_events.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/program_folder.h"
#include "core/server_db.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/status.h"
#include "core/text.h"
#include "core/version.h"
#include "platform/interaction.h"
#include "shell/backgrounds.h"

namespace {

// The toolbar: caption and the menu item whose command it runs; separators
// have no caption. Button 11 asks which ledger to show.
struct ToolButton {
  // A null caption makes the entry a separator.
  const char* caption;
  // Null for separators and for the ledger button, which asks the user instead of running a fixed
  // command.
  const char* command;
};
// Entry i is button i+1. Separators are buttons 3, 8, 10, 15 and 18.
const ToolButton kToolButtons[19] = {
    {"거래처", "mnuBuyer"},    {"상품등록", "mnuProduct"}, {nullptr, nullptr},
    {"매입등록", "mnuSlip1"},  {"매출등록", "mnuSlip2"},   {"생산등록", "mnuMake_entry"},
    {"POS", "mnuPOS"},         {nullptr, nullptr},         {"경비등록", "mnuCash"},
    {nullptr, nullptr},        {"거래원장", nullptr},      {"재고현황", "mnuStock"},
    {"일계표", "mnuDay"},      {"그래프", "mnuGraph"},     {nullptr, nullptr},
    {"스케줄", "mnuSchedule"}, {"문자팩스", "mnuSMS"},     {nullptr, nullptr},
    {"종료", "mnuExit"},
};
constexpr int kLedgerButton = 11;
// Button 13 (the daily sheet) is hidden by buildToolbar but keeps its action and slot.
constexpr int kDailySumButton = 13;

// Designed widths of the status-bar panels in twips; the database folder's
// panel takes 1500 twips from the host panel, which stays blank.
constexpr int kPanelTwips[9] = {1400, 600, 1300, 1800, 2700, 600, 1300, 1300, 0};
// Panel 4 becomes 1800 - 1500 = 300 twips and panel 5 becomes 2700 + 1500 = 4200. Panel 9's 0
// gives it no fixed width, so it stretches.
constexpr int kHostShareTwips = 1500;

// Shown in the status panel at start-up through SetStatusMsg.
QString vendorBanner() {
  return QStringLiteral("%1 고객지원센터  대표전화 %2")
      .arg(QString::fromUtf8(version::kCompanyName), QString::fromUtf8(version::kSupportPhone));
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  RegisterForm(this);

  m_bNoExitQuery = false;
  QIcon icon = AppIcon();
  // When AppIcon gives a null icon, the compiled-in program picture is used.
  setWindowIcon(icon.isNull() ? MainWindowIcon() : icon);

  m_mdi = new QMdiArea(this);
  m_mdi->setObjectName(QStringLiteral("MDIClient"));
  setCentralWidget(m_mdi);
  SetMdiArea(m_mdi);
  GiveChildWindowsTheirAccessKeys(this, m_mdi);
  // The empty client area takes the caller-ID test input.
  m_mdi->viewport()->installEventFilter(this);

  // Order matters here. The status bar must exist before its panels are filled and the status sink
  // is set. The menus must exist before updateCommandStates, because each toolbar button's state
  // is read from its menu action.
  createCallerIdDevices();
  buildMenus();
  buildToolbar();
  buildStatusBar();

  // These lambdas capture this. unloadAll and the destructor reset them so that nothing calls into
  // a destroyed window.
  SetMainSeeIDActions([this] { OpenSeeID(); }, [this] { CloseSeeID(); });
  SetMainPickerAnchor(m_toolbar);
  connect(&AppEvents::instance(), &AppEvents::sessionPlaceRenamed, this, &frmMain::showPlaceName);
  SetStatusSink([this](const QString& text) { m_panels[8]->setText(text); });

  m_panels[1]->setText(QLocale().dayName(Seam().today().dayOfWeek(), QLocale::ShortFormat));
  m_panels[5]->setText(g_sUCode);
  m_panels[6]->setText(g_sLoginID);
  m_panels[7]->setText(g_sUName);
  SetStatusMsg(vendorBanner());
  // Where the session's data lies: the database folder, or the server that
  // takes its place. A long path or host name is cut by the panel and read
  // whole in its tooltip.
  m_panels[4]->setText(MainDatabasePanelText());
  m_panels[4]->setToolTip(MainDatabasePanelText());

  FillSessionValue(Setting::DelCarUse);
  // applyMenuVisibility shows the DelCar rows by g_bDelCarUse, so the delivery-vehicle setting is
  // filled in just before it.
  applyMenuVisibility();
  updateCommandStates();

  setWindowTitle(captionText());
  LoadMainBG(this, m_mdi);

  StyleTitlePanel(m_pnlUserName);
  showPlaceName();
}

frmMain::~frmMain() {
  // When closeEvent has already run unloadAll, these hooks are cleared already. Otherwise the
  // destructor clears the global hooks that point at this window.
  if (!m_unloaded) {
    FreeMainBG();
    SetStatusSink(nullptr);
    SetMainSeeIDActions({}, {});
    SetMainPickerAnchor(nullptr);
  }
}

// With major 1, minor 2 and revision 3, the caption reads "Ver.1.2.3", followed by the support
// host.
QString frmMain::captionText() const {
  return QStringLiteral("%1 %2 Ver.%3.%4.%5           홈페이지 - %6")
      .arg(QString::fromUtf8(version::kCompanyName), QString::fromUtf8(version::kProductName))
      .arg(version::kMajor)
      .arg(version::kMinor)
      .arg(version::kRevision)
      .arg(QString::fromUtf8(version::kSupportHost));
}

void frmMain::buildToolbar() {
  m_toolbar = new QToolBar(this);
  m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
  m_toolbar->setMovable(false);
  m_toolbar->setFloatable(false);
  m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  m_toolbar->setIconSize(QSize(32, 32));
  // Hiding the toggle action and blocking the context menu stop the user from hiding or moving the
  // toolbar.
  m_toolbar->toggleViewAction()->setVisible(false);
  m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, m_toolbar);

  for (int i = 0; i < 19; ++i) {
    const ToolButton& b = kToolButtons[i];
    const int index = i + 1;
    QAction* a = nullptr;
    // Separators also get a name and a slot in m_toolActions, so m_toolActions[n-1] is always
    // button n.
    if (!b.caption) {
      a = m_toolbar->addSeparator();
    } else {
      a = m_toolbar->addAction(MainToolbarIcon(index), QString::fromUtf8(b.caption));
      connect(a, &QAction::triggered, this, [this, index] { RunToolbarCommand(index); });
    }
    a->setObjectName(QStringLiteral("Toolbar1_%1").arg(index));
    m_toolActions << a;
  }
  m_toolActions[kDailySumButton - 1]->setVisible(false);

  // The business place's name stands over the toolbar at its right end,
  // whatever room the buttons leave.
  m_pnlUserName = new CaptionPanel(QString(), m_toolbar);
  m_pnlUserName->setObjectName(QStringLiteral("pnlUserName"));
  m_toolbar->installEventFilter(this);
}

void frmMain::showPlaceName() {
  // The place's name as the user typed it, "&" and all.
  m_pnlUserName->setCaption(QString(g_sOName).replace(QLatin1Char('&'), QStringLiteral("&&")));
  placeUserNamePanel();
}

void frmMain::placeUserNamePanel() {
  // Nothing is placed while the window is minimised; the next resize places the panel again.
  if (isMinimized()) return;
  // The panel is at least 3600 twips wide, or wider when its text needs it. It is anchored to the
  // toolbar's right edge, 3 px in from top and bottom, and raised above any buttons it covers.
  const int width = qMax(TwipsToPx(3600), m_pnlUserName->sizeHint().width());
  const int margin = 3;
  m_pnlUserName->setGeometry(m_toolbar->width() - width, margin, width,
                             m_toolbar->height() - 2 * margin);
  m_pnlUserName->raise();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_toolbar && event->type() == QEvent::Resize) placeUserNamePanel();
  if (watched == m_mdi->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only Shift, Ctrl and Alt are compared, so the test prompt opens on a right click with
    // exactly Ctrl+Shift held. The click is consumed, so the MDI area never sees it.
    const Qt::KeyboardModifiers keys =
        mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mouse->button() == Qt::RightButton && keys == (Qt::ShiftModifier | Qt::ControlModifier)) {
      askTestNumber();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

QAction* frmMain::ToolbarAction(int index) const {
  // Numbers outside 1 to 19 give null. A separator's number gives its separator action.
  return index >= 1 && index <= m_toolActions.size() ? m_toolActions[index - 1] : nullptr;
}

void frmMain::RunToolbarCommand(int index) {
  if (index < 1 || index > 19) return;
  if (index == kLedgerButton) {
    // Any answer other than vbYes opens the purchase ledger.
    const int answer =
        MsgYesNo(QStringLiteral("매출처원장을 띄울까요? 아니오 선택시 매입처원장을 띄웁니다."));
    RunMenuCommand(answer == vbYes ? QStringLiteral("mnuSLedger") : QStringLiteral("mnuBLedger"));
    return;
  }
  // Separators have no command, so they do nothing here.
  if (const char* command = kToolButtons[index - 1].command)
    RunMenuCommand(QString::fromLatin1(command));
}

void frmMain::updateToolbarStates() {
  for (int i = 0; i < 19; ++i) {
    const ToolButton& b = kToolButtons[i];
    if (!b.caption) continue;
    // The ledger button has no command of its own, so its state follows mnuSLedger. A missing menu
    // action leaves the button disabled.
    QAction* command = MenuAction(QString::fromLatin1(b.command ? b.command : "mnuSLedger"));
    m_toolActions[i]->setEnabled(command && command->isEnabled());
  }
}

void frmMain::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  for (int i = 0; i < 9; ++i) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(3);
    int twips = kPanelTwips[i];
    if (i == 3) twips -= kHostShareTwips;
    if (i == 4) twips += kHostShareTwips;
    if (twips > 0) panel->setFixedWidth(TwipsToPx(twips));
    // Only panel 9 gets stretch factor 1, so it takes whatever width remains.
    bar->addWidget(panel, i == 8 ? 1 : 0);
    m_panels[i] = panel;
  }
  m_panels[1]->setAlignment(Qt::AlignCenter);
  m_clock = new QTimer(this);
  m_clock->setInterval(1000);
  connect(m_clock, &QTimer::timeout, this, &frmMain::refreshClock);
  // Filled once before the timer starts, so the panels are not blank for the first second.
  refreshClock();
  m_clock->start();
}

void frmMain::refreshClock() {
  // Date and time follow the clock; the weekday stays that of the start day.
  const QDateTime now = Seam().now();
  m_panels[0]->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
  m_panels[2]->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

QString frmMain::PanelText(int panel) const {
  // Panels are numbered 1 to 9; any other number gives an empty string.
  return panel >= 1 && panel <= 9 ? m_panels[panel - 1]->text() : QString();
}

void frmMain::ShowAndStart() {
  // Without a window manager (a kiosk session) maximising does nothing, so
  // the window first takes the whole screen by itself.
  if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  showMaximized();
  // The caller-ID ports open first, then the first-run check, and only after that the start
  // screen.
  OpenSeeID();
  firstRunCheck();
  openStartScreen();
}

void frmMain::firstRunCheck() {
  QString name;
  try {
    name = NullToStr(GetSQLValue(QStringLiteral("SELECT compname FROM office WHERE code = 1")));
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("MDIForm_Load"), objectName());
    return;
  }
  if (name != QString::fromUtf8(kSampleOfficeName)) return;

  // The business place still carries the sample's name: the user gives it
  // the business's own before anything else.
  QWidget* form = CreateForm(QStringLiteral("FrmOffice_save"));
  if (!form) return;
  // SetFormMode is called by name. If the form has no such invokable method, the call fails and
  // the form keeps its default mode.
  QMetaObject::invokeMethod(form, "SetFormMode", Q_ARG(int, 2), Q_ARG(QWidget*, nullptr),
                            Q_ARG(QString, QStringLiteral("1")));
  auto* dialog = qobject_cast<QDialog*>(form);
  if (!dialog) {
    ShowChildForm(form);
    return;
  }
  // A dialog without a parent is given this window as its parent, keeping its own flags plus
  // Qt::Dialog, so it stays a separate window owned by the main window.
  if (!dialog->parentWidget()) dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
  // The dialog has not been shown yet, so its size hint is used unless it was sized explicitly.
  const QSize size = dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : dialog->sizeHint();
  const QPoint client = m_mdi->mapToGlobal(QPoint(0, 0));
  // The dialog is centred over the client area in screen coordinates. With the client area at
  // (0,60) and 1000x600, a 400x300 dialog goes to (300,210).
  dialog->move(client.x() + (m_mdi->width() - size.width()) / 2,
               client.y() + (m_mdi->height() - size.height()) / 2);
  // If the dialog deletes itself while modal, the guard becomes null and the delete does nothing;
  // otherwise the dialog is freed here.
  QPointer<QDialog> guard(dialog);
  ShowModal(dialog);
  delete guard.data();
}

void frmMain::openStartScreen() {
  static const char* const kStartItems[] = {"mnuSlip1", "mnuSlip2", "mnuDeposite", "mnuPayment",
                                            "mnuPOS"};
  const QString value = ReadSetting(Setting::StartForm);
  const double number = LeadingNumber(value);
  // The setting's number selects kStartItems by rounding. For example, 3.4 rounds to 3 and opens
  // mnuDeposite. Values below 0.5 or from 5.5 up open nothing.
  if (!(number >= 0.5 && number < 5.5)) return;
  RunMenuCommand(QString::fromLatin1(kStartItems[qRound(number) - 1]));
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  DrawMainBG(this);
  // The name panel is re-anchored to the toolbar's new right edge.
  placeUserNamePanel();
}
