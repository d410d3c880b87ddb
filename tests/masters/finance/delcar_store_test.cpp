// The vehicles of a place: stored with every detail under the database's
// code, a duplicate car number asked about within the place only, kept
// while a slip line names them; the driver's resident number shown masked.
#include <QChar>

#include "common/find_fields.h"
#include "finance_fixture.h"
#include "masterdata/master_store.h"
#include "masters/finance/delcar_store.h"

namespace {

// Each field gets the first three letters of its column, a quote, the tag and 한; the fare, phones,
// zip and resident number are then overwritten with values in their own formats.
class DelCarStoreTest : public FinanceTest {
 protected:
  // Every field holds a text of its own with a quote and Korean; the
  // resident number an invented one.
  static DelCarRecord filled(const QString& tag) {
    DelCarRecord r;
    for (const EditorField& f : DelCarStore::fields())
      r[f.index] = QStringLiteral("%1'%2한").arg(QLatin1String(f.column).left(3), tag);
    r[kCarFare] = QStringLiteral("35,000");
    r[kCarTel1] = QStringLiteral("010-1234-5678");
    r[kCarTel2] = QStringLiteral("02-555-0000");
    r[kCarZip] = QStringLiteral("123-456");
    r[kCarJumin] = QStringLiteral("800101-1234567");
    return r;
  }
};

// The seeded vehicle 40 belongs to place 2, and the new one still takes 41. The fare is rewritten
// to 35000, addedRec is code, QChar(0) and car number, and ocode and regdate come from the session
// place and the seam's clock.
TEST_F(DelCarStoreTest, EveryDetailRoundTripsUnderTheCodeTheDatabaseGives) {
  exec("INSERT INTO delcar (code, ocode, carno) VALUES (40, 2, '부산12가3456');");
  DelCarRecord added = filled(QStringLiteral("new"));
  qint64 code = 0;
  const SaveResult saved = DelCarStore::save(added, kModeNew, code);
  ASSERT_TRUE(saved.ok);
  EXPECT_EQ(code, 41);
  EXPECT_EQ(added[kCarFare], QStringLiteral("35000"));
  EXPECT_EQ(saved.addedRec, QStringLiteral("41") + QChar(0) + added[kCarNo]);
  EXPECT_EQ(value(QStringLiteral("SELECT ocode FROM delcar WHERE code = 41")).toInt(), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT regdate FROM delcar WHERE code = 41")).toString(),
            QStringLiteral("2026-12-12"));
  EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT fare FROM delcar WHERE code = 41")).toDouble(),
                   35000);

  DelCarRecord loaded;
  ASSERT_TRUE(DelCarStore::load(41, loaded));
  for (const EditorField& f : DelCarStore::fields())
    EXPECT_EQ(loaded[f.index], added[f.index]) << f.column;

  // An edit writes every field; the place and the registration date stay.
  g_iOCode = 2;
  seam.clock = seam.clock.addDays(3);
  DelCarRecord changed = filled(QStringLiteral("edit"));
  ASSERT_TRUE(DelCarStore::save(changed, kModeEdit, code).ok);
  EXPECT_EQ(code, 41);
  ASSERT_TRUE(DelCarStore::load(41, loaded));
  for (const EditorField& f : DelCarStore::fields())
    EXPECT_EQ(loaded[f.index], changed[f.index]) << f.column;
  EXPECT_EQ(value(QStringLiteral("SELECT ocode FROM delcar WHERE code = 41")).toInt(), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT regdate FROM delcar WHERE code = 41")).toString(),
            QStringLiteral("2026-12-12"));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(txLevel(), 0);
}

// Saving 서울12가3456 under place 1 asks nothing because only place 2 has it. A second save asks: no
// refuses it and leaves the code 0, yes stores a second copy in place 1.
TEST_F(DelCarStoreTest, ACarNumberIsAskedAboutWithinThePlaceOnly) {
  exec(R"(
    INSERT INTO delcar (code, ocode, carno) VALUES (1, 2, '서울12가3456'), (2, 1, '서울99나0001');
  )");
  DelCarRecord car;
  car[kCarNo] = QStringLiteral("서울12가3456");  // place 2 has it: no question here
  qint64 code = 0;
  ASSERT_TRUE(DelCarStore::save(car, kModeNew, code).ok);
  EXPECT_TRUE(seam.boxes.isEmpty());

  seam.answer(vbNo);
  qint64 none = 0;
  EXPECT_FALSE(DelCarStore::save(car, kModeNew, none).ok);
  EXPECT_EQ(none, 0);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("동일 차량번호 발견"));
  EXPECT_EQ(count(QStringLiteral("delcar")), 3);
  seam.answer(vbYes);
  ASSERT_TRUE(DelCarStore::save(car, kModeNew, none).ok);
  EXPECT_EQ(count(QStringLiteral("delcar"), QStringLiteral("carno = '서울12가3456' AND ocode = 1")),
            2);

  // Editing a vehicle without changing its number asks nothing; a number
  // another vehicle of the place has is asked about.
  seam.clear();
  car[kCarDriver] = QStringLiteral("홍길동");
  DelCarRecord other;
  ASSERT_TRUE(DelCarStore::load(2, other));
  qint64 two = 2;
  ASSERT_TRUE(DelCarStore::save(other, kModeEdit, two).ok);
  EXPECT_TRUE(seam.boxes.isEmpty());
  other[kCarNo] = QStringLiteral("서울12가3456");
  seam.answer(vbNo);
  EXPECT_FALSE(DelCarStore::save(other, kModeEdit, two).ok);
  EXPECT_EQ(seam.boxes.size(), 1);
}

// An empty car number is refused with a box titled 필수입력 and focus on the number; "0" is accepted.
// Editing code 77, which does not exist, fails, so only one vehicle remains.
TEST_F(DelCarStoreTest, ACarNumberIsRequiredAndAVehicleGoneMeanwhileIsNotWrittenAgain) {
  DelCarRecord car;
  qint64 code = 0;
  SaveResult result = DelCarStore::save(car, kModeNew, code);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.focusField, kCarNo);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("[차량번호]은(는) 필수 입력 사항입니다.")});
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("필수입력"));

  seam.clear();
  car[kCarNo] = QStringLiteral("0");  // a zero is a number like any other
  ASSERT_TRUE(DelCarStore::save(car, kModeNew, code).ok);

  seam.clear();
  car[kCarNo] = QStringLiteral("99가9999");
  qint64 gone = 77;
  EXPECT_FALSE(DelCarStore::save(car, kModeEdit, gone).ok);
  EXPECT_EQ(seam.boxTexts(), QStringList{SaveFailedText()});
  EXPECT_EQ(count(QStringLiteral("delcar")), 1);
}

// Each case rebuilds vehicle 1 with one slip row. A sale or purchase naming 1 blocks deletion with
// a box naming the slip kind, while a purchase naming 2 lets it be deleted.
TEST_F(DelCarStoreTest, AVehicleNamedByASaleOrPurchaseLineStays) {
  const struct {
    const char* row;
    const char* label;
  } cases[] = {
      {"INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, tcode, delcarcode) VALUES "
       "('S', 1, 'C', 1, 'P', '2026-12-01', 3, 1)",
       "매출전표"},
      {"INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, delcarcode) VALUES "
       "('B', 1, 'C', 1, 'P', '2026-12-01', 1)",
       "매입전표"},
      {"INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, delcarcode) VALUES "
       "('B', 1, 'C', 1, 'P', '2026-12-01', 2)",
       nullptr},
  };
  for (const auto& c : cases) {
    exec(
        "DELETE FROM sale; DELETE FROM buy; DELETE FROM delcar;"
        "INSERT INTO delcar (code, ocode, carno) VALUES (1, 1, '12가3456');");
    ExecuteSQL(QString::fromUtf8(c.row));
    seam.clear();
    EXPECT_EQ(DelCarStore::remove(1), c.label == nullptr) << c.row;
    if (c.label) {
      EXPECT_EQ(seam.boxTexts(),
                QStringList{QStringLiteral("해당 데이터가 「") + QString::fromUtf8(c.label) +
                            QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다.")});
    }
    EXPECT_EQ(count(QStringLiteral("delcar")), c.label ? 1 : 0);
  }
}

// The text is kept through the seventh digit and the six digits after it become *, whatever
// separator lies between. With seven digits or fewer the text is shown unchanged, and empty stays
// empty.
TEST_F(DelCarStoreTest, TheResidentNumberShowsTheBirthDateAndOneDigitOnly) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"800101-1234567", "800101-1******"},
      {"8001011234567", "8001011******"},
      {"800101 - 2345678", "800101 - 2******"},
      {"800101-1", "800101-1"},
      {"8001", "8001"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MaskedJuminNo(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
}

// Only place 1 is listed, so vehicle 3 is absent; the code is in column 5 and no cell holds the
// resident number. count() covers every place and gives 4.
TEST_F(DelCarStoreTest, TheListsShowThePlacesVehiclesWithoutTheResidentNumber) {
  exec(R"(
    INSERT INTO delcar (code, ocode, carno, fare, drvname, tel1, bigo, juminno) VALUES
      (1, 1, '서울12가3456', 30000, '김운전', '010-1111-2222', '냉동', '800101-1234567'),
      (2, 1, '경기34나5678', 25000.5, '이기사', '', '', ''),
      (3, 2, '부산56다7890', 40000, '박배송', '', '', ''),
      (4, 1, '경기34나5678', 0, '최대리', '', '', '');
  )");
  const QList<FindKey> keys = DelCarLists::findKeys();
  const GridRows all =
      DelCarLists::list({keys.at(1).columns, QString(), QStringLiteral("*s*")}, RowLimit());
  EXPECT_EQ(column(all, 5),
            (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("1")}));
  EXPECT_EQ(all.at(2), (QStringList{QStringLiteral("서울12가3456"), QStringLiteral("30000"),
                                    QStringLiteral("김운전"), QStringLiteral("010-1111-2222"),
                                    QStringLiteral("냉동"), QStringLiteral("1")}));
  for (const QStringList& row : all)
    for (const QString& cell : row) EXPECT_FALSE(cell.contains(QStringLiteral("800101")));
  EXPECT_EQ(DelCarLists::count(), 4);

  // The picker finds vehicles by car number and driver, and the code is in column 4. 냉동 matches
  // only vehicle 1's memo and returns nothing, and 부산 belongs to place 2, so it is not found
  // either.
  FindFieldList fields;
  SetUpSelector(fields, QLatin1String(DelCarLists::kPickerForm), DelCarLists::pickerFields());
  const struct {
    const char* word;
    QStringList codes;
  } cases[] = {{"경기", {"2", "4"}}, {"김운", {"1"}}, {"냉동", {}}, {"부산", {}}};
  for (const auto& c : cases)
    EXPECT_EQ(column(DelCarLists::pick({fields, QString::fromUtf8(c.word)}, RowLimit()), 4),
              c.codes)
        << c.word;
}

}  // namespace
