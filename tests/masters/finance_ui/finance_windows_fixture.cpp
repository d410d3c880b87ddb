#include "finance_windows_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "app/windows.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/session.h"
#include "core/ui/frmMain.h"
#include "platform/db.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"

void FinanceWindowsTest::SetUp() {
  ProgramFolderTest::SetUp();
  RegisterAppWindows();
}

void FinanceWindowsTest::TearDown() {
  EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
  delete main.data();
  flushDeletes();
  ProgramFolderTest::TearDown();
}

frmMain* FinanceWindowsTest::startMain() {
  openReportDatabase();
  for (const char* key : {"시작화면", "OpenSeeIDPort1", "OpenSeeIDPort2"})
    SaveSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key), QStringLiteral("0"));
  g_sLoginID = QStringLiteral("ADMIN");
  // A place of its own name: the first start asks for none.
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
  g_sOName = QStringLiteral("벨무어 상사");
  main = new frmMain;
  main->ShowAndStart();
  QApplication::setActiveWindow(main);
  return main;
}

void FinanceWindowsTest::flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TextField* FinanceWindowsTest::field(QWidget* editor, int index) {
  return editor->findChild<TextField*>(QStringLiteral("htField(%1)").arg(index));
}

void FinanceWindowsTest::type(QWidget* editor, int index, const QString& text) {
  TextField* f = field(editor, index);
  f->setFocus(Qt::TabFocusReason);
  f->selectAll();
  QTest::keyClick(f, Qt::Key_Delete);
  typeText(f, text);
}

void FinanceWindowsTest::typeText(QWidget* target, const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClick(target, char(ch.unicode()));
    } else {
      // Hangul comes from the input method, one committed syllable at a time.
      QInputMethodEvent commit;
      commit.setCommitString(QString(ch));
      QApplication::sendEvent(target, &commit);
    }
  }
}

void FinanceWindowsTest::pressF2(QWidget* window) {
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target && window->isAncestorOf(target) ? target : window, Qt::Key_F2);
}

void FinanceWindowsTest::click(QWidget* window, const QString& button) {
  QTest::mouseClick(window->findChild<CommandButton*>(button), Qt::LeftButton);
}

QStringList FinanceWindowsTest::gridRow(QWidget* window, int row) {
  const sheet::Sheet& s = window->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"))->sheet();
  QStringList texts;
  for (int c = 1; c <= s.cols(); ++c) texts << s.text(row, c);
  return texts;
}

int FinanceWindowsTest::gridRows(QWidget* window) {
  return window->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"))->sheet().rows();
}

int FinanceWindowsTest::txLevel() { return g_oMainConn->transactionLevel(); }
