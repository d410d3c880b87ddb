/*
 * Tests StandbyQueue, a list model of waiting calls. addCall stores a number together with its
 * arrival time in twelve-hour form, and takeOldest removes the first row and returns its text
 * before the first blank. removeEntries, removeRows and clear drop rows. The last test runs the
 * model under QAbstractItemModelTester and counts its row and reset signals. Qt warnings are
 * gathered through a temporary message handler.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "tools/standby_queue.h"

namespace {

// Filled by collect while its handler is installed; the last test clears it first.
QStringList g_warnings;
void collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
  // In Warning mode the model tester reports failures as warnings, so anything above debug and
  // info counts as a failure.
  if (type != QtDebugMsg && type != QtInfoMsg) g_warnings << text;
}

// A fixed arrival time keeps the written entries the same on every run.
const QDateTime kMorning(QDate(2026, 12, 12), QTime(10, 30, 0));

TEST(StandbyQueue, CallsAreWrittenWithTheirArrivalAndTakenOldestFirst) {
  StandbyQueue queue;
  queue.addCall(QStringLiteral("0212345678"), kMorning);
  // Three hours and five seconds after 10:30:00 gives 1:30:05 in the afternoon, with no leading
  // zero on the hour.
  queue.addCall(QStringLiteral("031-987-6543"), kMorning.addSecs(3 * 3600 + 5));
  EXPECT_EQ(queue.entries(),
            (QStringList{QStringLiteral("0212345678 [2026-12-12 오전 10:30:00]"),
                         QStringLiteral("031-987-6543 [2026-12-12 오후 1:30:05]")}));
  EXPECT_EQ(queue.index(1, 0).data().toString(), queue.entries().at(1));

  EXPECT_EQ(queue.takeOldest(), QStringLiteral("0212345678"));
  EXPECT_EQ(queue.takeOldest(), QStringLiteral("031-987-6543"));
  // An empty queue gives an empty string instead of failing.
  EXPECT_EQ(queue.takeOldest(), QString());
  EXPECT_EQ(queue.rowCount(), 0);
}

// What a taken entry hands on: its text before the first blank.
TEST(StandbyQueue, TakingAnEntryGivesItsTextBeforeTheFirstBlank) {
  struct Case {
    const char* entry;
    const char* number;
  };
  // Only an entry with an inner blank yields a number, its first word. An entry with no blank,
  // with a leading blank or with no text at all yields an empty string.
  for (const Case& c : {Case{"02 123 4567 [x]", "02"}, Case{"0212345678", ""},
                        Case{" 0212345678", ""}, Case{"", ""}}) {
    SCOPED_TRACE(c.entry);
    StandbyQueue queue;
    queue.add(QString::fromUtf8(c.entry));
    queue.add(QStringLiteral("next one"));
    EXPECT_EQ(queue.takeOldest(), QString::fromUtf8(c.number));
    EXPECT_EQ(queue.entries(), QStringList{QStringLiteral("next one")});
  }
}

TEST(StandbyQueue, RemovingEntriesKeepsTheOrderOfTheRestWhateverOrderTheRowsCome) {
  StandbyQueue queue;
  for (const char* e : {"a", "b", "c", "d", "e"}) queue.add(QString::fromLatin1(e));
  // Rows come unsorted, and row 3 twice. Rows 0, 1 and 3 of a to e are a, b and d, so c and e
  // remain. Each row number refers to the order before any removal, and a repeated row counts
  // once.
  queue.removeEntries({3, 0, 3, 1});
  EXPECT_EQ(queue.entries(), (QStringList{QStringLiteral("c"), QStringLiteral("e")}));
  // An empty row list changes nothing.
  queue.removeEntries({});
  EXPECT_EQ(queue.entries().size(), 2);
  queue.clear();
  EXPECT_TRUE(queue.entries().isEmpty());
}

// The window's list follows the queue through every change.
TEST(StandbyQueue, AnnouncesEveryChangeAsAWellBehavedModel) {
  g_warnings.clear();
  const auto previous = qInstallMessageHandler(collect);
  {
    StandbyQueue queue;
    QAbstractItemModelTester tester(&queue,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy inserted(&queue, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&queue, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&queue, &QAbstractItemModel::modelReset);
    for (int i = 0; i < 4; ++i) queue.addCall(QString::number(i), kMorning.addSecs(i));
    queue.takeOldest();
    queue.removeEntries({2, 0});
    EXPECT_FALSE(queue.removeRows(1, 5));
    queue.clear();
    queue.clear();
    queue.takeOldest();
    // Four addCalls give four inserts. takeOldest removes one row, and removeEntries {2, 0}
    // removes two rows that are not next to each other, one signal each: three in all.
    // removeRows(1, 5) is out of range with one row left, and it fails without a signal. The first
    // clear resets the model; the second clear and the last takeOldest find it empty and announce
    // nothing.
    EXPECT_EQ(inserted.size(), 4);
    EXPECT_EQ(removed.size(), 3);
    EXPECT_EQ(reset.size(), 1);
  }
  qInstallMessageHandler(previous);
  EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
