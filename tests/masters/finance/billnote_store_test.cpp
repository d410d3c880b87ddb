// A bill is recorded once with the receipt's or payment's customer, date
// and side, and only its paper details change afterwards; every text is
// bound, quotes included.
#include <QChar>

#include "common/find_fields.h"
#include "finance_fixture.h"
#include "masterdata/master_store.h"
#include "masters/finance/billnote_store.h"

namespace {

// Every text field carries a quote and the amount has thousands separators, so saving must bind
// values and normalise the amount.
class BillNoteStoreTest : public FinanceTest {
 protected:
  // A received bill as the receipt slip hands it to the editor.
  static BillNoteRecord received(const QString& number) {
    BillNoteRecord b;
    b[kBNoteNumber] = number;
    b[kBNoteAmount] = QStringLiteral("1,500,000");
    b[kBNoteIssuer] = QStringLiteral("(주)오'닐");
    b[kBNoteEndorser] = QStringLiteral("김'배서");
    b[kBNoteMemo] = QStringLiteral("3월분 '잔금'");
    b[kBNoteBank] = QStringLiteral("국민'은행");
    b[kBNoteDueDate] = QStringLiteral("2027-03-31");
    b[kBNoteIssueDate] = QStringLiteral("2026-12-12");
    b[kBNoteType] = QStringLiteral("2");
    b[kBNotePart] = QStringLiteral("1");
    b[kBNoteCustomer] = QStringLiteral("000123");
    b[kBNoteDealDate] = QStringLiteral("2026-12-10");
    return b;
  }
  // Reads one column of a bill, with the bill number bound as a parameter.
  static QVariant stored(const QString& name, const QString& number) {
    return value(QStringLiteral("SELECT %1 FROM billnote WHERE code = ?").arg(name), {number});
  }
};

// Saving under place 2 stores the bill with ocode 2 and hidden 0, rewrites the record's amount to
// 1500000 in place and returns no addedRec. A load then returns every editor field as saved.
TEST_F(BillNoteStoreTest, ABillWithQuotesInEveryTextStoresLoadsAndChangesOnlyItsPaper) {
  const QString number = QStringLiteral("가'01-234");
  g_iOCode = 2;
  BillNoteRecord bill = received(number);
  const SaveResult saved = BillNoteStore::save(bill, kModeNew);
  ASSERT_TRUE(saved.ok);
  EXPECT_TRUE(saved.addedRec.isEmpty());
  EXPECT_EQ(bill[kBNoteAmount], QStringLiteral("1500000"));
  EXPECT_EQ(stored(QStringLiteral("ocode"), number).toInt(), 2);
  EXPECT_EQ(stored(QStringLiteral("hidden"), number).toInt(), 0);
  EXPECT_DOUBLE_EQ(stored(QStringLiteral("amount"), number).toDouble(), 1500000);

  BillNoteRecord loaded;
  ASSERT_TRUE(BillNoteStore::load(number, loaded));
  for (const EditorField& f : BillNoteStore::fields())
    EXPECT_EQ(loaded[f.index], bill[f.index]) << f.column;

  // An edit changes the paper; the side, customer, deal date and place stay.
  g_iOCode = 1;
  BillNoteRecord changed = received(number);
  changed[kBNoteAmount] = QStringLiteral("900");
  changed[kBNoteIssuer] = QStringLiteral("'새' 발행인");
  changed[kBNoteType] = QStringLiteral("3");
  changed[kBNotePart] = QStringLiteral("0");
  changed[kBNoteCustomer] = QStringLiteral("999999");
  changed[kBNoteDealDate] = QStringLiteral("2020-01-01");
  changed[kBNoteDueDate] = QStringLiteral("2027-04-30");
  ASSERT_TRUE(BillNoteStore::save(changed, kModeEdit).ok);
  ASSERT_TRUE(BillNoteStore::load(number, loaded));
  EXPECT_EQ(loaded[kBNoteAmount], QStringLiteral("900"));
  EXPECT_EQ(loaded[kBNoteIssuer], QStringLiteral("'새' 발행인"));
  EXPECT_EQ(loaded[kBNoteType], QStringLiteral("3"));
  EXPECT_EQ(loaded[kBNoteDueDate], QStringLiteral("2027-04-30"));
  EXPECT_EQ(loaded[kBNotePart], QStringLiteral("1"));
  EXPECT_EQ(loaded[kBNoteCustomer], QStringLiteral("000123"));
  EXPECT_EQ(loaded[kBNoteDealDate], QStringLiteral("2026-12-10"));
  EXPECT_EQ(stored(QStringLiteral("ocode"), number).toInt(), 2);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(txLevel(), 0);

  // Found by the picker under the same number.
  FindFieldList fields;
  SetUpSelector(fields, QLatin1String(BillNoteLists::kPickerForm), BillNoteLists::pickerFields());
  EXPECT_EQ(BillNoteLists::pick({fields, QStringLiteral("가'01")}, RowLimit()),
            (GridRows{{number, QStringLiteral("900"), QStringLiteral("'새' 발행인"),
                       QStringLiteral("2027-04-30"), QStringLiteral("3월분 '잔금'")}}));
}

// An empty number, or an amount that is 0 or empty, is refused with focus on that field; a number
// of "0" is saved, which leaves exactly one bill.
TEST_F(BillNoteStoreTest, ANumberIsRequiredButMayBeZeroAndAFaceValueOfZeroIsNone) {
  const struct {
    const char* number;
    const char* amount;
    const char* box;  // null: saved
    int focus;
  } cases[] = {
      {"", "1000", "[어음번호]은(는) 필수 입력 사항입니다.", kBNoteNumber},
      {"A1", "0", "[액면가]은(는) 필수 입력 사항입니다.", kBNoteAmount},
      {"A1", "", "[액면가]은(는) 필수 입력 사항입니다.", kBNoteAmount},
      {"0", "1000", nullptr, -1},
  };
  for (const auto& c : cases) {
    seam.clear();
    BillNoteRecord bill = received(QString::fromUtf8(c.number));
    bill[kBNoteAmount] = QString::fromUtf8(c.amount);
    const SaveResult result = BillNoteStore::save(bill, kModeNew);
    EXPECT_EQ(result.ok, c.box == nullptr) << c.number << "/" << c.amount;
    EXPECT_EQ(result.focusField, c.focus);
    EXPECT_EQ(seam.boxTexts(), c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList{});
  }
  EXPECT_EQ(count(QStringLiteral("billnote")), 1);
}

// numberIsFree answers the question asked on leaving the number field. A new save with a taken
// number shows both texts, focuses the number and leaves the stored amount at 1500000.
TEST_F(BillNoteStoreTest, AStoredNumberIsToldOneWayOnLeavingAndAnotherOnSaving) {
  BillNoteRecord first = received(QStringLiteral("B-7"));
  ASSERT_TRUE(BillNoteStore::save(first, kModeNew).ok);
  EXPECT_FALSE(BillNoteStore::numberIsFree(QStringLiteral("B-7")));
  EXPECT_TRUE(BillNoteStore::numberIsFree(QStringLiteral("B-8")));
  BillNoteRecord again = received(QStringLiteral("B-7"));
  again[kBNoteAmount] = QStringLiteral("1");
  const SaveResult result = BillNoteStore::save(again, kModeNew);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.focusField, kBNoteNumber);
  EXPECT_EQ(seam.boxTexts(), (QStringList{QStringLiteral("『B-7』는 이미 존재하는 어음번호입니다."),
                                          QStringLiteral("『B-7』는 이미 존재하는 코드입니다.")}));
  EXPECT_DOUBLE_EQ(stored(QStringLiteral("amount"), QStringLiteral("B-7")).toDouble(), 1500000);

  // A bill gone meanwhile is not written by an edit.
  seam.clear();
  BillNoteRecord gone = received(QStringLiteral("없음"));
  EXPECT_FALSE(BillNoteStore::save(gone, kModeEdit).ok);
  EXPECT_EQ(seam.boxTexts(), QStringList{SaveFailedText()});
  EXPECT_EQ(count(QStringLiteral("billnote")), 1);
  EXPECT_EQ(txLevel(), 0);
}

// Bills of both places are listed, hidden 11 is dropped, and numbers sort as text, so 10 comes
// before 9. "a-" finds A-3 whatever the letter's case.
TEST_F(BillNoteStoreTest, ThePickerListsVisibleBillsOfEveryPlaceByNumberAsText) {
  exec(R"(
    INSERT INTO billnote (code, ocode, part, amount, publisher, expiredate, bigo, hidden) VALUES
      ('9', 1, 1, 1000, '갑', '2027-01-31', '', 0),
      ('10', 2, 0, 1000.5, '을', '2027-02-28', '월말', 0),
      ('11', 1, 1, 25000, '병', '2027-03-31', '', 1),
      ('A-3', 1, 1, 300, '1000', '2027-04-30', '', 0);
  )");
  FindFieldList fields;
  SetUpSelector(fields, QLatin1String(BillNoteLists::kPickerForm), BillNoteLists::pickerFields());
  const struct {
    const char* word;
    QStringList numbers;
  } cases[] = {
      {"", {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("A-3")}},
      {"1", {QStringLiteral("10")}},  // only the number is ticked
      {"a-", {QStringLiteral("A-3")}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(column(BillNoteLists::pick({fields, QString::fromUtf8(c.word)}, RowLimit())),
              c.numbers)
        << c.word;

  // With the face value ticked: a number, whatever separators it is typed with.
  fields.setChecked(1, true);
  fields.setChecked(2, true);
  EXPECT_EQ(column(BillNoteLists::pick({fields, QStringLiteral("1,000")}, RowLimit())),
            QStringList{QStringLiteral("9")});
  EXPECT_EQ(column(BillNoteLists::pick({fields, QStringLiteral("1000")}, RowLimit())),
            (QStringList{QStringLiteral("9"), QStringLiteral("A-3")}));  // face value, issuer
  EXPECT_EQ(column(BillNoteLists::pick({fields, QStringLiteral("1000.5")}, RowLimit())),
            QStringList{QStringLiteral("10")});

  // A checked limit of 2 stops the full list after 10 and 9.
  RowLimit two;
  two.setCheckLimit(1);
  two.setCountText(QStringLiteral("2"));
  fields.setChecked(1, false);
  fields.setChecked(2, false);
  EXPECT_EQ(column(BillNoteLists::pick({fields, QString()}, two)),
            (QStringList{QStringLiteral("10"), QStringLiteral("9")}));
}

}  // namespace
