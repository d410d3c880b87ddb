#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <utility>

class CallerIdDevice;
class CaptionPanel;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

// One entry of the main menu. The table drives the menus, the toolbar, the
// start screen and the tests alike.
struct MainMenuRow {
  // When the entry is shown: always, never (the design keeps it hidden), or
  // only while delivery vehicles are in use.
  enum class Vis { Shown, Hidden, DelCar };

  const char* parent;   // objectName of the menu that holds it; "" = the menu bar
  const char* item;     // objectName; null for a separator
  const char* caption;  // "&" marks the access key; inner blanks belong to it
  const char* shortcut;
  const char* key;     // menu-rights key; "" = no right check
  const char* title;   // title registered with the key
  const char* window;  // window opened; "" = a command of its own
  // How it opens: 'A' show the window (an open one is brought forward),
  // 'B' reopen it for a trade side, 'C' receipt/payment editor, modal below
  // the toolbar, 'D' modal dialog, 'E' no right check, 'M' a menu, '-' a
  // separator.
  char pattern;
  int side;  // busimode: 0 purchase, 1 sale
  int kind;  // the special-price list's kind: 0 unit prices, 1 discounts
  Vis vis;
};

const QList<MainMenuRow>& MainMenuRows();
const MainMenuRow* FindMainMenuRow(const QString& item);

// Our own pictures for the toolbar buttons (1 to 19) and the window.
QIcon MainToolbarIcon(int button);
QIcon MainWindowIcon();

// The program's one top-level window: menus, toolbar, status bar, the
// child-window area and the two caller-ID devices. Closing it ends the run.
class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // Shows the window maximised, opens the caller-ID ports, asks for the
  // business place's own name on first use and opens the start screen.
  void ShowAndStart();

  void OpenSeeID();
  void CloseSeeID();
  // Logs a caller number and hands it to the sales slip when that is the
  // active window and takes it; otherwise the number waits on the stand-by list.
  void ProcessCallerID(const QString& number);

  // Runs a menu command exactly as a click on its item (right check included).
  void RunMenuCommand(const QString& item);
  // Runs the command of a toolbar button (1 to 19).
  void RunToolbarCommand(int index);

  QAction* MenuAction(const QString& item) const { return m_actions.value(item); }
  QAction* ToolbarAction(int index) const;
  QToolBar* Toolbar1() const { return m_toolbar; }
  QMdiArea* mdiArea() const { return m_mdi; }
  CaptionPanel* pnlUserName() const { return m_pnlUserName; }
  // The text of a status-bar panel (1 to 9).
  QString PanelText(int panel) const;
  CallerIdDevice* seeid(int index) const { return m_seeid[index]; }

  // Set before closing for a reinstall: no question, no backup dialog.
  bool m_bNoExitQuery = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // layout and status bar (frmMain.cpp)
  void buildToolbar();
  void buildStatusBar();
  void refreshClock();
  void updateToolbarStates();
  void showPlaceName();
  void placeUserNamePanel();
  QString captionText() const;
  void firstRunCheck();
  void openStartScreen();

  // menus and commands (frmMain_menus.cpp)
  void buildMenus();
  void applyMenuVisibility();
  void updateCommandStates();
  void fillWindowList();
  bool canOpen(const MainMenuRow& row) const;
  void runRow(const MainMenuRow& row);
  void openPlain(const MainMenuRow& row);
  void openForSide(const MainMenuRow& row);
  void openReceiptEditor(const MainMenuRow& row);
  void openModalDialog(const MainMenuRow& row);
  // A dialog modal over this window (placed by `place` first); any other
  // window shown as a child.
  void showModalForm(QWidget* form, const std::function<void(QWidget*)>& place);
  void runOwnCommand(const QString& item);
  void backupCommand(const QString& item);
  void reinstallCommand();
  void startCalculator();
  void openManual();

  // caller ID (frmMain_callerid.cpp); its test input comes through eventFilter
  // on the empty client area
  void createCallerIdDevices();
  void onCallReceived(int index, int kind, const QString& text);
  void askTestNumber();

  // close (frmMain_close.cpp)
  bool confirmClose();
  bool unloadAll();

  QMdiArea* m_mdi = nullptr;
  QToolBar* m_toolbar = nullptr;
  CaptionPanel* m_pnlUserName = nullptr;
  std::array<QLabel*, 9> m_panels{};
  QTimer* m_clock = nullptr;
  std::array<CallerIdDevice*, 2> m_seeid{};
  QHash<QString, QAction*> m_actions;
  QList<std::pair<QAction*, const MainMenuRow*>> m_rowActions;
  QHash<QString, QMenu*> m_menus;
  QList<QAction*> m_toolActions;
  QMenu* m_windowMenu = nullptr;
  QList<QAction*> m_windowListActions;
  bool m_unloaded = false;
};
