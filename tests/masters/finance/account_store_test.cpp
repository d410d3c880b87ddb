// The income and expense accounts: found by code or name within a section,
// stored under the code the database gives, deleted without looking
// elsewhere (the cash book keeps names, not codes).
#include "masters/finance/account_store.h"
#include "finance_fixture.h"

namespace {

// Names with digits (12월, 112 통신비) and a quote are seeded to separate code searches from name
// searches and to test quoting.
class AccountStoreTest : public FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    // 5 교통비 comes with the sample database.
    exec(R"(
      INSERT INTO accounts (code, name, section) VALUES
        (7, '이자수입', 0), (12, '임대료 12월', 1), (3, '잡수입', 0),
        (20, '112 통신비', 1), (21, '퀵''서비스', 1);
    )");
  }
};

// A trimmed word of digits is a code: " 5 " and "05" both find 5, and a code outside the section
// finds nothing. A sign, letters or a quote make it a name search within the section. A number too
// long for a code finds nothing and shows no box.
TEST_F(AccountStoreTest, AWordOfDigitsIsACodeAnyOtherIsLookedForInTheNamesOfTheSection) {
  const int all = AccountLists::kAllSections;
  const struct {
    const char* word;
    int section;
    QStringList codes;
  } cases[] = {
      {"", all, {"7", "3", "20", "5", "12", "21"}},  // income first, each by name
      {"", kIncome, {"7", "3"}},
      {"", kExpense, {"20", "5", "12", "21"}},
      {"12", all, {"12"}},  // the code, not the names holding 12
      {" 5 ", all, {"5"}},
      {"05", kExpense, {"5"}},
      {"5", kIncome, {}},
      {"12월", all, {"12"}},
      {"수입", all, {"7", "3"}},
      {"수입", kExpense, {}},
      {"-5", all, {}},  // a sign makes it a name
      {"퀵'", all, {"21"}},
      {"99999999999999999999", all, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(column(AccountLists::rows(QString::fromUtf8(c.word), c.section), 1), c.codes)
        << c.word << " " << c.section;
  // Each row holds the section label, the code and the name.
  EXPECT_EQ(AccountLists::rows(QString(), all).first(),
            (QStringList{QStringLiteral("수입"), QStringLiteral("7"), QStringLiteral("이자수입")}));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(AccountStoreTest, ANewAccountTakesTheDatabasesCodeAndADuplicateNameIsAskedAbout) {
  Account fuel{0, QStringLiteral("유류'비"), kExpense};
  ASSERT_TRUE(AccountStore::save(fuel, kModeNew).ok);
  // The new account gets the code after the highest seeded one, 21, and the quoted name loads back
  // unchanged.
  EXPECT_EQ(fuel.code, 22);
  Account loaded;
  ASSERT_TRUE(AccountStore::load(22, loaded));
  EXPECT_EQ(loaded.name, QStringLiteral("유류'비"));
  EXPECT_EQ(loaded.section, kExpense);

  Account twice{0, QStringLiteral("교통비"), kExpense};
  // Answering no to the duplicate-name question refuses the save and leaves code at 0; the later
  // yes stores a second 교통비 as 23.
  seam.answer(vbNo);
  EXPECT_FALSE(AccountStore::save(twice, kModeNew).ok);
  EXPECT_EQ(twice.code, 0);
  seam.answer(vbYes);
  ASSERT_TRUE(AccountStore::save(twice, kModeNew).ok);
  EXPECT_EQ(twice.code, 23);
  EXPECT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("동일 계정명 발견"));
  EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("name = '교통비'")), 2);

  // An edit keeps its code; its own name is no duplicate.
  seam.clear();
  Account renamed{5, QStringLiteral("교통비"), kIncome};
  seam.answer(vbYes);  // 23 has the name too
  ASSERT_TRUE(AccountStore::save(renamed, kModeEdit).ok);
  EXPECT_EQ(renamed.code, 5);
  ASSERT_TRUE(AccountStore::load(5, loaded));
  EXPECT_EQ(loaded.section, kIncome);
  // No transaction is left open after the saves.
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(AccountStoreTest, AnEmptyNameOrAnAccountGoneMeanwhileWritesNothing) {
  Account empty{0, QString(), kIncome};
  const SaveResult refused = AccountStore::save(empty, kModeNew);
  EXPECT_FALSE(refused.ok);
  // focusField 1 sends the editor back to the name field that the box names.
  EXPECT_EQ(refused.focusField, 1);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("[계정명]은(는) 필수 입력 사항입니다.")});

  seam.clear();
  // Code 99 does not exist, so the edit updates nothing and reports failure; the count stays at
  // the sample's one account plus the five seeded.
  Account gone{99, QStringLiteral("없는 계정"), kIncome};
  EXPECT_FALSE(AccountStore::save(gone, kModeEdit).ok);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")});
  EXPECT_EQ(count(QStringLiteral("accounts")), 6);
}

// The cashbook row names 교통비 by text only, so deleting code 5 succeeds and leaves it; a second
// delete finds nothing and shows a box with the code.
TEST_F(AccountStoreTest, ADeleteLooksNowhereElseAndTellsWhenThereWasNothingToDelete) {
  exec(
      "INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname) VALUES "
      "(1, '2026-12-01', 1, 1, '교통비');");
  EXPECT_TRUE(AccountStore::remove(5));
  EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("code = 5")), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT acntname FROM cashbook")).toString(),
            QStringLiteral("교통비"));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_FALSE(AccountStore::remove(5));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("코드[5]에 해당하는 자료를 삭제 할 수 없습니다.")});
}

}  // namespace
