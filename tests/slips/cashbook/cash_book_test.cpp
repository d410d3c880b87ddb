// The cash book's shared helpers: the balance before a date, the detail
// list of a means and the account names.
#include <gtest/gtest.h>

#include "cash_book_fixture.h"
#include "slips/cashbook/cash_book.h"

namespace {

using CashBookHelpersTest = CashBookTest;

TEST_F(CashBookHelpersTest, TheBalanceBeforeADateIsOfThePlaceAndTheMeansAsked) {
  EXPECT_EQ(GetCashBookPrevBaln(QStringLiteral("2026-12-01"), 0, 0), 0.0);  // empty book

  // As the expected sums below show, the arguments are place, date, means type, detail code,
  // income and outlay.
  entry(1, "2026-11-30", 1, 1, 1000, 0);
  entry(1, "2026-12-01", 1, 1, 0, 300);    // on the start date
  entry(1, "2026-11-15", 2, 1, 5000, 0);   // bank account 1
  entry(1, "2026-11-16", 3, 1, 0, 700);    // card 1
  entry(1, "2026-11-17", 2, 2, 250, 450);  // both on one entry
  entry(2, "2026-11-01", 1, 1, 99999, 0);  // another place

  // Worked case: before 2026-12-01 over every means at place 1 the sum is 1000 + 5000 − 700 + 250
  // − 450 = 5100. The 300 outlay dated on the start date itself is left out, so only earlier dates
  // count; it is taken in from 2026-12-02, giving 4800.
  const struct {
    const char* name;
    const char* date;
    int ctype, subcode;
    double expected;
  } cases[] = {
      {"every means; the start date's entry and the other place left out", "2026-12-01", 0, 0,
       5100},
      {"the start date's entry from the day after", "2026-12-02", 0, 0, 4800},
      {"cash detail 1 apart from bank account 1 and card 1", "2026-12-01", 1, 1, 1000},
      {"cash without a detail", "2026-12-01", 1, 0, 1000},
      {"a type without detail takes all its details", "2026-12-01", 2, 0, 4800},
      {"one bank account", "2026-12-01", 2, 1, 5000},
      {"an entry with income and outlay", "2026-12-01", 2, 2, -200},
      {"cards", "2026-12-01", 3, 0, -700},
      {"a detail nobody used", "2026-12-01", 3, 2, 0},
      {"nothing before", "2026-11-01", 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Names the failing case in the test output, since every case shares one assertion.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetCashBookPrevBaln(QString::fromLatin1(c.date), c.ctype, c.subcode), c.expected);
  }
  // A working query must show no message box at all.
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(CashBookHelpersTest, AFailedBalanceQueryIsToldAndCountsAsNothing) {
  // Without the table the query fails, which drives the helper down its error path.
  ExecuteSQL(QStringLiteral("DROP TABLE cashbook"));
  EXPECT_EQ(GetCashBookPrevBaln(QStringLiteral("2026-12-01"), 1, 1), 0.0);
  // The failure is reported by exactly one box, and the balance comes back as 0 instead of an
  // error.
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.endsWith(
      QStringLiteral("in procedure GetCashBookPrevBaln of Module modCashBook_Link")))
      << seam.boxes[0].text.toStdString();
}

// Each list starts with the all item, which has no code; types -1, 0 and 4 have nothing more. Bank
// 2 has an empty holder name, so it shows as its bank alone. Cards are sorted by name, so 국민카드
// (code 2) comes before 비씨카드 (code 1), giving codes 0, 2, 1.
TEST_F(CashBookHelpersTest, TheDetailsOfEachMeansAreItsVisibleRowsUnderTheirCodes) {
  const struct {
    int ctype;
    QStringList texts;
    QList<qint64> codes;  // 0 for no code
  } cases[] = {
      {-1, {QStringLiteral("전체")}, {0}},
      {0, {QStringLiteral("전체")}, {0}},
      {1, {QStringLiteral("전체"), QStringLiteral("현금")}, {0, 1}},
      // The place's visible bank accounts by bank; a holder-less one by its bank alone.
      {2,
       {QStringLiteral("전체"), QStringLiteral("국민 운영 자금"), QStringLiteral("기업")},
       {0, 1, 2}},
      // Every place's visible cards by name.
      {3,
       {QStringLiteral("전체"), QStringLiteral("국민카드"), QStringLiteral("비씨카드")},
       {0, 2, 1}},
      {4, {QStringLiteral("전체")}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ctype);
    const LookupList list = FillSTLDtl(c.ctype);
    EXPECT_EQ(list.texts(), c.texts);
    QList<qint64> codes;
    for (const LookupItem& item : list.items)
      codes << (item.code.isValid() ? item.code.toLongLong() : 0);
    EXPECT_EQ(codes, c.codes);
    // Index 0 is the all item, so every list opens on it.
    EXPECT_EQ(list.selected, 0);
  }
}

TEST_F(CashBookHelpersTest, TheAccountFilterOffersNothingFirstThenEveryAccountByName) {
  // The blank first entry stands for no account filter. The names that follow are in name order
  // and none of them carries a code.
  const LookupList list = FillAcntCombo();
  EXPECT_EQ(list.texts(), (QStringList{QString(), QStringLiteral("교통비"), QStringLiteral("식대"),
                                       QStringLiteral("이자수입")}));
  for (const LookupItem& item : list.items) EXPECT_FALSE(item.code.isValid());
}

}  // namespace
