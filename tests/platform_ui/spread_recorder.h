/*
 * Test helpers that drive a spreadsheet grid widget and log what it reports. GridWindow builds a
 * shown, active window that holds the grid and a line edit, and it sends keys, typed text and
 * clicks where a user's would go, so tests see focus move for real. Recorder connects to the
 * grid's signals and adds one text line per emission to log. take hands those lines over and
 * empties log, so a test compares only the signals raised since its last take.
 */
#pragma once

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"

// Expected lines written as UTF-8 literals.
inline QStringList lines(std::initializer_list<const char*> l) {
  QStringList out;
  for (const char* s : l) out << QString::fromUtf8(s);
  return out;
}

// A window with a grid and a field beside it, shown offscreen and active, so
// that focus really moves as it does for a user.
struct GridWindow {
  GridWindow() {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    grid = new sheet::SpreadGrid(window.get());
    grid->setObjectName(QStringLiteral("spList"));
    other = new QLineEdit(window.get());
    layout->addWidget(grid);
    layout->addWidget(other);
    window->resize(640, 400);
    window->show();
    QApplication::setActiveWindow(window.get());
  }
  // Keys go where a user's keys go: the focused widget (the cell editor
  // while a cell is edited).
  QWidget* target() const {
    // When no widget has focus, the open cell editor takes the keys if there is one, otherwise the
    // grid's focus proxy.
    if (QApplication::focusWidget()) return QApplication::focusWidget();
    return grid->editorWidget() ? grid->editorWidget() : grid->focusProxy();
  }
  void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(target(), k, mods);
  }
  // Character by character, Korean included (as an input method commits it).
  void type(const QString& text) {
    for (const QChar c : text) {
      // Only ASCII characters get a key code, upper-cased to match Qt's letter keys ('a' becomes
      // Qt::Key_A). Any other character, such as a Korean syllable, goes as Key_unknown and
      // carries the character only as the event's text.
      const auto code = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, target(), code, QString(c), Qt::NoModifier);
    }
  }
  void click(int row, int col) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, col).center());
  }

  // window is the Qt parent of grid and other, so destroying it deletes both; those raw pointers
  // are valid only while window lives.
  std::unique_ptr<QWidget> window;
  sheet::SpreadGrid* grid;
  QLineEdit* other;
};

// Every signal of a grid as a line of text, in the order raised.
struct Recorder {
  explicit Recorder(sheet::SpreadGrid* g) {
    using namespace sheet;
    // The lambdas capture this, so using context as the receiver keeps a signal raised after the
    // Recorder is gone from writing to a freed log.
    QObject* ctx = &context;
    QObject::connect(g, &SpreadGrid::keyDown, ctx, [this](KeyDownEvent& e) {
      log << QStringLiteral("keyDown ") +
                 QKeySequence(QKeyCombination(e.mods, Qt::Key(e.key))).toString();
    });
    QObject::connect(g, &SpreadGrid::keyPressed, ctx, [this](QChar c) {
      // Control characters are logged by their code so the line stays readable: a carriage return
      // shows as "keyPressed 13".
      log << QStringLiteral("keyPressed ") +
                 (c.unicode() < 32 ? QString::number(c.unicode()) : QString(c));
    });
    QObject::connect(g, &SpreadGrid::editStarted, ctx,
                     [this](int r, int c) { log << at("editStarted", r, c); });
    QObject::connect(g, &SpreadGrid::editEnded, ctx, [this](int r, int c, bool changed) {
      log << at("editEnded", r, c) + (changed ? QStringLiteral(" changed") : QString());
    });
    QObject::connect(g, &SpreadGrid::leavingCell, ctx, [this](CellMove& m) {
      log << QStringLiteral("leaving %1,%2>%3,%4")
                 .arg(m.row)
                 .arg(m.col)
                 .arg(m.newRow)
                 .arg(m.newCol);
    });
    QObject::connect(g, &SpreadGrid::cellChanged, ctx, [this](int r, int c, Source s) {
      // int(s) indexes this table, so the names follow the enum's order: 0 logs User, 1 Program
      // and 2 Formula.
      static const char* names[] = {"User", "Program", "Formula"};
      log << at("cellChanged", r, c) + QLatin1Char(' ') + QLatin1String(names[int(s)]);
    });
    QObject::connect(g, &SpreadGrid::advance, ctx, [this](bool forward) {
      log << QStringLiteral("advance ") + (forward ? u'+' : u'-');
    });
    QObject::connect(g, &SpreadGrid::clicked, ctx,
                     [this](int r, int c) { log << at("clicked", r, c); });
    QObject::connect(g, &SpreadGrid::doubleClicked, ctx,
                     [this](int r, int c) { log << at("doubleClicked", r, c); });
    QObject::connect(g, &SpreadGrid::buttonClicked, ctx,
                     [this](int r, int c) { log << at("buttonClicked", r, c); });
    QObject::connect(g, &SpreadGrid::focusChanged, ctx,
                     [this](bool in) { log << QStringLiteral("focus ") + (in ? u'+' : u'-'); });
    QObject::connect(g, &SpreadGrid::beforeUserSort, ctx,
                     [this](int c) { log << QStringLiteral("beforeUserSort %1").arg(c); });
    QObject::connect(g, &SpreadGrid::afterUserSort, ctx,
                     [this](int c) { log << QStringLiteral("afterUserSort %1").arg(c); });
    // Each corner is logged column first, unlike at(), which logs row first. "blockSelected 2,3
    // 4,5" means columns 2 to 4 and rows 3 to 5.
    QObject::connect(g, &SpreadGrid::blockSelected, ctx, [this](int c1, int r1, int c2, int r2) {
      log << QStringLiteral("blockSelected %1,%2 %3,%4").arg(c1).arg(r1).arg(c2).arg(r2);
    });
    QObject::connect(g, &SpreadGrid::columnWidthChanged, ctx, [this](int c1, int c2) {
      log << QStringLiteral("columnWidthChanged %1-%2").arg(c1).arg(c2);
    });
  }
  // For example, at("clicked", 3, 2) gives "clicked 3,2".
  static QString at(const char* what, int r, int c) {
    return QStringLiteral("%1 %2,%3").arg(QLatin1String(what)).arg(r).arg(c);
  }
  // std::exchange returns the lines so far and leaves log empty, so each take covers only what
  // came after the one before.
  QStringList take() { return std::exchange(log, {}); }
  QStringList log;
  QObject context;  // the connections end with the recorder
};
