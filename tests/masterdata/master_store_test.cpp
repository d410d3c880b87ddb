#include <gtest/gtest.h>

#include <stdexcept>

#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "masterdata/in_use.h"
#include "masterdata/master_fields.h"
#include "masterdata/master_store.h"
#include "platform/db.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

// The delete chain of master data over a small table of text codes: the
// rules in their order, the rows the record owns and the writes that go
// with it, all in one transaction, every box after it.
class MasterStoreTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    exec(R"(
      CREATE TABLE keeper (code TEXT PRIMARY KEY, name TEXT NOT NULL DEFAULT '');
      CREATE TABLE keeper_note (kcode TEXT NOT NULL, note TEXT NOT NULL DEFAULT '');
      INSERT INTO keeper (code, name) VALUES ('K1', '하나'), ('K2', '둘');
      INSERT INTO keeper_note (kcode, note) VALUES ('K1', 'a'), ('K2', 'b');
      INSERT INTO product_m (code, name, ccode) VALUES ('P1', '볼트', 'K1'), ('P2', '너트', 'K2');
    )");
  }
  void exec(const char* script) {
    db::Error err;
    ASSERT_TRUE(g_oMainConn->execScript(QString::fromUtf8(script), &err))
        << err.message.toStdString();
  }
  static MasterDelete keeperDelete(const QString& code) {
    MasterDelete del;
    del.table = QStringLiteral("keeper");
    del.keyColumn = QStringLiteral("code");
    del.code = code;
    del.quoted = true;
    del.rules = {{.table = "receive", .field = "ccode", .label = "입금전표", .extra = "type = 6"}};
    del.owned = {{"keeper_note", "kcode"}};
    // Products lose the keeper as their main supplier.
    del.alsoWrite = [](const QVariant& code) {
      ExecOrThrow(QStringLiteral("UPDATE product_m SET ccode = '' WHERE ccode = ?"), {code});
    };
    return del;
  }
  static int count(const QString& table, const QString& condition = QString()) {
    return CountRows(table, condition);
  }
};

TEST_F(MasterStoreTest, ARecordGoesWithWhatItOwnsAndWhatNamesItAsAWhole) {
  exec("INSERT INTO receive (ocode, ccode, type, dealdate) VALUES (1, 'K2', 1, '2026-12-01')");
  EXPECT_TRUE(RunMasterDelete(keeperDelete(QStringLiteral("K2"))));  // a receipt of another means
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(count(QStringLiteral("keeper")), 1);
  EXPECT_EQ(count(QStringLiteral("keeper_note"), QStringLiteral("kcode = 'K2'")), 0);
  EXPECT_EQ(count(QStringLiteral("keeper_note"), QStringLiteral("kcode = 'K1'")), 1);
  EXPECT_EQ(count(QStringLiteral("product_m"), QStringLiteral("code = 'P2' AND ccode = ''")), 1);
  EXPECT_EQ(count(QStringLiteral("product_m"), QStringLiteral("code = 'P1' AND ccode = 'K1'")), 1);

  exec("INSERT INTO receive (ocode, ccode, type, dealdate) VALUES (1, 'K1', 6, '2026-12-01')");
  EXPECT_FALSE(RunMasterDelete(keeperDelete(QStringLiteral("K1"))));
  EXPECT_EQ(seam.boxTexts(), QStringList{InUseMessage(QStringLiteral("입금전표"))});
  EXPECT_EQ(count(QStringLiteral("keeper")), 1);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

TEST_F(MasterStoreTest, AFailingWriteThatGoesWithTheDeleteKeepsEverythingAndTellsOnce) {
  ASSERT_TRUE(
      RefuseWrites(QStringLiteral("product_m"), QStringLiteral("UPDATE"), QStringLiteral("held")));
  EXPECT_FALSE(RunMasterDelete(keeperDelete(QStringLiteral("K1"))));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(CannotDeleteText()));
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("held")));
  EXPECT_EQ(count(QStringLiteral("keeper")), 2);
  EXPECT_EQ(count(QStringLiteral("keeper_note")), 2);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

// Amounts are shown with separators and kept as their plain number.
TEST(MasterFieldsTest, AmountsAreStoredPlainAndBoundAsNumbers) {
  const QList<EditorField> fields{{0, "code", 4, FieldInput::Number},
                                  {1, "name", 20},
                                  {2, "amount", 0, FieldInput::Amount, 2},
                                  {3, "login", 10, FieldInput::Capitals}};
  FieldRecord<4> r;
  r[0] = QStringLiteral("07");
  r[1] = QStringLiteral("가") + QChar(0) + QStringLiteral("숨은 글");
  r[2] = QStringLiteral("1,234.5");
  r[3] = QStringLiteral("kim");
  NormaliseFields(fields, r.texts());
  EXPECT_EQ(r[1], QStringLiteral("가"));
  EXPECT_EQ(r[2], QStringLiteral("1234.50"));
  EXPECT_EQ(r[3], QStringLiteral("KIM"));
  const SqlParams values = InsertValues(fields, r.texts());
  EXPECT_EQ(values.at(0), QVariant(qint64(7)));
  EXPECT_EQ(values.at(2), QVariant(1234.5));
  EXPECT_EQ(UpdateSql(QStringLiteral("t"), fields, QStringLiteral("code")),
            QStringLiteral("UPDATE t SET name = ?, amount = ?, login = ? WHERE code = ?"));

  // A field list naming an index beyond the record is the program's fault.
  FieldRecord<2> small;
  EXPECT_THROW(NormaliseFields(fields, small.texts()), std::out_of_range);
}

// Amount, price and quantity fields follow the session's decimals of their
// kind; a fixed number of decimals stays fixed.
TEST(MasterFieldsTest, SessionDecimalsFollowTheKindOfNumber) {
  g_nAmtDec = 0;
  g_nPriDec = 2;
  g_nQntDec = 3;
  const struct {
    int decimals;
    const char* stored;
  } cases[] = {{kAmountDecimals, "1235"},
               {kPriceDecimals, "1234.57"},
               {kQuantityDecimals, "1234.567"},
               {1, "1234.6"}};
  for (const auto& c : cases) {
    const QList<EditorField> fields{{0, "n", 0, FieldInput::Amount, c.decimals}};
    FieldRecord<1> r;
    r[0] = QStringLiteral("1,234.5672");
    NormaliseFields(fields, r.texts());
    EXPECT_EQ(r[0], QLatin1String(c.stored)) << c.decimals;
  }
  g_nPriDec = 0;
  g_nQntDec = 0;
}

TEST_F(MasterStoreTest, AStoreSaveAsksFirstWritesInOneTransactionAndTellsAfterIt) {
  seam.onBox = [](const ScriptedSeam::Box&) { EXPECT_EQ(g_oMainConn->transactionLevel(), 0); };
  const auto insert = [](const char* code) {
    ExecOrThrow(QStringLiteral("INSERT INTO keeper (code) VALUES (?)"),
                {QString::fromLatin1(code)});
  };
  const auto keepers = [] { return CountRows(QStringLiteral("keeper")); };

  // Declined while asked: nothing is written and nothing more said.
  EXPECT_FALSE(RunStoreSave(
      QStringLiteral("FrmKeeper_save"), [] { return false; },
      [&] {
        insert("K3");
        return QString();
      }));
  EXPECT_EQ(keepers(), 2);

  // A refusal found while writing: what was written goes, the refusal is told.
  EXPECT_FALSE(RunStoreSave(QStringLiteral("FrmKeeper_save"), {}, [&] {
    insert("K3");
    return QStringLiteral("안 됩니다.");
  }));
  EXPECT_EQ(keepers(), 2);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("안 됩니다.")});

  // A database failure: rolled back, one error box naming the editor.
  seam.clear();
  EXPECT_FALSE(RunStoreSave(QStringLiteral("FrmKeeper_save"), {}, [&] {
    insert("K3");
    insert("K3");
    return QString();
  }));
  EXPECT_EQ(keepers(), 2);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("FrmKeeper_save")));

  seam.clear();
  EXPECT_TRUE(RunStoreSave(
      QStringLiteral("FrmKeeper_save"), [] { return true; },
      [&] {
        insert("K3");
        return QString();
      }));
  EXPECT_EQ(keepers(), 3);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

}  // namespace
