/*
 * Runs a Sheet through QAbstractItemModelTester in warning mode while making the kinds of change a
 * window makes: formats, formulas, row inserts and removals, sorts, grouped inserts, column
 * resizes, header setup, nested blockers, clears, setData and a ChangeBatch. The tester reports
 * problems as Qt warnings, so a temporary message handler collects every message that is neither
 * debug nor info, and the test passes only if none arrived.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "platform/sheet.h"

using namespace sheet;

namespace {

QStringList g_warnings;

// Installed process-wide for the test, so a warning from any code running meanwhile counts as
// well.
void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) g_warnings << message;
}

// The sheet stays a well-behaved item model through everything a window does
// to a grid.
TEST(SheetModel, PassesTheItemModelTesterThroughEveryKindOfChange) {
  g_warnings.clear();
  const auto previous = qInstallMessageHandler(collect);
  {
    Sheet s;
    QAbstractItemModelTester tester(&s, QAbstractItemModelTester::FailureReportingMode::Warning);
    s.setCols(6);
    s.setRows(5);
    s.setKind(Range::column(1), CellKind::Check);
    s.setKind(Range::column(2), CellKind::Number);
    s.setFormula(Range::column(3), QStringLiteral("RC2*2"));
    for (int r = 1; r <= 5; ++r) {
      s.setText(r, 1, r % 2 ? QStringLiteral("1") : QStringLiteral("0"));
      s.setText(r, 2, QString::number(6 - r));
      s.setText(r, 4, QStringLiteral("t%1").arg(r));
    }
    s.setBackColor(Range::row(2), rgb(1, 2, 3));
    s.setAlignment(Range::column(4), Qt::AlignRight | Qt::AlignVCenter);
    s.insertRows(2, 3);
    s.removeRows(1, 2);
    s.sortRows(2);
    s.sortRows(4, Qt::DescendingOrder);
    const std::vector<int> groups{2, 4};
    s.insertRowsBefore(groups);
    s.setCols(8);
    s.setCols(5);
    s.setHeaderRows(2);
    s.setHeaderText(2, QStringLiteral("금액"), 1);
    s.setRowNumberVisible(1, false);
    {
      Sheet::UpdateBlocker outer(s);
      Sheet::UpdateBlocker inner(s);
      s.setRows(0);
      s.setRows(50);
      for (int r = 1; r <= 50; ++r) s.setText(r, 2, QString::number(r));
    }
    s.clear(Range::block(1, 1, 3, 10), Clear::All);
    // Model indexes are 0-based while Sheet calls are 1-based, so index(0, 0) is cell (1,1);
    // checking it is expected to store the text "1".
    s.setData(s.index(0, 0), int(Qt::Checked), Qt::CheckStateRole);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("1"));
    // index(3, 1) is row 4 of numeric column 2, so "1,500" is expected to hold the value 1500
    // while its display keeps the grouping.
    EXPECT_TRUE(s.setData(s.index(3, 1), QStringLiteral("1,500")));
    EXPECT_EQ(s.data(s.index(3, 1), Sheet::ValueRole).toDouble(), 1500);
    EXPECT_EQ(s.data(s.index(3, 1)).toString(), QStringLiteral("1,500"));
    EXPECT_EQ(s.data(s.index(3, 2), Sheet::FormulaRole).toString(), QStringLiteral("RC2*2"));
    {
      // Groups cell edits, a row insert, a clear and a format change into one batch while the
      // tester watches.
      Sheet::ChangeBatch line(s);
      s.setText(2, 2, QStringLiteral("7"));
      s.setText(2, 4, QStringLiteral("바뀜"));
      s.insertRows(1);
      s.setText(1, 4, QStringLiteral("새 줄"));
      s.clear(Range::block(3, 1, 3, 2), Clear::Text);
      s.setBold(Range::row(4), true);
    }
    s.setRows(0);
  }
  qInstallMessageHandler(previous);
  EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
