/*
 * Drives the program's windows for tests through real key, mouse and input-method events sent to
 * widgets found by object name, and reads results back from the spList grid's sheet or from a
 * printed PDF via pdftotext.
 */
#include "window_helpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "platform/ui/SpreadGrid.h"

namespace WindowTest {

TextField* Field(QWidget* editor, int index) {
  return editor->findChild<TextField*>(QStringLiteral("htField(%1)").arg(index));
}

// Focusing first makes the keys reach this field; selecting all, then Delete, clears it so the
// typed text replaces the old.
void Type(QWidget* editor, int index, const QString& text) {
  TextField* f = Field(editor, index);
  f->setFocus(Qt::TabFocusReason);
  f->selectAll();
  QTest::keyClick(f, Qt::Key_Delete);
  TypeText(f, text);
}

void TypeText(QWidget* target, const QString& text) {
  for (const QChar ch : text) {
    // Codes below 0x80 go as key clicks; any other character goes as one committed input-method
    // event.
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

void PressF2(QWidget* window) {
  QWidget* target = QApplication::focusWidget();
  // The window takes the key when nothing has focus or the focus lies outside it.
  QTest::keyClick(target && window->isAncestorOf(target) ? target : window, Qt::Key_F2);
}

void Click(QWidget* window, const QString& button) {
  QTest::mouseClick(window->findChild<CommandButton*>(button), Qt::LeftButton);
}

QStringList GridRow(QWidget* window, int row) {
  const sheet::Sheet& s = window->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"))->sheet();
  QStringList texts;
  for (int c = 1; c <= s.cols(); ++c) texts << s.text(row, c);
  return texts;
}

int GridRows(QWidget* window) {
  return window->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"))->sheet().rows();
}

QString PrintedText(const QString& pdf) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // A process that does not finish within the default timeout gives an empty string.
  if (!text.waitForFinished()) return QString();
  return QString::fromUtf8(text.readAllStandardOutput())
      .remove(QRegularExpression(QStringLiteral("[\\s\\x{1}]")));
}

// Only deferred deletions are delivered, without running the whole event loop.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace WindowTest
