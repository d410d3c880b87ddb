// Every window of the main menu, as the administrator of the sample
// database with a customer of each side, a bank book and the counter's customer
// opens it with the program's own registrations (a list with nothing to
// list would open its editor at once): shown with its title, then closed.
// An item whose window has no factory would stay grey; the items the
// design hides stay hidden while their windows are there.
#include <QAction>
#include <QDialog>
#include <QWidget>

#include "app/windows.h"
#include "common/ui/forms.h"
#include "core/options.h"
#include "core/session.h"
#include "main_window_start.h"
#include "platform/settings_store.h"
#include "window_driver.h"

namespace {

class MenuWindowsTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    RegisterAppWindows();
    exec(
        "INSERT INTO customer (code, ocode, compname, compalias, part) VALUES"
        " ('C1', 1, '한빛상사', '한빛', 2), ('C2', 1, '동해상회', '동해', 0),"
        " ('C3', 1, '서해상사', '서해', 1);"
        "INSERT INTO bankbook (code, ocode, bkname, number) VALUES (1, 1, '국민', '110-22-333');");
    ASSERT_TRUE(SetOption(QStringLiteral("POS_CCODE_1"), QStringLiteral("C1")));
  }
};

// What a menu item opened: the window's name and title, or why not.
QString Opened(frmMain* main, const MainMenuRow& row, ModalUsers& modal) {
  const QString item = QString::fromUtf8(row.item);
  const QString name = QString::fromUtf8(row.window);
  if (row.pattern == 'C' || row.pattern == 'D') {
    // A modal window: seen and closed by its user.
    QString seen = QStringLiteral("<no dialog>");
    modal.then([&seen](QDialog* d) {
      seen = d->objectName() + QLatin1Char(' ') + d->windowTitle();
      d->reject();
    });
    main->RunMenuCommand(item);
    return seen;
  }
  QWidget* window = OpenFromMenu(main, item, name);
  if (!window) return QStringLiteral("<no window>");
  const QString seen = window->isVisible()
                           ? window->objectName() + QLatin1Char(' ') + window->windowTitle()
                           : QStringLiteral("<not shown>");
  WindowDriver::shot(window->parentWidget() ? window->parentWidget() : window,
                     QStringLiteral("menu_") + item);
  window->close();
  WindowDriver::flushDeletes();
  return seen;
}

TEST_F(MenuWindowsTest, EveryMenuWindowOpensAndTheHiddenOnesStayHidden) {
  startMain();
  for (const MainMenuRow& row : MainMenuRows()) {
    if (!row.item || row.pattern == 'M' || row.pattern == '-') continue;
    const QString name = QString::fromUtf8(row.window);
    if (name.isEmpty()) continue;  // a command of its own
    const QString item = QString::fromUtf8(row.item);
    SCOPED_TRACE(item.toStdString() + " " + name.toStdString());
    // The settings dialog is the main window's own, made where it opens.
    if (row.pattern != 'D') {
      EXPECT_TRUE(HasFormFactory(name));
    }
    QAction* action = main->MenuAction(item);
    ASSERT_TRUE(action);
    if (row.vis == MainMenuRow::Vis::Hidden) {
      EXPECT_FALSE(action->isVisible());
      continue;
    }
    if (!action->isVisible()) continue;  // vehicles not managed in the sample
    EXPECT_TRUE(action->isEnabled());
    const QString opened = Opened(main, row, modal);
    EXPECT_TRUE(opened.startsWith(name + QLatin1Char(' '))) << opened.toStdString();
    EXPECT_GT(opened.size(), name.size() + 1) << "no title: " << opened.toStdString();
  }
  // The toolbar's buttons run menu commands: none of them is grey either.
  for (int i = 1; i <= 19; ++i) {
    QAction* button = main->ToolbarAction(i);
    if (!button || !button->isVisible() || button->text().isEmpty()) continue;
    EXPECT_TRUE(button->isEnabled()) << i << " " << button->text().toStdString();
  }
}

// The start screen's five choices, each the window its menu item opens.
TEST_F(MenuWindowsTest, TheStartScreensChoiceOpensItsWindow) {
  startMain();
  delete main.data();
  WindowDriver::flushDeletes();
  const struct {
    int choice;
    const char* window;
    bool modal;
  } cases[] = {{1, "FrmSlip_sale", false},
               {2, "FrmSlip_sale", false},
               {3, "FrmSlip_recv", true},
               {4, "FrmSlip_recv", true},
               {5, "FrmSlip_pos", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시작화면"),
                QString::number(c.choice));
    QString seen;
    if (c.modal) {
      modal.then([&seen](QDialog* d) {
        seen = d->objectName();
        d->reject();
      });
    }
    main = StartMainWindow();
    if (!c.modal) {
      QWidget* window = FindForm(QString::fromLatin1(c.window));
      seen = window && window->isVisible() ? window->objectName() : QString();
    }
    EXPECT_EQ(seen, QString::fromLatin1(c.window));
    delete main.data();
    WindowDriver::flushDeletes();
  }
}

}  // namespace
