/*
 * Tests the customer picker, the tab lists and the memo search over five customers: one for each
 * trade side at place 1, a hidden one, and one at place 2. picked runs CustomerLists::pick with a
 * search word and a side filter over the selector's field list and returns the codes in the order
 * given. The cases fix which sides a filter reaches, how a digit-only word becomes a phone
 * condition on the local number, how the shown balance follows the side, and how memo hits line
 * up.
 */
#include "masters/customers/customer_lists.h"
#include "common/find_fields.h"
#include "cust_fixture.h"
#include "masters/customers/customer_memo.h"

namespace {

class CustomerListsTest : public CustTest {
 protected:
  void SetUp() override {
    CustTest::SetUp();
    // Place 1 is the current place, so O00001 at place 2 is not listed by the picker, the tabs or
    // the side counts.
    g_iOCode = 1;
    // The Row fields after the name are part, ocode, hidden, telno1, hpno, fax: S00001 gets a
    // telephone, C00001 a mobile and B00001 a fax number.
    addCustomer({"S00001", "공급상사", kSupplier, 1, 0, "02-555-1234"});
    addCustomer({"C00001", "매출상사", kCustomer, 1, 0, "", "010-9876-5432"});
    addCustomer({"B00001", "양쪽상사", kBothSides, 1, 0, "", "", "031-777-8888"});
    addCustomer({"H00001", "숨은상사", kBothSides, 1, 1});
    addCustomer({"O00001", "부산상사", kBothSides, 2});
    // fields receives the picker's searchable fields with their ticks, which the tests below
    // change.
    SetUpSelector(fields, QLatin1String(CustomerLists::kPickerForm), CustomerLists::pickerFields());
  }
  QStringList picked(const QString& word, const QString& side) {
    QStringList codes;
    for (const QStringList& row : CustomerLists::pick({fields, word, side}, RowLimit()))
      codes << row.at(0);
    return codes;
  }
  FindFieldList fields;
};

TEST_F(CustomerListsTest, ThePickerListsTheSidesOfItsFilter) {
  const struct {
    const char* filter;
    QStringList codes;  // by short name
  } cases[] = {
      {"0", {"S00001", "B00001"}},  // 공급상사, 양쪽상사
      {"1", {"C00001", "B00001"}},
      {"2", {"S00001", "C00001", "B00001"}},
      {"2.4", {"S00001", "C00001", "B00001"}},
      {"", {"S00001", "B00001"}},
  };
  // "2" and "2.4" list all three sides, and an empty filter lists the same as "0"; H00001 (hidden)
  // and O00001 (place 2) never appear.
  for (const auto& c : cases)
    EXPECT_EQ(picked(QString(), QString::fromUtf8(c.filter)), c.codes) << c.filter;
  // A filter above 2 lists exactly that side.
  exec(QStringLiteral("UPDATE customer SET part = 3 WHERE code = 'C00001'"));
  EXPECT_EQ(picked(QString(), QStringLiteral("3")), QStringList{QStringLiteral("C00001")});
}

TEST_F(CustomerListsTest, ATelephoneNumberFindsItsCustomerWhateverFieldsAreTicked) {
  // Only "코드" ticked.
  for (int i = 1; i < fields.count(); ++i) fields.setChecked(i, false);
  const struct {
    const char* word;
    const char* side;
    QStringList codes;
  } cases[] = {
      {"0255512345", "2", {}},           // not its number
      {"025551234", "2", {"S00001"}},    // Seoul, with the area code
      {"5551234", "2", {"S00001"}},      // without it
      {"01098765432", "2", {"C00001"}},  // a mobile number
      {"0317778888", "2", {"B00001"}},   // a fax number
      {"0317778888", "1", {"B00001"}},
      {"01098765432", "0", {}},     // not on that side
      {"S00001", "2", {"S00001"}},  // the code itself
      {"12345", "2", {}},           // five digits: no telephone
      {"555-1234", "2", {}},        // not all digits: the code only
  };
  // Only the code is ticked, yet digit-only words of six or more digits still find a telephone,
  // mobile or fax number, with or without the area code; five digits or a dash leave the code
  // alone to match.
  for (const auto& c : cases)
    EXPECT_EQ(picked(QString::fromUtf8(c.word), QString::fromUtf8(c.side)), c.codes) << c.word;

  // With no field ticked a word searches nothing: every customer of the side.
  fields.setChecked(0, false);
  // With no field ticked the word is ignored, so side "0" returns both S00001 and B00001.
  EXPECT_EQ(picked(QStringLiteral("025551234"), QStringLiteral("0")).size(), 2);
}

TEST_F(CustomerListsTest, PhoneConditionsTakeTheLocalNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"025551234", "%555-1234"},
      {"0312345678", "%234-5678"},
      {"01098765432", "%9876-5432"},
      {"123456", "%12-3456"},
      {"12345", ""},
      {"02-555-1234", ""},
      {"", ""},
  };
  // The pattern ends with the last four digits after a dash and the digits before them:
  // "025551234" gives "%555-1234", "01098765432" gives "%9876-5432"; under six digits, a non-digit
  // or an empty word gives no condition.
  for (const auto& [word, ending] : cases) {
    const SqlCond cond = CustomerLists::phoneConditions(QString::fromUtf8(word));
    if (*ending == 0) {
      EXPECT_TRUE(cond.isEmpty()) << word;
    } else {
      ASSERT_EQ(cond.params.size(), 4) << word;
      EXPECT_EQ(cond.params.first().toString(), QString::fromUtf8(ending)) << word;
    }
  }
}

TEST_F(CustomerListsTest, EachTabListsItsSideWithItsBalance) {
  // Every customer gets payable 300 and receivable 1000: the supplier shows 300, the customer
  // 1000, and the both-sides customer 700, which is 1000 − 300, in column 7.
  exec(QStringLiteral("UPDATE customer SET curn_baln_buy = 300, curn_baln_sale = 1000"));
  const struct {
    int side;
    const char* code;
    const char* balance;
  } cases[] = {
      {kSupplier, "S00001", "300"}, {kCustomer, "C00001", "1000"}, {kBothSides, "B00001", "700"}};
  for (const auto& c : cases) {
    const GridRows rows = CustomerLists::list(c.side, {}, RowLimit());
    ASSERT_EQ(rows.size(), 1) << c.side;
    EXPECT_EQ(rows.first().at(0), QLatin1String(c.code));
    EXPECT_EQ(rows.first().at(7), QLatin1String(c.balance));
  }
  const CustomerLists::SideCounts counts = CustomerLists::countBySide();
  // H00001 and O00001 are not counted, so each side holds 1 and the total is 3.
  EXPECT_EQ(counts.side, (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(counts.total, 3);
  EXPECT_EQ(CustomerLists::tabCaption(kBothSides, 12),
            QStringLiteral("【 매입.매출처 】 :  총 12 건"));

  // "Tel,HP" by the last digits.
  const GridRows byPhone = CustomerLists::list(
      kCustomer, {QStringLiteral("c.telno1,c.hpno"), QStringLiteral("5432"), QStringLiteral("*s")},
      RowLimit());
  ASSERT_EQ(byPhone.size(), 1);
  EXPECT_EQ(byPhone.first().at(0), QStringLiteral("C00001"));
}

TEST_F(CustomerListsTest, MemoHitsLineUpTheirNames) {
  const struct {
    const char* code;
    const char* name;
    const char* note;
    const char* line;
  } cases[] = {
      {"C1", "가나", "한 줄", "C1 가나                 : 한 줄"},
      {"C2", "가나다라마바사아자차카", "둘\r\n셋\n넷", "C2 가나다라마바사아자차 : 둘 셋 넷"},
      {"C3", "abcdefghijklmnopqrs가", "x", "C3 abcdefghijklmnopqrs  : x"},
  };
  // The name is padded or cut to a width of 20 where each Hangul character counts two: "가나" gets
  // 16 spaces, ten Hangul fill it, and in case 3 the Hangul would reach 21, so it is dropped and
  // one space pads; \r\n and \n each become a space.
  for (const auto& c : cases)
    EXPECT_EQ(CustomerMemo::hitLine(
                  {QLatin1String(c.code), QString::fromUtf8(c.name), QString::fromUtf8(c.note)}),
              QString::fromUtf8(c.line));
}

TEST_F(CustomerListsTest, MemosAreSearchedOverEveryCustomer) {
  // H00001 is hidden and O00001 is at place 2, yet both are found, so memo search ignores the
  // place and the hidden flag.
  exec(QStringLiteral("UPDATE customer SET note = '오후 배송' WHERE code IN ('S00001', 'O00001')"));
  exec(QStringLiteral("UPDATE customer SET note = '현금만' WHERE code = 'H00001'"));
  auto codes = [](const QList<CustomerMemo::Hit>& hits) {
    QStringList list;
    for (const CustomerMemo::Hit& h : hits) list << h.code;
    return list;
  };
  EXPECT_EQ(
      codes(CustomerMemo::search(QStringLiteral("*"))),
      (QStringList{QStringLiteral("S00001"), QStringLiteral("O00001"), QStringLiteral("H00001")}));
  EXPECT_EQ(codes(CustomerMemo::search(QStringLiteral("배송"))),
            (QStringList{QStringLiteral("S00001"), QStringLiteral("O00001")}));
  EXPECT_TRUE(CustomerMemo::search(QStringLiteral("없음")).isEmpty());

  // A note of only whitespace is saved, and reads back as empty.
  EXPECT_EQ(CustomerMemo::save(QStringLiteral("C00001"), QStringLiteral("  \n ")),
            CustomerMemo::SaveOutcome::Saved);
  EXPECT_EQ(value(QStringLiteral("SELECT note FROM customer WHERE code = 'C00001'")).toString(),
            QString());
  // Surrounding spaces and the newline are trimmed; the inner quotes are stored as typed.
  EXPECT_EQ(CustomerMemo::save(QStringLiteral("C00001"), QStringLiteral(" 문 앞 '두기' \n")),
            CustomerMemo::SaveOutcome::Saved);
  EXPECT_EQ(CustomerMemo::load(QStringLiteral("C00001")), QStringLiteral("문 앞 '두기'"));
  // An unknown code updates no row and is reported as NoRow rather than Saved.
  EXPECT_EQ(CustomerMemo::save(QStringLiteral("X"), QStringLiteral("memo")),
            CustomerMemo::SaveOutcome::NoRow);
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
