// Bank accounts and credit cards are kept under a number as places and
// warehouses are; what is their own is proven here over both: codes over
// the whole table past the typed digits, the duplicate question, and the
// in-use rules of their settlement means.
#include <QChar>

#include "finance_fixture.h"
#include "masterdata/master_store.h"
#include "masters/finance/bankbook_store.h"
#include "masters/finance/crcard_store.h"

namespace {

// Describes the bank-book side to the typed suite. The slip and cash-book means numbers are those
// a receive, payment or cash-book row uses to name a bank book, and the "other" pair are the
// card's numbers, so the delete test can check that a card row with the same subcode does not
// block.
struct BankKind {
  static const NumberedStore& store() { return BankBookStore(); }
  static constexpr const char* table = "bankbook";
  // The field asked about when stored already, its column and label.
  static constexpr int askedField = kBBookNumber;
  static constexpr const char* askedColumn = "number";
  static constexpr const char* askedLabel = "계좌번호";
  // What AddedRec hands on after the code.
  static constexpr int addedField = kBBookNumber;
  // A receipt or payment names the record with this means; the cash book
  // with this one.
  static constexpr int slipMeans = 6;
  static constexpr int cashMeans = 2;
  static constexpr int otherSlipMeans = 5;
  static constexpr int otherCashMeans = 3;
  // Every text field wraps the tag in single quotes, so a save and reload proves quotes survive,
  // and the tags "new" and "edit" make every field differ between the two saves.
  static BankBookRecord filled(const QString& tag) {
    BankBookRecord r;
    r[kBBookNumber] = QStringLiteral("110-'%1'").arg(tag);
    r[kBBookBank] = QStringLiteral("국민 '%1' 은행").arg(tag);
    r[kBBookName] = QStringLiteral("운영 '%1'").arg(tag);
    r[kBBookMemo] = QStringLiteral("급여 '%1' 통장").arg(tag);
    return r;
  }
  // A row of the table with the code, belonging to place 2 where a row
  // has a place.
  static int addRow(int code, const QString& asked) {
    // Returns the number of rows inserted. The row belongs to place 2, so the auto-code tests show
    // that codes are counted over every place's rows.
    return ExecuteSQL(QStringLiteral("INSERT INTO bankbook (code, ocode, bkname, number) VALUES "
                                     "(?, 2, '신한', ?)"),
                      {code, asked});
  }
  using Record = BankBookRecord;
};

struct CardKind {
  static const NumberedStore& store() { return CRCardStore(); }
  static constexpr const char* table = "crcard";
  static constexpr int askedField = kCardName;
  static constexpr const char* askedColumn = "name";
  static constexpr const char* askedLabel = "신용카드명";
  static constexpr int addedField = kCardName;
  static constexpr int slipMeans = 5;
  static constexpr int cashMeans = 3;
  static constexpr int otherSlipMeans = 6;
  static constexpr int otherCashMeans = 2;
  // On edit the fee carries a thousands separator, "1,234.75", and the settlement day becomes 15.
  // The round-trip test compares loaded text with these values, so both must come back exactly as
  // given.
  static CRCardRecord filled(const QString& tag) {
    CRCardRecord r;
    r[kCardName] = QStringLiteral("비씨 '%1' 카드").arg(tag);
    r[kCardFee] = tag == QLatin1String("new") ? QStringLiteral("2.5") : QStringLiteral("1,234.75");
    r[kCardSetDay] = tag == QLatin1String("new") ? QStringLiteral("4") : QStringLiteral("15");
    return r;
  }
  // The card table has no place column, so only code and name are written.
  static int addRow(int code, const QString& asked) {
    return ExecuteSQL(QStringLiteral("INSERT INTO crcard (code, name) VALUES (?, ?)"),
                      {code, asked});
  }
  using Record = CRCardRecord;
};

// Forwards every per-kind detail to the Kind traits, so each typed test is written once for both
// tables.
template <typename Kind>
class NumberedFinanceTest : public FinanceTest {
 protected:
  static const NumberedStore& store() { return Kind::store(); }
  static QString table() { return QLatin1String(Kind::table); }
  // Each added row must insert exactly one row; otherwise the test stops.
  void addRow(int code, const QString& asked) { ASSERT_EQ(Kind::addRow(code, asked), 1); }
  static void expectSameFields(const typename Kind::Record& a, const typename Kind::Record& b) {
    // Compares every field the store declares and names the column on a mismatch.
    for (const EditorField& f : store().fields()) EXPECT_EQ(a[f.index], b[f.index]) << f.column;
  }
};

using Kinds = ::testing::Types<BankKind, CardKind>;
// Names the typed instances "BankBook" and "Card" in test output instead of by index.
class KindNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, BankKind> ? "BankBook" : "Card";
  }
};
TYPED_TEST_SUITE(NumberedFinanceTest, Kinds, KindNames);

// In an empty table the store assigns code 1 and writes it back into field 0. The returned
// AddedRec is that code, a NUL character, then the kind's added field. The edit then replaces
// every field of the same row.
TYPED_TEST(NumberedFinanceTest, EveryFieldRoundTripsThroughNewAndEditQuotesIncluded) {
  auto added = TypeParam::filled(QStringLiteral("new"));
  const SaveResult created = this->store().save(added, kModeNew, true);
  ASSERT_TRUE(created.ok);
  EXPECT_EQ(added[0], QStringLiteral("1"));
  EXPECT_EQ(created.addedRec, QStringLiteral("1") + QChar(0) + added[TypeParam::addedField]);
  typename TypeParam::Record loaded;
  ASSERT_TRUE(this->store().load(1, loaded));
  this->expectSameFields(loaded, added);

  auto changed = TypeParam::filled(QStringLiteral("edit"));
  changed[0] = QStringLiteral("1");
  ASSERT_TRUE(this->store().save(changed, kModeEdit, true).ok);
  typename TypeParam::Record reloaded;
  ASSERT_TRUE(this->store().load(1, reloaded));
  this->expectSameFields(reloaded, changed);
  EXPECT_EQ(this->count(this->table()), 1);
  // No transaction is left open after the saves.
  EXPECT_EQ(this->txLevel(), 0);
  EXPECT_TRUE(this->seam.boxes.isEmpty()) << this->seam.boxTexts().join('|').toStdString();
}

// The next code is one above the highest code in the whole table. With the place-2 row at 7, the
// first save gets 8; after 99 is added, the next gets 100, one digit longer than any code before
// it.
TYPED_TEST(NumberedFinanceTest, TheAutoCodeContinuesOverTheWholeTableAndPastTheTypedDigits) {
  this->addRow(7, QStringLiteral("x"));
  auto first = TypeParam::filled(QStringLiteral("a"));
  ASSERT_TRUE(this->store().save(first, kModeNew, true).ok);
  EXPECT_EQ(first[0], QStringLiteral("8"));

  this->addRow(99, QStringLiteral("y"));
  auto hundredth = TypeParam::filled(QStringLiteral("b"));
  const SaveResult saved = this->store().save(hundredth, kModeNew, true);
  ASSERT_TRUE(saved.ok);
  EXPECT_EQ(hundredth[0], QStringLiteral("100"));
  EXPECT_EQ(saved.addedRec, QStringLiteral("100") + QChar(0) + hundredth[TypeParam::addedField]);
  // Exactly one row holds code 100, so the new code was not cut to fewer digits.
  EXPECT_EQ(
      this->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE code = 100").arg(this->table()))
          .toInt(),
      1);
}

// With auto code off, "0" and an empty code both give the required-field message. "03" counts as
// the existing code 3, so it is refused as a duplicate. In every case focus goes back to the code
// field and the table keeps only its one row.
TYPED_TEST(NumberedFinanceTest, ATypedCodeOfZeroOrTakenAlreadyIsRefusedAndNothingWritten) {
  this->addRow(3, QStringLiteral("x"));
  const struct {
    const char* code;
    const char* box;
  } cases[] = {{"0", "[코드]은(는) 필수 입력 사항입니다."},
               {"", "[코드]은(는) 필수 입력 사항입니다."},
               {"03", "『03』는 이미 존재하는 코드입니다."}};
  for (const auto& c : cases) {
    // Cleared each round, so the box list holds only this case's message.
    this->seam.clear();
    auto record = TypeParam::filled(QStringLiteral("t"));
    record[0] = QString::fromUtf8(c.code);
    const SaveResult result = this->store().save(record, kModeNew, false);
    EXPECT_FALSE(result.ok) << c.code;
    EXPECT_EQ(result.focusField, 0) << c.code;
    EXPECT_EQ(this->seam.boxTexts(), QStringList{QString::fromUtf8(c.box)}) << c.code;
    EXPECT_EQ(this->count(this->table()), 1);
    EXPECT_EQ(this->txLevel(), 0);
  }
  // codeIsFree compares codes the same way the save does: 3 is taken and 4 is free.
  EXPECT_FALSE(this->store().codeIsFree(QStringLiteral("3")));
  EXPECT_TRUE(this->store().codeIsFree(QStringLiteral("4")));
}

// When the asked field holds a value another row already has, a question box comes up with the
// kind's label in its text and title. "No" writes nothing, and "Yes" stores a second row with the
// same value.
TYPED_TEST(NumberedFinanceTest, AStoredValueIsAskedAboutAndOnlyYesStoresItAgain) {
  this->addRow(5, QStringLiteral("중복 '값'"));
  auto record = TypeParam::filled(QStringLiteral("d"));
  record[TypeParam::askedField] = QStringLiteral("중복 '값'");
  // The answer is queued before the save, so the question box receives it.
  this->seam.answer(vbNo);
  EXPECT_FALSE(this->store().save(record, kModeNew, true).ok);
  ASSERT_EQ(this->seam.boxes.size(), 1);
  const QString label = QString::fromUtf8(TypeParam::askedLabel);
  EXPECT_EQ(this->seam.boxes[0].text,
            QStringLiteral("『중복 '값'』는 이미 등록된 ") + label +
                QStringLiteral("입니다.\r\n\r\n그래도, 등록하시겠습니까?"));
  EXPECT_EQ(this->seam.boxes[0].title, QStringLiteral("동일 ") + label + QStringLiteral(" 발견"));
  EXPECT_EQ(this->count(this->table()), 1);

  this->seam.clear();
  this->seam.answer(vbYes);
  ASSERT_TRUE(this->store().save(record, kModeNew, true).ok);
  EXPECT_EQ(this->count(this->table(), QLatin1String(TypeParam::askedColumn) + " = ?",
                        {QStringLiteral("중복 '값'")}),
            2);

  // An edit that keeps its own value asks nothing.
  this->seam.clear();
  record[TypeParam::askedField] = QStringLiteral("고유");
  // The edit uses the code that the accepted save wrote back into field 0.
  ASSERT_TRUE(this->store().save(record, kModeEdit, true).ok);
  EXPECT_TRUE(this->seam.boxes.isEmpty());
}

// A delete is refused only when a receive or payment row has the kind's slip means and the
// record's code as a text subcode, or a cash-book row has its cash means and the code as a number.
// The other means, payment type 1, or subcode 3 do not block it.
TYPED_TEST(NumberedFinanceTest, ADeleteIsRefusedOnlyByRowsOfItsOwnMeans) {
  const int slip = TypeParam::slipMeans, cash = TypeParam::cashMeans;
  const int otherSlip = TypeParam::otherSlipMeans, otherCash = TypeParam::otherCashMeans;
  const struct {
    QString row;
    const char* label;  // null: no refusal
  } cases[] = {
      {QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, type, subcode) VALUES "
                      "(1, '2026-12-01', 'C', %1, '2')")
           .arg(slip),
       "입금전표"},
      {QStringLiteral("INSERT INTO payment (ocode, dealdate, ccode, type, subcode) VALUES "
                      "(1, '2026-12-01', 'C', %1, '2')")
           .arg(slip),
       "출금전표"},
      {QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode) VALUES "
                      "(1, '2026-12-01', %1, 2)")
           .arg(cash),
       "경비관리"},
      // Another means with the same number, or the same means of another record.
      {QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, type, subcode) VALUES "
                      "(1, '2026-12-01', 'C', %1, '2')")
           .arg(otherSlip),
       nullptr},
      {QStringLiteral("INSERT INTO payment (ocode, dealdate, ccode, type, subcode) VALUES "
                      "(1, '2026-12-01', 'C', 1, '2')"),
       nullptr},
      {QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode) VALUES "
                      "(1, '2026-12-01', %1, 2)")
           .arg(otherCash),
       nullptr},
      {QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, type, subcode) VALUES "
                      "(1, '2026-12-01', 'C', %1, '3')")
           .arg(slip),
       nullptr},
  };
  for (const auto& c : cases) {
    // Each case starts from empty slip tables and a single record with code 2.
    this->exec("DELETE FROM receive; DELETE FROM payment; DELETE FROM cashbook;");
    ExecuteSQL(QStringLiteral("DELETE FROM %1").arg(this->table()));
    this->addRow(2, QStringLiteral("x"));
    ASSERT_EQ(ExecuteSQL(c.row), 1) << c.row.toStdString();
    this->seam.clear();
    const bool deleted = this->store().remove(2);
    // The record is removed exactly when the case has no refusal label.
    EXPECT_EQ(deleted, c.label == nullptr) << c.row.toStdString();
    EXPECT_EQ(this->count(this->table()), c.label ? 1 : 0);
    if (c.label) {
      EXPECT_EQ(this->seam.boxTexts(),
                QStringList{QStringLiteral("해당 데이터가 「") + QString::fromUtf8(c.label) +
                            QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다.")});
    } else {
      EXPECT_TRUE(this->seam.boxes.isEmpty());
    }
    EXPECT_EQ(this->txLevel(), 0);
  }
  // A record deleted meanwhile is told, not deleted twice.
  this->seam.clear();
  // Code 42 does not exist, so remove fails and shows the general cannot-delete text.
  EXPECT_FALSE(this->store().remove(42));
  EXPECT_EQ(this->seam.boxTexts(), QStringList{CannotDeleteText()});
}

}  // namespace
