#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>

#include "spread_recorder.h"

using namespace sheet;

namespace {

QTableView* tableOf(SpreadGrid* g) { return g->findChild<QTableView*>(); }

// A list of three rows: a check column, a locked check column, a button
// column with one static cell, a text column.
void ticks(SpreadGrid* g) {
  Sheet& s = g->sheet();
  s.setCols(4);
  s.setRows(3);
  s.setKind(Range::columns(1, 2), CellKind::Check);
  s.setLocked(Range::column(2), true);
  s.setKind(Range::column(3), CellKind::Button);
  s.setKind(Range::cell(2, 3), CellKind::Static);
  for (int r = 1; r <= 3; ++r) s.setText(r, 3, QStringLiteral("미납"));
}

TEST(SpreadView, ChecksToggleOnlyForTheUserAndButtonsReportPresses) {
  GridWindow w;
  ticks(w.grid);
  Sheet& s = w.grid->sheet();
  w.grid->setFocus();
  Recorder rec(w.grid);

  w.click(2, 1);
  EXPECT_EQ(rec.take(),
            lines({"leaving 1,1>2,1", "clicked 2,1", "cellChanged 2,1 User", "buttonClicked 2,1"}));
  EXPECT_TRUE(s.isChecked(2, 1));
  w.key(Qt::Key_Space);
  EXPECT_EQ(rec.take(),
            lines({"keyDown Space", "keyPressed  ", "cellChanged 2,1 User", "buttonClicked 2,1"}));
  EXPECT_EQ(s.text(2, 1), QStringLiteral("0"));

  w.click(1, 2);
  EXPECT_EQ(rec.take(), lines({"leaving 2,1>1,2", "clicked 1,2"}));
  EXPECT_FALSE(s.isChecked(1, 2));

  s.setText(3, 1, QStringLiteral("1"));
  EXPECT_EQ(rec.take(), lines({"cellChanged 3,1 Program"}));

  w.click(1, 3);
  EXPECT_EQ(rec.take(), lines({"leaving 1,2>1,3", "clicked 1,3", "buttonClicked 1,3"}));
  w.click(2, 3);
  EXPECT_EQ(rec.take(), lines({"leaving 1,3>2,3", "clicked 2,3"}));
  EXPECT_EQ(s.value(1, 3), 0);

  // Nothing of these opens an editor, even in permanent edit mode.
  w.grid->setPermanentEdit(true);
  for (int c = 1; c <= 3; ++c) {
    w.grid->setActiveCell(2, c);
    EXPECT_FALSE(w.grid->isEditing()) << c;
  }
  w.grid->setActiveCell(2, 4);
  EXPECT_TRUE(w.grid->isEditing());
}

TEST(SpreadView, AListWithoutPermanentEditMovesOnlyByArrowsAndEditsWhenTyped) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(3);
  s.setRows(3);
  s.setLocked(Range::column(1), true);
  w.grid->setSelectMode(SpreadGrid::Select::Row);
  w.grid->setFocus();
  Recorder rec(w.grid);
  w.key(Qt::Key_Return);
  EXPECT_EQ(rec.take(), lines({"keyDown Return", "keyPressed 13"}));
  EXPECT_EQ(w.grid->activeRow(), 1);
  EXPECT_TRUE(w.grid->isSelected(1, 3));
  EXPECT_FALSE(w.grid->isSelected(2, 3));

  w.key(Qt::Key_Right);
  w.type(QStringLiteral("k"));
  EXPECT_EQ(rec.take(), lines({"keyDown Right", "leaving 1,1>1,2", "keyDown K", "keyPressed k",
                               "editStarted 1,2"}));
  w.type(QStringLiteral("im"));
  w.key(Qt::Key_Down);
  EXPECT_EQ(s.text(1, 2), QStringLiteral("kim"));
  EXPECT_FALSE(w.grid->isEditing());

  // A double click is a click and then the double click in place of the second press.
  w.click(3, 1);
  QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(3, 1).center());
  EXPECT_TRUE(rec.take().contains(QStringLiteral("doubleClicked 3,1")));
  int menuRow = 0, menuCol = 0;
  QObject::connect(w.grid, &SpreadGrid::contextMenuRequested, w.grid, [&](int r, int c, QPoint) {
    menuRow = r;
    menuCol = c;
  });
  QTest::mousePress(w.grid->viewport(), Qt::RightButton, {}, w.grid->cellRect(2, 3).center());
  EXPECT_EQ(menuRow, 2);
  EXPECT_EQ(menuCol, 3);
  EXPECT_EQ(w.grid->activeRow(), 3);

  // A list with nothing to type into hands Tab on to the next field.
  s.setLocked(Range::all(), true);
  rec.take();
  w.key(Qt::Key_Tab);
  EXPECT_TRUE(w.other->hasFocus());
  EXPECT_EQ(rec.take(), lines({"keyDown Tab", "focus -"}));
}

// The windows drop their total row before a user sort and add it again
// after; the grid must leave exactly one, last, whichever way it sorts.
TEST(SpreadView, UserSortKeepsTheTotalRowLastThroughTheWindowsHandlers) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(3);
  s.setKind(Range::column(2), CellKind::Number);
  const QStringList names{QStringLiteral("다"), QStringLiteral("가"), QStringLiteral("나")};
  const auto addTotal = [&] {
    s.setRows(s.rows() + 1);
    s.setText(s.rows(), 1, QStringLiteral("[합 계]"));
    s.setLocked(Range::row(s.rows()), true);
    s.setFormula(Range::cell(s.rows(), 2), QStringLiteral("SUM(R1C2:R%1C2)").arg(s.rows() - 1));
  };
  s.setRows(3);
  for (int r = 1; r <= 3; ++r) {
    s.setText(r, 1, names[r - 1]);
    s.setText(r, 2, QString::number(r * 10));
  }
  addTotal();
  w.grid->setUserSort(true);
  QObject::connect(w.grid, &SpreadGrid::beforeUserSort, w.grid,
                   [&](int) { s.setRows(s.rows() - 1); });
  QObject::connect(w.grid, &SpreadGrid::afterUserSort, w.grid, [&](int) { addTotal(); });
  Recorder rec(w.grid);
  QHeaderView* header = tableOf(w.grid)->horizontalHeader();
  const QPoint col1(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                    header->height() / 2);

  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, col1);
  // (The handlers' own writes raise their cell changes in between.)
  EXPECT_EQ(rec.take().filter(QRegularExpression(QStringLiteral("Sort|clicked"))),
            lines({"clicked 0,1", "beforeUserSort 1", "afterUserSort 1"}));
  QStringList order;
  for (int r = 1; r <= s.rows(); ++r) order << s.text(r, 1);
  EXPECT_EQ(order, (QStringList{"가", "나", "다", "[합 계]"}));

  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, col1);
  order.clear();
  for (int r = 1; r <= s.rows(); ++r) order << s.text(r, 1);
  EXPECT_EQ(order, (QStringList{"다", "나", "가", "[합 계]"}));
  EXPECT_EQ(s.text(4, 2), QStringLiteral("60"));
  EXPECT_TRUE(s.isLocked(4, 3));
  EXPECT_FALSE(s.isLocked(1, 3));
}

TEST(SpreadView, APinnedEntryRowStaysLastWhenTheWindowDoesNothingAboutSorting) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(2);
  s.setRows(4);
  s.setText(1, 1, QStringLiteral("b"));
  s.setText(2, 1, QStringLiteral("c"));
  s.setText(3, 1, QStringLiteral("a"));
  s.setPinnedBottomRows(1);
  w.grid->setUserSort(true);
  w.grid->setPermanentEdit(true);
  w.grid->setFocus();
  w.grid->setActiveCell(4, 1);
  w.type(QStringLiteral("new"));
  QHeaderView* header = tableOf(w.grid)->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionSize(0) / 2, header->height() / 2));
  // The typed text was stored before the rows moved, into the entry row.
  EXPECT_EQ(s.text(1, 1), QStringLiteral("a"));
  EXPECT_EQ(s.text(3, 1), QStringLiteral("c"));
  EXPECT_EQ(s.text(4, 1), QStringLiteral("new"));
  EXPECT_EQ(w.grid->activeRow(), 4);
}

TEST(SpreadView, ColumnWidthsRoundTripAndAUserDragIsReported) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(3);
  s.setRows(2);
  s.setColumnWidth(2, 8.42857142857143);
  EXPECT_EQ(s.columnWidth(2), 8.42857142857143);
  QHeaderView* header = tableOf(w.grid)->horizontalHeader();
  EXPECT_EQ(header->sectionSize(1), w.grid->pixelsForChars(8.42857142857143));

  Recorder rec(w.grid);
  const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
  const int y = header->height() / 2;
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
  QTest::mouseMove(header->viewport(), QPoint(edge + 30, y));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 30, y));
  EXPECT_EQ(rec.take().filter(QStringLiteral("columnWidth")).value(0),
            QStringLiteral("columnWidthChanged 2-2"));
  EXPECT_GT(s.columnWidth(2), 8.5);
  EXPECT_EQ(w.grid->pixelsForChars(s.columnWidth(2)), header->sectionSize(1));

  // Hidden columns keep their width; set widths never count as a drag.
  s.setColumnHidden(2, true);
  EXPECT_TRUE(header->isSectionHidden(1));
  s.setColumnWidth(3, 20);
  EXPECT_TRUE(rec.take().isEmpty());
}

TEST(SpreadView, ADragSelectsABlockAndAHeaderClickAWholeColumn) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(4);
  s.setRows(5);
  w.grid->setBlockSelection(true);
  w.grid->setUserSort(true);
  Recorder rec(w.grid);
  QTest::mousePress(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(4, 3).center());
  QTest::mouseMove(w.grid->viewport(), w.grid->cellRect(2, 1).center());
  QTest::mouseRelease(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(2, 1).center());
  EXPECT_EQ(rec.take().filter(QStringLiteral("block")), lines({"blockSelected 1,2 3,4"}));
  EXPECT_TRUE(w.grid->isSelected(3, 2));
  EXPECT_FALSE(w.grid->isSelected(5, 2));

  QHeaderView* header = tableOf(w.grid)->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(3) + 10, header->height() / 2));
  EXPECT_EQ(rec.take(), lines({"blockSelected 4,-1 4,-1"}));
  EXPECT_TRUE(w.grid->isSelected(5, 4));
}

TEST(SpreadView, ABatchCommitsTheEditAndTheViewFollowsTheSheet) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(3);
  s.setRows(2);
  w.grid->setPermanentEdit(true);
  w.grid->setFocus();
  w.grid->setActiveCell(1, 1);
  w.type(QStringLiteral("typed"));
  Recorder rec(w.grid);
  {
    Sheet::UpdateBlocker blocker(s);
    s.setRows(0);
    s.setRows(1000);
    for (int r = 1; r <= 1000; ++r) s.setText(r, 2, QString::number(r));
    s.setRowHidden(7, true);
    s.setRowHeight(8, 30);
    s.setColumnHidden(3, true);
    EXPECT_EQ(rec.log, lines({"cellChanged 1,1 User", "editEnded 1,1 changed"}));
  }
  EXPECT_EQ(rec.take(),
            lines({"cellChanged 1,1 User", "editEnded 1,1 changed", "editStarted 1,1"}));
  QTableView* table = tableOf(w.grid);
  EXPECT_EQ(table->model()->rowCount(), 1000);
  EXPECT_TRUE(table->isRowHidden(6));
  EXPECT_EQ(table->rowHeight(7), w.grid->pixelsForPoints(30));
  EXPECT_EQ(table->rowHeight(8), w.grid->pixelsForPoints(s.look().rowHeight));
  EXPECT_TRUE(table->isColumnHidden(2));

  // A window writing into the cell being edited sees it in the editor.
  s.setText(1, 1, QStringLiteral("from the window"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(w.grid->editorWidget())->text(),
            QStringLiteral("from the window"));
}

// Where the typing goes shows at all times: the active cell is framed while
// it is only the cursor and while an empty cell of it is being typed into
// (an editor with nothing selected in it shows nothing else); a list in row
// mode shows its row instead.
TEST(SpreadView, TheActiveCellIsFramedAlsoWhileItIsEdited) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(3);
  s.setRows(3);
  s.setLocked(Range::column(1), true);
  w.grid->setPermanentEdit(true);
  w.grid->setFocus();
  const auto framed = [&](int row, int col) {
    QImage image(w.grid->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    w.grid->render(&image);
    const QRect r =
        w.grid->cellRect(row, col).translated(w.grid->viewport()->mapTo(w.grid, QPoint(0, 0)));
    // Inside the cell's own grid lines, on each of its four edges.
    const QPoint edges[] = {{r.center().x(), r.top() + 1},
                            {r.center().x(), r.bottom() - 1},
                            {r.left() + 1, r.center().y()},
                            {r.right() - 1, r.center().y()}};
    for (const QPoint& p : edges)
      if (image.pixelColor(p).lightness() > 100) return false;
    return true;
  };
  const struct {
    const char* what;
    int row, col;
    bool editing;
  } cases[] = {{"a locked cell, no editor", 2, 1, false},
               {"an empty cell being typed into", 2, 2, true},
               {"a cell with text, being edited", 3, 3, true}};
  s.setText(3, 3, QStringLiteral("있음"));
  for (const auto& c : cases) {
    w.grid->setActiveCell(c.row, c.col);
    EXPECT_EQ(w.grid->isEditing(), c.editing) << c.what;
    EXPECT_TRUE(framed(c.row, c.col)) << c.what;
    EXPECT_FALSE(framed(1, 2)) << c.what;
  }
  w.grid->setSelectMode(SpreadGrid::Select::Row);
  EXPECT_FALSE(framed(3, 3));
}

// Merged runs are painted as one cell: no grid line between their rows,
// while a column that does not merge keeps its lines.
TEST(SpreadView, MergedRunsPaintAsOneCell) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(3);
  s.setRows(6);
  s.setHeaderRows(2);
  s.setHeaderText(1, QStringLiteral("일자"), 0);
  s.setHeaderSpan(0, 1, 2, 1);
  s.setHeaderText(2, QStringLiteral("거래처"), 0);
  s.setHeaderSpan(0, 2, 1, 2);
  s.setHeaderText(2, QStringLiteral("이름"), 1);
  s.setHeaderText(3, QStringLiteral("금액"), 1);
  s.setCornerText(QStringLiteral("No"));
  s.setMerge(1, Merge::Always);
  s.setAlternatingRowColors(true);
  s.setKind(Range::column(3), CellKind::Number);
  for (int r = 1; r <= 6; ++r) {
    s.setText(r, 1, r <= 4 ? QStringLiteral("2026-01-05") : QStringLiteral("2026-01-06"));
    s.setText(r, 2, QStringLiteral("거래처 %1").arg(r));
    s.setText(r, 3, QString::number(r * 12500));
  }
  s.setActiveCell(6, 2);
  QImage image(w.grid->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  w.grid->render(&image);
  QDir().mkpath(QStringLiteral("/tmp/shots"));
  image.save(QStringLiteral("/tmp/shots/spread_merges.png"));

  const QPoint origin = w.grid->viewport()->mapTo(w.grid, QPoint(0, 0));
  const QRect r1 = w.grid->cellRect(1, 1).translated(origin);
  const QRect r2 = w.grid->cellRect(1, 2).translated(origin);
  const int lineY = r1.bottom() + 1;
  const QColor inRun = image.pixelColor(r1.left() + 2, lineY);
  const QColor between = image.pixelColor(r2.left() + 2, lineY);
  EXPECT_EQ(inRun, QColor(255, 255, 255)) << "a grid line inside the merged run";
  EXPECT_NE(between, QColor(255, 255, 255)) << "no grid line between unmerged cells";
}

// What a long report shows: a date column merged always, 300 rows, rows
// 1–120 of one day and 121–300 of the next; a name column beside it.
struct LongRuns {
  explicit LongRuns(GridWindow& w) : grid(w.grid), s(w.grid->sheet()) {
    s.setCols(3);
    s.setRows(300);
    s.setMerge(1, Merge::Always);
    s.setColumnWidth(1, 16);
    for (int r = 1; r <= 300; ++r) {
      s.setText(r, 1, r <= 120 ? QStringLiteral("2026-01-05") : QStringLiteral("2026-01-06"));
      s.setText(r, 2, QStringLiteral("거래처 %1").arg(r));
    }
    s.setActiveCell(0, 0);
  }
  void paint() {
    image = QImage(grid->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    grid->render(&image);
    origin = grid->viewport()->mapTo(grid, QPoint(0, 0));
  }
  // Whether a grid line runs under a cell, seen at its right end (clear of
  // the text, which starts at the left).
  bool lineUnder(int row, int col) const {
    const QRect r = grid->cellRect(row, col).translated(origin);
    return image.pixelColor(r.right() - 3, r.bottom() + 1) != QColor(255, 255, 255);
  }
  // The band of pixel rows where text is drawn in a column, within the view.
  std::pair<int, int> ink(int col) const {
    const QRect c = grid->cellRect(grid->topRow(), col).translated(origin);
    const int bottom = origin.y() + grid->viewport()->height() - 1;
    int first = -1, last = -1;
    for (int y = c.top(); y <= bottom; ++y) {
      for (int x = c.left(); x < c.right() - 3; ++x) {
        if (qGray(image.pixel(x, y)) < 140) {
          if (first < 0) first = y;
          last = y;
          break;
        }
      }
    }
    return {first, last};
  }
  // The rows shown whole, top to bottom, hidden rows left out.
  std::vector<int> shownRows() const {
    std::vector<int> out;
    for (int r = grid->topRow(); r <= s.rows(); ++r) {
      const QRect rect = grid->cellRect(r, 1);
      if (rect.isEmpty()) continue;
      if (rect.bottom() >= grid->viewport()->height()) break;
      out.push_back(r);
    }
    return out;
  }
  SpreadGrid* grid;
  Sheet& s;
  QImage image;
  QPoint origin;
};

// The runs a paint asks for are worked out around the rows in view only; a
// run reaching beyond the view on both sides is still drawn as one cell with
// its text once, in the middle of the part in view.
TEST(SpreadView, ARunReachingPastBothEdgesOfTheViewPaintsAsOneCellWithItsText) {
  GridWindow w;
  LongRuns g(w);
  w.grid->setTopRow(60);
  g.paint();
  const auto rows = g.shownRows();
  ASSERT_GT(rows.size(), 8u);
  ASSERT_LT(rows.back(), 120);
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    EXPECT_FALSE(g.lineUnder(rows[i], 1)) << "a line inside the run under row " << rows[i];
    EXPECT_TRUE(g.lineUnder(rows[i], 2))
        << "no line under row " << rows[i] << " of the name column";
  }
  const auto [top, bottom] = g.ink(1);
  ASSERT_GE(top, 0) << "the run's text is not drawn";
  const int rowPx = w.grid->cellRect(60, 1).height();
  EXPECT_LT(bottom - top, rowPx) << "the text is drawn more than once";
  const int middle = g.origin.y() + w.grid->viewport()->height() / 2;
  EXPECT_LT(qAbs((top + bottom) / 2 - middle), 2 * rowPx);
}

// Each paint shows the runs as the sheet has them now: after a cell splits a
// run or joins two, after rows go away above the view, after a sort, and
// with a hidden row inside a run.
TEST(SpreadView, ThePaintAfterAChangeShowsTheRunsAsTheyAreNow) {
  GridWindow w;
  LongRuns g(w);
  Sheet& s = g.s;
  w.grid->setTopRow(110);
  g.paint();
  ASSERT_TRUE(g.lineUnder(120, 1));
  ASSERT_FALSE(g.lineUnder(114, 1));

  s.setText(114, 1, QStringLiteral("2026-01-04"));
  g.paint();
  EXPECT_TRUE(g.lineUnder(113, 1)) << "split";
  EXPECT_TRUE(g.lineUnder(114, 1)) << "split";
  EXPECT_FALSE(g.lineUnder(112, 1));

  s.setText(114, 1, QStringLiteral("2026-01-05"));
  s.setText(121, 1, QStringLiteral("2026-01-05"));
  g.paint();
  EXPECT_FALSE(g.lineUnder(113, 1)) << "joined again";
  EXPECT_FALSE(g.lineUnder(114, 1)) << "joined again";
  EXPECT_FALSE(g.lineUnder(120, 1)) << "row 121 joined the run above";
  EXPECT_TRUE(g.lineUnder(121, 1));

  // 25 rows go away above the view: the day changes under row 96 now.
  s.removeRows(1, 25);
  w.grid->setTopRow(85);
  g.paint();
  EXPECT_TRUE(g.lineUnder(96, 1));
  EXPECT_FALSE(g.lineUnder(95, 1));
  EXPECT_FALSE(g.lineUnder(97, 1));

  // Latest day first: 179 rows of the 6th, then the 5th.
  s.sortRows(1, Qt::DescendingOrder);
  w.grid->setTopRow(170);
  g.paint();
  EXPECT_TRUE(g.lineUnder(179, 1));
  EXPECT_FALSE(g.lineUnder(178, 1));
  EXPECT_FALSE(g.lineUnder(180, 1));

  // A hidden row leaves its run whole: no line between its neighbours, the
  // text once.
  s.setRowHidden(175, true);
  g.paint();
  EXPECT_FALSE(g.lineUnder(174, 1));
  EXPECT_FALSE(g.lineUnder(176, 1));
  EXPECT_EQ(w.grid->cellRect(176, 1).top(), w.grid->cellRect(174, 1).bottom() + 2);
  EXPECT_EQ(s.mergeRange(175, 1), std::make_pair(1, 179));
}

}  // namespace

// The row numbers' column is as wide as the widest number, the corner's
// text and the header's font ask, however often a new row asks again.
TEST(SpreadView, TheRowNumbersWidenWithTheirDigitsTheCornerAndTheFont) {
  GridWindow w;
  Sheet& s = w.grid->sheet();
  s.setCols(2);
  QHeaderView* numbers = tableOf(w.grid)->verticalHeader();
  const auto widthAt = [&](int rows) {
    s.setRows(rows);
    return numbers->sizeHint().width();
  };
  const int two = widthAt(5);
  EXPECT_EQ(widthAt(99), two) << "up to 99 the column holds two digits";
  const int three = widthAt(100);
  EXPECT_GT(three, two);
  EXPECT_EQ(widthAt(999), three);
  const int four = widthAt(1000);
  EXPECT_GT(four, three);
  EXPECT_EQ(widthAt(20), two) << "rows taken away narrow it again";

  s.setCornerText(QStringLiteral("거래처별 합계"));
  const int corner = numbers->sizeHint().width();
  EXPECT_GT(corner, two);
  s.setCornerText(QString());
  EXPECT_EQ(numbers->sizeHint().width(), two);

  HeaderStyle big = s.headerStyle(1);
  big.fontSize = 18;
  s.setHeaderStyle(std::nullopt, big);
  EXPECT_GT(numbers->sizeHint().width(), two) << "a larger header font";
  QApplication::processEvents();
  EXPECT_EQ(numbers->width(), numbers->sizeHint().width());
}
