/*
 * Checks what program-folder setup builds: the main, report and post databases with their tables,
 * seed rows, column defaults, cascading detail deletes, keys, journal modes and file permissions.
 * It also checks that setup never overwrites an existing database and that a failed build leaves
 * no file behind. SchemaTest runs on the folder and global connection g_oMainConn that
 * ProgramFolderTest prepares. Its row helper flattens a query's current record into pipe-joined
 * text, so each expectation is one string. The SchemaBuild tests make their own temporary folders
 * and open connections directly instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/database.h"
#include "core/program_folder.h"
#include "core/report_db.h"
#include "core/server_db.h"
#include "core/session.h"
#include "platform/sqlite_file.h"
#include "program_fixture.h"
#include "schema/schema.h"
#include "test_database.h"

namespace {

class SchemaTest : public ProgramFolderTest {
 protected:
  // Lists the tables of whichever connection is passed, so the main, report and post databases are
  // checked the same way.
  QStringList tables(db::Connection* conn) { return TableNames(conn); }
  // Reads the record the recordset stands on just after opening, without stepping, so with several
  // rows only that one counts. Cells are joined with '|', and a cell with empty text shows as
  // nothing between two bars, e.g. "1|name||0|1".
  QString row(const QString& sql) {
    Recordset rs;
    OpenRecordset(rs, sql);
    QStringList cells;
    for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.text(i);
    return cells.join(QLatin1Char('|'));
  }
};

TEST_F(SchemaTest, ProgramFolderHoldsTheThreeDatabasesWithTheirTables) {
  // A fixed count: adding or dropping a table in the main schema must change this number.
  EXPECT_EQ(tables(g_oMainConn.get()).size(), 46);
  // The report database is opened on demand; g_oRptConn is not usable before this call.
  openReportDatabase();
  EXPECT_EQ(tables(g_oRptConn.get()),
            (QStringList{"balnlist", "billlist", "dailysum", "invnlist", "prevbaln", "salerecv",
                         "tmp_customer", "tmp_product", "tmp_shouse"}));
  std::unique_ptr<db::Connection> post;
  // The post database has no global connection, so it is opened here on its own and closed when
  // post goes out of scope.
  ASSERT_TRUE(OpenConnection(post, dbsFolder() + QStringLiteral("/dbPost.db"), QString()));
  EXPECT_EQ(tables(post.get()), QStringList{QStringLiteral("Post")});
  // Each listed subfolder must exist as a directory after setup; the subfolder's name is streamed
  // so a failure says which one.
  for (const char* sub : {"RPT", "Image", "Doc", "FormIni", "ExpExcel"})
    EXPECT_TRUE(QFileInfo(programFolder() + QLatin1Char('/') + QLatin1String(sub)).isDir()) << sub;
}

TEST_F(SchemaTest, SampleDatabaseHoldsTheSeedRows) {
  const QString office =
      QStringLiteral("SELECT code, compname, ceoname, hidden, def_scode FROM office");
  // One seed check: a query and the pipe-joined first row it must give.
  struct Case {
    QString sql;
    QString expected;
  } cases[] = {
      {QStringLiteral("SELECT dbid, ver FROM dbversion"), QStringLiteral("main|5")},
      {office, QStringLiteral("1|%1||0|1").arg(QString::fromUtf8(kSampleOfficeName))},
      {QStringLiteral("SELECT code, loginid, loginpwd, name, ocode, hidden FROM local_user"),
       QStringLiteral("00|ADMIN||관리자|1|0")},
      {QStringLiteral("SELECT code, name, hidden FROM storehouse"), QStringLiteral("1|기본창고|0")},
      {QStringLiteral("SELECT code, name FROM saletype"), QStringLiteral("1|일반매출")},
      {QStringLiteral("SELECT code, name, taxmode, bmanage, qcode, hidden FROM product_m"),
       QStringLiteral("000000|미등록상품|1|0|0|1")},
      {QStringLiteral("SELECT code, name, section FROM accounts"), QStringLiteral("5|교통비|1")},
      {QStringLiteral("SELECT optvalue FROM options WHERE optname = '적정재고부족알림'"),
       QStringLiteral("3")},
      {QStringLiteral("SELECT COUNT(*) FROM options"), QStringLiteral("27")},
  };
  // The failing query's text is streamed so a mismatch shows which seed row differs.
  for (const Case& c : cases) EXPECT_EQ(row(c.sql), c.expected) << c.sql.toStdString();
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT code || ':' || name FROM qlty ORDER BY code")),
            QStringLiteral("0:(없음),1:(기본)"));

  // The first user-added material, dispatch kind and account come after the
  // shipped rows.
  ExecuteSQL(QStringLiteral("INSERT INTO qlty (name) VALUES ('면')"));
  // New rows take the next code after the shipped ones: qlty ships 0 and 1, so '면' gets 2;
  // saletype ships 1, so its new row gets 2.
  ExecuteSQL(QStringLiteral("INSERT INTO saletype (name) VALUES ('샘플출고')"));
  ExecuteSQL(QStringLiteral("INSERT INTO accounts (name, section) VALUES ('이자수입', 0)"));
  // MAX(code) is used rather than a lookup by name so the check also proves that no higher code
  // exists.
  EXPECT_EQ(row(QStringLiteral("SELECT MAX(code) FROM qlty")), QStringLiteral("2"));
  EXPECT_EQ(row(QStringLiteral("SELECT MAX(code) FROM saletype")), QStringLiteral("2"));
  // The shipped account holds code 5, so the first added account gets 6.
  EXPECT_EQ(row(QStringLiteral("SELECT code FROM accounts WHERE name = '이자수입'")),
            QStringLiteral("6"));
}

// Inserts that name only some columns get the defaults readers rely on.
TEST_F(SchemaTest, PartialInsertsGetTheDefaultsReadersTest) {
  // One partial insert, the query that reads the unnamed columns back, and the defaults expected
  // as a pipe-joined row.
  struct Case {
    QString insert;
    QString check;
    QString expected;
  } cases[] = {
      {QStringLiteral(
           "INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, price, amount, tax, total, "
           "dealdate)"
           " VALUES ('261212000001', 1, 'C1', 1, 'P1', 1, 100, 100, 10, 110, '2026-12-12')"),
       QStringLiteral("SELECT tcode, cost, taxlistno, delcarcode, deallistno, dc FROM sale"),
       QStringLiteral("1|0||0||0")},
      {QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate)"
                      " VALUES ('261212000001', 1, 'C1', 1, 'P1', '2026-12-12')"),
       QStringLiteral("SELECT tcode, deallistno, taxlistno FROM buy"), QStringLiteral("1||")},
      {QStringLiteral(
           "INSERT INTO ordbook_m (part, ocode, ccode, orddate) VALUES (1, 1, 'C1', '2026-12-12');"
           "INSERT INTO ordbook_d (ordno, seq, pcode, ordqnt) VALUES (1, 1, 'P1', 5)"),
       QStringLiteral(
           "SELECT deltype, delqnt, route, ordstate FROM ordbook_d JOIN ordbook_m USING (ordno)"),
       QStringLiteral("0|0|0|0")},
      {QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part) VALUES "
                      "('000001', 1, 'A', 'A', 1)"),
       QStringLiteral("SELECT hidden, taxmode, salestop, note, loginid FROM customer"),
       QStringLiteral("0|0|0||")},
      {QStringLiteral("INSERT INTO product_m (code, name) VALUES ('000001', 'B')"),
       QStringLiteral(
           "SELECT hidden, taxmode, bmanage, qcode FROM product_m WHERE code = '000001'"),
       QStringLiteral("0|1|1|0")},
      {QStringLiteral("INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate)"
                      " VALUES (1, 1, 1, 2, 'P', '2026-12-12')"),
       QStringLiteral("SELECT arrive FROM invn_move"), QStringLiteral("1")},
  };
  // Each case writes one row to a table that is otherwise empty, or filters to that row, so row()
  // reads the row just inserted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.insert.toStdString());
    db::Error e;
    // execScript runs several ';'-separated statements, which lets the ordbook case insert a
    // header and its line together.
    ASSERT_TRUE(g_oMainConn->execScript(c.insert, &e)) << e.message.toStdString();
    // In the product_m case, the WHERE clause skips the seeded 000000 row, whose bmanage is 0 and
    // hidden is 1, unlike the defaults checked here.
    EXPECT_EQ(row(c.check), c.expected);
  }
}

// One header/detail pair: the setup adds a header with two lines, then the header is deleted.
TEST_F(SchemaTest, DetailLinesGoWithTheirHeader) {
  struct Case {
    QString setup;
    QString deleteHeader;
    QString detail;
  } cases[] = {
      {QStringLiteral("INSERT INTO taxlist_m (code, ocode, part) VALUES ('T1', 1, 1);"
                      "INSERT INTO taxlist_d (code, seq) VALUES ('T1', 1), ('T1', 2)"),
       QStringLiteral("DELETE FROM taxlist_m WHERE code = 'T1'"), QStringLiteral("taxlist_d")},
      {QStringLiteral(
           "INSERT INTO ordbook_m (part, ocode, ccode, orddate) VALUES (1, 1, 'C', '2026-01-01');"
           "INSERT INTO ordbook_d (ordno, seq) VALUES (1, 1), (1, 2)"),
       QStringLiteral("DELETE FROM ordbook_m"), QStringLiteral("ordbook_d")},
      {QStringLiteral("INSERT INTO estimate_m (code, ocode, ccode, estidate) VALUES ('E1', 1, 'C', "
                      "'2026-01-01');"
                      "INSERT INTO estimate_d (mcode, seq) VALUES ('E1', 1), ('E1', 2)"),
       QStringLiteral("DELETE FROM estimate_m"), QStringLiteral("estimate_d")},
      {QStringLiteral("INSERT INTO makelist_m (ocode, scode, dealdate, pcode) VALUES (1, 1, "
                      "'2026-01-01', 'P');"
                      "INSERT INTO makelist_d (code, pcode) VALUES (1, 'A'), (1, 'B')"),
       QStringLiteral("DELETE FROM makelist_m"), QStringLiteral("makelist_d")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail.toStdString());
    db::Error e;
    ASSERT_TRUE(g_oMainConn->execScript(c.setup, &e)) << e.message.toStdString();
    // Two lines must exist before the delete, so the later zero shows they were removed with the
    // header rather than never written.
    EXPECT_EQ(CountRows(c.detail), 2);
    ASSERT_TRUE(g_oMainConn->execScript(c.deleteHeader, &e));
    EXPECT_EQ(CountRows(c.detail), 0);
  }
  // A line without its header is refused.
  bool ok = true;
  // ok starts true, so only ExecuteSQL setting it to false can pass the check below: the line
  // names a header code that does not exist.
  ExecuteSQL(QStringLiteral("INSERT INTO taxlist_d (code, seq) VALUES ('NONE', 1)"), {}, &ok);
  EXPECT_FALSE(ok);
}

TEST_F(SchemaTest, KeysThatGuardTheProgramsRules) {
  // ok starts false, so the first EXPECT_TRUE proves ExecuteSQL set it on success.
  bool ok = false;
  // One opening stock row per place, warehouse and product; carried month rows may repeat the date.
  ExecuteSQL(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate) VALUES "
                            "('000000', 1, 1, 'P', '0000-00-00')"),
             {}, &ok);
  EXPECT_TRUE(ok);
  ExecuteSQL(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate) VALUES "
                            "('000000', 1, 1, 'P', '0000-00-00')"),
             {}, &ok);
  // The same yyyymm, place, warehouse and product a second time is refused as a duplicate.
  EXPECT_FALSE(ok);
  ExecuteSQL(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate) VALUES "
                            "('202611', 1, 1, 'P', '0000-00-00')"),
             {}, &ok);
  // A different yyyymm with the same indate is accepted, so the date alone is not part of the key.
  EXPECT_TRUE(ok);

  // An order number is never given twice, even after the highest is deleted.
  ExecuteSQL(QStringLiteral(
      "INSERT INTO ordbook_m (part, ocode, ccode, orddate) VALUES (1, 1, 'C', '2026-01-01')"));
  // GetIdentity gives the key of the last insert; here it is the new ordbook_m row's ordno.
  const int first = GetIdentity();
  ExecuteSQL(QStringLiteral("DELETE FROM ordbook_m"));
  ExecuteSQL(QStringLiteral(
      "INSERT INTO ordbook_m (part, ocode, ccode, orddate) VALUES (1, 1, 'C', '2026-01-01')"));
  // The table was emptied before the second insert, so a reused key would come out equal to first,
  // not greater.
  EXPECT_GT(GetIdentity(), first);
}

// In the report database, a carry-forward row has rowkind 0 and a bracketed text in place of a
// date.
TEST_F(SchemaTest, CarryForwardRowSortsFirstByRowKind) {
  openReportDatabase();
  db::Error e;
  // The carry-forward row is inserted between the dated rows, so its first place below comes from
  // the ordering, not from insertion order.
  ASSERT_TRUE(g_oRptConn->execScript(
      QStringLiteral(
          "INSERT INTO salerecv (ccode, dealdate, rowkind) VALUES ('C', '2026-01-02', 1);"
          "INSERT INTO salerecv (ccode, dealdate, rowkind) VALUES ('C', '[전기이월]', 0);"
          "INSERT INTO salerecv (ccode, dealdate, rowkind) VALUES ('C', '2026-01-01', 1);"),
      &e));
  Recordset rs;
  ASSERT_TRUE(OpenRecordsetOn(
      g_oRptConn.get(), rs,
      QStringLiteral("SELECT dealdate FROM salerecv ORDER BY ccode, rowkind, dealdate, seq")));
  // Only the first row is read; rowkind 0 sorts before the dated rows' 1 whatever dealdate holds.
  EXPECT_EQ(rs.text(0), QStringLiteral("[전기이월]"));
}

TEST_F(SchemaTest, SetupNeverOverwritesAnExistingDatabase) {
  // A change that a rebuilt database would lose.
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = '우리상사' WHERE code = 1"));
  QString error;
  if (TestOnServer()) {
    // On the server, preparing a database that is not empty is refused with a message, and the
    // data is left as it was.
    EXPECT_FALSE(PrepareServerDatabase(g_oMainConn.get(), true, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("비어 있지 않습니다"))) << error.toStdString();
    EXPECT_EQ(row(QStringLiteral("SELECT compname FROM office")), QStringLiteral("우리상사"));
    return;
  }
  // The connection is closed first so that setup finds the file unused.
  g_oMainConn.reset();
  // Setup on a folder that already has its databases succeeds and keeps the changed company name.
  ASSERT_TRUE(SetupProgramFolder(programFolder(), &error));
  ASSERT_TRUE(OpenConnection(g_oMainConn, dbsFolder() + QStringLiteral("/dbMain.db"), QString()));
  EXPECT_EQ(row(QStringLiteral("SELECT compname FROM office")), QStringLiteral("우리상사"));
}

// The journal mode is chosen once, with the database, for its use; a
// conversion happens only while nobody else has the file open.
TEST(SchemaBuild, TheMainDatabaseIsMadeForItsUseAndConvertedOnlyWhenAlone) {
  QTemporaryDir dir;
  QString error;
  const QString local = dir.filePath(QStringLiteral("local"));
  const QString shared = dir.filePath(QStringLiteral("shared"));
  // The intended use picks the main file's journal: WAL when used from this PC, the rollback
  // journal when used from a shared folder.
  ASSERT_TRUE(SetupProgramFolder(local, &error, DatabaseUse::ThisPC));
  ASSERT_TRUE(SetupProgramFolder(shared, &error, DatabaseUse::SharedFolder));
  const auto mode = [](const QString& folder, const char* file) {
    return db::readSqliteHeader(folder + QStringLiteral("/DBS/") + QLatin1String(file)).journal;
  };
  EXPECT_EQ(mode(local, kMainDbFile), db::JournalMode::Wal);
  EXPECT_EQ(mode(shared, kMainDbFile), db::JournalMode::Rollback);
  for (const QString& folder : {local, shared}) {
    // The report template and post databases use the rollback journal whatever the use.
    EXPECT_EQ(mode(folder, kReportTemplateFile), db::JournalMode::Rollback);
    EXPECT_EQ(mode(folder, kPostDbFile), db::JournalMode::Rollback);
    // No WAL file is left beside the main database after setup, even for the WAL use.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/DBS/dbMain.db-wal")));
  }

  const QString localMain = local + QStringLiteral("/DBS/dbMain.db");
  {
    // While this connection holds the file, converting is refused with a message and the mode
    // stays WAL.
    std::unique_ptr<db::Connection> user;
    ASSERT_TRUE(OpenConnection(user, localMain, QString()));
    EXPECT_FALSE(ConvertDatabaseUse(localMain, DatabaseUse::SharedFolder, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("다른 프로그램이 데이터베이스를 사용 중입니다.")))
        << error.toStdString();
    EXPECT_EQ(mode(local, kMainDbFile), db::JournalMode::Wal);
  }
  // user was closed at the end of the block above, so the conversion now runs.
  EXPECT_TRUE(ConvertDatabaseUse(localMain, DatabaseUse::SharedFolder, &error));
  EXPECT_EQ(mode(local, kMainDbFile), db::JournalMode::Rollback);

  // In a network folder, only the shared use can be made or chosen.
  db::setNetworkFileSystemCheck([](const QString&) { return true; });
  const QString network = dir.filePath(QStringLiteral("network"));
  // A this-PC database cannot be made in a network folder, and no main file is left behind.
  EXPECT_FALSE(SetupProgramFolder(network, &error, DatabaseUse::ThisPC));
  EXPECT_FALSE(QFile::exists(network + QStringLiteral("/DBS/dbMain.db")));
  EXPECT_TRUE(SetupProgramFolder(network, &error, DatabaseUse::SharedFolder));
  // Converting back to the this-PC use is refused under the same check.
  EXPECT_FALSE(ConvertDatabaseUse(localMain, DatabaseUse::ThisPC, &error));
  // Resets the hook so later tests see the real file-system check.
  db::setNetworkFileSystemCheck({});
  EXPECT_EQ(mode(local, kMainDbFile), db::JournalMode::Rollback);
}

// The main database holds the password hashes and the books: its files are
// its user's alone, whatever the umask says; one made for a shared folder
// is also its group's, the workstations that share it. The journal SQLite
// makes beside a file follows the file.
TEST(SchemaBuild, DatabaseFilesAreTheirUsersOrTheSharesOnly) {
  // umask 022 would otherwise leave new files readable by group and others, so the modes checked
  // below must come from setup itself.
  const mode_t umaskBefore = ::umask(022);
  QTemporaryDir dir;
  QString error;
  const QString local = dir.filePath(QStringLiteral("local"));
  const QString shared = dir.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(SetupProgramFolder(local, &error, DatabaseUse::ThisPC)) << error.toStdString();
  ASSERT_TRUE(SetupProgramFolder(shared, &error, DatabaseUse::SharedFolder)) << error.toStdString();
  const struct {
    QString folder;
    QString journal;
    int mainMode;
  } uses[] = {{local, QStringLiteral("dbMain.db-wal"), 0600},
              {shared, QStringLiteral("dbMain.db-journal"), 0660}};
  for (const auto& use : uses) {
    SCOPED_TRACE(use.folder.toStdString());
    db::Error e;
    auto conn =
        db::openSqlite(use.folder + QStringLiteral("/DBS/dbMain.db"), db::OpenOptions{}, &e);
    ASSERT_TRUE(conn) << e.message.toStdString();
    // A write left open keeps the journal there to be looked at.
    ASSERT_TRUE(conn->execScript(QStringLiteral("BEGIN; UPDATE office SET bigo = 'x';"), &e))
        << e.message.toStdString();
    const struct {
      QString file;
      int mode;
    } files[] = {
        {QStringLiteral("dbMain.db"), use.mainMode},
        {use.journal, use.mainMode},
        {QString::fromLatin1(kReportTemplateFile), 0600},
        {QString::fromLatin1(kPostDbFile), 0600},
    };
    // The journal must carry the same mode as the main file; the report template and post files
    // stay 0600 in both uses.
    for (const auto& f : files)
      EXPECT_EQ(FileMode(use.folder + QStringLiteral("/DBS/") + f.file), f.mode)
          << f.file.toStdString();
  }
  ::umask(umaskBefore);
}

TEST(SchemaBuild, AFailedBuildLeavesNoFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.db"));
  QString error;
  // The schema builds, then the insert into a missing table fails, so the build fails after work
  // has already been written.
  EXPECT_FALSE(BuildDatabaseFile(
      path,
      {QString::fromUtf8(schema::mainSql()), QStringLiteral("INSERT INTO nowhere VALUES (1)")},
      &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(path));
  // The folder holds no file at all, neither the database nor a journal left beside it.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
