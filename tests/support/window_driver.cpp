/*
 * Drives widgets as a user would. Typing goes through key clicks and input-method commits, and
 * clicks land on the widget under a point. Reading helpers take texts from a grid's sheet or from
 * a printed PDF. Several helpers act on whichever widget has keyboard focus at that moment, so a
 * preceding click or setFocus decides where typed text goes.
 */
#include "window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "common/ui/TextField.h"
#include "platform/ui/SpreadGrid.h"

namespace WindowDriver {

TextField* field(QWidget* editor, int index) {
  // Finds the field whose object name is htField(index); the result is null when no such field
  // exists.
  return editor->findChild<TextField*>(QStringLiteral("htField(%1)").arg(index));
}

void type(QWidget* editor, int index, const QString& text) {
  TextField* f = field(editor, index);
  f->setFocus(Qt::TabFocusReason);
  // Select-all followed by Delete clears the old text, so the new text replaces it rather than
  // being appended.
  f->selectAll();
  QTest::keyClick(f, Qt::Key_Delete);
  typeText(f, text);
}

void typeText(QWidget* target, const QString& text) {
  for (const QChar ch : text) {
    // ASCII characters are sent as key clicks. Others, such as Hangul syllables, are committed
    // through an input-method event, the way an input method delivers composed text.
    if (ch.unicode() < 0x80) {
      QTest::keyClick(target, char(ch.unicode()));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(ch));
      QApplication::sendEvent(target, &commit);
    }
  }
}

void press(QWidget* window, int key, int modifiers) {
  // The focus widget gets the key only when it lies inside window; otherwise the window itself
  // gets it.
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target && window->isAncestorOf(target) ? target : window, Qt::Key(key),
                  Qt::KeyboardModifiers(modifiers));
}

void keyToFocus(int key, int modifiers) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}

void typeToFocus(const QString& text) { typeText(QApplication::focusWidget(), text); }

void clickCell(sheet::SpreadGrid* grid, int row, int col) {
  const QPoint at = grid->cellRect(row, col).center();
  // A cell editor already open over the cell would take the click, so the point is mapped into the
  // editor's own coordinates.
  if (QWidget* editor = grid->viewport()->childAt(at))
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->mapFrom(grid->viewport(), at));
  else
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

void enterCell(sheet::SpreadGrid* grid, int row, int col, const QString& text) {
  clickCell(grid, row, col);
  typeToFocus(text);
  keyToFocus(Qt::Key_Return);
}

void click(QWidget* window, const QString& buttonName) {
  QTest::mouseClick(window->findChild<QAbstractButton*>(buttonName), Qt::LeftButton);
}

QStringList gridRow(QWidget* window, int row, const QString& grid) {
  const sheet::Sheet& s = window->findChild<sheet::SpreadGrid*>(grid)->sheet();
  QStringList texts;
  // Sheet rows and columns count from 1.
  for (int c = 1; c <= s.cols(); ++c) texts << s.text(row, c);
  return texts;
}

int gridRows(QWidget* window, const QString& grid) {
  return window->findChild<sheet::SpreadGrid*>(grid)->sheet().rows();
}

QStringList cutCells(const sheet::SpreadGrid* grid, int col) {
  constexpr int kTextMargin = 3;
  const sheet::Sheet& s = grid->sheet();
  QStringList cut;
  for (int r = 1; r <= s.rows(); ++r) {
    const QString text = s.displayText(r, col);
    if (text.isEmpty()) continue;
    QFont font = grid->font();
    font.setPointSizeF(s.fontSize(r, col));
    font.setBold(s.style(r, col).bold);
    // Each text is measured with its cell's own point size and boldness against the cell width
    // less a margin on each side: a 100-pixel cell allows 94.
    if (QFontMetricsF(font).horizontalAdvance(text) >
        grid->cellRect(r, col).width() - 2 * kTextMargin)
      cut << text;
  }
  return cut;
}

QString printedText(const QString& pdf) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // Uses Qt's default time limit of 30 seconds; a run that does not finish in time gives an empty
  // string.
  if (!text.waitForFinished()) return QString();
  // Blanks, line breaks and U+0001 are removed, so the result compares the printed text regardless
  // of layout.
  return QString::fromUtf8(text.readAllStandardOutput())
      .remove(QRegularExpression(QStringLiteral("[\\s\\x{1}]")));
}

// Delivers pending deleteLater deletions now, since they are otherwise handled only when the event
// loop runs.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void shot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("BELMOOR_SHOT_DIR");
  // Nothing is saved without BELMOOR_SHOT_DIR or without a widget.
  if (folder.isEmpty() || !widget) return;
  QDir().mkpath(folder);
  widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace WindowDriver
