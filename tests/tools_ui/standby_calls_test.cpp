/*
 * Exercises the queue of waiting calls and its two windows, the standby list and the log, through
 * the module's free functions. Calling StandbyListWindow, PopStandbyCall or AddSeeIdLog loads a
 * window without showing it. Closing a shown window only hides it. CloseStandbyWindows unloads
 * both windows and, under the conditions tested, saves the list's position in settings, which the
 * next load reads back. Each test ends by closing the windows and running deferred deletes, so the
 * next one starts with neither window loaded.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "platform/paths.h"
#include "platform/settings_store.h"
#include "program_fixture.h"
#include "tools/ui/FrmSeeIDStanbyList.h"
#include "tools/ui/FrmSeeidList.h"
#include "tools/ui/standby_calls.h"

namespace {

const QString kApp = QStringLiteral("벨무어");
const QString kSection = QStringLiteral("환경설정");
// These are the settings keys for the saved position, in twips, under kApp and kSection.
const QString kKeyX = QStringLiteral("발신번호대기창x");
const QString kKeyY = QStringLiteral("발신번호대기창y");

// Runs pending DeferredDelete events so that closed windows are really gone before IsFormLoaded or
// FindForm is asked.
void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class StandbyCallsTest : public SeamTest {
 protected:
  void TearDown() override {
    CloseStandbyWindows();
    deleteClosedWindows();
    SeamTest::TearDown();
  }
  // What the window's list shows, top to bottom.
  static QStringList entries() {
    QStringList texts;
    // The rows come from List1's model, as the list shows them.
    QAbstractItemModel* shown = StandbyListWindow()->List1()->model();
    for (int i = 0; i < shown->rowCount(); ++i) texts << shown->index(i, 0).data().toString();
    return texts;
  }
  static void click(const char* name) {
    auto* button = StandbyListWindow()->findChild<QPushButton*>(QString::fromLatin1(name));
    // ASSERT_NE in this void helper leaves only the helper, and the failure is still recorded for
    // the test.
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static QString logText() {
    return SeeIdLogWindow()->findChild<QPlainTextEdit*>(QStringLiteral("txtMsg"))->toPlainText();
  }
  void writeHelpFile() {
    // The help file goes in the program's Doc folder, which is created first. The window checks
    // for the file when it loads.
    QDir().mkpath(ProgramPath(QStringLiteral("Doc")));
    QFile f(FrmSeeIDStanbyList::HelpFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("도움말");
  }
};

TEST_F(StandbyCallsTest, CallsWaitInArrivalOrderAndAreTakenOldestFirst) {
  AddStandbyCall(QStringLiteral("0212345678"));
  // Each entry is the number followed by its arrival time in brackets, with 오전 or 오후 and a 12-hour
  // clock. Three hours after 10:30 therefore shows as 오후 1:30:00.
  seam.clock = seam.clock.addSecs(3 * 3600);
  AddStandbyCall(QStringLiteral("031-987-6543"));
  seam.clock = seam.clock.addSecs(5);
  AddStandbyCall(QStringLiteral("01055556666"));

  EXPECT_EQ(entries(), (QStringList{QStringLiteral("0212345678 [2026-12-12 오전 10:30:00]"),
                                    QStringLiteral("031-987-6543 [2026-12-12 오후 1:30:00]"),
                                    QStringLiteral("01055556666 [2026-12-12 오후 1:30:05]")}));
  auto* window = FindForm<FrmSeeIDStanbyList>(QStringLiteral("FrmSeeIDStanbyList"));
  ASSERT_NE(window, nullptr);
  // Adding calls loads the list window but leaves it hidden.
  EXPECT_FALSE(window->isVisible());

  // Calls come out oldest first, and an empty queue gives an empty string.
  EXPECT_EQ(PopStandbyCall(), QStringLiteral("0212345678"));
  EXPECT_EQ(PopStandbyCall(), QStringLiteral("031-987-6543"));
  EXPECT_EQ(PopStandbyCall(), QStringLiteral("01055556666"));
  EXPECT_EQ(PopStandbyCall(), QString());
}

TEST_F(StandbyCallsTest, AnEmptyQueueAnswersEmptyAndLoadsTheWindowHidden) {
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmSeeIDStanbyList")));
  // Even an empty queue loads the window, hidden.
  EXPECT_EQ(PopStandbyCall(), QString());
  auto* window = FindForm(QStringLiteral("FrmSeeIDStanbyList"));
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(StandbyCallsTest, TakingAnEntryGivesItsTextBeforeTheFirstBlank) {
  AddStandbyCall(QStringLiteral("02 123 4567"));
  // Queue()->add stores the raw text with no bracketed time.
  StandbyListWindow()->Queue()->add(QStringLiteral("0212345678"));  // no blank at all
  AddStandbyCall(QStringLiteral("0311112222"));
  // The first pop gives "02", the text up to the first blank. An entry with no blank gives an
  // empty string but is still removed, so the third pop reaches the last call.
  EXPECT_EQ(PopStandbyCall(), QStringLiteral("02"));
  EXPECT_EQ(PopStandbyCall(), QString());
  EXPECT_EQ(PopStandbyCall(), QStringLiteral("0311112222"));
}

TEST_F(StandbyCallsTest, DeleteRemovesTheSelectedEntriesAndKeepsTheOrderOfTheRest) {
  for (const char* n : {"1", "2", "3", "4"}) AddStandbyCall(QString::fromLatin1(n));
  const QStringList before = entries();
  QListView* list = StandbyListWindow()->List1();
  // Rows 1 and 3 (the second and fourth) are selected, so rows 0 and 2 are left in their order.
  for (int row : {1, 3})
    list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
  click("btnDel");
  EXPECT_EQ(entries(), (QStringList{before[0], before[2]}));
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Deleting all asks nothing, just as deleting the selection did.
  click("btnAllDel");
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(StandbyCallsTest, DeleteWithoutASelectionSaysSoAndRemovesNothing) {
  AddStandbyCall(QStringLiteral("0212345678"));
  click("btnDel");
  EXPECT_EQ(entries().size(), 1);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("삭제할 항목을 선택해 주세요."));
  EXPECT_EQ(seam.boxes[0].title, kApp);
  // With nothing selected, an OK-only information box titled with kApp appears and the list is
  // untouched.
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);
}

TEST_F(StandbyCallsTest, TheLogGrowsLineByLineHidden) {
  AddSeeIdLog(QStringLiteral("0212345678 [2026-12-12 오전 10:30:00]"));
  AddSeeIdLog(QStringLiteral("0311112222 [2026-12-12 오전 10:31:00]"));
  // Each log entry is appended as its own line, ending in a newline.
  EXPECT_EQ(logText(),
            QStringLiteral(
                "0212345678 [2026-12-12 오전 10:30:00]\n0311112222 [2026-12-12 오전 10:31:00]\n"));
  auto* log = FindForm(QStringLiteral("FrmSeeidList"));
  ASSERT_NE(log, nullptr);
  EXPECT_FALSE(log->isVisible());
  // Writing to the log does not load the standby list.
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmSeeIDStanbyList")));
}

TEST_F(StandbyCallsTest, ClosingAShownWindowOnlyHidesItAndKeepsItsContent) {
  AddStandbyCall(QStringLiteral("0212345678"));
  AddSeeIdLog(QStringLiteral("0212345678"));
  ShowStandbyList();
  // btnAllList shows the log window.
  click("btnAllList");
  FrmSeeIDStanbyList* standby = StandbyListWindow();
  FrmSeeidList* log = SeeIdLogWindow();
  ASSERT_TRUE(standby->isVisible());
  ASSERT_TRUE(log->isVisible());

  log->close();
  standby->close();
  deleteClosedWindows();
  // After deferred deletes, the same window objects are still found, so closing them only hid
  // them.
  ASSERT_EQ(FindForm(QStringLiteral("FrmSeeIDStanbyList")), standby);
  ASSERT_EQ(FindForm(QStringLiteral("FrmSeeidList")), log);
  EXPECT_FALSE(standby->isVisible());
  EXPECT_FALSE(log->isVisible());
  EXPECT_EQ(entries().size(), 1);
  EXPECT_EQ(logText(), QStringLiteral("0212345678\n"));

  // Shown again, both still hold what they had.
  ShowStandbyList();
  EXPECT_TRUE(standby->isVisible());
  EXPECT_EQ(entries().size(), 1);
}

TEST_F(StandbyCallsTest, ShutDownSavesThePositionInTwipsAndClosesTheLog) {
  AddSeeIdLog(QStringLiteral("0212345678"));
  ShowStandbyList();
  StandbyListWindow()->move(300, 150);
  CloseStandbyWindows();
  deleteClosedWindows();
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmSeeIDStanbyList")));
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmSeeidList")));
  // The position is saved at 15 twips per pixel: 300 × 15 = 4500 and 150 × 15 = 2250.
  EXPECT_EQ(GetSetting(kApp, kSection, kKeyX), QStringLiteral("4500"));
  EXPECT_EQ(GetSetting(kApp, kSection, kKeyY), QStringLiteral("2250"));

  // The next run puts the window back there.
  EXPECT_EQ(StandbyListWindow()->pos(), QPoint(300, 150));
}

TEST_F(StandbyCallsTest, APositionIsNotSavedFromAMinimisedWindowOrTheScreenEdge) {
  struct Case {
    const char* name;
    QPoint at;
    bool minimised;
  };
  // Nothing is saved from a minimised window, or when x or y is 0.
  for (const Case& c : {Case{"minimised", {300, 150}, true}, Case{"left edge", {0, 150}, false},
                        Case{"top edge", {300, 0}, false}}) {
    SCOPED_TRACE(c.name);
    ShowStandbyList();
    StandbyListWindow()->move(c.at);
    if (c.minimised) StandbyListWindow()->showMinimized();
    CloseStandbyWindows();
    deleteClosedWindows();
    EXPECT_FALSE(HasSetting(kApp, kSection, kKeyX));
    EXPECT_FALSE(HasSetting(kApp, kSection, kKeyY));
  }
}

TEST_F(StandbyCallsTest, OnlyAPositiveSavedPositionMovesTheWindow) {
  // This records where the platform places the window when no position is saved.
  const QPoint placedByPlatform = StandbyListWindow()->pos();
  CloseStandbyWindows();
  deleteClosedWindows();
  struct Case {
    const char* x;
    const char* y;
    bool moves;
  };
  for (const Case& c :
       {Case{"1500", "3000", true}, Case{"-1", "-1", false}, Case{"0", "3000", false},
        Case{"1500", "0", false}, Case{"abc", "3000", false}}) {
    SCOPED_TRACE(std::string(c.x) + "," + c.y);
    SaveSetting(kApp, kSection, kKeyX, QString::fromLatin1(c.x));
    SaveSetting(kApp, kSection, kKeyY, QString::fromLatin1(c.y));
    // Only when both values are positive numbers is the window moved: 1500 / 15 = 100 and 3000 /
    // 15 = 200. Zero, negative and non-numeric values all leave the platform's placement.
    EXPECT_EQ(StandbyListWindow()->pos(), c.moves ? QPoint(100, 200) : placedByPlatform);
    // Closed without being shown: nothing new is saved over the case's values.
    CloseStandbyWindows();
    deleteClosedWindows();
  }
}

TEST_F(StandbyCallsTest, HelpOpensTheHelpFileOrSaysItIsMissing) {
  // With no help file present at load, cmdHelp is hidden.
  EXPECT_TRUE(StandbyListWindow()->findChild<QPushButton*>(QStringLiteral("cmdHelp"))->isHidden());
  CloseStandbyWindows();
  deleteClosedWindows();

  writeHelpFile();
  const QString path = FrmSeeIDStanbyList::HelpFilePath();
  EXPECT_EQ(path, ProgramFolder() + QStringLiteral("/Doc/발신번호안내.txt"));
  // After the file is written, the window is loaded again and the button shows.
  EXPECT_FALSE(StandbyListWindow()->findChild<QPushButton*>(QStringLiteral("cmdHelp"))->isHidden());
  click("cmdHelp");
  EXPECT_EQ(seam.documents, QStringList{path});

  QFile::remove(path);
  // With the file removed after load, the click opens nothing and a box names the missing path.
  click("cmdHelp");
  EXPECT_EQ(seam.documents.size(), 1);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("도움말 파일을 찾을 수 없습니다.\r\n") + path);
}

}  // namespace
