/*
 * Checks how start-up deals with the main database file. Each case damages, replaces or flags the
 * file, and InitApp must then stop with exactly one titled message box. It must start no program,
 * leave both connections null, and leave unchanged both the file's hash and the size of its -wal
 * file. A read-only file, or one the system refuses to write, still starts the program with one
 * message, and a later UPDATE fails. The whole suite is skipped when the tests run against a
 * server.
 */
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>

#include "core/database.h"
#include "core/session.h"
#include "core/startup.h"
#include "platform/sqlite_file.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

// The main database file as start-up finds it. Each unusable file gets one
// message before anything is written into it.
class DatabaseFileTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    // The skip comes before the base SetUp, so nothing is prepared for a test that never runs.
    if (TestOnServer()) GTEST_SKIP() << "the main database file itself";
    ProgramFolderTest::SetUp();
    // The database is closed so the test can change the file and InitApp opens it afresh.
    CloseDB();
  }
  void TearDown() override {
    if (TestOnServer()) return;
    db::setNetworkFileSystemCheck({});
    // Owner read and write are restored so the base TearDown can remove a file a test made
    // read-only.
    QFile::setPermissions(mainFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ProgramFolderTest::TearDown();
  }
  QString mainFile() const { return dbsFolder() + QStringLiteral("/dbMain.db"); }
  QByteArray fingerprint() const {
    QFile f(mainFile());
    // A file that cannot be opened gives an empty fingerprint.
    if (!f.open(QIODevice::ReadOnly)) return {};
    // A reader may leave an empty -wal behind; pages in it would be a write.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex() + ' ' +
           QByteArray::number(QFile(mainFile() + QStringLiteral("-wal")).size());
  }
  void overwrite(qint64 offset, const QByteArray& bytes) {
    QFile f(mainFile());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(bytes);
  }
};

struct FileCase {
  const char* name;
  const char* message;  // the first line of the box
  bool question;        // the box offers the archiver's restore
};

// The first line of each message is checked, and question decides whether the box must offer Yes
// and No.
const FileCase kFileCases[] = {
    {"ZeroLength", "데이터베이스 파일이 비어 있습니다(0 바이트).", true},
    {"NotADatabase", "데이터베이스 파일이 손상되어 열 수 없습니다.", true},
    {"SchemaDamaged", "데이터베이스 파일이 손상되어 열 수 없습니다.", true},
    {"CutShort", "데이터베이스 파일이 손상되어 열 수 없습니다.", true},
    {"OtherProgram", "다른 프로그램의 데이터베이스 파일입니다.", false},
    {"WalOnNetworkFolder",
     "이 데이터베이스는 한 컴퓨터 전용(WAL)으로 만들어져 네트워크 폴더에서는 열 수 없습니다.",
     false},
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class DatabaseFileCaseTest : public DatabaseFileTest,
                             public ::testing::WithParamInterface<FileCase> {};

TEST_P(DatabaseFileCaseTest, StopsWithOneMessageAndWritesNothing) {
  const FileCase& c = GetParam();
  const QByteArray name(c.name);
  if (name == "ZeroLength") {
    ASSERT_TRUE(QFile::resize(mainFile(), 0));
  } else if (name == "NotADatabase") {
    // This overwrites the 100-byte SQLite header, so the file is no longer recognised as a
    // database.
    overwrite(0, QByteArray(100, 'x'));
  } else if (name == "SchemaDamaged") {
    // The header is kept, but the 400 bytes after it on the first page are overwritten.
    overwrite(100, QByteArray(400, '\xff'));
  } else if (name == "CutShort") {
    // Halving the size cuts off later pages of an otherwise valid file.
    ASSERT_TRUE(QFile::resize(mainFile(), QFile(mainFile()).size() / 2));
  } else if (name == "OtherProgram") {
    ASSERT_TRUE(QFile::remove(mainFile()));
    db::OpenOptions options;
    options.create = true;
    // This creates a valid SQLite file with one unrelated table, so only the schema shows that the
    // file belongs to another program.
    auto other = db::openSqlite(mainFile(), options, nullptr);
    ASSERT_TRUE(other->execScript(QStringLiteral("CREATE TABLE songs (title TEXT)"), nullptr));
  } else if (name == "WalOnNetworkFolder") {
    ASSERT_EQ(db::readSqliteHeader(mainFile()).journal, db::JournalMode::Wal);
    // This proceeds only if the file really is in WAL mode, and then every path counts as a
    // network folder.
    db::setNetworkFileSystemCheck([](const QString&) { return true; });
  }
  const QByteArray before = fingerprint();
  // Answering No to the restore question keeps start-up from launching the archiver.
  if (c.question) seam.answer(vbNo);

  EXPECT_FALSE(InitApp());
  ASSERT_EQ(seam.boxes.size(), 1) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("데이터베이스 오류"));
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QString::fromUtf8(c.message)))
      << seam.boxes[0].text.toStdString();
  // Cases without a question must have neither Yes/No style bit set.
  EXPECT_EQ(seam.boxes[0].style & vbYesNo, c.question ? vbYesNo : 0);
  EXPECT_TRUE(seam.started.isEmpty());
  EXPECT_EQ(fingerprint(), before);
  EXPECT_FALSE(g_oMainConn);
  EXPECT_FALSE(g_oRptConn);
}

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseFileCaseTest, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseFileTest, ADamagedFileOffersTheArchiversRestore) {
  ASSERT_TRUE(QFile::resize(mainFile(), 0));
  // Yes launches the archiver from the program folder with the single argument UNZIP, and start-up
  // still returns false.
  seam.answer(vbYes);
  EXPECT_FALSE(InitApp());
  ASSERT_EQ(seam.started.size(), 1);
  EXPECT_EQ(seam.started[0].program, programFolder() + QStringLiteral("/Pellacomp.EXE"));
  EXPECT_EQ(seam.started[0].arguments, QStringList{QStringLiteral("UNZIP")});
}

TEST_F(DatabaseFileTest, AReadOnlyFileIsToldOnceAndOpenedForReadingOnly) {
  const QByteArray before = fingerprint();
  ASSERT_TRUE(QFile::setPermissions(
      mainFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  ASSERT_TRUE(InitApp());
  ASSERT_EQ(seam.boxes.size(), 1) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("데이터베이스 오류"));
  EXPECT_TRUE(
      seam.boxes[0].text.startsWith(QStringLiteral("데이터베이스 파일이 읽기 전용입니다.")));
  // A read works, showing that the file was opened.
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT compname FROM office WHERE code = 1")).toString(),
            QStringLiteral("다스트로Soft(본사)"));
  // A write is refused by the database, not carried out.
  seam.clear();
  bool ok = true;
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = 'x'"), {}, &ok);
  EXPECT_FALSE(ok);
  DestroyApp();
  EXPECT_EQ(fingerprint(), before);
}

// Root's right to write files of other users, in the effective set only:
// access() answers from the permitted set and still says "writable", as a
// share that maps the user to another says it while the server refuses.
bool writeOverride(bool on) {
  // Version 3 needs two data structs. CAP_DAC_OVERRIDE is below 32, so its bit lives in data[0]. A
  // failing capget or capset gives false.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  if (on)
    data[0].effective |= 1u << CAP_DAC_OVERRIDE;
  else
    data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
  return syscall(SYS_capset, &header, data) == 0;
}

TEST_F(DatabaseFileTest, AFileTheSystemWillNotWriteIsToldOnceAndOpenedForReadingOnly) {
  // Only root can hand the file to another user and then drop its own override.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give the file to another user";
  // Another user's file that looks writable: its owner may write it.
  ASSERT_EQ(::chown(QFile::encodeName(mainFile()).constData(), 65534, 65534), 0);
  const QByteArray before = fingerprint();
  // Without the override, root can no longer write the other user's file, while its permissions
  // still look writable.
  ASSERT_TRUE(writeOverride(false));
  const bool started = InitApp();
  const QStringList told = seam.boxTexts();
  bool ok = true;
  if (started) ExecuteSQL(QStringLiteral("UPDATE office SET compname = 'x'"), {}, &ok);
  DestroyApp();
  // The override and root's ownership are put back before any ASSERT, because a failing ASSERT
  // returns early and would leave them changed.
  ASSERT_TRUE(writeOverride(true));
  ASSERT_EQ(::chown(QFile::encodeName(mainFile()).constData(), 0, 0), 0);

  ASSERT_TRUE(started);
  ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("데이터베이스 파일이 읽기 전용입니다.")))
      << told[0].toStdString();
  EXPECT_FALSE(ok);  // a save is refused by the database, not carried out
  EXPECT_EQ(fingerprint(), before);
}

}  // namespace
