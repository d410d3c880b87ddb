/*
 * Drives the month window FrmTool_SCED and the day window FrmTool_SCED_sub with clicks and keys
 * against a test database, then checks grid cells, stored rows and message boxes. The fixture
 * fixes the clock at 10:30 on 11 February 2026. `add` inserts rows straight into the schedules
 * table, and `rows` reads them back in insertion order. `seam` records the boxes and notices
 * shown, and answers questions with whatever `answer` set beforehand. `clear` empties what it
 * recorded. DayWindowTest keeps its day window in a member, so the window lives for the whole
 * test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "common/ui/TextField.h"
#include "core/database.h"
#include "core/messages.h"
#include "modal_users.h"
#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tools/schedule_store.h"
#include "tools/ui/FrmTool_SCED.h"
#include "tools/ui/FrmTool_SCED_sub.h"
#include "tools/ui/UpDownButtons.h"
#include "window_driver.h"

namespace {

// Grey marks the days of a neighbouring month, such as 1 March in the fifth week. Red marks the
// Sunday column, such as 1 February 2026 in column 1.
constexpr sheet::Rgb kGrey = sheet::rgb(128, 128, 128);
constexpr sheet::Rgb kRed = sheet::rgb(255, 0, 0);

// February 2026 begins on a Sunday: today, the 11th, stands in column 4 of
// the second week (number row 3, content row 4).
class ScheduleWindowTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The fixed clock makes 11 February "today". The grid labels that day with [오늘], and the
    // active cell starts on its content cell (4, 4).
    seam.clock = QDateTime(QDate(2026, 2, 11), QTime(10, 30, 0));
  }
  void TearDown() override {
    // Windows queued for deletion are destroyed before the base fixture's teardown runs.
    WindowDriver::flushDeletes();
    ProgramFolderTest::TearDown();
  }
  static int add(const char* sdate, const char* note, int cyclic = 0, int hidden = 0,
                 const char* stime = "", int ocode = 1) {
    // A cyclic value of 0 is a one-off entry, 1 repeats monthly (listed as 매월) and 2 repeats
    // yearly (매년). The default ocode is 1, and a row with ocode 2 never appears in this month's
    // cells. The return value is the new row's seq.
    return GetSQLValue(QStringLiteral("INSERT INTO schedules (ocode, sdate, stime, note, hidden,"
                                      " cyclic) VALUES (?, ?, ?, ?, ?, ?) RETURNING seq"),
                       {ocode, QString::fromLatin1(sdate), QString::fromLatin1(stime),
                        QString::fromUtf8(note), hidden, cyclic})
        .toInt();
  }
  static QString rows() {
    // Each row becomes "date|time|note|hidden|cyclic", and rows are joined by newlines in seq
    // order. An empty table gives an empty string.
    return JoinRows(QStringLiteral("SELECT sdate || '|' || stime || '|' || note || '|' ||"
                                   " CAST(hidden AS TEXT) || '|' || CAST(cyclic AS TEXT)"
                                   " FROM schedules ORDER BY seq"),
                    {}, QStringLiteral("\n"));
  }
  static sheet::Sheet& sheetOf(QWidget* w) {
    // Both windows name their grid spList.
    return w->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"))->sheet();
  }
  static void show(QWidget* w) {
    w->show();
    // The window is made active so that key presses sent to it are handled.
    QApplication::setActiveWindow(w);
  }
  template <typename T>
  static T* child(QWidget* w, const QString& name) {
    // A missing child fails the test without stopping it and names the object. The caller then
    // gets null.
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
};

// Each week takes two rows: week w has its day numbers in row 2w−1 and its entries in row 2w.
// Columns 1 to 7 run Sunday to Saturday, so 11 February (Wednesday, week 2) is in rows 3 and 4,
// column 4.
TEST_F(ScheduleWindowTest, AMonthShowsItsWeeksTodayAndTheEntriesOfEachDay) {
  add("2026-02-11", "회의", 0, 0, "09:30");
  add("2026-01-31", "월말", 1);
  add("2024-02-29", "윤일", 2);
  add("2026-02-12", "끝난일", 0, 1);
  add("2026-02-11", "다른 사업장", 0, 0, "", 2);
  FrmTool_SCED w;
  show(&w);
  sheet::Sheet& s = sheetOf(&w);

  EXPECT_EQ(s.text(1, 1), QStringLiteral("1"));
  EXPECT_EQ(s.foreColor(1, 1), kRed);
  // Only today's number carries the three spaces and [오늘].
  EXPECT_EQ(s.text(3, 4), QStringLiteral("11   [오늘]"));
  // A timed entry shows as "-HH:MM note" and an untimed one as "-note".
  EXPECT_EQ(s.text(4, 4), QStringLiteral("-09:30 회의"));
  // The 28th holds the monthly entry of the 31st and 29 February.
  EXPECT_EQ(s.text(8, 7), QStringLiteral("-월말\n-윤일"));
  // Five weeks: the sixth is hidden; the fifth is March's first days, grey.
  EXPECT_TRUE(s.isRowHidden(11));
  // Rows 11 and 12 are the sixth week; February 2026 ends on a Saturday in week 4.
  EXPECT_TRUE(s.isRowHidden(12));
  // Row 9 is the fifth week's number row, and 1 March 2026 is a Sunday.
  EXPECT_EQ(s.text(9, 1), QStringLiteral("1"));
  EXPECT_EQ(s.foreColor(9, 1), kGrey);
  // Closed entries appear once "종결숨김" is unticked.
  EXPECT_EQ(s.text(4, 5), QString());
  // chkhide starts ticked, so this click unticks it and the closed (hidden=1) entry of the 12th,
  // column 5, appears.
  QTest::mouseClick(child<QCheckBox>(&w, QStringLiteral("chkhide")), Qt::LeftButton);
  EXPECT_EQ(s.text(4, 5), QStringLiteral("-끝난일"));
  WindowDriver::shot(&w, QStringLiteral("schedule_five_weeks"));

  // On to August, which needs its sixth week; today is no longer marked.
  for (int i = 0; i < 6; ++i) WindowDriver::click(&w, QStringLiteral("btnMoveMonth(1)"));
  // Six clicks forward from February reach August. 1 August 2026 is a Saturday (row 1, column 7),
  // and the 30th and 31st fall in a sixth week, so Monday the 31st is at row 12, column 2.
  EXPECT_EQ(w.shownMonth(), 8);
  EXPECT_FALSE(s.isRowHidden(11));
  EXPECT_FALSE(s.isRowHidden(12));
  EXPECT_EQ(s.text(1, 7), QStringLiteral("1"));
  EXPECT_EQ(s.text(12, 2), QStringLiteral("-월말"));  // 31 August
  WindowDriver::shot(&w, QStringLiteral("schedule_six_weeks"));
  // Every number row is checked, since August does not contain the fixed today.
  for (int r = 1; r <= 12; r += 2)
    for (int c = 1; c <= 7; ++c) EXPECT_FALSE(s.text(r, c).contains(QStringLiteral("[오늘]")));
  // April: the monthly entry of the 31st on the 30th.
  for (int i = 0; i < 4; ++i) WindowDriver::click(&w, QStringLiteral("btnMoveMonth(0)"));
  // Four clicks back reach April. It starts on a Wednesday, which puts Thursday the 30th in the
  // fifth week: content row 10, column 5.
  EXPECT_EQ(w.shownMonth(), 4);
  EXPECT_EQ(s.text(10, 5), QStringLiteral("-월말"));
}

// A year typed into the box but not applied does not move anything.
TEST_F(ScheduleWindowTest, CommandsWorkOnTheMonthDrawnLast) {
  FrmTool_SCED w;
  show(&w);
  // The year box is edited but never applied, so the next command still starts from the drawn
  // February 2026 and rewrites the box.
  child<TextField>(&w, QStringLiteral("txtYear"))->setText(QStringLiteral("2030"));
  WindowDriver::click(&w, QStringLiteral("btnMoveMonth(1)"));
  EXPECT_EQ(w.shownYear(), 2026);
  EXPECT_EQ(w.shownMonth(), 3);
  EXPECT_EQ(child<TextField>(&w, QStringLiteral("txtYear"))->text(), QStringLiteral("2026"));
}

// Enter on the grid opens the day dialog modally. ModalUsers runs the queued handler on it, and
// allServed confirms the handler ran.
TEST_F(ScheduleWindowTest, EnterOpensTheDayForANewEntryAndTheMonthShowsItAfterwards) {
  FrmTool_SCED w;
  show(&w);
  ModalUsers users;
  users.then([](QDialog* d) {
    EXPECT_TRUE(d->windowTitle().startsWith(QStringLiteral("스케줄 추가 및 수정 ( 2026-02-11")))
        << d->windowTitle().toStdString();
    auto* memo = d->findChild<QPlainTextEdit*>(QStringLiteral("txtMemo"));
    EXPECT_TRUE(memo->isEnabled());
    memo->setPlainText(QStringLiteral("거래처 방문"));
    WindowDriver::click(d, QStringLiteral("btnSave"));
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  auto* grid = child<sheet::SpreadGrid>(&w, QStringLiteral("spList"));
  // The active cell starts on today's content cell before any key is sent.
  ASSERT_EQ(grid->activeRow(), 4);
  ASSERT_EQ(grid->activeCol(), 4);
  QTest::keyClick(grid->viewport(), Qt::Key_Return);
  EXPECT_TRUE(users.allServed());
  // An entry saved without a time stores an empty stime, and the month redraws with it once the
  // dialog closes.
  EXPECT_EQ(rows(), QStringLiteral("2026-02-11||거래처 방문|0|0"));
  EXPECT_EQ(sheetOf(&w).text(4, 4), QStringLiteral("-거래처 방문"));
}

TEST_F(ScheduleWindowTest, DeletingADayTakesItsOneOffEntriesAfterAQuestionThatSaysSo) {
  add("2026-02-11", "하나");
  add("2026-02-11", "둘", 0, 1);
  add("2026-02-11", "매월 11일", 1);
  add("2026-01-11", "다른 날 저장된 매월", 1);
  FrmTool_SCED w;
  show(&w);
  // Unticking chkhide shows the closed entry "둘", which is counted with "하나" as the two one-off
  // entries of the 11th.
  QTest::mouseClick(child<QCheckBox>(&w, QStringLiteral("chkhide")), Qt::LeftButton);
  auto* grid = child<sheet::SpreadGrid>(&w, QStringLiteral("spList"));
  // This line ends every answer for a day that has repeating entries.
  const QString keep = QStringLiteral("반복 스케줄(매월, 매년)은 목록(&L)에서 삭제하세요.");

  // With No answered, the question appears once and all four rows stay.
  seam.answer(vbNo);
  WindowDriver::press(&w, Qt::Key_F4);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(
      seam.boxes[0].text,
      QStringLiteral("2026년 02월 11일의 반복 없는 스케줄 2건을 삭제하시겠습니까?\r\n") + keep);
  // The question defaults to its second button, so Enter alone deletes nothing.
  EXPECT_EQ(seam.boxes[0].style & vbDefaultButton2, vbDefaultButton2);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT COUNT(*) FROM schedules")), QStringLiteral("4"));

  seam.clear();
  seam.answer(vbYes);
  WindowDriver::press(&w, Qt::Key_F4);
  // After Yes, only the two monthly rows remain, including the one stored on 11 January.
  EXPECT_EQ(rows(),
            QStringLiteral("2026-02-11||매월 11일|0|1\n2026-01-11||다른 날 저장된 매월|0|1"));
  EXPECT_EQ(sheetOf(&w).text(4, 4), QStringLiteral("-다른 날 저장된 매월\n-매월 11일"));

  // Only repeating entries left: nothing is asked or deleted.
  seam.clear();
  // With only repeating entries left, F4 shows a note instead of a question.
  WindowDriver::press(&w, Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("2026년 02월 11일에는 반복 스케줄만 있습니다.\r\n") + keep});
  // An empty day.
  seam.clear();
  // Cell (4, 6) is Friday 13 February, which has no entries.
  grid->setActiveCell(4, 6);
  WindowDriver::press(&w, Qt::Key_F4);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("2026년 02월 13일에 등록된 스케줄이 없습니다."));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("삭제"));
  // The two monthly rows are still stored after both notes.
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT COUNT(*) FROM schedules")), QStringLiteral("2"));
}

// A repeating entry that the day's 목록 cannot list (the 29th to the 31st
// shown on the last day of a shorter month) is pointed to the first day
// whose 목록 lists it.
TEST_F(ScheduleWindowTest, DeletingADayPointsEachRepeatingEntryToADayThatListsIt) {
  const QString keep = QStringLiteral("반복 스케줄(매월, 매년)은 목록(&L)에서 삭제하세요.");
  const QString monthEnd =
      QStringLiteral("매월 31일 스케줄은 2026년 03월 31일의 목록(&L)에서 삭제하세요.");
  const QString leapDay =
      QStringLiteral("매년 02월 29일 스케줄은 2028년 02월 29일의 목록(&L)에서 삭제하세요.");
  // Each case lists the rows to insert and the lines expected in the single box. Entries dated the
  // 29th to the 31st are pointed to the next day whose list shows them: a monthly 31st goes to 31
  // March 2026 and the yearly 29 February to 2028. Two monthly entries on the 31st produce one
  // pointer line. An entry dated the 28th can be deleted from its own day's list, so it brings
  // back the general `keep` line.
  const struct {
    std::vector<std::pair<const char*, int>> entries;  // date, cycle
    QStringList lines;
  } cases[] = {
      {{{"2026-01-31", 1}, {"2024-02-29", 2}},
       {QStringLiteral("2026년 02월 28일에는 반복 스케줄만 있습니다."), monthEnd, leapDay}},
      {{{"2026-01-31", 1}, {"2025-12-31", 1}, {"2026-01-28", 1}},
       {QStringLiteral("2026년 02월 28일에는 반복 스케줄만 있습니다."), keep, monthEnd}},
      {{{"2026-02-28", 0}, {"2026-01-30", 1}},
       {QStringLiteral("2026년 02월 28일의 반복 없는 스케줄 1건을 삭제하시겠습니까?"),
        QStringLiteral("매월 30일 스케줄은 2026년 03월 30일의 목록(&L)에서 삭제하세요.")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.join(QLatin1Char(' ')).toStdString());
    // The table is emptied so that each case counts only its own rows.
    ExecOrThrow(QStringLiteral("DELETE FROM schedules"));
    for (const auto& [date, cycle] : c.entries) add(date, "일정", cycle);
    FrmTool_SCED w;
    show(&w);
    // The 28th: the last Saturday of February 2026.
    child<sheet::SpreadGrid>(&w, QStringLiteral("spList"))->setActiveCell(8, 7);
    seam.clear();
    // No is answered, so each case leaves every row in place, as the count below checks.
    seam.answer(vbNo);
    WindowDriver::press(&w, Qt::Key_F4);
    // All lines of a case arrive in one box, joined by CRLF.
    EXPECT_EQ(seam.boxTexts(), QStringList{c.lines.join(QStringLiteral("\r\n"))});
    EXPECT_EQ(JoinRows(QStringLiteral("SELECT COUNT(*) FROM schedules")),
              QString::number(c.entries.size()));
  }
}

class DayWindowTest : public ScheduleWindowTest {
 protected:
  FrmTool_SCED_sub* open(const QDate& date, bool newEntry) {
    // Passing newEntry as true opens a blank entry even when the date already has rows. Passing
    // false loads an existing entry, so currentKey is non-zero.
    day = std::make_unique<FrmTool_SCED_sub>();
    day->SetDate(date, newEntry);
    show(day.get());
    return day.get();
  }
  QPlainTextEdit* memo() const {
    return day->findChild<QPlainTextEdit*>(QStringLiteral("txtMemo"));
  }
  TextField* time(int i) const {
    // TxtTime(0) is the hour and TxtTime(1) the minute.
    return day->findChild<TextField*>(QStringLiteral("TxtTime(%1)").arg(i));
  }
  void key(int k) { WindowDriver::press(day.get(), k); }

  std::unique_ptr<FrmTool_SCED_sub> day;
};

TEST_F(DayWindowTest, AnEntryIsAddedChangedClosedAndDeleted) {
  open(QDate(2026, 2, 11), true);
  memo()->setPlainText(QStringLiteral("견적 '긴급'"));
  // chkDate is clicked before the time is typed; the saved row then carries 09:30.
  QTest::mouseClick(child<QCheckBox>(day.get(), QStringLiteral("chkDate")), Qt::LeftButton);
  time(0)->setText(QStringLiteral("09"));
  time(1)->setText(QStringLiteral("30"));
  // optCycle(1) stores cyclic 1, listed as 매월.
  QTest::mouseClick(child<QRadioButton>(day.get(), QStringLiteral("optCycle(1)")), Qt::LeftButton);
  key(Qt::Key_F2);
  EXPECT_EQ(rows(), QStringLiteral("2026-02-11|09:30|견적 '긴급'|0|1"));
  sheet::Sheet& s = sheetOf(day.get());
  // The day's list shows the time in column 2, the cycle in column 3 and the note in column 4.
  ASSERT_EQ(s.rows(), 1);
  EXPECT_EQ(s.text(1, 2), QStringLiteral("09:30"));
  EXPECT_EQ(s.text(1, 3), QStringLiteral("매월"));
  // Ready for the next entry.
  EXPECT_EQ(day->currentKey(), 0);
  EXPECT_EQ(memo()->toPlainText(), QString());
  EXPECT_EQ(seam.notices, QStringList{SavedText()});

  auto* grid = child<sheet::SpreadGrid>(day.get(), QStringLiteral("spList"));
  // Clicking the note cell loads that entry for editing. The next F2 therefore updates the same
  // row, stores the line break as CRLF, and the list still has one row.
  WindowDriver::clickCell(grid, 1, 4);
  EXPECT_EQ(memo()->toPlainText(), QStringLiteral("견적 '긴급'"));
  WindowDriver::shot(day.get(), QStringLiteral("schedule_day"));
  memo()->setPlainText(QStringLiteral("첫줄\n둘째줄"));
  key(Qt::Key_F2);
  EXPECT_EQ(rows(), QStringLiteral("2026-02-11|09:30|첫줄\r\n둘째줄|0|1"));
  EXPECT_EQ(s.rows(), 1);

  // A click in column 1 sets hidden at once, with no save key.
  WindowDriver::clickCell(grid, 1, 1);
  EXPECT_EQ(rows(), QStringLiteral("2026-02-11|09:30|첫줄\r\n둘째줄|1|1"));

  seam.answer(vbYes);
  key(Qt::Key_F4);
  EXPECT_EQ(rows(), QString());
  EXPECT_EQ(s.rows(), 0);
  // After the delete the form holds no entry, result is 0 and changed reports true.
  EXPECT_EQ(day->currentKey(), 0);
  EXPECT_EQ(day->result(), 0);
  EXPECT_TRUE(day->changed());
}

// Moving to a date whose list is empty starts a new entry: what was loaded
// on the day left is neither moved by a save nor deleted by F4.
TEST_F(DayWindowTest, AnEmptyDateNeverChangesTheEntryOfTheDayLeft) {
  add("2026-02-11", "기존");
  open(QDate(2026, 2, 11), false);
  ASSERT_NE(day->currentKey(), 0);
  // Moving the picker to a date with no rows drops the loaded key. This stops a later save from
  // moving the 11th's entry and a later F4 from deleting it.
  child<QDateEdit>(day.get(), QStringLiteral("DTPicker1"))->setDate(QDate(2026, 2, 12));
  EXPECT_EQ(sheetOf(day.get()).rows(), 0);
  EXPECT_EQ(day->currentKey(), 0);

  seam.answer(vbYes);
  key(Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(), (QStringList{ReallyDeleteText(), CannotDeleteText()}));
  memo()->setPlainText(QStringLiteral("새 메모"));
  key(Qt::Key_F2);
  EXPECT_EQ(rows(), QStringLiteral("2026-02-11||기존|0|0\n2026-02-12||새 메모|0|0"));
}

// A new entry has no key, so F4 asks its question and then says it cannot delete.
TEST_F(DayWindowTest, DeleteRightAfterNewHasNothingToDelete) {
  add("2026-02-11", "기존");
  open(QDate(2026, 2, 11), true);
  seam.answer(vbYes);
  key(Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(), (QStringList{ReallyDeleteText(), CannotDeleteText()}));
  EXPECT_EQ(rows(), QStringLiteral("2026-02-11||기존|0|0"));
}

TEST_F(DayWindowTest, TimesOutOfRangeAreRefusedAndTheButtonsWrapAround) {
  open(QDate(2026, 2, 11), true);
  QTest::mouseClick(child<QCheckBox>(day.get(), QStringLiteral("chkDate")), Qt::LeftButton);
  memo()->setPlainText(QStringLiteral("메모"));
  // Neither hour 24 nor minute 60 is saved; the box appears and the typed text stays for
  // correcting.
  for (const auto& [hour, minute] : {std::pair{"24", "00"}, std::pair{"12", "60"}}) {
    SCOPED_TRACE(std::string(hour) + ":" + minute);
    seam.clear();
    time(0)->setText(QString::fromLatin1(hour));
    time(1)->setText(QString::fromLatin1(minute));
    key(Qt::Key_F2);
    EXPECT_EQ(seam.boxTexts(), QStringList{ScheduleTimeText()});
    EXPECT_EQ(rows(), QString());
    EXPECT_EQ(time(0)->text(), QString::fromLatin1(hour));
    EXPECT_EQ(time(1)->text(), QString::fromLatin1(minute));
  }
  time(0)->setText(QStringLiteral("23"));
  time(1)->setText(QStringLiteral("00"));
  // The up button wraps hour 23 to 00, and the down button wraps minute 00 to 59.
  QTest::mouseClick(child<UpDownButtons>(day.get(), QStringLiteral("UpDown1(0)"))->upButton(),
                    Qt::LeftButton);
  QTest::mouseClick(child<UpDownButtons>(day.get(), QStringLiteral("UpDown1(1)"))->downButton(),
                    Qt::LeftButton);
  EXPECT_EQ(time(0)->text(), QStringLiteral("00"));
  EXPECT_EQ(time(1)->text(), QStringLiteral("59"));
  key(Qt::Key_F2);
  EXPECT_EQ(rows(), QStringLiteral("2026-02-11|00:59|메모|0|0"));
}

}  // namespace
