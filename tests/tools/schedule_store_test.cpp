/*
 * Checks the schedule store against the program folder's database. The fixture's add inserts rows
 * directly, and table and seqs turn what is stored or read into comparable text and key lists.
 * SaveSchedule inserts or updates depending on the entry's seq and validates first.
 * SetScheduleClosed and DeleteSchedule act on one seq. ReadMonthSchedules, ReadDaySchedules and
 * DeleteDayEntries work on one business place at a time. Every failure must show one message and
 * change nothing.
 */
#include <gtest/gtest.h>

#include "common/dates.h"
#include "core/database.h"
#include "core/messages.h"
#include "print_qstring.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tools/schedule_store.h"

namespace {

class ScheduleStoreTest : public ProgramFolderTest {
 protected:
  // Writes the row without SaveSchedule's checks and returns the seq the database gave it. Here
  // cyclic 1 repeats monthly and 2 yearly.
  int add(int ocode, const char* sdate, const char* note, int cyclic = 0, int hidden = 0,
          const char* stime = "") {
    return GetSQLValue(QStringLiteral("INSERT INTO schedules (ocode, sdate, stime, note, hidden,"
                                      " cyclic) VALUES (?, ?, ?, ?, ?, ?) RETURNING seq"),
                       {ocode, QString::fromLatin1(sdate), QString::fromLatin1(stime),
                        QString::fromUtf8(note), hidden, cyclic})
        .toInt();
  }
  // Every row as "seq|ocode|sdate|stime|note|hidden|cyclic".
  static QString table() {
    // Casting to TEXT lets numbers join the concatenation, and an empty table yields an empty
    // string.
    return JoinRows(
        QStringLiteral("SELECT CAST(seq AS TEXT) || '|' || CAST(ocode AS TEXT) || '|' || sdate"
                       " || '|' || stime || '|' || note || '|' || CAST(hidden AS TEXT) || '|' ||"
                       " CAST(cyclic AS TEXT) FROM schedules ORDER BY seq"),
        {}, QStringLiteral("\n"));
  }
  static QList<int> seqs(const QList<ScheduleRow>& rows) {
    QList<int> keys;
    for (const ScheduleRow& row : rows) keys << row.seq;
    return keys;
  }
};

TEST_F(ScheduleStoreTest, ANewEntryIsStoredOpenAndAChangeMovesItKeepingItsClosedFlag) {
  ScheduleEntry entry{.ocode = 1,
                      .sdate = QStringLiteral("2026-12-12"),
                      .stime = QStringLiteral("09:30"),
                      .note = QStringLiteral("거래처 '대한' 방문\r\n견적서 지참"),
                      .cyclic = 1};
  // An entry without a seq is inserted open (hidden 0), and the new seq is written back into
  // entry.
  ASSERT_TRUE(SaveSchedule(entry));
  ASSERT_GT(entry.seq, 0);
  const QString key = QString::number(entry.seq);
  EXPECT_EQ(table(),
            key + QStringLiteral("|1|2026-12-12|09:30|거래처 '대한' 방문\r\n견적서 지참|0|1"));
  // The monthly entry from 2026-12-12 is listed on 2027-01-12, the same day of a later month.
  EXPECT_EQ(ReadDaySchedules(1, QDate(2027, 1, 12)),
            (QList<ScheduleRow>{{entry.seq, QStringLiteral("2026-12-12"), QStringLiteral("09:30"),
                                 entry.note, 0, 1}}));

  ASSERT_TRUE(SetScheduleClosed(entry.seq, true));
  entry.sdate = QStringLiteral("2026-12-20");
  entry.stime.clear();
  entry.note = QStringLiteral("변경");
  entry.cyclic = 0;
  const int before = entry.seq;
  // Saving with the seq set updates that row in place. Date, time, note and cycle change, but the
  // closed flag set just before stays 1.
  ASSERT_TRUE(SaveSchedule(entry));
  EXPECT_EQ(entry.seq, before);
  EXPECT_EQ(table(), key + QStringLiteral("|1|2026-12-20||변경|1|0"));
  ASSERT_TRUE(SetScheduleClosed(entry.seq, false));
  EXPECT_EQ(table(), key + QStringLiteral("|1|2026-12-20||변경|0|0"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ScheduleStoreTest, AFaultyEntryIsRefusedWithItsMessageAndNothingIsWritten) {
  const int kept = add(1, "2026-12-01", "원래");
  const QString stored = table();
  struct Case {
    const char* what;
    ScheduleEntry entry;
    QString message;
  };
  const ScheduleEntry good{.ocode = 1,
                           .sdate = QStringLiteral("2026-12-12"),
                           .stime = QString(),
                           .note = QStringLiteral("메모")};
  auto with = [&](auto change) {
    ScheduleEntry e = good;
    change(e);
    return e;
  };
  // Each case changes one field of a valid entry. A seq with no row behind it passes the checks
  // but fails at the write with SaveFailedText.
  const Case cases[] = {
      {"blank note", with([](ScheduleEntry& e) { e.note = QStringLiteral(" \r\n "); }),
       ScheduleNoteMissingText()},
      {"no day", with([](ScheduleEntry& e) { e.sdate = QStringLiteral("2026-02-30"); }),
       InvalidDateText()},
      {"hour 24", with([](ScheduleEntry& e) { e.stime = QStringLiteral("24:00"); }),
       ScheduleTimeText()},
      {"minute 60", with([](ScheduleEntry& e) { e.stime = QStringLiteral("12:60"); }),
       ScheduleTimeText()},
      {"weekly", with([](ScheduleEntry& e) { e.cyclic = 3; }),
       QStringLiteral("반복주기를 선택하세요.")},
      {"change of a faulty time", with([&](ScheduleEntry& e) {
         // Validation comes before an update too: an existing seq with time 25:99 is refused with
         // the time message.
         e.seq = kept;
         e.stime = QStringLiteral("25:99");
       }),
       ScheduleTimeText()},
      {"change of an entry that is gone", with([&](ScheduleEntry& e) { e.seq = kept + 100; }),
       SaveFailedText()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seam.clear();
    ScheduleEntry entry = c.entry;
    const int seqBefore = entry.seq;
    EXPECT_FALSE(SaveSchedule(entry));
    EXPECT_EQ(entry.seq, seqBefore);
    EXPECT_EQ(seam.boxTexts(), QStringList{c.message});
    EXPECT_EQ(table(), stored);
  }
}

TEST_F(ScheduleStoreTest, DeletesAndClosesOnlyWhatIsThereAndSaysSoOtherwise) {
  const int seq = add(1, "2026-12-12", "지울 것");
  ASSERT_TRUE(DeleteSchedule(seq));
  EXPECT_EQ(table(), QString());
  // Once the row is gone, a second delete and closing it both fail, each with its own message, in
  // call order.
  EXPECT_FALSE(DeleteSchedule(seq));
  EXPECT_FALSE(SetScheduleClosed(seq, true));
  EXPECT_EQ(seam.boxTexts(), (QStringList{CannotDeleteText(),
                                          QStringLiteral("종결처리도중 오류가 발생하였습니다.")}));
}

TEST_F(ScheduleStoreTest, AMonthReadsItsDatesAndEveryRepeatingEntryOfThePlaceInDayOrder) {
  const int yearly = add(1, "2020-05-01", "연간", 2);
  const int late = add(1, "2026-12-12", "늦게", 0, 0, "15:00");
  const int monthly = add(1, "2027-03-05", "월간", 1);
  const int early = add(1, "2026-12-12", "일찍", 0, 0, "08:00");
  const int closed = add(1, "2026-12-13", "종결", 0, 1);
  const int first = add(1, "2026-11-29", "첫날");
  const int last = add(1, "2027-01-09", "끝날");
  add(1, "2026-11-28", "이전");
  add(1, "2027-01-10", "이후");
  add(2, "2026-12-12", "다른 사업장");
  add(2, "2026-01-01", "다른 사업장 반복", 1);

  // The range is inclusive: 11-29 and 01-09 are read, 11-28 and 01-10 are not. Dated entries come
  // in date then time order, so 08:00 comes before 15:00. The repeating entries follow whatever
  // their stored date, monthly before yearly here. Business place 2's rows are never read, its
  // repeating one included.
  const QString from = QStringLiteral("2026-11-29");
  const QString to = QStringLiteral("2027-01-09");
  EXPECT_EQ(seqs(ReadMonthSchedules(1, from, to, false)),
            (QList<int>{first, early, late, closed, last, monthly, yearly}));
  // Passing true leaves out closed entries, such as the one on 12-13.
  EXPECT_EQ(seqs(ReadMonthSchedules(1, from, to, true)),
            (QList<int>{first, early, late, last, monthly, yearly}));
  // The day window: closed entries too, repeating ones on their own day.
  EXPECT_EQ(seqs(ReadDaySchedules(1, QDate(2026, 12, 12))), (QList<int>{early, late}));
  EXPECT_EQ(seqs(ReadDaySchedules(1, QDate(2026, 12, 13))), (QList<int>{closed}));
  // The monthly entry stored for 2027-03-05 is listed on 2026-12-05, before its own date.
  EXPECT_EQ(seqs(ReadDaySchedules(1, QDate(2026, 12, 5))), (QList<int>{monthly}));
  EXPECT_EQ(seqs(ReadDaySchedules(1, QDate(2031, 5, 1))), (QList<int>{yearly}));
}

TEST_F(ScheduleStoreTest, DeletingADayTakesItsOneOffEntriesAndLeavesRepeatingOnes) {
  const int a = add(1, "2026-12-12", "하나");
  const int b = add(1, "2026-12-12", "둘", 0, 1);
  const int monthly = add(1, "2026-12-12", "매월 그날", 1);
  const int yearly = add(1, "2026-12-12", "매년 그날", 2);
  const int otherDay = add(1, "2026-12-13", "다음날");
  const int otherPlace = add(2, "2026-12-12", "다른 사업장");
  // What the day showed, the repeating entries included: they stay.
  int deleted = -1;
  // Only the one-off place-1 entries dated that day among the given seqs are deleted: a and the
  // closed b. The repeating entries of the same date, the other day's row and the other place's
  // row stay, although they were passed.
  ASSERT_TRUE(DeleteDayEntries(1, QStringLiteral("2026-12-12"),
                               {a, b, monthly, yearly, otherDay, otherPlace}, &deleted));
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT CAST(seq AS TEXT) FROM schedules ORDER BY seq")),
            QStringLiteral("%1,%2,%3,%4").arg(monthly).arg(yearly).arg(otherDay).arg(otherPlace));
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Nothing of it left: refused, nothing else touched.
  EXPECT_FALSE(DeleteDayEntries(1, QStringLiteral("2026-12-12"), {a, monthly}, &deleted));
  // On refusal, deleted is set to 0 rather than left at the previous 2.
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(seam.boxTexts(), QStringList{CannotDeleteText()});
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT COUNT(*) FROM schedules")), QStringLiteral("4"));
}

}  // namespace
