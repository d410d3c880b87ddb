/*
 * Builds the menu bar from the MainMenuRows table and dispatches menu commands by each row's
 * pattern. buildMenus walks the rows in order, so a menu ('M') row must come before the rows it
 * holds. Each action is paired with its row in m_rowActions, and named actions go into m_actions
 * for lookup by item. RunMenuCommand finds the row and drops items whose window cannot be made. It
 * then sends the command on: A shows the window, B reopens it for a side, C and D run modally
 * through showModalForm, and anything else goes to runOwnCommand. Enabled states are recomputed
 * each time a menu is about to show.
 */
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QToolBar>

#include "common/ui/form_look.h"
#include "common/ui/forms.h"
#include "core/messages.h"
#include "core/report_db.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/support_pages.h"
#include "platform/interaction.h"
#include "platform/paths.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmOptions.h"
#include "tools/backup.h"
#include "tools/reinstall.h"
#include "tools/ui/standby_calls.h"

namespace {

// Dialogs of the core that the menu opens without a registered factory.
QDialog* createCoreDialog(const QString& name, QWidget* owner) {
  // frmOptions is the only core dialog. isCoreDialog must name the same dialogs, so that canOpen
  // enables exactly what this function can create.
  if (name == QLatin1String("frmOptions")) return new frmOptions(owner);
  return nullptr;
}

bool isCoreDialog(const QString& name) { return name == QLatin1String("frmOptions"); }

}  // namespace

void frmMain::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));
  for (const MainMenuRow& row : MainMenuRows()) {
    const QString parent = QString::fromLatin1(row.parent);
    // A parent is looked up by name among menus already built; an empty parent means the menu bar
    // itself.
    QMenu* holder = parent.isEmpty() ? nullptr : m_menus.value(parent);
    QAction* action = nullptr;
    if (row.pattern == '-') {
      action = holder->addSeparator();  // NOLINT: every separator row names its menu
    } else if (row.pattern == 'M') {
      QMenu* menu = holder ? holder->addMenu(QString::fromUtf8(row.caption))
                           : bar->addMenu(QString::fromUtf8(row.caption));
      // The menu takes its row's item as its name, which is how later rows find it as their
      // parent.
      menu->setObjectName(QString::fromLatin1(row.item));
      // Commands whose windows arrived after the menu was built become usable.
      connect(menu, &QMenu::aboutToShow, this, &frmMain::updateCommandStates);
      m_menus.insert(menu->objectName(), menu);
      action = menu->menuAction();
    } else {
      const QString caption = QString::fromUtf8(row.caption);
      action = holder ? holder->addAction(caption) : bar->addAction(caption);
      // An empty shortcut string means the item has no shortcut.
      if (*row.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
      const QString item = QString::fromLatin1(row.item);
      // Clicks go through RunMenuCommand, so they get the same checks as commands run by name.
      connect(action, &QAction::triggered, this, [this, item] { RunMenuCommand(item); });
    }
    // Separators have no item and stay out of m_actions, but they are still paired with their row
    // below.
    if (row.item) {
      action->setObjectName(QString::fromLatin1(row.item));
      m_actions.insert(action->objectName(), action);
    }
    // Stores a pointer into the table MainMenuRows returns. applyMenuVisibility and
    // updateCommandStates read it later.
    m_rowActions.append({action, &row});
  }
  // The window menu is found by its row's name, and its window list is rebuilt every time it
  // opens.
  m_windowMenu = m_menus.value(QStringLiteral("mnu_window"));
  connect(m_windowMenu, &QMenu::aboutToShow, this, &frmMain::fillWindowList);
}

void frmMain::applyMenuVisibility() {
  for (const auto& [action, row] : m_rowActions) {
    // Shown rows are left alone and Hidden rows are always hidden. DelCar rows follow g_bDelCarUse
    // as it stands when this runs.
    if (row->vis == MainMenuRow::Vis::Hidden) action->setVisible(false);
    if (row->vis == MainMenuRow::Vis::DelCar) action->setVisible(g_bDelCarUse);
  }
}

bool frmMain::canOpen(const MainMenuRow& row) const {
  const QString window = QString::fromLatin1(row.window);
  switch (row.pattern) {
    case 'A':
    case 'B':
    case 'C':
      return HasFormFactory(window);
    case 'D':
      // D rows can also open a core dialog. Own commands and every other pattern are always
      // enabled.
      return isCoreDialog(window) || HasFormFactory(window);
    default:
      return true;
  }
}

void frmMain::updateCommandStates() {
  for (const auto& [action, row] : m_rowActions)
    if (row->item && row->pattern != 'M') action->setEnabled(canOpen(*row));
  updateToolbarStates();
}

void frmMain::RunMenuCommand(const QString& item) {
  const MainMenuRow* row = FindMainMenuRow(item);
  // An unknown item, a menu or a separator runs nothing.
  if (!row || row->pattern == 'M' || row->pattern == '-') return;
  // A window that is not part of the program yet: its item stays grey and
  // nothing opens, whichever way the command is asked for.
  if (!canOpen(*row)) return;
  // Pattern E and any other letter fall through to runOwnCommand.
  switch (row->pattern) {
    case 'A':
      openPlain(*row);
      break;
    case 'B':
      openForSide(*row);
      break;
    case 'C':
      openReceiptEditor(*row);
      break;
    case 'D':
      openModalDialog(*row);
      break;
    default:
      runOwnCommand(item);
      break;
  }
}

void frmMain::openPlain(const MainMenuRow& row) {
  // A failed rights check stops here, before any window is found or made.
  if (!PassAuthority(QString::fromLatin1(row.key), QString::fromUtf8(row.title))) return;
  const QString window = QString::fromLatin1(row.window);
  // An open window is reused; a new one is made only when none is found.
  QWidget* form = FindForm(window);
  if (!form) form = CreateForm(window);
  ShowChildForm(form);
}

void frmMain::openForSide(const MainMenuRow& row) {
  if (!PassAuthority(QString::fromLatin1(row.key), QString::fromUtf8(row.title))) return;
  // The other side's window (or this side's) is replaced by a fresh one;
  // one that keeps its unsaved input stays as it is.
  QWidget* form = ReopenForm(QString::fromLatin1(row.window));
  if (!form) return;
  // Side and kind reach the window only when it derives from FormBase.
  if (auto* base = qobject_cast<FormBase*>(form)) base->InitForm(row.side, row.kind);
  ShowChildForm(form);
}

void frmMain::showModalForm(QWidget* form, const std::function<void(QWidget*)>& place) {
  auto* dialog = qobject_cast<QDialog*>(form);
  if (!dialog) {
    ShowChildForm(form);
    return;
  }
  if (!dialog->parentWidget()) dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
  // Placement happens after reparenting and before the dialog is shown.
  if (place) place(dialog);
  // The guard lets a dialog that deletes itself while modal end safely; otherwise it is deleted
  // here.
  QPointer<QDialog> guard(dialog);
  ShowModal(dialog);
  delete guard.data();
}

void frmMain::openReceiptEditor(const MainMenuRow& row) {
  if (!PassAuthority(QString::fromLatin1(row.key), QString::fromUtf8(row.title))) return;
  QWidget* form = CreateForm(QString::fromLatin1(row.window));
  if (!form) return;
  // A new slip of the side, ready for the next one after each save.
  QMetaObject::invokeMethod(form, "SetFormMode", Q_ARG(int, 1), Q_ARG(int, row.side),
                            Q_ARG(QString, QString()));
  // When the form has a continue-add checkbox, it is shown and ticked.
  if (auto* chk = form->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd"))) {
    chk->setChecked(true);
    chk->setVisible(true);
  }
  // Pattern C dialogs are placed against the toolbar by PositionFormAt.
  showModalForm(form, [this](QWidget* dialog) { PositionFormAt(dialog, m_toolbar, 2, 3); });
}

void frmMain::openModalDialog(const MainMenuRow& row) {
  if (!PassAuthority(QString::fromLatin1(row.key), QString::fromUtf8(row.title))) return;
  const QString window = QString::fromLatin1(row.window);
  // A registered factory takes precedence over the core dialog.
  QWidget* form = HasFormFactory(window) ? CreateForm(window) : createCoreDialog(window, this);
  if (form) showModalForm(form, {});
}

void frmMain::runOwnCommand(const QString& item) {
  if (item == QLatin1String("mnuBase_Exit") || item == QLatin1String("mnuExit")) {
    // close() runs closeEvent, which asks its question and may run the backup.
    close();
  } else if (item == QLatin1String("mnuDataBackup") || item == QLatin1String("mnuFile_Restore") ||
             item == QLatin1String("mnuFile_DBAS")) {
    backupCommand(item);
  } else if (item == QLatin1String("mnuReInstall")) {
    reinstallCommand();
  } else if (item == QLatin1String("mnuTool_Calc")) {
    startCalculator();
  } else if (item == QLatin1String("mnuView_Help")) {
    openManual();
  } else if (item == QLatin1String("mnuHomePage")) {
    GoHomePage();
  } else if (item == QLatin1String("mnuSupport")) {
    GoRemoteSupport();
  } else if (item == QLatin1String("mnuAbout")) {
    // The about box is a stack object, destroyed when this branch ends.
    frmAbout about(this);
    ShowModal(&about);
  } else if (item == QLatin1String("mnuAllWinClose")) {
    CloseAllForms(objectName());
  } else if (item == QLatin1String("mnuStandbyList")) {
    ShowStandbyList();
  }
  // The orders menu's list items have no command.
}

void frmMain::backupCommand(const QString& item) {
  // Any g_iCSType other than 0 gets the message and nothing more.
  if (g_iCSType != 0) {
    MsgInfo(QStringLiteral("이기능은 서버에서만 가능합니다."));
    return;
  }
  // Any answer other than vbYes stops here, before the report database is closed.
  if (MsgYesNo(JoinLines({QStringLiteral("모든 클라이언트를 종료후 처리하세요."),
                          QStringLiteral("모두 종료하였습니까?")}),
               QString(), false) != vbYes)
    return;
  // The archiver takes the database files: the report database of this run
  // goes first.
  CloseRPTFile();
  bool started = false;
  // mnuDataBackup runs ExecBackUp in mode 0, mnuFile_DBAS runs it in mode 2, and mnuFile_Restore
  // runs ExecRestore in mode 1.
  if (item == QLatin1String("mnuDataBackup"))
    started = ExecBackUp(0, false, QString());
  else if (item == QLatin1String("mnuFile_DBAS"))
    started = ExecBackUp(2, false, QString());
  else
    started = ExecRestore(1, QString());
  if (started && close()) return;
  // Declined, refused, or a window kept the program open: the run goes on
  // and its reports need their database again.
  CreateRPTFile(ProgramPath(QStringLiteral("DBS")));
}

void frmMain::reinstallCommand() {
  // The reinstall manager replaces the program's files: once it is found,
  // the other windows close, and one that keeps its unsaved input keeps the
  // program as it is, with nothing copied or started.
  const auto closeOthers = [this] {
    // Follows the same rule as unloadAll: any other window still visible after CloseAllForms keeps
    // the program open.
    CloseAllForms(objectName());
    for (QWidget* form : LoadedForms())
      if (form != this && form->isVisible()) return false;
    return true;
  };
  // When the manager is not found or closeOthers refuses, nothing changes.
  if (!ExecReInstall(QStringLiteral("DBS"), ProgramExeName(), closeOthers)) return;
  // The manager waits for the program to end: no question, no backup.
  m_bNoExitQuery = true;
  // The report database is closed before the window closes.
  CloseRPTFile();
  close();
}

void frmMain::startCalculator() {
  static const char* const kCalculators[] = {"gnome-calculator", "galculator", "kcalc", "xcalc"};
  // The first calculator found on the path is started. If that start fails, no other calculator is
  // tried and the warning follows; when none is found at all, the same warning shows.
  for (const char* name : kCalculators) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (path.isEmpty()) continue;
    if (Seam().startProgram(path, {}, QString())) return;
    break;
  }
  MsgWarn(QStringLiteral("계산기 파일을 찾을 수 없습니다."));
}

void frmMain::openManual() {
  const QString path = ProgramPath(QStringLiteral("Doc/사용설명서.htm"));
  if (QFileInfo::exists(path))
    ShellOpen(this, path);
  else
    MsgWarn(QDir::toNativeSeparators(path) + QStringLiteral("파일을 찾을 수 없습니다."));
}

void frmMain::fillWindowList() {
  // The previous list entries are removed each time, so entries never pile up.
  for (QAction* a : m_windowListActions) {
    m_windowMenu->removeAction(a);
    delete a;
  }
  m_windowListActions.clear();
  const QList<QMdiSubWindow*> subs = m_mdi->subWindowList();
  int number = 0;
  for (QMdiSubWindow* sub : subs) {
    // Only shown or minimised windows are listed; windows that only hid themselves are left out.
    if (!sub->isVisible() && !sub->isMinimized()) continue;
    // A separator comes before the first entry only when at least one window is listed. It is kept
    // with the entries so the next pass removes it too.
    if (number == 0) m_windowListActions << m_windowMenu->addSeparator();
    ++number;
    QString title = sub->windowTitle();
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Entries 1 to 9 get the digit as access key, for example "&3 Title"; from 10 on there is no
    // key.
    QAction* a =
        m_windowMenu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                            : QStringLiteral("%1 %2").arg(number).arg(title));
    a->setCheckable(true);
    a->setChecked(sub == m_mdi->activeSubWindow());
    // A window closed while the menu stays open leaves a null pointer, so its entry does nothing.
    QPointer<QMdiSubWindow> target(sub);
    connect(a, &QAction::triggered, this, [this, target] {
      if (!target) return;
      // A minimised window is restored before it is made active.
      if (target->isMinimized()) target->showNormal();
      m_mdi->setActiveSubWindow(target);
    });
    m_windowListActions << a;
  }
}
