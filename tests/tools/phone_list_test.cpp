/*
 * Checks how the phone list builds each customer's numbers column and which customers each
 * condition selects. ComposeNumbers is tested on its own against the three kinds of number.
 * PhoneListTest seeds customers and their sale and purchase deals into the database. ReadPhoneList
 * is then run once per filter, and each row is flattened to "name|numbers|value" for comparison.
 * PhoneListAmount turns a typed amount into the filter's number or refuses it.
 */
#include <gtest/gtest.h>

#include "core/database.h"
#include "print_qstring.h"
#include "program_fixture.h"
#include "tools/phone_list.h"

namespace {

// What counts is whether the number itself is a mobile one, not the field it sits in. A 011
// telephone is listed under the mobile kind only and dropped from the telephone kind. A 02 number
// in the mobile field is listed nowhere. Chosen kinds join in mobile, telephone, fax order with
// commas, and with no kind chosen the column is empty.
TEST(PhoneNumbers, AMobileNumberIsOnlyEverListedAsTheMobileOne) {
  struct Case {
    bool mobile, phone, fax;
    const char* hpno;
    const char* telno1;
    const char* faxno;
    const char* numbers;
  };
  // clang-format off
  const Case cases[] = {
      {true,  false, false, "010-1111-2222", "02-333-4444",   "02-555-6666", "010-1111-2222"},
      {true,  true,  true,  "010-1111-2222", "02-333-4444",   "02-555-6666", "010-1111-2222,02-333-4444,02-555-6666"},
      // The telephone holds the mobile number: listed once, as the mobile one.
      {true,  false, false, "",              "011-222-3333",  "",            "011-222-3333"},
      {true,  true,  false, "",              "011-222-3333",  "",            "011-222-3333"},
      {false, true,  false, "",              "011-222-3333",  "",            ""},
      // A mobile field that is not a mobile number gives nothing.
      {true,  false, false, "02-333-4444",   "",              "",            ""},
      // A fax holding a mobile number, or none, is never listed.
      {false, false, true,  "010-1111-2222", "02-333-4444",   "010-9999-8888", ""},
      {false, false, true,  "",              "",              "",            ""},
      {false, true,  true,  "",              "02-333-4444",   "02-555-6666", "02-333-4444,02-555-6666"},
      {false, false, false, "010-1111-2222", "02-333-4444",   "02-555-6666", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbers);
    EXPECT_EQ(ComposeNumbers({c.mobile, c.phone, c.fax}, QString::fromLatin1(c.hpno),
                             QString::fromLatin1(c.telno1), QString::fromLatin1(c.faxno)),
              QString::fromLatin1(c.numbers));
  }
}

// Seven customers give each condition one it must take and one it must drop. C is on the purchase
// side only (part 0), and D is hidden. E belongs to business place 2. F has a negative sales
// balance and no opening date. G'1 has a quote in its code and no person in charge. B keeps its
// mobile number in its telephone field.
class PhoneListTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    struct Customer {
      const char* code;
      int ocode;
      const char* name;
      int part;
      const char* hpno;
      const char* telno1;
      const char* opendate;
      double sale;
      double buy;
      const char* charge;
      int hidden;
    };
    // clang-format off
    const Customer customers[] = {
        {"A",    1, "가나상사", 1, "010-1111-1111", "02-111-1111",  "2000-12-25", 1000,    -5,  "01", 0},
        {"B",    1, "다라유통", 2, "",              "010-2222-2222", "1999-01-05", 0,       0,   "02", 0},
        {"C",    1, "마바식품", 0, "010-3333-3333", "",             "2001-03-15", 0,       500, "",   0},
        {"D",    1, "사아마트", 1, "010-4444-4444", "",             "2000-12-25", 9000,    0,   "01", 1},
        {"E",    2, "자차상회", 1, "010-5555-5555", "",             "2000-12-25", 9000,    0,   "01", 0},
        {"F",    1, "카타기업", 1, "010-6666-6666", "",             "",           -100,    0,   "01", 0},
        {"G'1",  1, "하나도매", 2, "010-7777-7777", "",             "1990-05-31", 2000000, 10,  "",   0},
    };
    // clang-format on
    for (const Customer& c : customers)
      ExecOrThrow(
          QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part, hpno,"
                         " telno1, opendate, curn_baln_sale, curn_baln_buy, charge, hidden)"
                         " VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?)"),
          {QString::fromUtf8(c.code), c.ocode, QString::fromUtf8(c.name), c.part,
           QString::fromLatin1(c.hpno), QString::fromLatin1(c.telno1),
           QString::fromLatin1(c.opendate), c.sale, c.buy, QString::fromLatin1(c.charge),
           c.hidden});
    // Deals of every business place count for the last deal.
    int n = 0;
    // Each deal gets its own code, L1 to L8. A has an older sale and an old purchase deal. B has a
    // sale after the cut-off date. F's only sale is at business place 2, which still makes
    // 2026-01-05 its last deal.
    for (const auto& [table, ccode, ocode, date] :
         {std::tuple{"sale", "A", 1, "2026-03-01"}, std::tuple{"sale", "A", 1, "2025-11-01"},
          std::tuple{"sale", "B", 1, "2026-01-10"}, std::tuple{"sale", "B", 1, "2026-11-20"},
          std::tuple{"sale", "F", 2, "2026-01-05"}, std::tuple{"buy", "C", 1, "2025-12-01"},
          std::tuple{"buy", "G'1", 1, "2026-10-01"}, std::tuple{"buy", "A", 1, "2020-01-01"}})
      ExecOrThrow(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, dealdate)"
                                 " VALUES (?, ?, ?, 1, 'P', ?)")
                      .arg(QLatin1String(table)),
                  {QStringLiteral("L%1").arg(++n), ocode, QString::fromUtf8(ccode),
                   QString::fromLatin1(date)});
  }
};

// Customers come in name order. The sales side (1) takes parts 1 and 2 and the purchase side (0)
// takes parts 0 and 2, so B and G'1 appear on both. D (hidden) and E (business place 2) appear
// under none of these filters.
TEST_F(PhoneListTest, EachConditionListsItsCustomersOfTheSideByNameWithItsValue) {
  struct Case {
    const char* what;
    PhoneListFilter filter;
    QStringList rows;  // "name|numbers|value"
  };
  // A default PhoneKinds gives only the mobile number, which is why B shows the mobile number held
  // in its telephone field.
  const PhoneKinds mobile;
  auto f = [](PhoneCondition condition, int side = 1) {
    PhoneListFilter filter;
    filter.condition = condition;
    filter.side = side;
    return filter;
  };
  auto with = [](PhoneListFilter filter, auto change) {
    change(filter);
    return filter;
  };
  // Balance keeps balances at or above the amount, 0 when none is set: F's -100 drops, B's 0
  // stays, and G'1's purchase balance of exactly 10 meets an amount of 10. LastDeal keeps
  // customers whose latest deal on the side is on or before the date: B's 2026-11-20 drops it,
  // while G'1 is kept on 2026-10-01 itself. A customer with no deal on the side is not listed. An
  // empty userCode takes every person in charge, G'1 with none included.
  const Case cases[] = {
      {"every customer of the sales side and of both",
       f(PhoneCondition::All),
       {"가나상사|010-1111-1111|", "다라유통|010-2222-2222|", "카타기업|010-6666-6666|",
        "하나도매|010-7777-7777|"}},
      {"the purchase side",
       f(PhoneCondition::All, 0),
       {"다라유통|010-2222-2222|", "마바식품|010-3333-3333|", "하나도매|010-7777-7777|"}},
      {"one customer, its code bound",
       with(f(PhoneCondition::All), [](PhoneListFilter& x) { x.custCode = QStringLiteral("G'1"); }),
       {"하나도매|010-7777-7777|"}},
      {"balance 0 or more",
       f(PhoneCondition::Balance),
       {"가나상사|010-1111-1111|1,000", "다라유통|010-2222-2222|0",
        "하나도매|010-7777-7777|2,000,000"}},
      {"balance at least an amount",
       with(f(PhoneCondition::Balance), [](PhoneListFilter& x) { x.amount = 1500000; }),
       {"하나도매|010-7777-7777|2,000,000"}},
      {"the purchase side's balance",
       with(f(PhoneCondition::Balance, 0), [](PhoneListFilter& x) { x.amount = 10; }),
       {"마바식품|010-3333-3333|500", "하나도매|010-7777-7777|10"}},
      {"anniversaries across the turn of the year",
       with(f(PhoneCondition::Anniversary),
            [](PhoneListFilter& x) {
              // Only the month and day of the opening date count. From 12-20 over the new year to
              // 01-10, A's 12-25 and B's 01-05 fall inside, while F, with no opening date, never
              // does.
              x.annivStart = QStringLiteral("2026-12-20");
              x.annivEnd = QStringLiteral("2027-01-10");
            }),
       {"가나상사|010-1111-1111|2000-12-25", "다라유통|010-2222-2222|1999-01-05"}},
      {"anniversaries inside a year",
       with(f(PhoneCondition::Anniversary),
            [](PhoneListFilter& x) {
              // The end day is inclusive, so G'1's 05-31 is listed.
              x.annivStart = QStringLiteral("2026-03-01");
              x.annivEnd = QStringLiteral("2026-05-31");
            }),
       {"하나도매|010-7777-7777|1990-05-31"}},
      {"March to May of the next year: the same months, not the whole year",
       with(f(PhoneCondition::Anniversary),
            [](PhoneListFilter& x) {
              // Years are ignored, so 03-01 to 05-31 of the next year still covers March to May
              // only.
              x.annivStart = QStringLiteral("2026-03-01");
              x.annivEnd = QStringLiteral("2027-05-31");
            }),
       {"하나도매|010-7777-7777|1990-05-31"}},
      {"a start after the end compares between them, the start's day first",
       with(f(PhoneCondition::Anniversary),
            [](PhoneListFilter& x) {
              // With the start later than the end, 01-20 to 12-20 is taken as one range inside the
              // year. G'1's 05-31 falls in it, while A's 12-25 and B's 01-05 fall out.
              x.annivStart = QStringLiteral("2027-01-20");
              x.annivEnd = QStringLiteral("2026-12-20");
            }),
       {"하나도매|010-7777-7777|1990-05-31"}},
      {"no deal after a date, over every business place",
       with(f(PhoneCondition::LastDeal),
            [](PhoneListFilter& x) { x.lastDealDate = QStringLiteral("2026-06-30"); }),
       {"가나상사|010-1111-1111|2026-03-01", "카타기업|010-6666-6666|2026-01-05"}},
      {"the purchase side's last deals",
       with(f(PhoneCondition::LastDeal, 0),
            [](PhoneListFilter& x) { x.lastDealDate = QStringLiteral("2026-10-01"); }),
       {"마바식품|010-3333-3333|2025-12-01", "하나도매|010-7777-7777|2026-10-01"}},
      {"one person in charge",
       with(f(PhoneCondition::Charge),
            [](PhoneListFilter& x) { x.userCode = QStringLiteral("01"); }),
       {"가나상사|010-1111-1111|", "카타기업|010-6666-6666|"}},
      {"every person in charge",
       f(PhoneCondition::Charge),
       {"가나상사|010-1111-1111|", "다라유통|010-2222-2222|", "카타기업|010-6666-6666|",
        "하나도매|010-7777-7777|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList rows;
    for (const PhoneListRow& row : ReadPhoneList(c.filter, mobile))
      rows << row.name + QLatin1Char('|') + row.numbers + QLatin1Char('|') + row.value;
    EXPECT_EQ(rows, c.rows);
  }
}

// The default filter lists the same four sales-side customers as the All case. With only the
// telephone kind, A shows its 02 number and the other three show nothing.
TEST_F(PhoneListTest, TheKindsOfNumberShapeTheNumbersColumn) {
  PhoneListFilter filter;
  QStringList rows;
  for (const PhoneListRow& row : ReadPhoneList(filter, {false, true, false}))
    rows << row.name + QLatin1Char('|') + row.numbers;
  // 다라유통's telephone is a mobile number and is listed only as one.
  EXPECT_EQ(rows, (QStringList{QStringLiteral("가나상사|02-111-1111"), QStringLiteral("다라유통|"),
                               QStringLiteral("카타기업|"), QStringLiteral("하나도매|")}));
}

// Separators are dropped wherever they sit, so 1,2,3 gives 123. Blanks around the text are
// trimmed, and an empty entry means 0. Text that is not a plain finite number, such as 12a, inf or
// nan, gives no amount.
TEST(PhoneAmount, TheAmountIsTheNumberWithItsSeparatorsRemoved) {
  struct Case {
    const char* typed;
    std::optional<double> amount;
  };
  const Case cases[] = {{"0", 0.0},
                        {"1,500,000", 1500000.0},
                        {"", 0.0},
                        {" 2,000 ", 2000.0},
                        {"12a", std::nullopt},
                        {"1,2,3", 123.0},
                        {"inf", std::nullopt},
                        {"nan", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(PhoneListAmount(QString::fromLatin1(c.typed)), c.amount);
  }
}

}  // namespace
