#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/sheet.h"
#include "platform/sheet_number.h"

using namespace sheet;

namespace {

struct NumberCase {
  const char* typed;
  int decimals;
  bool grouping;
  bool hasData;
  const char* text;
  double value;
  const char* shown;
};

// What a number cell stores, answers and shows for what a window writes.
TEST(SheetNumbers, NumberCellsParseKeepFullPrecisionAndRoundOnlyTheDisplay) {
  const NumberCase cases[] = {
      {"1,234", 0, true, true, "1234", 1234, "1,234"},
      {"1,234,567", 0, true, true, "1234567", 1234567, "1,234,567"},
      {"", 0, true, false, "", 0, ""},
      {"   ", 0, true, false, "", 0, ""},
      {"-5.5", 0, true, true, "-5.5", -5.5, "-6"},
      {"2.5", 0, true, true, "2.5", 2.5, "3"},
      {"-2.5", 0, true, true, "-2.5", -2.5, "-3"},
      {"1.005", 2, true, true, "1.005", 1.005, "1.01"},
      {"0", 2, true, true, "0", 0, "0.00"},
      {" 12 ", 0, true, true, "12", 12, "12"},
      {"1234.5678", 0, true, true, "1234.5678", 1234.5678, "1,235"},
      {"1234", 0, false, true, "1234", 1234, "1234"},
      {"-0.004", 2, true, true, "-0.004", -0.004, "0.00"},
      {"abc", 0, true, true, "abc", 0, "abc"},
      {"12abc", 0, true, true, "12abc", 12, "12abc"},
      {"1.2.3", 0, true, true, "1.2.3", 1.2, "1.2.3"},
      {"999999999999", 0, true, true, "999999999999", 999999999999.0, "999,999,999,999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Sheet s;
    s.setCols(1);
    s.setRows(1);
    s.setKind(Range::column(1), CellKind::Number);
    NumberFormat f;
    f.decimals = c.decimals;
    f.grouping = c.grouping;
    s.setNumberFormat(Range::column(1), f);
    s.setText(1, 1, QString::fromUtf8(c.typed));
    EXPECT_EQ(s.hasData(1, 1), c.hasData);
    EXPECT_EQ(s.text(1, 1), QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(s.value(1, 1), c.value);
    EXPECT_EQ(s.displayText(1, 1), QString::fromUtf8(c.shown));
  }
}

TEST(SheetNumbers, PercentShowsTheRatioTimesHundredAndTextCellsKeepCodes) {
  Sheet s;
  s.setCols(2);
  s.setRows(1);
  s.setKind(Range::column(1), CellKind::Percent);
  s.setNumberFormat(Range::column(1), NumberFormat{1, false});
  s.setValue(1, 1, 0.253);
  EXPECT_EQ(s.displayText(1, 1), QStringLiteral("25.3 %"));
  EXPECT_DOUBLE_EQ(s.value(1, 1), 0.253);

  s.setText(1, 2, QStringLiteral("000123"));
  EXPECT_EQ(s.text(1, 2), QStringLiteral("000123"));
  EXPECT_DOUBLE_EQ(s.value(1, 2), 123);
}

TEST(SheetNumbers, ACellThatBecomesANumberCellAfterItWasFilledShowsItsFormat) {
  Sheet s;
  s.setCols(1);
  s.setRows(1);
  s.setText(1, 1, QStringLiteral("1234.5"));
  s.setKind(Range::column(1), CellKind::Number);
  s.setNumberFormat(Range::column(1), NumberFormat{1, true});
  EXPECT_EQ(s.displayText(1, 1), QStringLiteral("1,234.5"));
  EXPECT_EQ(s.text(1, 1), QStringLiteral("1234.5"));
}

// What a number cell shows, at every size and sign: most cells take a short
// way through the formatting, the largest the long one, and both must show
// the same digits, the same rounding and the same groups.
TEST(SheetNumbers, ShownNumbersRoundHalfAwayAndGroupAtEverySizeAndSign) {
  struct Shown {
    double value;
    int decimals;
    bool grouping;
    const char* text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Shown cases[] = {
      {0, 0, true, "0"},
      {-0.0, 2, true, "0.00"},
      {7, 3, true, "7.000"},
      {999, 0, true, "999"},
      {1000, 0, true, "1,000"},
      {-100000, 0, true, "-100,000"},
      {-1234567, 0, true, "-1,234,567"},
      {1234567, 0, false, "1234567"},
      {1234567.891, 2, true, "1,234,567.89"},
      {-1234.5678, 3, true, "-1,234.568"},
      {0.5, 0, true, "1"},
      {-0.5, 0, true, "-1"},
      {0.125, 2, true, "0.13"},
      {2.675, 2, true, "2.68"},
      {-1.005, 2, true, "-1.01"},
      {0.1 + 0.2, 1, true, "0.3"},
      {12.345, 10, true, "12.3450000000"},
      {-0.00004, 4, true, "0.0000"},
      {999999999999, 2, true, "999,999,999,999.00"},
      {-999999999999.5, 0, true, "-1,000,000,000,000"},
      {99999999999999, 0, true, "99,999,999,999,999"},
      {999999999999.995, 2, true, "1,000,000,000,000.00"},
      {-123456789.123456, 8, false, "-123456789.12345600"},
      {-1e15, 2, false, "-1000000000000000.00"},
      {nan, 0, true, ""},
      {inf, 2, true, ""},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(QString::number(c.value, 'g', 17).toStdString() + " with " +
                 std::to_string(c.decimals));
    NumberFormat f;
    f.decimals = c.decimals;
    f.grouping = c.grouping;
    EXPECT_EQ(formatNumber(c.value, f), QString::fromUtf8(c.text));
  }
}

TEST(SheetNumbers, PlainNumberTextHasNoExponentAndNoNegativeZero) {
  EXPECT_EQ(plainNumber(0.1 + 0.2), QStringLiteral("0.3"));
  EXPECT_EQ(plainNumber(1e15), QStringLiteral("1000000000000000"));
  EXPECT_EQ(plainNumber(0.00001), QStringLiteral("0.00001"));
  EXPECT_EQ(plainNumber(-0.0), QStringLiteral("0"));
  // Whole numbers in full, with their sign, on both sides of 10^15.
  const std::pair<double, const char*> whole[] = {{42, "42"},
                                                  {-7, "-7"},
                                                  {999999999999999, "999999999999999"},
                                                  {-999999999999999, "-999999999999999"},
                                                  {1234567890123456, "1234567890123456"},
                                                  {-2.5, "-2.5"}};
  for (const auto& [value, text] : whole)
    EXPECT_EQ(plainNumber(value), QLatin1String(text)) << text;
  EXPECT_DOUBLE_EQ(leadingValue(QStringLiteral("  -1,234.5원")), -1234.5);
  EXPECT_DOUBLE_EQ(leadingValue(QStringLiteral("원 12")), 0);
}

// A number read without a grid answers as a number cell would.
TEST(SheetNumbers, ANumberCellsTextWithoutACellIsTheCellsAnswer) {
  Sheet s;
  s.setCols(1);
  s.setRows(1);
  s.setKind(Range::column(1), CellKind::Number);
  for (const char* typed : {"", "  ", "0", "-0", "1500", "1,500", " 12.50 ", "-3.", "0.1",
                            "1e3", "12원", "abc", "-", "9999999999999999", "١٢"}) {
    const QString text = QString::fromUtf8(typed);
    s.setText(1, 1, text);
    EXPECT_EQ(numberCellText(text), s.text(1, 1)) << typed;
  }
}

TEST(SheetKinds, CheckButtonAndStaticCellsAnswerAsTheWindowsReadThem) {
  Sheet s;
  s.setCols(8);
  s.setRows(3);
  s.setKind(Range::column(1), CellKind::Check);
  s.setText(1, 1, QStringLiteral("1"));
  s.setText(2, 1, QStringLiteral("0"));
  EXPECT_TRUE(s.isChecked(1, 1));
  EXPECT_FALSE(s.isChecked(2, 1));
  EXPECT_FALSE(s.isChecked(3, 1));

  s.setKind(Range::column(8), CellKind::Button);
  s.setText(1, 8, QStringLiteral("미납"));
  s.setKind(Range::cell(2, 8), CellKind::Static);
  s.setText(2, 8, QStringLiteral("5"));
  EXPECT_EQ(s.text(1, 8), QStringLiteral("미납"));
  EXPECT_EQ(s.value(1, 8), 0);
  EXPECT_EQ(s.kind(1, 8), CellKind::Button);
  EXPECT_EQ(s.kind(2, 8), CellKind::Static);
  EXPECT_EQ(s.value(2, 8), 5);
  EXPECT_FALSE(s.style(2, 8).editable());
  // Rows added later take the column's kind.
  s.setRows(4);
  EXPECT_EQ(s.kind(4, 8), CellKind::Button);
}

struct LastRowCase {
  const char* name;
  std::function<void(Sheet&)> build;
  int rows;
  int lastDataRow;
};

TEST(SheetLastDataRow, CountsStoredTextsAndNumbersOnly) {
  const auto base = [](Sheet& s) {
    s.setCols(5);
    s.setRows(4);
    s.setKind(Range::column(3), CellKind::Number);
    s.setKind(Range::column(5), CellKind::Number);
    s.setFormula(Range::column(5), QStringLiteral("RC3*2"));
    s.setText(1, 1, QStringLiteral("a"));
    s.setText(2, 3, QStringLiteral("7"));
  };
  const LastRowCase cases[] = {
      {"formula-only entry row is not data", base, 4, 2},
      {"a blank counts",
       [&](Sheet& s) {
         base(s);
         s.setText(3, 2, QStringLiteral(" "));
       },
       4, 3},
      {"zero counts",
       [&](Sheet& s) {
         base(s);
         s.setText(4, 3, QStringLiteral("0"));
       },
       4, 4},
      {"emptied number cell does not count",
       [&](Sheet& s) {
         base(s);
         s.setText(2, 3, QString());
       },
       4, 1},
      {"formats do not count",
       [&](Sheet& s) {
         base(s);
         s.setBackColor(Range::row(4), rgb(1, 2, 3));
         s.setLocked(Range::row(4), true);
       },
       4, 2},
      {"frozen values count",
       [&](Sheet& s) {
         base(s);
         s.freezeFormulas(Range::row(4));
       },
       4, 4},
      // The order editor deletes a line, shrinks the grid to its filled rows
      // and appends a new entry row: exactly one entry row must remain.
      {"delete, shrink, append keeps one entry row",
       [&](Sheet& s) {
         base(s);
         s.setText(3, 1, QStringLiteral("c"));
         s.removeRows(2);
         s.setRows(s.lastDataRow());
         s.setRows(s.rows() + 1);
       },
       3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet s;
    c.build(s);
    EXPECT_EQ(s.rows(), c.rows);
    EXPECT_EQ(s.lastDataRow(), c.lastDataRow);
  }
}

TEST(SheetStructure, RowsMoveWithTheirCellsOnInsertAndDelete) {
  Sheet s;
  s.setCols(2);
  s.setRows(3);
  for (int r = 1; r <= 3; ++r) s.setText(r, 1, QString::number(r));
  s.insertRows(2, 2);
  EXPECT_EQ(s.rows(), 5);
  EXPECT_EQ(s.text(1, 1), QStringLiteral("1"));
  EXPECT_EQ(s.text(2, 1), QString());
  EXPECT_EQ(s.text(4, 1), QStringLiteral("2"));
  s.removeRows(1, 3);
  EXPECT_EQ(s.rows(), 2);
  EXPECT_EQ(s.text(1, 1), QStringLiteral("2"));
  // A slot that was freed comes back empty.
  s.setRows(4);
  EXPECT_EQ(s.text(3, 1), QString());
  EXPECT_EQ(s.lastDataRow(), 2);
  s.setRows(0);
  EXPECT_EQ(s.rows(), 0);
  EXPECT_EQ(s.lastDataRow(), 0);
  EXPECT_EQ(s.activeRow(), 0);
}

TEST(SheetStructure, ColumnIdsAndHeaderRowsAreAddressedApart) {
  Sheet s;
  s.setCols(8);
  s.setColumnId(3, QStringLiteral("pcode"));
  EXPECT_EQ(s.columnById(QStringLiteral("pcode")), 3);
  EXPECT_EQ(s.columnById(QStringLiteral("none")), 0);

  s.setHeaderRows(2);
  s.setHeaderText(1, QStringLiteral("일자"), 0);
  s.setHeaderSpan(0, 1, 2, 1);
  s.setHeaderText(3, QStringLiteral("입고"), 0);
  s.setHeaderSpan(0, 3, 1, 3);
  s.setHeaderText(3, QStringLiteral("수량"), 1);
  EXPECT_EQ(s.headerSpan(0, 1), std::make_pair(2, 1));
  EXPECT_EQ(s.headerSpan(1, 1), std::make_pair(0, 0));
  EXPECT_EQ(s.headerSpan(0, 4), std::make_pair(0, 0));
  EXPECT_EQ(s.headerSpan(1, 4), std::make_pair(1, 1));
  // The item model names a column by the header cell over its lowest row.
  EXPECT_EQ(s.headerData(0, Qt::Horizontal).toString(), QStringLiteral("일자"));
  EXPECT_EQ(s.headerData(2, Qt::Horizontal).toString(), QStringLiteral("수량"));
}

}  // namespace

namespace {

// A list written row by row in one call reads as cell by cell, with one
// reset of the model and no notice for each cell (the sum's new result is
// told once), and what the old texts had worked out (merged runs, sums)
// follows the new ones.
TEST(SheetRowTexts, RowsAreWrittenAsCellByCellInOneReset) {
  Sheet s;
  s.setCols(4);
  s.setRows(4);
  s.setKind(Range::column(2), CellKind::Number);
  s.setMerge(1, Merge::Always);
  s.setFormula(Range::cell(4, 2), QStringLiteral("SUM(R1C2:R3C2)"));
  s.setText(2, 3, QStringLiteral("kept"));
  s.setText(1, 1, QStringLiteral("old"));
  s.setText(2, 1, QStringLiteral("old"));
  EXPECT_EQ(s.mergeRange(1, 1), std::make_pair(1, 2));
  EXPECT_DOUBLE_EQ(s.value(4, 2), 0);

  int resets = 0;
  QList<std::pair<int, int>> changed;
  QObject::connect(&s, &Sheet::modelReset, [&] { ++resets; });
  QObject::connect(&s, &Sheet::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
    for (int r = from.row(); r <= to.row(); ++r)
      for (int c = from.column(); c <= to.column(); ++c) changed.append({r + 1, c + 1});
  });
  s.setRowTexts(1, {{QStringLiteral("A"), QStringLiteral("1,234"), QStringLiteral("x")},
                    {QStringLiteral("B"), QStringLiteral("5")},
                    {QStringLiteral("B"), QStringLiteral("7"), QStringLiteral("y"),
                     QStringLiteral("z"), QStringLiteral("beyond")}});
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(changed, (QList<std::pair<int, int>>{{4, 2}}));

  const struct {
    int row, col;
    const char* text;
  } cells[] = {{1, 1, "A"}, {1, 2, "1234"}, {1, 3, "x"}, {1, 4, ""},  {2, 1, "B"},
               {2, 2, "5"}, {2, 3, "kept"}, {3, 3, "y"}, {3, 4, "z"}, {4, 2, "1246"}};
  for (const auto& c : cells)
    EXPECT_EQ(s.text(c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;
  EXPECT_EQ(s.mergeRange(1, 1), std::make_pair(1, 1));
  EXPECT_EQ(s.mergeRange(2, 1), std::make_pair(2, 3));
}

TEST(SheetColumnValues, WriteABlockOfOneColumnWithOneNoticeAndTheFormulasThatMove) {
  Sheet s;
  s.setCols(4);
  s.setRows(5);
  s.setKind(Range::column(2), CellKind::Number);
  s.setText(1, 2, QStringLiteral("1"));
  s.setText(1, 1, QStringLiteral("kept"));
  s.setFormula(Range::cell(2, 3), QStringLiteral("RC2*2"));           // reads its own row
  s.setFormula(Range::cell(5, 4), QStringLiteral("SUM(R1C2:R4C2)"));  // reads the column
  EXPECT_DOUBLE_EQ(s.value(5, 4), 1);

  int resets = 0;
  QList<std::pair<int, int>> changed;
  QList<std::pair<int, int>> formulas;
  QObject::connect(&s, &Sheet::modelReset, [&] { ++resets; });
  QObject::connect(&s, &Sheet::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
    changed.append({from.row() + 1, to.row() + 1});
  });
  QObject::connect(&s, &Sheet::cellChanged, [&](int row, int col, sheet::Source source) {
    if (source == sheet::Source::Formula) formulas.append({row, col});
  });
  const double values[] = {20, 30, 40, 50, 60, 70};
  s.setColumnValues(2, 2, values);  // rows 2 to 5; 60 and 70 fall past the last row

  EXPECT_EQ(resets, 0);
  EXPECT_TRUE(changed.contains(std::pair(2, 5)));
  EXPECT_EQ(formulas, (QList<std::pair<int, int>>{{2, 3}, {5, 4}}));
  const struct {
    int row, col;
    const char* text;
  } cells[] = {{1, 1, "kept"}, {1, 2, "1"},  {2, 2, "20"}, {3, 2, "30"},
               {4, 2, "40"},   {5, 2, "50"}, {2, 3, "40"}, {5, 4, "91"}};
  for (const auto& c : cells)
    EXPECT_EQ(s.text(c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;
  EXPECT_EQ(s.rows(), 5);
}

// Inside a batch a cell is only stored, but what its change makes stale
// is forgotten all the same: a sum or a merged run read inside the batch,
// a cell changed, the same read again gives the new answer, before the
// batch has ended.
TEST(SheetBatch, SumsAndRunsReadInsideABatchFollowItsLaterCells) {
  Sheet s;
  s.setCols(3);
  s.setRows(4);
  s.setKind(Range::column(2), CellKind::Number);
  s.setMerge(1, Merge::Always);
  s.setFormula(Range::cell(4, 2), QStringLiteral("SUM(R1C2:R3C2)"));
  Sheet::UpdateBlocker batch(s);
  s.setText(1, 1, QStringLiteral("가"));
  s.setText(2, 1, QStringLiteral("가"));
  s.setValue(1, 2, 10);
  s.setText(2, 2, QStringView(u"1,000"));
  EXPECT_DOUBLE_EQ(s.value(4, 2), 1010);
  EXPECT_EQ(s.mergeRange(1, 1), std::make_pair(1, 2));

  s.setValue(3, 2, 5);
  s.setText(2, 2, QString());
  s.setText(2, 1, QStringView(u"나"));
  EXPECT_DOUBLE_EQ(s.value(4, 2), 15);
  EXPECT_EQ(s.mergeRange(1, 1), std::make_pair(1, 1));
  EXPECT_FALSE(s.hasData(2, 2));
}

// A column whose texts are written over and over (a list filled again and
// again, cells edited) drops the old texts now and then and keeps every
// live one as last written, inside a batch and outside.
TEST(SheetBatch, TextsWrittenOverAndOverKeepTheirLastValue) {
  Sheet s;
  s.setCols(2);
  s.setRows(200);
  for (int round = 0; round < 60; ++round) {
    const bool inBatch = round % 2 == 0;
    std::optional<Sheet::UpdateBlocker> batch;
    if (inBatch) batch.emplace(s);
    for (int r = 1; r <= s.rows(); ++r) {
      // Some cells emptied, some left, the others given a text of their own.
      if ((r + round) % 7 == 0)
        s.setText(r, 1, QString());
      else if ((r + round) % 5 != 0)
        s.setText(r, 1, QStringLiteral("%1번째 줄 %2회").arg(r).arg(round));
      s.setText(r, 2, WholeText(r * 1000 + round));
    }
  }
  for (int r = 1; r <= s.rows(); ++r) {
    int last = 59;
    while ((r + last) % 5 == 0 && (r + last) % 7 != 0) --last;
    const QString expected =
        (r + last) % 7 == 0 ? QString() : QStringLiteral("%1번째 줄 %2회").arg(r).arg(last);
    EXPECT_EQ(s.text(r, 1), expected) << r;
    EXPECT_EQ(s.text(r, 2), QString::number(r * 1000 + 59)) << r;
  }
}

// Every notice of a sheet as a line of text, in the order sent.
struct SheetLog {
  explicit SheetLog(Sheet& s) {
    static const char* sources[] = {"User", "Program", "Formula"};
    QObject::connect(&s, &Sheet::dataChanged, [this](const QModelIndex& a, const QModelIndex& b) {
      log << QStringLiteral("data %1,%2-%3,%4")
                 .arg(a.row() + 1)
                 .arg(a.column() + 1)
                 .arg(b.row() + 1)
                 .arg(b.column() + 1);
    });
    QObject::connect(&s, &Sheet::cellChanged, [this](int r, int c, Source src) {
      log << QStringLiteral("cell %1,%2 %3").arg(r).arg(c).arg(QLatin1String(sources[int(src)]));
    });
    QObject::connect(&s, &Sheet::rowsInserted, [this](const QModelIndex&, int a, int b) {
      log << QStringLiteral("insert %1-%2").arg(a + 1).arg(b + 1);
    });
    QObject::connect(&s, &Sheet::modelReset, [this] { log << QStringLiteral("reset"); });
  }
  QStringList take() { return std::exchange(log, {}); }
  QStringList log;
};

// A line shown again after its save: names, a quantity, a price and their
// amount by a column formula, the total row's sums.
struct ThreeLines {
  ThreeLines() {
    s.setCols(4);
    s.setRows(4);
    s.setKind(Range::columns(2, 4), CellKind::Number);
    s.setFormula(Range::column(4), QStringLiteral("RC2*RC3"));
    for (int r = 1; r <= 3; ++r) {
      s.setText(r, 1, QStringLiteral("품목%1").arg(r));
      s.setValue(r, 2, r);
      s.setValue(r, 3, 1000);
    }
    s.setFormula(Range::cell(4, 2), QStringLiteral("SUM(R1C2:R3C2)"));
    s.setFormula(Range::cell(4, 4), QStringLiteral("SUM(R1C4:R3C4)"));
  }
  Sheet s;
};

// Inside the batch every cell reads back as written, sums included, and
// nothing is told; at its end only the cells that hold something else than
// before repaint (one notice for neighbours), every cell written is told
// once, then each formula result that moved, with no reset.
TEST(SheetChangeBatch, ALineWrittenBackTellsWhatChangedOnceAtItsEnd) {
  ThreeLines f;
  Sheet& s = f.s;
  SheetLog log(s);
  {
    const Sheet::ChangeBatch batch(s);
    s.setText(2, 1, QStringLiteral("품목2"));  // as it was
    s.setValue(2, 2, 0);
    s.setValue(2, 2, 7);
    s.setValue(2, 3, 0);  // zeroed and written back
    s.setValue(2, 3, 1000);
    s.setText(3, 1, QStringLiteral("품목3"));
    EXPECT_DOUBLE_EQ(s.value(2, 4), 7000);
    EXPECT_DOUBLE_EQ(s.value(4, 4), 11000);
    EXPECT_DOUBLE_EQ(s.value(4, 2), 11);
    EXPECT_TRUE(log.log.isEmpty()) << log.log.join(QLatin1Char('|')).toStdString();
  }
  EXPECT_EQ(log.take(),
            (QStringList{"data 2,2-2,2", "cell 2,1 Program", "cell 2,2 Program", "cell 2,3 Program",
                         "cell 3,1 Program", "data 2,4-2,4", "cell 2,4 Formula", "data 4,2-4,2",
                         "cell 4,2 Formula", "data 4,4-4,4", "cell 4,4 Formula"}));

  // Neighbours changed together are one notice; a batch inside another
  // waits for the outer one.
  {
    const Sheet::ChangeBatch outer(s);
    {
      const Sheet::ChangeBatch inner(s);
      s.setValue(1, 2, 5);
      s.setValue(1, 3, 2000);
      s.setText(1, 1, QStringLiteral("바뀐 품목"));
    }
    EXPECT_TRUE(log.log.isEmpty());
  }
  EXPECT_EQ(log.take(),
            (QStringList{"data 1,1-1,3", "cell 1,2 Program", "cell 1,3 Program", "cell 1,1 Program",
                         "data 1,4-1,4", "cell 1,4 Formula", "data 4,2-4,2", "cell 4,2 Formula",
                         "data 4,4-4,4", "cell 4,4 Formula"}));
  EXPECT_EQ(s.displayText(4, 4), QStringLiteral("20,000"));

  // Nothing new: told, but nothing repaints and no result moves.
  {
    const Sheet::ChangeBatch batch(s);
    s.setValue(3, 2, 3);
    s.setText(3, 1, QStringLiteral("품목3"));
  }
  EXPECT_EQ(log.take(), (QStringList{"cell 3,2 Program", "cell 3,1 Program"}));
}

// What was written before rows move is told by the rows it was written to,
// before the move; what is written after, by the rows as they are then.
TEST(SheetChangeBatch, RowsMovedInsideTellTheCellsWrittenBeforeThemFirst) {
  Sheet s;
  s.setCols(2);
  s.setRows(3);
  SheetLog log(s);
  {
    const Sheet::ChangeBatch batch(s);
    s.setText(2, 1, QStringLiteral("둘"));
    s.insertRows(1);
    s.setText(4, 1, QStringLiteral("셋"));  // the third row, moved down
    s.clear(Range::cell(3, 1), Clear::Text);
    {
      Sheet::UpdateBlocker fill(s);
      s.setText(1, 2, QStringLiteral("새 줄"));
    }
    s.setText(1, 1, QStringLiteral("첫"));
  }
  EXPECT_EQ(log.take(),
            (QStringList{"data 2,1-2,1", "cell 2,1 Program", "insert 1-1", "data 4,1-4,1",
                         "data 3,1-3,1", "cell 4,1 Program", "cell 3,1 Program", "reset",
                         "data 1,1-1,1", "cell 1,1 Program"}));
  const char* texts[] = {"첫", "", "", "셋"};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(s.text(r, 1), QString::fromUtf8(texts[r - 1])) << r;
  EXPECT_EQ(s.text(1, 2), QStringLiteral("새 줄"));
}

TEST(SheetNumbers, WholeTextIsTheNumbersDigits) {
  const qint64 cases[] = {0,
                          7,
                          -12,
                          1000001,
                          std::numeric_limits<qint64>::max(),
                          -100000,
                          std::numeric_limits<qint64>::min()};
  for (qint64 n : cases) EXPECT_EQ(WholeText(n).view().toString(), QString::number(n)) << n;
}

}  // namespace
