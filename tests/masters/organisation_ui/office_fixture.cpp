#include "office_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "app/windows.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/session.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "platform/db.h"
#include "platform/ui/SpreadGrid.h"

void OfficeWindowsTest::SetUp() {
  ProgramFolderTest::SetUp();
  RegisterAppWindows();
}

void OfficeWindowsTest::TearDown() {
  EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
  delete list.data();
  flushDeletes();
  ProgramFolderTest::TearDown();
}

FrmOffice_admin* OfficeWindowsTest::openList() {
  list = new FrmOffice_admin;
  list->show();
  QApplication::setActiveWindow(list);
  list->spList()->setFocus(Qt::OtherFocusReason);
  return list;
}

void OfficeWindowsTest::flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TextField* OfficeWindowsTest::field(QWidget* editor, int index) {
  return editor->findChild<TextField*>(QStringLiteral("htField(%1)").arg(index));
}

void OfficeWindowsTest::type(QWidget* editor, int index, const QString& text) {
  TextField* f = field(editor, index);
  f->setFocus(Qt::TabFocusReason);
  f->selectAll();
  QTest::keyClick(f, Qt::Key_Delete);
  typeText(f, text);
}

void OfficeWindowsTest::typeText(QWidget* target, const QString& text) {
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

void OfficeWindowsTest::pressF2(QWidget* window) {
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target && window->isAncestorOf(target) ? target : window, Qt::Key_F2);
}

void OfficeWindowsTest::click(QWidget* window, const QString& button) {
  QTest::mouseClick(window->findChild<CommandButton*>(button), Qt::LeftButton);
}

QStringList OfficeWindowsTest::gridRow(QWidget* window, int row) {
  const sheet::Sheet& s = window->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"))->sheet();
  QStringList texts;
  for (int c = 1; c <= s.cols(); ++c) texts << s.text(row, c);
  return texts;
}

int OfficeWindowsTest::gridRows(QWidget* window) {
  return window->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"))->sheet().rows();
}

int OfficeWindowsTest::txLevel() { return g_oMainConn->transactionLevel(); }
