// The protocol every record kept under a number follows, proven once over
// business places and warehouses: new and edit, the refusals, the auto
// code, the delete rules and what a failure leaves behind.
#include <QChar>

#include "masterdata/in_use.h"
#include "masterdata/master_store.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/storehouse_store.h"
#include "org_fixture.h"
#include "test_database.h"

namespace {

// What each kind brings to the protocol: its store and table, its name
// field, the sample's record 1, a row of each table that names record 2 (a
// kind's in-use rules, in their order), the rows it owns and the count of
// stock rows a new record gets.
struct PlaceKind {
  // The kind's store is the object under test; the template's store() forwards here, so one test
  // body covers both places and warehouses.
  static const NumberedStore& store() { return OfficeStore(); }
  static constexpr const char* table = "office";
  // Index of the name in an OrgRecord; named() puts the name here, and the round-trip and
  // same-name tests read it from here.
  static constexpr int nameField = kOfficeName;
  // Table column behind nameField, written by addRecord and read back by the typed-code and
  // failing-update tests.
  static constexpr const char* nameColumn = "compname";
  // The required-field box wraps this label in brackets, and the same-name box uses it in its
  // title and text.
  static constexpr const char* nameLabel = "상호";
  // Name of the sample's record 1; the same-name test saves it lowercased and still expects the
  // question box.
  static QString firstName() { return QStringLiteral("다스트로Soft(본사)"); }
  // Column that names a place in invn_real, invn_base and the owned tables, used to count one
  // record's stock and owned rows.
  static constexpr const char* stockColumn = "ocode";
  // The other table every stock row of a new record is combined with.
  static constexpr const char* acrossTable = "storehouse";
  // An insert that puts record 2 in use, paired with the window label the refusal box must name.
  struct Use {
    const char* row;
    const char* label;
  };
  // Listed in the order the store checks them: the in-use test inserts the last and first rows
  // together and expects the first label. invn_move appears twice, once with record 2 as the
  // source place and once as the destination, both under one label.
  static QList<Use> uses() {
    return {
        {"INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt) VALUES ('2026-12-01', 2, 1, "
         "'P1', 1)",
         "재고조정"},
        {"INSERT INTO customer (code, ocode, compname, compalias, part) VALUES ('000001', 2, 'c', "
         "'c', 1)",
         "거래처관리"},
        {"INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate) VALUES ('S', 2, 'C', 1, "
         "'P', '2026-12-01')",
         "매출전표"},
        {"INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate) VALUES ('B', 2, 'C', 1, "
         "'P', '2026-12-01')",
         "매입전표"},
        {"INSERT INTO local_user (code, loginid, name, ocode) VALUES ('07', 'KIM', '김', 2)",
         "사용자관리"},
        {"INSERT INTO receive (ocode, dealdate, ccode, type) VALUES (2, '2026-12-01', 'C', 1)",
         "입금전표"},
        {"INSERT INTO payment (ocode, dealdate, ccode, type) VALUES (2, '2026-12-01', 'C', 1)",
         "출금전표"},
        {"INSERT INTO bankbook (code, ocode, bkname, number) VALUES (1, 2, '국민', '1')",
         "통장,계좌"},
        {"INSERT INTO billnote (code, ocode, part) VALUES ('N1', 2, 1)", "어음"},
        {"INSERT INTO estimate_m (code, ocode, ccode, estidate) VALUES ('E1', 2, 'C', "
         "'2026-12-01')",
         "견적서"},
        {"INSERT INTO taxlist_m (code, ocode, part) VALUES ('T1', 2, 1)", "세금계산서"},
        {"INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate)"
         " VALUES (2, 1, 1, 1, 'P', '2026-12-01')",
         "창고간 재고이동"},
        {"INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate)"
         " VALUES (1, 2, 1, 1, 'P', '2026-12-01')",
         "창고간 재고이동"},
        {"INSERT INTO makelist_m (ocode, scode, dealdate, pcode) VALUES (2, 1, '2026-12-01', "
         "'P')",
         "생산등록"},
    };
  }
  // Rows of records 2 and 3 in each table the record owns.
  static const char* ownedRows() {
    // Record 2's live stock row holds 0 and record 3's holds 4, so the stock-left refusal does not
    // block removing record 2.
    return R"(
      INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('P1', 2, 100), ('P1', 3, 100);
      INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (2, 1, 'P1', 0), (3, 1, 'P1', 4);
      INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate) VALUES ('000000', 2, 1, 'P1', '0000-00-00'),
        ('000000', 3, 1, 'P1', '0000-00-00');
      INSERT INTO multy_price (ocode, part, pcode, pseq, price) VALUES (2, 1, 'P1', 1, 900), (3, 1, 'P1', 1, 900);
      INSERT INTO cashbook (ocode, sdate, ctype, subcode) VALUES (2, '2026-12-01', 1, 0), (3, '2026-12-01', 1, 0);
      INSERT INTO schedules (ocode, sdate) VALUES (2, '2026-12-01'), (3, '2026-12-01');
    )";
  }
  // The tables ownedRows fills; the delete test checks that each has lost record 2's rows and kept
  // record 3's.
  static QStringList ownedTables() {
    return {QStringLiteral("product_d"), QStringLiteral("invn_real"),
            QStringLiteral("invn_base"), QStringLiteral("multy_price"),
            QStringLiteral("cashbook"),  QStringLiteral("schedules")};
  }
  // A live stock row of record 2 holding `qnt`.
  static QString stockRow(int qnt) {
    // The stock test inserts this with 3 and with -2 and expects each to block the delete.
    return QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (2, 1, 'P', %1)")
        .arg(qnt);
  }
};

struct WarehouseKind {
  static const NumberedStore& store() { return StorehouseStore(); }
  static constexpr const char* table = "storehouse";
  static constexpr int nameField = kSHouseName;
  static constexpr const char* nameColumn = "name";
  static constexpr const char* nameLabel = "창고명";
  static QString firstName() { return QStringLiteral("기본창고"); }
  // A warehouse is named by scode in the stock tables, and its stock rows are spread over every
  // record in office.
  static constexpr const char* stockColumn = "scode";
  static constexpr const char* acrossTable = "office";
  using Use = PlaceKind::Use;
  // A place whose default warehouse is record 2 counts as a use; the in-use test sets def_scode
  // back to 1 after each row.
  static QList<Use> uses() {
    return {
        {"UPDATE office SET def_scode = 2", "사업장"},
        {"INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt) VALUES ('2026-12-01', 1, 2, "
         "'P', 1)",
         "재고조정"},
        {"INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate) VALUES ('S', 1, 'C', 2, "
         "'P', '2026-12-01')",
         "매출전표"},
        {"INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate) VALUES ('B', 1, 'C', 2, "
         "'P', '2026-12-01')",
         "매입전표"},
        {"INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate)"
         " VALUES (1, 1, 2, 1, 'P', '2026-12-01')",
         "창고간 재고이동"},
        {"INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate)"
         " VALUES (1, 1, 1, 2, 'P', '2026-12-01')",
         "창고간 재고이동"},
        {"INSERT INTO makelist_m (ocode, scode, dealdate, pcode) VALUES (1, 2, '2026-12-01', "
         "'P')",
         "생산등록"},
    };
  }
  // Only the two stock tables hold a warehouse's rows; record 2's live row holds 0, so nothing
  // blocks its delete, while record 3's holds 7.
  static const char* ownedRows() {
    return R"(
      INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 2, 'P1', 0), (1, 3, 'P1', 7);
      INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate) VALUES
        ('000000', 1, 2, 'P1', 100, '0000-00-00'), ('000000', 1, 3, 'P1', 100, '0000-00-00');
    )";
  }
  static QStringList ownedTables() {
    return {QStringLiteral("invn_real"), QStringLiteral("invn_base")};
  }
  // For a warehouse, the blocking stock is an opening-stock row in invn_base rather than a live
  // row.
  static QString stockRow(int qnt) {
    return QStringLiteral(
               "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate, qnt) VALUES ('000000', "
               "1, 2, 'P', '0000-00-00', %1)")
        .arg(qnt);
  }
};

// Runs each typed test once per kind; the helpers read the kind's static members, so test bodies
// never name a table or field directly.
template <typename Kind>
class NumberedMasterTest : public OrgTest {
 protected:
  static const NumberedStore& store() { return Kind::store(); }
  static QString table() { return QLatin1String(Kind::table); }
  // Counts rows of the kind's table, optionally filtered by a condition with bound parameters.
  static int records(const QString& condition = QString(), const SqlParams& params = {}) {
    return count(table(), condition, params);
  }
  // Writes a record with plain SQL rather than through the store's save, to set up codes and names
  // the store must then meet.
  void addRecord(int code, const QString& name) {
    ExecuteSQL(QStringLiteral("INSERT INTO %1 (code, %2) VALUES (?, ?)")
                   .arg(table(), QLatin1String(Kind::nameColumn)),
               {code, name});
  }
  static OrgRecord named(const QString& name) {
    OrgRecord r;
    r[Kind::nameField] = name;
    return r;
  }
  // Every field but the code holds a text of its own with a quote and Korean.
  static OrgRecord filled(const QString& tag) {
    OrgRecord r;
    // For column compname and tag new this gives "compname 'new' 한글", so a single quote and Korean
    // text must survive the round trip, and new and edit values differ in every field.
    for (const EditorField& f : store().fields())
      if (f.index != NumberedStore::kCodeField)
        r[f.index] = QStringLiteral("%1 '%2' 한글").arg(QLatin1String(f.column), tag);
    return r;
  }
  // Compares every field the store lists, the code included, so the code that save wrote back into
  // the record must equal the one loaded.
  static void expectSameFields(const OrgRecord& a, const OrgRecord& b) {
    for (const EditorField& f : store().fields()) EXPECT_EQ(a[f.index], b[f.index]) << f.column;
  }
};

using Kinds = ::testing::Types<PlaceKind, WarehouseKind>;
// Names the typed instances Place and Warehouse instead of by index, so a failure shows which kind
// broke.
class KindNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, PlaceKind> ? "Place" : "Warehouse";
  }
};
TYPED_TEST_SUITE(NumberedMasterTest, Kinds, KindNames);

TYPED_TEST(NumberedMasterTest, EveryFieldRoundTripsThroughNewAndEdit) {
  OrgRecord added = this->filled(QStringLiteral("new"));
  const SaveResult created = this->store().save(added, kModeNew, true);
  ASSERT_TRUE(created.ok);
  // The sample holds only record 1, so the auto code is 1 + 1 = 2, and the save writes it back
  // into the record.
  EXPECT_EQ(added[NumberedStore::kCodeField], QStringLiteral("2"));
  // addedRec joins the code and the name with a NUL character; an edit leaves it empty.
  EXPECT_EQ(created.addedRec, QStringLiteral("2") + QChar(0) + added[TypeParam::nameField]);

  OrgRecord loaded;
  ASSERT_TRUE(this->store().load(2, loaded));
  this->expectSameFields(loaded, added);

  OrgRecord changed = this->filled(QStringLiteral("edit"));
  changed[NumberedStore::kCodeField] = QStringLiteral("2");
  const SaveResult edited = this->store().save(changed, kModeEdit, true);
  ASSERT_TRUE(edited.ok);
  EXPECT_TRUE(edited.addedRec.isEmpty());
  OrgRecord reloaded;
  ASSERT_TRUE(this->store().load(2, reloaded));
  this->expectSameFields(reloaded, changed);
  // Loading a code with no record returns false.
  EXPECT_FALSE(this->store().load(9, reloaded));
  EXPECT_EQ(this->value(QStringLiteral("SELECT hidden FROM %1 WHERE code = 2").arg(this->table()))
                .toInt(),
            0);
  EXPECT_TRUE(this->seam.boxes.isEmpty());
  // A successful save leaves no transaction open.
  EXPECT_EQ(this->txLevel(), 0);
}

TYPED_TEST(NumberedMasterTest, RefusedSavesWriteNothingAndLeaveNoTransaction) {
  const QString required = QStringLiteral("은(는) 필수 입력 사항입니다.");
  const QString nameRequired = QStringLiteral("[") + QString::fromUtf8(TypeParam::nameLabel) +
                               QStringLiteral("]") + required;
  const QString codeRequired = QStringLiteral("[코드]") + required;
  // Each case gives a name, a typed code, whether the code is automatic, the one box expected and
  // the field to focus. A typed code of "", "0" or "10000" is refused as missing, and "1" is
  // already taken by the sample.
  const struct {
    const char* name;
    const char* code;
    bool autoCode;
    QString box;
    int focus;
  } cases[] = {
      {"", "", true, nameRequired, TypeParam::nameField},
      {"새 이름", "", false, codeRequired, NumberedStore::kCodeField},
      {"새 이름", "0", false, codeRequired, NumberedStore::kCodeField},
      {"새 이름", "10000", false, codeRequired, NumberedStore::kCodeField},
      {"새 이름", "1", false, CodeExistsText(QStringLiteral("1")), NumberedStore::kCodeField},
  };
  for (const auto& c : cases) {
    this->seam.clear();
    OrgRecord r = this->named(QString::fromUtf8(c.name));
    r[NumberedStore::kCodeField] = QString::fromUtf8(c.code);
    const SaveResult result = this->store().save(r, kModeNew, c.autoCode);
    EXPECT_FALSE(result.ok) << c.code;
    EXPECT_EQ(result.focusField, c.focus) << c.code;
    EXPECT_EQ(this->seam.boxTexts(), QStringList{c.box}) << c.code;
    // A refusal writes neither the record nor any stock row.
    EXPECT_EQ(this->records(), 1);
    EXPECT_EQ(this->count(QStringLiteral("invn_real")), 0);
    EXPECT_EQ(this->txLevel(), 0);
  }
  // The last case's code-taken box carries the application's title, while the required-field box
  // shown for an empty record is titled differently.
  EXPECT_EQ(this->seam.boxes.last().title, g_sAppName);
  OrgRecord empty;
  this->store().save(empty, kModeNew, true);
  EXPECT_EQ(this->seam.boxes.last().title, QStringLiteral("필수입력"));
}

TYPED_TEST(NumberedMasterTest, ASameNameIsAskedAboutAndStoredOnlyOnYes) {
  // The first record's name in other case.
  OrgRecord r = this->named(TypeParam::firstName().toLower());
  // Answering No to the same-name question stops the save before anything is written.
  this->seam.answer(vbNo);
  EXPECT_FALSE(this->store().save(r, kModeNew, true).ok);
  ASSERT_EQ(this->seam.boxes.size(), 1);
  EXPECT_EQ(
      this->seam.boxes[0].title,
      QStringLiteral("동일 ") + QString::fromUtf8(TypeParam::nameLabel) + QStringLiteral(" 발견"));
  EXPECT_EQ(this->seam.boxes[0].text,
            QStringLiteral("『%1』는 이미 등록된 %2입니다.\r\n\r\n그래도, 등록하시겠습니까?")
                .arg(TypeParam::firstName().toLower(), QString::fromUtf8(TypeParam::nameLabel)));
  EXPECT_EQ(this->records(), 1);
  EXPECT_EQ(this->txLevel(), 0);

  this->seam.answer(vbYes);
  EXPECT_TRUE(this->store().save(r, kModeNew, true).ok);
  EXPECT_EQ(this->records(), 2);

  // Saving a record unchanged does not meet its own name.
  this->seam.clear();
  OrgRecord first;
  ASSERT_TRUE(this->store().load(1, first));
  // The duplicate just stored is removed first, so record 1 is the only record with that name;
  // saving it unchanged must then raise no question.
  this->exec(qPrintable(QStringLiteral("DELETE FROM %1 WHERE code = 2").arg(this->table())));
  EXPECT_TRUE(this->store().save(first, kModeEdit, true).ok);
  EXPECT_TRUE(this->seam.boxes.isEmpty());
}

TYPED_TEST(NumberedMasterTest, TheAutoCodeIsTheHighestNumberPlusOneWhileANumberIsLeft) {
  // An empty table gives 1. Codes 1, 2 and 7 give 8, the highest plus one, not the gap at 3. Code
  // 9999 gives 0, meaning no number is left, and the save must fail.
  const struct {
    QList<int> codes;
    qint64 next;
  } cases[] = {{{}, 1}, {{1, 2, 7}, 8}, {{9999}, 0}};
  for (const auto& c : cases) {
    this->seam.clear();
    // Every row is deleted, record 1 too, so each case builds its table from scratch.
    this->exec(qPrintable(QStringLiteral("DELETE FROM %1").arg(this->table())));
    for (int code : c.codes) this->addRecord(code, QStringLiteral("r%1").arg(code));
    EXPECT_EQ(this->store().nextCode(), c.next) << c.codes.size();
    OrgRecord r = this->named(QStringLiteral("자동"));
    const SaveResult result = this->store().save(r, kModeNew, true);
    EXPECT_EQ(result.ok, c.next != 0);
    if (c.next != 0) {
      EXPECT_EQ(r[NumberedStore::kCodeField], QString::number(c.next));
      EXPECT_TRUE(this->seam.boxes.isEmpty());
    } else {
      // nextCode's box, then the save's.
      const QString noneLeft =
          QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.");
      EXPECT_EQ(this->seam.boxTexts(), (QStringList{noneLeft, noneLeft}));
      // Only the 9999 record remains; the failed save added nothing.
      EXPECT_EQ(this->records(), 1);
    }
    EXPECT_EQ(this->txLevel(), 0);
  }
}

TYPED_TEST(NumberedMasterTest, ATypedCodeIsStoredAsItsNumberAndShownAsTyped) {
  // "01" counts as taken by record 1 because codes are compared as numbers; the box repeats the
  // code as it was typed.
  EXPECT_FALSE(this->store().codeIsFree(QStringLiteral("01")));
  EXPECT_EQ(this->seam.boxTexts(), QStringList{CodeExistsText(QStringLiteral("01"))});
  EXPECT_TRUE(this->store().codeIsFree(QStringLiteral("07")));

  OrgRecord r = this->named(QStringLiteral("칠번"));
  r[NumberedStore::kCodeField] = QStringLiteral("07");
  const SaveResult result = this->store().save(r, kModeNew, false);
  ASSERT_TRUE(result.ok);
  // The record and addedRec keep the typed "07" for display, while the row is stored and found
  // under the number 7.
  EXPECT_EQ(r[NumberedStore::kCodeField], QStringLiteral("07"));
  EXPECT_EQ(result.addedRec, QStringLiteral("07") + QChar(0) + QStringLiteral("칠번"));
  EXPECT_EQ(this->value(QStringLiteral("SELECT %1 FROM %2 WHERE code = 7")
                            .arg(QLatin1String(TypeParam::nameColumn), this->table()))
                .toString(),
            QStringLiteral("칠번"));
}

TYPED_TEST(NumberedMasterTest, EditingARecordDeletedMeanwhileWritesNothing) {
  OrgRecord r = this->named(QStringLiteral("없는 곳"));
  r[NumberedStore::kCodeField] = QStringLiteral("5");
  // Code 5 was never stored; it stands for a record deleted on another workstation before the
  // edit, and the save reports failure without adding it.
  EXPECT_FALSE(this->store().save(r, kModeEdit, true).ok);
  EXPECT_EQ(this->seam.boxTexts(), QStringList{SaveFailedText()});
  EXPECT_EQ(this->records(), 1);
  EXPECT_EQ(this->txLevel(), 0);
}

TYPED_TEST(NumberedMasterTest, ANewRecordGetsItsStockRowsInItsSaveOrIsNotSavedAtAll) {
  this->exec("INSERT INTO product_m (code, name) VALUES ('P1', '볼트'), ('P2', '너트')");
  this->addRecord(2, QStringLiteral("둘째"));
  OrgRecord r = this->named(QStringLiteral("셋째"));
  ASSERT_TRUE(this->store().save(r, kModeNew, true).ok);
  const QString ofThird = QLatin1String(TypeParam::stockColumn) + QStringLiteral(" = 3");
  // A new record gets a live row and an opening row per product and per record of the other kind.
  // With only the sample's record there, that is 2 × 1 = 2 rows in each table.
  const int expected = 2 * this->count(QLatin1String(TypeParam::acrossTable));
  EXPECT_EQ(this->count(QStringLiteral("invn_real"), ofThird), expected);
  EXPECT_EQ(this->count(QStringLiteral("invn_base"), ofThird), expected);

  // A stock row refused: one error box naming the save, and neither the
  // record nor any of its rows stays.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("INSERT")));
  this->seam.clear();
  OrgRecord other = this->named(QStringLiteral("넷째"));
  EXPECT_FALSE(this->store().save(other, kModeNew, true).ok);
  ASSERT_EQ(this->seam.boxes.size(), 1);
  EXPECT_TRUE(this->seam.boxes[0].text.endsWith(QStringLiteral("in procedure SaveRec of Form ") +
                                                this->store().setup().formName))
      << this->seam.boxes[0].text.toStdString();
  EXPECT_TRUE(this->seam.boxes[0].text.contains(QStringLiteral("refused")));
  const QString ofFourth = QLatin1String(TypeParam::stockColumn) + QStringLiteral(" = 4");
  // The record row is gone as well as its stock rows, so nothing of the save stays.
  EXPECT_EQ(this->records(QStringLiteral("code = 4")), 0);
  EXPECT_EQ(this->count(QStringLiteral("invn_base"), ofFourth), 0);
  EXPECT_EQ(this->txLevel(), 0);
  // The fields keep what was typed, the code still to be given.
  EXPECT_EQ(other[NumberedStore::kCodeField], QString());
}

TYPED_TEST(NumberedMasterTest, AFailingWriteOfTheRecordItselfLeavesNothingAndOneBox) {
  // Updates of the kind's own table are refused with the message locked, so the edit of record 1
  // fails when it writes the record.
  ASSERT_TRUE(RefuseWrites(this->table(), QStringLiteral("UPDATE"), QStringLiteral("locked")));
  OrgRecord first;
  ASSERT_TRUE(this->store().load(1, first));
  first[TypeParam::nameField] = QStringLiteral("바뀐 이름");
  EXPECT_FALSE(this->store().save(first, kModeEdit, true).ok);
  ASSERT_EQ(this->seam.boxes.size(), 1);
  EXPECT_TRUE(this->seam.boxes[0].text.contains(QStringLiteral("(locked) in procedure SaveRec")));
  // Record 1 still carries its original name.
  EXPECT_EQ(this->records(QStringLiteral("%1 = ?").arg(QLatin1String(TypeParam::nameColumn)),
                          {TypeParam::firstName()}),
            1);
  EXPECT_EQ(this->txLevel(), 0);
}

TYPED_TEST(NumberedMasterTest, RecordOneIsTheSystemsOwnAndNeverDeleted) {
  // Removing record 1 is refused with the system-record box and deletes nothing.
  EXPECT_FALSE(this->store().remove(1));
  EXPECT_EQ(this->seam.boxTexts(), QStringList{SystemRecordText()});
  EXPECT_EQ(this->records(), 1);
}

TYPED_TEST(NumberedMasterTest, ARecordInUseIsRefusedNamingTheFirstWindowThatUsesIt) {
  this->addRecord(2, QStringLiteral("둘째"));
  const auto uses = TypeParam::uses();
  for (const auto& use : uses) {
    this->seam.clear();
    // Only this one row names record 2, so the box must name exactly its label.
    this->exec(use.row);
    EXPECT_FALSE(this->store().remove(2)) << use.row;
    EXPECT_EQ(this->seam.boxTexts(), QStringList{InUseMessage(QString::fromUtf8(use.label))})
        << use.row;
    EXPECT_EQ(this->records(QStringLiteral("code = 2")), 1);
    EXPECT_EQ(this->txLevel(), 0);
    // Each row alone: the next check starts clean.
    this->exec(
        "DELETE FROM invn_edit; DELETE FROM customer; DELETE FROM sale; DELETE FROM buy;"
        " DELETE FROM local_user WHERE code = '07'; DELETE FROM receive; DELETE FROM payment;"
        " DELETE FROM bankbook; DELETE FROM billnote; DELETE FROM estimate_m;"
        " DELETE FROM taxlist_m; DELETE FROM invn_move; DELETE FROM makelist_m;"
        " UPDATE office SET def_scode = 1;");
  }
  // Two rows name it: the earlier check is the one told.
  this->exec(uses.last().row);
  this->exec(uses.first().row);
  this->seam.clear();
  // With both the last and the first uses present, the store reports the first, so the order of
  // uses() is the order of the store's checks.
  EXPECT_FALSE(this->store().remove(2));
  EXPECT_EQ(this->seam.boxTexts(),
            QStringList{InUseMessage(QString::fromUtf8(uses.first().label))});
}

TYPED_TEST(NumberedMasterTest, ARecordThatStillHoldsStockIsNotDeleted) {
  this->addRecord(2, QStringLiteral("둘째"));
  // A negative quantity blocks the delete just as a positive one does.
  for (int qnt : {3, -2}) {
    this->seam.clear();
    this->exec(qPrintable(TypeParam::stockRow(qnt)));
    EXPECT_FALSE(this->store().remove(2)) << qnt;
    EXPECT_EQ(this->seam.boxTexts(), QStringList{StockLeftText()});
    EXPECT_EQ(this->records(QStringLiteral("code = 2")), 1);
    EXPECT_EQ(this->txLevel(), 0);
    // Both stock tables are emptied, so the next quantity is tested alone.
    this->exec("DELETE FROM invn_real; DELETE FROM invn_base;");
  }
}

TYPED_TEST(NumberedMasterTest, ADeletedRecordTakesItsOwnRowsWithItAndLeavesOthers) {
  this->addRecord(2, QStringLiteral("둘째"));
  this->addRecord(3, QStringLiteral("셋째"));
  this->exec(TypeParam::ownedRows());
  // With no use and no stock left, removing record 2 succeeds and shows no box.
  EXPECT_TRUE(this->store().remove(2));
  EXPECT_TRUE(this->seam.boxes.isEmpty());
  EXPECT_EQ(this->records(QStringLiteral("code = 2")), 0);
  for (const QString& owned : TypeParam::ownedTables()) {
    const QString column = QLatin1String(TypeParam::stockColumn);
    EXPECT_EQ(this->count(owned, column + QStringLiteral(" = 2")), 0) << owned.toStdString();
    EXPECT_EQ(this->count(owned, column + QStringLiteral(" = 3")), 1) << owned.toStdString();
  }
  EXPECT_EQ(this->txLevel(), 0);

  // Deleted meanwhile on another workstation.
  EXPECT_FALSE(this->store().remove(2));
  // The repeated remove fails with the cannot-delete box, styled as an exclamation.
  EXPECT_EQ(this->seam.boxTexts(), QStringList{CannotDeleteText()});
  EXPECT_EQ(this->seam.boxes.last().style & vbExclamation, vbExclamation);
}

TYPED_TEST(NumberedMasterTest, AFailingDeleteOfAnOwnedRowKeepsTheRecordWithOneBox) {
  this->addRecord(2, QStringLiteral("둘째"));
  // The row has ocode 2 and scode 2, so it belongs to record 2 whether the kind is a place or a
  // warehouse; its quantity is 0, so stock does not block the delete.
  this->exec("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (2, 2, 'P1', 0);");
  // Deleting from invn_real is then refused with the message kept, so removal fails on an owned
  // row and the record must stay.
  ASSERT_TRUE(
      RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("DELETE"), QStringLiteral("kept")));
  EXPECT_FALSE(this->store().remove(2));
  ASSERT_EQ(this->seam.boxes.size(), 1);
  EXPECT_TRUE(this->seam.boxes[0].text.startsWith(CannotDeleteText()));
  EXPECT_TRUE(this->seam.boxes[0].text.contains(QStringLiteral("kept")));
  EXPECT_EQ(this->seam.boxes[0].title, QStringLiteral("오류"));
  EXPECT_EQ(this->records(QStringLiteral("code = 2")), 1);
  EXPECT_EQ(this->txLevel(), 0);
}

}  // namespace
