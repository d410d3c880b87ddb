// What bank accounts and cards show their lists and pickers, and what a
// new account keeps of the session beyond its fields.
#include "common/find_fields.h"
#include "finance_fixture.h"
#include "masters/finance/bankbook_store.h"
#include "masters/finance/crcard_store.h"

namespace {

// Bank accounts are seeded in two places, one of them hidden (4); cards include a hidden one (2)
// and two sharing the name 비씨카드.
class BankCardListsTest : public FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    exec(R"(
      INSERT INTO office (code, compname) VALUES (2, '부산지점');
      INSERT INTO bankbook (code, ocode, bkname, number, name, bigo, hidden) VALUES
        (3, 1, '국민', '110-22-333', '운영자금', '', 0),
        (4, 1, '기업', '220-01-777', '', '급여', 1),
        (5, 2, '국민', '330-55-111', '지점', '', 0),
        (30, 1, '국민', '003-99-000', '', '', 0);
      INSERT INTO crcard (code, name, fee, setday, hidden) VALUES
        (1, '비씨카드', 2.5, 3, 0), (2, '국민카드', 2, 4, 1), (3, '비씨카드', 0, 0, 0),
        (13, '신한카드', 1.75, 10, 0);
    )");
  }
  // Builds a picker's search-field list through SetUpSelector from the picker form name and its
  // field definitions.
  static FindFieldList selector(const char* picker, const QList<SelectorField>& searchFields) {
    FindFieldList fields;
    SetUpSelector(fields, QLatin1String(picker), searchFields);
    return fields;
  }
};

// Only the session's place is listed, so place 2's account 5 never appears while the hidden
// account 4 does; count() covers every place, giving 4.
TEST_F(BankCardListsTest, AccountsAreListedForTheSessionsPlaceAndCountedForEvery) {
  const struct {
    int key;  // index of the list's search field
    const char* word;
    const char* mode;
    QStringList codes;
  } cases[] = {
      {2, "", "*s*", {QStringLiteral("30"), QStringLiteral("3"), QStringLiteral("4")}},
      {0, "03", "=", {QStringLiteral("3")}},                        // the code compared as a number
      {0, "3", "s*", {QStringLiteral("30"), QStringLiteral("3")}},  // … or as its text
      {0, "국민", "=", {}},
      {1, "기업", "=", {QStringLiteral("4")}},
      {2, "333", "*s", {QStringLiteral("3")}},
      {3, "운영", "s*", {QStringLiteral("3")}},
      {4, "급여", "*s*", {QStringLiteral("4")}},
  };
  const QList<FindKey> keys = BankBookLists::findKeys();
  for (const auto& c : cases) {
    // Each key supplies the columns to compare and whether they are numeric; the mode string
    // chooses exact, prefix, suffix or contains matching.
    const FindKey& key = keys.at(c.key);
    const GridRows rows = BankBookLists::list(
        {key.columns, QString::fromUtf8(c.word), QString::fromUtf8(c.mode), key.numeric},
        RowLimit());
    EXPECT_EQ(column(rows), c.codes) << c.word << " " << c.mode;
  }
  // An empty search returns every row of the place; the first row holds code, bank, number and the
  // empty name and memo.
  EXPECT_EQ(BankBookLists::list({}, RowLimit()).first(),
            (QStringList{QStringLiteral("30"), QStringLiteral("국민"), QStringLiteral("003-99-000"),
                         QString(), QString()}));
  EXPECT_EQ(BankBookLists::count(), 4);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// "3" matches code 3 and "013" matches card 13, so a numeric word is compared as a number. The
// bank picker still lists hidden account 4, while the card picker drops hidden card 2.
TEST_F(BankCardListsTest, ThePickersSearchTheirTickedFieldsAndANumberAsANumber) {
  const FindFieldList bank = selector(BankBookLists::kPickerForm, BankBookLists::pickerFields());
  const FindFieldList card = selector(CRCardLists::kPickerForm, CRCardLists::pickerFields());
  const struct {
    const FindFieldList* fields;
    GridRows (*pick)(const PickSearch&, const RowLimit&);
    const char* word;
    QStringList codes;
  } cases[] = {
      {&bank, BankBookLists::pick, "3", {QStringLiteral("3")}},  // code 3, number ending 3
      {&bank, BankBookLists::pick, "국민", {QStringLiteral("30"), QStringLiteral("3")}},
      {&bank, BankBookLists::pick, "운영", {}},  // 계좌명 is not ticked
      {&bank,
       BankBookLists::pick,
       "",
       {QStringLiteral("30"), QStringLiteral("3"), QStringLiteral("4")}},
      {&card, CRCardLists::pick, "13", {QStringLiteral("13")}},
      {&card, CRCardLists::pick, "013", {QStringLiteral("13")}},
      {&card, CRCardLists::pick, "비씨", {QStringLiteral("1"), QStringLiteral("3")}},
      {&card, CRCardLists::pick, "국민", {}},  // hidden
  };
  // Each case pairs a field list with the pick function of its own kind.
  for (const auto& c : cases)
    EXPECT_EQ(column(c.pick({*c.fields, QString::fromUtf8(c.word)}, RowLimit())), c.codes)
        << c.word;
}

TEST_F(BankCardListsTest, TheCardListShowsHiddenCardsAndFeesAsStored) {
  const GridRows rows = CRCardLists::list({}, RowLimit());
  // The card list includes hidden card 2.
  EXPECT_EQ(column(rows), (QStringList{QStringLiteral("2"), QStringLiteral("1"),
                                       QStringLiteral("3"), QStringLiteral("13")}));
  // The stored fee 2.5 is shown with two decimals.
  EXPECT_EQ(rows.at(1), (QStringList{QStringLiteral("1"), QStringLiteral("비씨카드"),
                                     QStringLiteral("2.50"), QStringLiteral("3")}));
}

// A new account saved under session place 2 takes code 31, one past the highest code of any place,
// and stores limit and hidden as 0. An edit made under place 1 leaves it in place 2. A new card
// takes 14, with fee 2.5 and setday 0.
TEST_F(BankCardListsTest, ANewAccountBelongsToTheSessionsPlaceAndAnEditLeavesItThere) {
  g_iOCode = 2;
  BankBookRecord account;
  account[kBBookNumber] = QStringLiteral("999-1");
  account[kBBookBank] = QStringLiteral("농협");
  ASSERT_TRUE(BankBookStore().save(account, kModeNew, true).ok);
  EXPECT_EQ(account[kBBookCode], QStringLiteral("31"));  // over every place's codes
  EXPECT_EQ(value(QStringLiteral("SELECT ocode FROM bankbook WHERE code = 31")).toInt(), 2);
  EXPECT_EQ(value(QStringLiteral("SELECT limitamt FROM bankbook WHERE code = 31")).toDouble(), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT hidden FROM bankbook WHERE code = 31")).toInt(), 0);
  g_iOCode = 1;
  account[kBBookBank] = QStringLiteral("농협중앙");
  ASSERT_TRUE(BankBookStore().save(account, kModeEdit, true).ok);
  EXPECT_EQ(value(QStringLiteral("SELECT ocode FROM bankbook WHERE code = 31")).toInt(), 2);

  CRCardRecord card;
  card[kCardName] = QStringLiteral("현대카드");
  card[kCardFee] = QStringLiteral("2.5");
  ASSERT_TRUE(CRCardStore().save(card, kModeNew, true).ok);
  EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT fee FROM crcard WHERE code = 14")).toDouble(), 2.5);
  EXPECT_EQ(value(QStringLiteral("SELECT setday FROM crcard WHERE code = 14")).toInt(), 0);
}

}  // namespace
