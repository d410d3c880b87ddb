#include <array>

#include "common/find_fields.h"
#include "core/program_folder.h"
#include "core/server_db.h"
#include "masters/products/product_lists.h"
#include "product_fixture.h"
#include "test_database.h"

namespace {

// The products' texts a search meets: Korean of one, two and more
// syllables, Latin in both cases (and letters UPPER does not fold), digits,
// "%", "_" and double quotes stored as text, in every searched field.
struct Stored {
  const char* code;
  const char* name;
  const char* norm;
  const char* code2;
  const char* bcode;
  const char* bigo;
};
// clang-format off
const Stored kProducts[] = {
    {"P0001", "배추김치 특대",  "10kg",      "KC-100",  "8801234567890", ""},
    {"P0002", "배추",          "1망",       "KC-101",  "8801234567906", "산지직송"},
    {"P0003", "알배추",        "",          "",        "8801234567913", ""},
    {"P0004", "김치",          "500g",      "kc-102",  "",              "배추김치용"},
    {"P0005", "Apple Juice",   "1.5L",      "AJ-1",    "8809990001112", ""},
    {"P0006", "apple pie",     "6ea",       "",        "",              "APPLE"},
    {"P0007", "100% 사과즙",    "100ml",     "",        "",              ""},
    {"P0008", "1000 사과즙",    "1000ml",    "",        "",              ""},
    {"P0009", "A_B 볼트",       "M8_20",     "",        "",              ""},
    {"P0010", "AXB 볼트",       "M8X20",     "",        "",              ""},
    {"P0011", "모니터 27\"",    "27\" IPS",  "",        "",              ""},
    {"P0012", "Ärger Tee",     "ärger",     "",        "",              ""},
    {"P0013", "배",            "특",         "",        "",              ""},
    {"P0014", "p0001 부품",     "",          "P0001",   "P0001",         ""},
};
// clang-format on

// A field set to search: the picker's fields (code, name, norm, management
// code, barcode, memo) ticked or not, each with its mode.
struct FieldSet {
  const char* what;
  std::array<const char*, 6> modes;  // nullptr: not ticked
};
const FieldSet kFieldSets[] = {
    {"the picker's defaults", {"s*", "*s*", "*s*", "s*", "=", nullptr}},
    {"every field contains", {"*s*", "*s*", "*s*", "*s*", "*s*", "*s*"}},
    {"the name ends with", {nullptr, "*s", nullptr, nullptr, nullptr, nullptr}},
    {"the name equals", {nullptr, "=", nullptr, nullptr, nullptr, nullptr}},
    {"the code and barcode equal", {"=", nullptr, nullptr, nullptr, "=", nullptr}},
    {"the memo starts with", {nullptr, nullptr, nullptr, nullptr, nullptr, "s*"}},
};

const char* const kWords[] = {
    "배",          "배추",        "배추김치",      "추김",
    "알배추",      "apple",       "APPLE JUICE",   "ppl",
    "App",         "ju",          "100%",          "100%사과",
    "%사과즙",     "A_B",         "_B 볼",         "M8_2",
    "27\"",        "\" IPS",      "ärger",         "ÄRGER",
    "rger",        "8801234",     "8801234567890", "KC-10",
    "kc-1",        "P0001",       "p000",          "0",
    "kg",          "' OR '1'='1", "김치용",        "%",
    "___",         "산지직송",    "1망",           "8809990001112",
    "88012345679", "1000",        "KC-",           "0001",
    "-1",          "\"",
};

const char* const kColumns[] = {"p.code", "p.name", "norm", "p.code2", "bcode", "bigo"};

class ProductSearchTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    for (const Stored& p : kProducts) add(p);
  }

  static void add(const Stored& p) {
    addProduct(QString::fromUtf8(p.code), QString::fromUtf8(p.name), QString::fromUtf8(p.norm));
    exec("UPDATE product_m SET code2 = ?, bcode = ?, bigo = ? WHERE code = ?",
         {QString::fromUtf8(p.code2), QString::fromUtf8(p.bcode), QString::fromUtf8(p.bigo),
          QString::fromUtf8(p.code)});
  }

  static void setFields(FindFieldList& fields, const FieldSet& set) {
    for (int i = 0; i < 6; ++i) {
      fields.setChecked(i, set.modes[size_t(i)] != nullptr);
      if (set.modes[size_t(i)]) fields.setMode(i, QString::fromUtf8(set.modes[size_t(i)]));
    }
  }

  // The products the picker lists for the word.
  static QStringList found(const FindFieldList& fields, const QString& word) {
    QStringList codes;
    for (const QStringList& row : ProductPickRows({}, fields, word, RowLimit()))
      codes << row.at(kPickCode - 1);
    return codes;
  }

  // The same list as the search was written before it had an index: every
  // ticked field upper-cased and compared, the whole catalogue read.
  static QStringList foundByScan(const FieldSet& set, const QString& word) {
    QString sql = QStringLiteral(
        "SELECT p.code FROM product_m AS p, pclass AS c, product_d AS d"
        " WHERE p.classcode = c.code AND p.code = d.pcode AND p.hidden = 0 AND d.ocode = ?");
    SqlParams params{g_iOCode};
    QStringList conditions;
    for (int i = 0; i < 6; ++i) {
      const char* mode = set.modes[size_t(i)];
      if (!mode) continue;
      const QString column = QString::fromUtf8(kColumns[i]);
      const QString m = QString::fromUtf8(mode);
      if (m == QLatin1String("=")) {
        conditions << QStringLiteral("UPPER(CAST(%1 AS TEXT)) = UPPER(?)").arg(column);
        params << word;
        continue;
      }
      conditions << QStringLiteral("UPPER(CAST(%1 AS TEXT)) LIKE UPPER(?)").arg(column);
      const QString any = QStringLiteral("%");
      params << (m == QLatin1String("s*")   ? word + any
                 : m == QLatin1String("*s") ? any + word
                                            : any + word + any);
    }
    sql += QStringLiteral(" AND (") + conditions.join(QStringLiteral(" OR ")) +
           QStringLiteral(") ORDER BY p.ptype, p.name, p.norm, p.code");
    QStringList codes;
    DbQuery q(sql, params);
    while (q.next()) codes << q.text(0);
    return codes;
  }

  // Every word in every field set: the picker's list against the scan's.
  void expectTheScansRows() {
    FindFieldList fields;
    SetUpSelector(fields, QLatin1String(kProductPickerForm), ProductPickerFields());
    for (const FieldSet& set : kFieldSets) {
      setFields(fields, set);
      for (const char* w : kWords) {
        const QString word = QString::fromUtf8(w);
        EXPECT_EQ(found(fields, word), foundByScan(set, word)) << set.what << ": " << w;
      }
    }
    EXPECT_TRUE(seam.boxes.isEmpty());
  }

  // Whether the search of a long word is narrowed through an index.
  static bool narrowed() {
    if (TestOnServer()) {
      return GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM pg_indexes"
                                        " WHERE indexname LIKE 'ix_product_m_find_%'"))
                 .toInt() == 7;
    }
    return !SearchIndexCond(
                {QStringLiteral("product_m"), QStringLiteral("p")},
                {{QStringLiteral("p.name"), QStringLiteral("*s*"), QStringLiteral("배추김치")}})
                .isEmpty();
  }

  void dropIndex() {
    if (TestOnServer()) {
      for (const char* column : {"code", "code2", "bcode", "name", "norm", "bigo", "bcode_eq"})
        ASSERT_TRUE(g_oMainConn->execScript(
            QStringLiteral("DROP INDEX ix_product_m_find_%1").arg(QLatin1String(column)), nullptr));
      return;
    }
    ASSERT_TRUE(g_oMainConn->execScript(QStringLiteral("DROP TRIGGER product_find_insert;"
                                                       "DROP TRIGGER product_find_delete;"
                                                       "DROP TRIGGER product_find_update;"
                                                       "DROP TABLE product_find;"),
                                        nullptr));
  }

  void addIndex() {
    QString error;
    if (TestOnServer())
      ASSERT_TRUE(AddServerSearchIndex(g_oMainConn.get(), &error)) << error.toStdString();
    else
      ASSERT_TRUE(AddSearchIndex(dbsFolder() + QStringLiteral("/dbMain.db"), &error))
          << error.toStdString();
  }
};

TEST_F(ProductSearchTest, EveryWordFindsTheRowsTheUpperCasedScanFinds) {
  ASSERT_TRUE(narrowed());
  expectTheScansRows();
}

TEST_F(ProductSearchTest, TheIndexFollowsProductsAddedChangedAndDeleted) {
  exec("UPDATE product_m SET name = '양배추 (국산)', bcode = '8800000000017' WHERE code = 'P0003'");
  exec("UPDATE product_m SET norm = 'XL' WHERE code = 'P0005'");
  exec("DELETE FROM product_d WHERE pcode = 'P0002'");
  exec("DELETE FROM invn_real WHERE pcode = 'P0002'");
  exec("DELETE FROM product_m WHERE code = 'P0002'");
  add({"P0015", "배추 절임", "20kg", "KC-103", "8801234567920", ""});
  FindFieldList fields;
  SetUpSelector(fields, QLatin1String(kProductPickerForm), ProductPickerFields());
  EXPECT_EQ(found(fields, QStringLiteral("알배추")), QStringList());
  EXPECT_EQ(found(fields, QStringLiteral("양배추")), QStringList{QStringLiteral("P0003")});
  EXPECT_EQ(found(fields, QStringLiteral("8800000000017")), QStringList{QStringLiteral("P0003")});
  EXPECT_EQ(found(fields, QStringLiteral("1.5L")), QStringList());
  EXPECT_EQ(
      found(fields, QStringLiteral("KC-10")),
      (QStringList{QStringLiteral("P0004"), QStringLiteral("P0015"), QStringLiteral("P0001")}));
  expectTheScansRows();
}

TEST_F(ProductSearchTest, ADatabaseWithoutTheIndexFindsTheSameAndGetsItFromTheSetUp) {
  dropIndex();
  EXPECT_FALSE(narrowed());
  expectTheScansRows();
  // Products written while there was no index are in the one added.
  add({"P0016", "무 김치", "", "", "8801234567937", ""});
  addIndex();
  EXPECT_TRUE(narrowed());
  expectTheScansRows();
  // Adding it again builds it afresh.
  addIndex();
  EXPECT_TRUE(narrowed());
  expectTheScansRows();
}

// A database whose management codes have no ordinary index (one given the
// trigram indexes by an older set-up) finds them through the trigram index.
TEST_F(ProductSearchTest, ManagementCodesWithoutTheirOrdinaryIndexAreFoundAllTheSame) {
  if (TestOnServer()) GTEST_SKIP() << "the server's indexes serve the conditions themselves";
  ASSERT_TRUE(
      g_oMainConn->execScript(QStringLiteral("DROP INDEX ix_product_m_find_code2"), nullptr));
  reopenMainDatabase();
  EXPECT_TRUE(narrowed());
  expectTheScansRows();
}

// On SQLite each connection tells for its own database whether the index
// is there, whichever database was searched before it.
TEST_F(ProductSearchTest, EachDatabaseIsSearchedThroughItsOwnIndexOrWithout) {
  if (TestOnServer()) GTEST_SKIP() << "the server's indexes serve the conditions themselves";
  const QString other = dbsFolder() + QStringLiteral("/other.db");
  ASSERT_TRUE(g_oMainConn->execScript(QStringLiteral("VACUUM INTO '%1'").arg(other), nullptr));
  std::unique_ptr<db::Connection> second;
  ASSERT_TRUE(OpenConnection(second, other, QString()));
  ASSERT_TRUE(second->execScript(QStringLiteral("DROP TRIGGER product_find_insert;"
                                                "DROP TRIGGER product_find_delete;"
                                                "DROP TRIGGER product_find_update;"
                                                "DROP TABLE product_find;"),
                                 nullptr));
  EXPECT_TRUE(narrowed());
  std::swap(g_oMainConn, second);
  EXPECT_FALSE(narrowed());
  expectTheScansRows();
  std::swap(g_oMainConn, second);
  EXPECT_TRUE(narrowed());
  expectTheScansRows();
  // The main database opened again after the other one was searched last.
  std::swap(g_oMainConn, second);
  EXPECT_FALSE(narrowed());
  std::swap(g_oMainConn, second);
  second.reset();
  reopenMainDatabase();
  EXPECT_TRUE(narrowed());
  expectTheScansRows();
}

// Only the index's own columns are searched through it: any other column,
// or a name that SQLite would take for the row's key, the rank or the table
// itself, leaves the search to read every row.
TEST_F(ProductSearchTest, OnlyTheIndexsOwnColumnsAreSearchedThroughIt) {
  if (TestOnServer()) GTEST_SKIP() << "the server's indexes serve the conditions themselves";
  const struct {
    const char* columns;
    bool narrowed;
  } cases[] = {
      {"p.name", true},        {"norm", true},           {"p.code,p.code2,bcode", true},
      {"bigo", true},          {"p.name,c.name", false}, {"c.name", false},
      {"p.unit", false},       {"p.rowid", false},       {"rank", false},
      {"product_find", false}, {"p.NAME", false},        {" name", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!SearchIndexCond({QStringLiteral("product_m"), QStringLiteral("p")},
                               {{QString::fromLatin1(c.columns), QStringLiteral("*s*"),
                                 QStringLiteral("배추김치")}})
                   .isEmpty(),
              c.narrowed)
        << c.columns;
  }
}

}  // namespace
