#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWindow>
#include <functional>

#include "spread_recorder.h"

using namespace sheet;

namespace {

// What the screen shows of a grid: the window's backing store as the paints
// since the last full one left it. A part that was not repainted after a
// change still shows what it showed before.
QImage onScreen(QWidget* w) {
  QWidget* top = w->window();
  const QPoint at = w->mapTo(top, QPoint(0, 0));
  return top->windowHandle()
      ->screen()
      ->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// What the grid would show painted afresh, as it is now.
QImage paintedAfresh(QWidget* w) {
  return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Lets the paints a change asked for happen, as they happen between keys.
void letPaint() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A cell editor's caret blinks on a timer of its own: its rectangle is left
// out of the comparison.
void maskEditor(QImage& image, SpreadGrid* g) {
  QWidget* editor = g->editorWidget();
  if (!editor || !editor->isVisible()) return;
  const QRect r(editor->mapTo(g, QPoint(0, 0)), editor->size());
  for (int y = qMax(0, r.top()); y <= qMin(image.height() - 1, r.bottom()); ++y)
    for (int x = qMax(0, r.left()); x <= qMin(image.width() - 1, r.right()); ++x)
      image.setPixel(x, y, 0xff000000u);
}

// The first pixel where the screen differs from a fresh paint, as the cell
// it lies in ("row 3, column 2"), or "" when they are the same.
QString staleAt(SpreadGrid* g) {
  QImage screen = onScreen(g), fresh = paintedAfresh(g);
  if (screen.size() != fresh.size()) return QStringLiteral("the size");
  maskEditor(screen, g);
  maskEditor(fresh, g);
  const QPoint origin = g->viewport()->mapTo(g, QPoint(0, 0));
  auto* table = g->findChild<QTableView*>();
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      if (screen.pixel(x, y) == fresh.pixel(x, y)) continue;
      const QPoint p = QPoint(x, y) - origin;
      return QStringLiteral("(%1, %2): row %3, column %4")
          .arg(x)
          .arg(y)
          .arg(table->rowAt(p.y()) + 1)
          .arg(table->columnAt(p.x()) + 1);
    }
  }
  return QString();
}

// A slip-like grid: a date merged over the rows of a day (alternating row
// colours, so that a run's first row decides its colour), a name, a
// quantity, a price, their amount by a column formula, and a total row
// summing the amounts. Fourteen lines show whole with their total.
struct Slip {
  Slip(GridWindow& w, int lines) : grid(w.grid), s(w.grid->sheet()), lines(lines) {
    const int total = lines + 1;
    s.setCols(5);
    s.setRows(total);
    s.setMerge(1, Merge::Always);
    s.setAlternatingRowColors(true);
    s.setKind(Range::columns(3, 5), CellKind::Number);
    s.setFormula(Range::column(5), QStringLiteral("RC3*RC4"));
    for (int r = 1; r <= lines; ++r) {
      s.setText(r, 1, r <= 5 ? QStringLiteral("2026-01-05") : QStringLiteral("2026-01-06"));
      s.setText(r, 2, QStringLiteral("품목 %1").arg(r));
      s.setValue(r, 3, r);
      s.setValue(r, 4, 1000);
    }
    s.setFormula(Range::cell(total, 5), QStringLiteral("SUM(R1C5:R%1C5)").arg(lines));
    s.setFormula(Range::cell(total, 3), QStringLiteral("SUM(R1C3:R%1C3)").arg(lines));
    s.setBackColor(Range::row(total), rgb(230, 230, 200));
    s.setActiveCell(3, 2);
  }
  SpreadGrid* grid;
  Sheet& s;
  int lines;
};

// A committed line shown again as a slip shows it after its save: every
// cell of the row written, most with what they held, in one batch.
void writeBack(Slip& g, int row, double qnt) {
  const Sheet::ChangeBatch batch(g.s);
  g.s.setText(row, 1, g.s.text(row, 1));
  g.s.setText(row, 2, g.s.text(row, 2));
  g.s.setValue(row, 3, 0);
  g.s.setValue(row, 3, qnt);
  g.s.setValue(row, 4, 1000);
}

// After each change the grid shows on screen exactly what a fresh paint of
// it shows: every cell the change touched was repainted, the cells beside
// them that show something of them included.
TEST(SpreadRepaint, AfterEachChangeTheScreenShowsWhatAFreshPaintShows) {
  const struct Case {
    const char* what;
    std::function<void(GridWindow&, Slip&)> before, change;
    int lines = 14;
  } cases[] = {
      {"a name written by the window",
       {},
       [](GridWindow&, Slip& g) { g.s.setText(7, 2, QStringLiteral("바뀐 품목명")); }},
      {"a quantity: its amount and both totals follow",
       {},
       [](GridWindow&, Slip& g) { g.s.setValue(4, 3, 70); }},
      {"a date inside a merged run cuts it in three",
       {},
       [](GridWindow&, Slip& g) { g.s.setText(3, 1, QStringLiteral("2026-01-04")); }},
      {"a date joins the run above it",
       {},
       [](GridWindow&, Slip& g) { g.s.setText(6, 1, QStringLiteral("2026-01-05")); }},
      {"the first date of a run emptied",
       {},
       [](GridWindow&, Slip& g) { g.s.setText(6, 1, QString()); }},
      {"a running figure written down a column",
       {},
       [](GridWindow&, Slip& g) {
         std::vector<double> prices(size_t(g.lines - 2), 2500);
         g.s.setColumnValues(4, 3, prices);
       }},
      {"a run crossing the top edge loses its first row above the view",
       [](GridWindow& w, Slip&) {
         w.grid->setTopRow(9);
         ASSERT_EQ(w.grid->topRow(), 9);
       },
       [](GridWindow&, Slip& g) { g.s.setText(6, 1, QStringLiteral("2026-01-05")); }, 60},
      {"the cursor moves", {}, [](GridWindow&, Slip& g) { g.s.setActiveCell(9, 3); }},
      {"the cursor moves into and out of a merged run",
       {},
       [](GridWindow&, Slip& g) {
         g.s.setActiveCell(2, 1);
         QCoreApplication::processEvents();
         g.s.setActiveCell(12, 1);
       }},
      {"the cursor moves in a list that selects rows",
       [](GridWindow& w, Slip&) { w.grid->setSelectMode(SpreadGrid::Select::Row); },
       [](GridWindow&, Slip& g) { g.s.setActiveCell(4, 2); }},
      {"a quantity typed and Enter",
       [](GridWindow& w, Slip& g) {
         w.grid->setPermanentEdit(true);
         w.grid->setFocus();
         g.s.setActiveCell(5, 3);
       },
       [](GridWindow& w, Slip&) {
         w.type(QStringLiteral("12"));
         w.key(Qt::Key_Return);
       }},
      {"an edit given up with Escape",
       [](GridWindow& w, Slip& g) {
         w.grid->setFocus();
         g.s.setActiveCell(8, 2);
         w.key(Qt::Key_F2);
         w.type(QStringLiteral("덧붙임"));
       },
       [](GridWindow& w, Slip&) { w.key(Qt::Key_Escape); }},
      {"a cell marked and the mark moved",
       [](GridWindow& w, Slip&) {
         w.grid->highlightCell(2, 4, rgb(0, 80, 250), rgb(255, 255, 128));
       },
       [](GridWindow& w, Slip&) {
         w.grid->highlightCell(10, 4, rgb(0, 80, 250), rgb(255, 255, 128));
       }},
      {"a block dragged, then another",
       [](GridWindow& w, Slip&) {
         w.grid->setBlockSelection(true);
         QTest::mousePress(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(2, 2).center());
         QTest::mouseMove(w.grid->viewport(), w.grid->cellRect(6, 4).center());
         QTest::mouseRelease(w.grid->viewport(), Qt::LeftButton, {},
                             w.grid->cellRect(6, 4).center());
       },
       [](GridWindow& w, Slip&) {
         QTest::mousePress(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(9, 3).center());
         QTest::mouseMove(w.grid->viewport(), w.grid->cellRect(11, 5).center());
         QTest::mouseRelease(w.grid->viewport(), Qt::LeftButton, {},
                             w.grid->cellRect(11, 5).center());
       }},
      {"rows inserted and the row numbers after them",
       {},
       [](GridWindow&, Slip& g) { g.s.insertRows(4, 2); }},
      {"a line written back in one batch: some cells as they were, a quantity, its "
       "amount and both totals",
       {},
       [](GridWindow&, Slip& g) { writeBack(g, 4, 9); }},
      {"a line written back in one batch with its date joining the run below",
       {},
       [](GridWindow&, Slip& g) {
         const Sheet::ChangeBatch batch(g.s);
         g.s.setText(5, 1, QStringLiteral("2026-01-06"));
         writeBack(g, 5, 2);
       }},
      {"a line written back in one batch, a run crossing the top edge cut above the view",
       [](GridWindow& w, Slip&) { w.grid->setTopRow(9); },
       [](GridWindow&, Slip& g) {
         const Sheet::ChangeBatch batch(g.s);
         g.s.setText(7, 1, QStringLiteral("2026-01-07"));
         writeBack(g, 12, 3);
       },
       60},
      {"a row appended below the total row", {}, [](GridWindow&, Slip& g) { g.s.setRows(16); }},
      {"a row inserted above the total row",
       {},
       [](GridWindow&, Slip& g) { g.s.insertRows(g.lines + 1); }},
      {"a row inserted inside a merged run", {}, [](GridWindow&, Slip& g) { g.s.insertRows(3); }},
      {"a row inserted inside a merged run, then given the run's date",
       {},
       [](GridWindow&, Slip& g) {
         g.s.insertRows(4);
         g.s.setText(4, 1, QStringLiteral("2026-01-05"));
       }},
      {"a row inserted above the rows in view", [](GridWindow& w, Slip&) { w.grid->setTopRow(9); },
       [](GridWindow&, Slip& g) { g.s.insertRows(3); }, 60},
      {"a row inserted below the rows in view", [](GridWindow& w, Slip&) { w.grid->setTopRow(9); },
       [](GridWindow&, Slip& g) { g.s.insertRows(50); }, 60},
      {"a row inserted, then another removed before the grid painted",
       {},
       [](GridWindow&, Slip& g) {
         g.s.insertRows(10);
         g.s.removeRows(2);
       }},
      {"the view scrolled down a row, a run crossing both edges",
       [](GridWindow& w, Slip&) { w.grid->setTopRow(40); },
       [](GridWindow& w, Slip&) { w.grid->setTopRow(41); }, 60},
      {"cells changed and the view scrolled down a row before it painted",
       [](GridWindow& w, Slip&) { w.grid->setTopRow(40); },
       [](GridWindow& w, Slip& g) {
         g.s.setText(42, 2, QStringLiteral("바뀐 품목명"));
         g.s.setValue(56, 3, 70);
         w.grid->setTopRow(41);
       },
       60},
      {"the view scrolled up two rows while a cell is edited",
       [](GridWindow& w, Slip& g) {
         w.grid->setTopRow(40);
         w.grid->setPermanentEdit(true);
         w.grid->setFocus();
         g.s.setActiveCell(50, 2);
       },
       [](GridWindow& w, Slip&) {
         w.type(QStringLiteral("덧"));
         w.grid->setTopRow(38);
       },
       60},
      {"a new line typed into the entry row: its row appended and the cursor on it",
       [](GridWindow& w, Slip& g) {
         w.grid->setPermanentEdit(true);
         w.grid->setFocus();
         g.s.setActiveCell(g.lines, 2);
       },
       [](GridWindow& w, Slip& g) {
         w.type(QStringLiteral("새 품목"));
         w.key(Qt::Key_Return);
         g.s.insertRows(g.lines + 1);
         g.s.setText(g.lines + 1, 1, QStringLiteral("2026-01-06"));
         g.s.setActiveCell(g.lines + 1, 2);
       }},
      {"a new line typed into the entry row at the bottom of the view, which scrolls a row "
       "to keep it in view",
       [](GridWindow& w, Slip& g) {
         w.grid->setPermanentEdit(true);
         w.grid->setFocus();
         g.s.setActiveCell(g.lines, 2);
       },
       [](GridWindow& w, Slip& g) {
         w.type(QStringLiteral("새 품목"));
         w.key(Qt::Key_Return);
         g.s.insertRows(g.lines + 1);
         g.s.setText(g.lines + 1, 1, QStringLiteral("2026-01-06"));
         g.s.setActiveCell(g.lines + 1, 2);
       },
       60},
  };
  for (const Case& c : cases) {
    GridWindow w;
    Slip g(w, c.lines);
    if (c.before) c.before(w, g);
    letPaint();
    ASSERT_EQ(staleAt(w.grid), QString()) << c.what << ": not painted before the change";
    c.change(w, g);
    letPaint();
    EXPECT_EQ(staleAt(w.grid), QString()) << c.what;
  }
}

// What the grid's cells repainted since `clear`.
struct PaintedArea : QObject {
  explicit PaintedArea(QWidget* area) { area->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion region;
};

// A line written back and a new line inserted repaint what they changed
// and what moved, not the rows that show the same as before.
TEST(SpreadRepaint, ALineWrittenBackOrInsertedLeavesTheOtherRowsUnpainted) {
  const struct Case {
    const char* what;
    std::function<void(Slip&)> change;
    std::vector<std::pair<int, int>> painted, left;
  } cases[] = {
      {"a line written back with a new quantity",
       [](Slip& g) { writeBack(g, 4, 9); },
       {{4, 3}, {4, 5}, {15, 3}, {15, 5}},
       {{4, 1}, {4, 2}, {4, 4}, {3, 3}, {5, 5}, {10, 2}}},
      {"a line written back as it was",
       [](Slip& g) { writeBack(g, 4, 4); },
       {},
       {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {15, 5}}},
      {"a row inserted near the end",
       [](Slip& g) { g.s.insertRows(12); },
       {{12, 2}, {13, 3}, {16, 5}},
       {{2, 2}, {8, 3}, {11, 4}, {3, 1}}},
      {"a row inserted inside a merged run",
       [](Slip& g) { g.s.insertRows(4); },
       {{1, 1}, {3, 1}, {4, 2}, {6, 3}},
       {{1, 2}, {2, 3}, {3, 4}}},
  };
  for (const Case& c : cases) {
    GridWindow w;
    Slip g(w, 14);
    letPaint();
    PaintedArea area(w.grid->viewport());
    c.change(g);
    letPaint();
    for (const auto& [r, col] : c.painted)
      EXPECT_TRUE(area.region.contains(w.grid->cellRect(r, col).center()))
          << c.what << ": row " << r << ", column " << col << " not repainted";
    for (const auto& [r, col] : c.left)
      EXPECT_FALSE(area.region.contains(w.grid->cellRect(r, col).center()))
          << c.what << ": row " << r << ", column " << col << " repainted";
    // (A fresh paint for the comparison paints everything.)
    EXPECT_EQ(staleAt(w.grid), QString()) << c.what;
  }
}

// An inserted row moves the numbers below it; those above show what they
// showed.
TEST(SpreadRepaint, ARowInsertedRepaintsTheRowNumbersFromItselfDown) {
  GridWindow w;
  Slip g(w, 14);
  QHeaderView* numbers = w.grid->findChild<QTableView*>()->verticalHeader();
  letPaint();
  PaintedArea painted(numbers->viewport());
  g.s.insertRows(12);
  letPaint();
  const auto at = [&](int row) {
    return QPoint(numbers->width() / 2,
                  numbers->sectionViewportPosition(row - 1) + numbers->sectionSize(row - 1) / 2);
  };
  for (int row : {1, 6, 11}) EXPECT_FALSE(painted.region.contains(at(row))) << row;
  for (int row : {12, 13, 16}) EXPECT_TRUE(painted.region.contains(at(row))) << row;
  EXPECT_EQ(staleAt(w.grid), QString());
}

// A style that frames a view in red while it holds the focus.
struct FocusFrameStyle : QProxyStyle {
  FocusFrameStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_ShapedFrame && (option->state & State_HasFocus))
      painter->fillRect(option->rect.adjusted(0, 0, 0, -option->rect.height() + 1), Qt::red);
  }
};

// The focus goes between the view and its cell editor at every cell that
// opens and closes. A frame the style draws alike either way is left as it
// stands, and the scroll bars inside it too; one that shows the focus
// follows it.
TEST(SpreadRepaint, TheFrameRepaintsWithTheFocusOnlyWhereTheStyleShowsIt) {
  for (const bool showsFocus : {false, true}) {
    SCOPED_TRACE(showsFocus ? "a frame that shows the focus" : "a frame alike either way");
    FocusFrameStyle style;
    GridWindow w;
    Slip g(w, 40);
    auto* table = w.grid->findChild<QTableView*>();
    if (showsFocus) table->setStyle(&style);
    w.grid->setFocus();
    g.s.setActiveCell(5, 3);
    letPaint();
    ASSERT_EQ(staleAt(w.grid), QString());
    PaintedArea frame(table), bar(table->verticalScrollBar());
    const struct {
      const char* what;
      std::function<void()> act;
    } steps[] = {
        {"a cell opened with F2", [&] { w.key(Qt::Key_F2); }},
        {"a quantity typed and Enter",
         [&] {
           w.type(QStringLiteral("12"));
           w.key(Qt::Key_Return);
         }},
        {"the focus to the field beside the grid", [&] { w.other->setFocus(); }},
        {"the focus back to the grid", [&] { w.grid->setFocus(); }},
    };
    for (const auto& step : steps) {
      frame.region = bar.region = QRegion();
      step.act();
      letPaint();
      // (Before the comparison, whose fresh paint paints everything.)
      EXPECT_TRUE(bar.region.isEmpty()) << step.what;
      if (!showsFocus) {
        EXPECT_TRUE(frame.region.isEmpty()) << step.what;
      }
      EXPECT_EQ(staleAt(w.grid), QString()) << step.what;
    }
    table->setStyle(nullptr);
  }
}

// The rows of the view follow the sheet's heights and hidden rows through
// a refill, whether the refill brings rows of their own height or not.
TEST(SpreadRepaint, TheViewsRowsFollowTheSheetThroughARefill) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  auto* table = w.grid->findChild<QTableView*>();
  const int standard = w.grid->pixelsForPoints(s.look().rowHeight);
  const auto refill = [&](std::function<void()> extra) {
    Sheet::UpdateBlocker batch(s);
    s.setRows(0);
    s.setCols(2);
    s.setRows(40);
    for (int r = 1; r <= 40; ++r) s.setText(r, 1, QString::number(r));
    if (extra) extra();
  };
  const struct {
    const char* what;
    std::function<void()> extra;
    int hidden, tall;  // 0: none
  } cases[] = {
      {"a hidden row and a tall row",
       [&] {
         s.setRowHidden(5, true);
         s.setRowHeight(9, 30);
       },
       5, 9},
      {"a plain refill after them", {}, 0, 0},
      {"a tall row again", [&] { s.setRowHeight(12, 30); }, 0, 12},
      {"every row at the grid's height", [&] { s.setRowHeight(-1, s.look().rowHeight); }, 0, 0},
      {"a plain refill once more", {}, 0, 0},
      {"a hidden row again", [&] { s.setRowHidden(33, true); }, 33, 0},
  };
  for (const auto& c : cases) {
    refill(c.extra);
    for (int r = 1; r <= 40; ++r) {
      EXPECT_EQ(table->isRowHidden(r - 1), r == c.hidden) << c.what << ", row " << r;
      EXPECT_EQ(table->rowHeight(r - 1), r == c.hidden ? 0
                                         : r == c.tall ? w.grid->pixelsForPoints(30)
                                                       : standard)
          << c.what << ", row " << r;
    }
  }
  // Outside a refill too: the grid's height over rows of their own.
  s.setRowHeight(3, 30);
  s.setRowHidden(4, true);
  s.setRowHeight(-1, s.look().rowHeight);
  s.setRowHidden(4, false);
  s.setRowHidden(33, false);
  for (int r = 1; r <= 40; ++r) {
    EXPECT_FALSE(table->isRowHidden(r - 1)) << r;
    EXPECT_EQ(table->rowHeight(r - 1), standard) << r;
  }
}

}  // namespace
