// What the settlement-means and sale-type pickers list for a word and a
// filter.
#include "finance_fixture.h"
#include "masters/finance/saletype_lists.h"
#include "masters/finance/settlement_means.h"

namespace {

// Seeds each table with rows that probe one listing rule apiece: bank book 6 and card 9 are
// hidden, and bank book 7 belongs to place 2, so none of them appears in any expected list below.
class FinancePickersTest : public FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    // The doubled quote stores bank book 8's bank as 하나's, which the "'s" case then looks for.
    exec(R"(
      INSERT INTO bankbook (code, ocode, bkname, number, name, hidden) VALUES
        (3, 1, '국민', '110', '운영 자금', 0), (4, 1, '기업', '220', '', 0),
        (5, 1, '농협', '330', '현금 보관', 0), (6, 1, '신한', '440', '', 1),
        (7, 2, '국민', '550', '지점', 0), (8, 1, '하나''s', '660', '', 0);
      INSERT INTO crcard (code, name, hidden) VALUES
        (1, '비씨카드', 0), (2, '국민카드', 0), (9, '삼성카드', 1), (10, '현금IC카드', 0);
      INSERT INTO saletype (code, name) VALUES
        (0, '샘플 영'), (2, '샘플출고'), (3, '견본'), (4, '샘플 증정'), (5, '파손');
    )");
  }
  // Each row as "type:name:code".
  static QStringList means(const QString& word, MeansFilter filter) {
    // Column 1, the type's label, is left out of the text; it is checked on its own after the
    // cases. The name column joins bank and account name, so bank book 3 reads "국민 운영 자금" while 4,
    // with an empty account name, is just "기업".
    QStringList texts;
    for (const QStringList& row : SettlementMeansRows(word, filter)) {
      // Every row must carry exactly four columns: type, label, name, code.
      EXPECT_EQ(row.size(), 4);
      texts << row.at(0) + QLatin1Char(':') + row.at(2) + QLatin1Char(':') + row.at(3);
    }
    return texts;
  }
};

TEST_F(FinancePickersTest, TheMeansOfAWordAndATypeComeCashFirstThenByTypeNameAndCode) {
  // Cash is always the one row of type 1 and code 1, named 현금.
  const QString cash = QStringLiteral("1:현금:1");
  const struct {
    const char* word;
    MeansFilter filter;
    QStringList rows;
  } cases[] = {
      {"",
       MeansFilter::All,
       {cash, "2:국민 운영 자금:3", "2:기업:4", "2:농협 현금 보관:5", "2:하나's:8", "3:국민카드:2",
        "3:비씨카드:1", "3:현금IC카드:10"}},
      {"현금", MeansFilter::All, {cash, "2:농협 현금 보관:5", "3:현금IC카드:10"}},
      {"국민", MeansFilter::All, {"2:국민 운영 자금:3", "3:국민카드:2"}},
      {"", MeansFilter::Cash, {cash}},
      {"현금", MeansFilter::Cash, {cash}},
      {"국민", MeansFilter::Cash, {}},
      {"",
       MeansFilter::BankBook,
       {"2:국민 운영 자금:3", "2:기업:4", "2:농협 현금 보관:5", "2:하나's:8"}},
      {"운영", MeansFilter::BankBook, {"2:국민 운영 자금:3"}},
      {"", MeansFilter::Card, {"3:국민카드:2", "3:비씨카드:1", "3:현금IC카드:10"}},
      {"삼성", MeansFilter::All, {}},
      {"'s", MeansFilter::All, {"2:하나's:8"}},
  };
  // "현금" matches cash by its own name, bank book 5 by its account name and card 10 by its name,
  // while "국민" under the cash filter finds nothing because cash's name does not contain it.
  for (const auto& c : cases)
    EXPECT_EQ(means(QString::fromUtf8(c.word), c.filter), c.rows) << c.word << " " << int(c.filter);
  // With no filter, row 0 is cash, so row 1 is the first bank book and carries the 통장 label; under
  // the card filter, row 0 is the first card.
  EXPECT_EQ(SettlementMeansRows(QString(), MeansFilter::All).at(1).at(1), QStringLiteral("통장"));
  EXPECT_EQ(SettlementMeansRows(QString(), MeansFilter::Card).at(0).at(1), QStringLiteral("카드"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Only codes above 1 are offered, so code 0 stays out even though its name matches "샘플" and "영";
// the rest come sorted by name, which puts "샘플 증정" before "샘플출고".
TEST_F(FinancePickersTest, SaleTypesAboveTheOrdinarySaleAreOfferedByName) {
  const struct {
    const char* word;
    QStringList rows;
  } cases[] = {
      {"", {"견본:3", "샘플 증정:4", "샘플출고:2", "파손:5"}},
      {"샘플", {"샘플 증정:4", "샘플출고:2"}},
      {"출고", {"샘플출고:2"}},
      {"일반", {}},  // 일반매출 is code 1
      {"영", {}},    // code 0
  };
  for (const auto& c : cases) {
    QStringList texts;
    // Each row reads as "name:code".
    for (const QStringList& row : SaleTypeRows(QString::fromUtf8(c.word)))
      texts << row.at(0) + QLatin1Char(':') + row.at(1);
    EXPECT_EQ(texts, c.rows) << c.word;
  }
}

}  // namespace
