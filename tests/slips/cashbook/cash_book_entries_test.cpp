// The cash book's entries: what a listing finds, and the writes of the
// window (a new entry, one column of a stored one, a delete), each one
// transaction, every value bound.
#include <gtest/gtest.h>

#include "cash_book_fixture.h"
#include "core/messages.h"
#include "slips/cashbook/cash_book_entries.h"
#include "test_database.h"

namespace {

// Works on the sample database and bank accounts set up by CashBookTest. Each test adds the
// entries it needs.
class CashBookEntriesTest : public CashBookTest {
 protected:
  // Lists each entry's description in listing order, so one comparison checks both what was found
  // and its order.
  static QStringList details(const std::vector<CashBookEntry>& entries) {
    QStringList texts;
    for (const CashBookEntry& e : entries) texts << e.detail;
    return texts;
  }
  // A filter spanning the month of the test entries. Cases narrow it from here.
  static CashBookFilter december() {
    CashBookFilter f;
    f.startDate = QStringLiteral("2026-12-01");
    f.endDate = QStringLiteral("2026-12-31");
    return f;
  }
};

// Four entries of place 1 fall in the period. One falls the day before it, and one belongs to
// place 2, so listings never show those two. Accounts and descriptions contain quotes to show they
// are matched as typed.
TEST_F(CashBookEntriesTest, AListingTakesEachFilterAndQuotesAsTyped) {
  entry(1, "2026-12-03", 1, 1, 0, 12000, QStringLiteral("식대"), QStringLiteral("점심"));
  entry(1, "2026-12-01", 2, 1, 3000, 0, QStringLiteral("이자수입"), QStringLiteral("11월 이자"));
  entry(1, "2026-12-01", 3, 1, 0, 8000, QStringLiteral("교통비"), QStringLiteral("O'Neil 택시"));
  // This entry has both income and outlay, so it appears under either side.
  entry(1, "2026-12-31", 1, 1, 500, 200, QStringLiteral("사장's 식대"), QStringLiteral("가불"));
  entry(1, "2026-11-30", 1, 1, 0, 100, QStringLiteral("식대"), QStringLiteral("지난달"));
  entry(2, "2026-12-03", 1, 1, 0, 100, QStringLiteral("식대"), QStringLiteral("지점"));

  using Side = CashBookFilter::Side;
  const struct {
    const char* name;
    std::function<void(CashBookFilter&)> set;
    QStringList expected;
  } cases[] = {
      {"the period of the place, by date and entry",
       [](CashBookFilter&) {},
       {"11월 이자", "O'Neil 택시", "점심", "가불"}},
      {"one day", [](CashBookFilter& f) { f.startDate = f.endDate = "2026-12-03"; }, {"점심"}},
      {"text within the account", [](CashBookFilter& f) { f.account = "식대"; }, {"점심", "가불"}},
      {"an account with a quote", [](CashBookFilter& f) { f.account = "'s"; }, {"가불"}},
      {"a description with a quote, any case",
       [](CashBookFilter& f) { f.detail = "o'neil"; },
       {"O'Neil 택시"}},
      {"incomes only", [](CashBookFilter& f) { f.side = Side::Income; }, {"11월 이자", "가불"}},
      {"outlays only",
       [](CashBookFilter& f) { f.side = Side::Outlay; },
       {"O'Neil 택시", "점심", "가불"}},
      {"one means", [](CashBookFilter& f) { f.ctype = 1; }, {"점심", "가불"}},
      {"one detail of a means",
       [](CashBookFilter& f) { f.ctype = 3, f.subcode = 1; },
       {"O'Neil 택시"}},
      {"a detail without entries", [](CashBookFilter& f) { f.ctype = 2, f.subcode = 2; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the full month, so filters from an earlier case never carry over.
    CashBookFilter f = december();
    c.set(f);
    EXPECT_EQ(details(ReadCashBook(f)), c.expected);
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(CashBookEntriesTest, ANewEntryAndEachOfItsColumnsAreStoredAsTyped) {
  CashBookEntry e;
  e.sdate = QStringLiteral("2026-12-05");
  e.acntname = QStringLiteral("사장's 식대");
  e.detail = QStringLiteral("O'Neil");
  // A new entry returns its code, greater than 0. It is stored under place 1 with both amounts 0.
  const qint64 code = CashBookStore::insert(e);
  ASSERT_GT(code, 0);
  CashBookEntry stored = ReadCashBook(december()).at(0);
  EXPECT_EQ(stored.code, code);
  EXPECT_EQ(value(QStringLiteral("SELECT ocode FROM cashbook WHERE code = ?"), {code}).toInt(), 1);
  EXPECT_EQ(stored.acntname, e.acntname);
  EXPECT_EQ(stored.detail, e.detail);
  EXPECT_EQ(stored.income, 0.0);
  EXPECT_EQ(stored.outlay, 0.0);

  // Each column alone: the others stay as stored.
  CashBookEntry changed;
  changed.sdate = QStringLiteral("2026-12-09");
  changed.ctype = 2;
  changed.subcode = 1;
  changed.acntname = QStringLiteral("교통비");
  changed.detail = QStringLiteral("버스 '급행'");
  changed.income = 1500.5;
  changed.outlay = 700;
  const CashBookColumn columns[] = {CashBookColumn::Date,    CashBookColumn::Means,
                                    CashBookColumn::Account, CashBookColumn::Detail,
                                    CashBookColumn::Income,  CashBookColumn::Outlay};
  for (CashBookColumn column : columns) {
    SCOPED_TRACE(int(column));
    // Only the one column should move. Means moves ctype and subcode together.
    CashBookEntry expected = stored;
    switch (column) {
      case CashBookColumn::Date:
        expected.sdate = changed.sdate;
        break;
      case CashBookColumn::Means:
        expected.ctype = changed.ctype;
        expected.subcode = changed.subcode;
        break;
      case CashBookColumn::Account:
        expected.acntname = changed.acntname;
        break;
      case CashBookColumn::Detail:
        expected.detail = changed.detail;
        break;
      case CashBookColumn::Income:
        expected.income = changed.income;
        break;
      case CashBookColumn::Outlay:
        expected.outlay = changed.outlay;
        break;
    }
    ASSERT_TRUE(CashBookStore::update(code, column, changed));
    const CashBookEntry now = ReadCashBook(december()).at(0);
    EXPECT_EQ(now.sdate, expected.sdate);
    EXPECT_EQ(now.ctype, expected.ctype);
    EXPECT_EQ(now.subcode, expected.subcode);
    EXPECT_EQ(now.acntname, expected.acntname);
    EXPECT_EQ(now.detail, expected.detail);
    EXPECT_EQ(now.income, expected.income);
    EXPECT_EQ(now.outlay, expected.outlay);
    // Carries this result forward, so each update is checked against the entry as it now stands.
    stored = now;
  }
  EXPECT_TRUE(CashBookStore::remove(code));
  EXPECT_TRUE(ReadCashBook(december()).empty());
  EXPECT_TRUE(seam.boxes.isEmpty());
  // No transaction is left open after the inserts, updates and delete.
  EXPECT_EQ(txLevel(), 0);
}

// An entry is never stored without a date of the calendar, whatever the
// window let through: refused as a save that changed nothing.
TEST_F(CashBookEntriesTest, ADateThatIsNoDateIsRefusedAndNothingIsWritten) {
  entry(1, "2026-12-05", 1, 1, 0, 100);
  const qint64 code = value(QStringLiteral("SELECT code FROM cashbook")).toLongLong();
  // An impossible day, text, an empty string, month 13, an unpadded month and a trailing space.
  for (const char* date : {"2026-02-30", "abcd", "", "2026-13-01", "2026-1-5", "2026-12-10 "}) {
    SCOPED_TRACE(date);
    seam.clear();
    CashBookEntry e;
    e.sdate = QLatin1String(date);
    e.acntname = QStringLiteral("식대");
    EXPECT_EQ(CashBookStore::insert(e), 0);
    EXPECT_FALSE(CashBookStore::update(code, CashBookColumn::Date, e));
    // Insert and update each show the save-failed box once, two boxes per date.
    EXPECT_EQ(seam.boxTexts(), QStringList(2, SaveFailedText()));
  }
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT sdate FROM cashbook")), QStringLiteral("2026-12-05"));
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(CashBookEntriesTest, WritesThatFindNothingOrFailAreToldOnceAndLeaveNothing) {
  entry(1, "2026-12-05", 1, 1, 0, 100);
  const qint64 code = value(QStringLiteral("SELECT code FROM cashbook")).toLongLong();
  CashBookEntry e;
  e.sdate = QStringLiteral("2026-12-06");
  e.acntname = QStringLiteral("식대");

  // An update that finds no row, a delete with code 0 and a delete of a missing code each show
  // their own box.
  EXPECT_FALSE(CashBookStore::update(code + 1, CashBookColumn::Date, e));
  EXPECT_FALSE(CashBookStore::remove(0));
  EXPECT_FALSE(CashBookStore::remove(code + 1));
  ASSERT_EQ(seam.boxes.size(), 3);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
  EXPECT_EQ(seam.boxes[1].text, QStringLiteral("코드 정의 오류입니다."));
  EXPECT_EQ(seam.boxes[2].text,
            QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                           "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
  EXPECT_EQ(seam.boxes[2].style & vbExclamation, vbExclamation);

  // A failing write: the error box alone, after the rollback.
  for (const char* event : {"INSERT", "UPDATE", "DELETE"})
    ASSERT_TRUE(RefuseWrites(QStringLiteral("cashbook"), QLatin1String(event)));
  seam.clear();
  // Each box must come after the rollback, with no transaction open.
  seam.onBox = [](const ScriptedSeam::Box&) { EXPECT_EQ(txLevel(), 0); };
  EXPECT_EQ(CashBookStore::insert(e), 0);
  EXPECT_FALSE(CashBookStore::update(code, CashBookColumn::Date, e));
  EXPECT_FALSE(CashBookStore::remove(code));
  ASSERT_EQ(seam.boxes.size(), 3);
  EXPECT_TRUE(
      seam.boxes[0].text.contains(QStringLiteral("in procedure RecSave of Form FrmSlip_inout")));
  EXPECT_TRUE(
      seam.boxes[1].text.contains(QStringLiteral("in procedure RecSave of Form FrmSlip_inout")));
  EXPECT_TRUE(seam.boxes[2].text.contains(
      QStringLiteral("in procedure DeleteCashRow of Form FrmSlip_inout")));
  // The failed writes left the one stored entry unchanged.
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cashbook")).toInt(), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT sdate FROM cashbook")).toString(),
            QStringLiteral("2026-12-05"));
}

}  // namespace
