/*
 * Tests for the settings store. In SetUp each test points the store at a fresh folder inside a
 * temporary directory, and TearDown clears that folder setting. Each test then calls SaveSetting,
 * GetSetting and HasSetting and checks two things: the returned values, and the raw bytes,
 * permissions and layout of the INI file for each application name. The fixture helpers read a
 * file's bytes directly, overwrite a file with chosen bytes once a save has created it, and check
 * that only the owner can read or write a path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <thread>

#include "platform/settings_store.h"

namespace {

// A non-ASCII application name, so the file naming and every section written under it use Korean
// text rather than only ASCII.
const QString kApp = QStringLiteral("벨무어");

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Each test gets its own empty settings folder, so no test sees files that another one wrote.
  void SetUp() override { SetSettingsFolder(dir.filePath(QStringLiteral("settings"))); }
  // The folder is reset to an empty string here, before the temporary directory member is
  // destroyed with the fixture.
  void TearDown() override { SetSettingsFolder(QString()); }

  // Gives an empty array when the file cannot be opened, so a missing file and an empty file
  // compare the same.
  QByteArray fileBytes(const QString& app) {
    QFile f(SettingsFile(app));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A throwaway save first makes the store create the folder and file, and then the content is
  // replaced byte for byte. A failing ASSERT_TRUE here returns only from this helper, not from the
  // calling test.
  void writeFile(const QString& app, const QByteArray& bytes) {
    ASSERT_TRUE(SaveSetting(app, QStringLiteral("x"), QStringLiteral("x"), QString()));
    QFile f(SettingsFile(app));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // True only when owner read and write are both set and none of the group or other read and write
  // bits are set. Execute bits are not checked.
  static bool othersShutOut(const QString& path) {
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    return p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner) &&
           !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                  QFileDevice::WriteOther));
  }

  QTemporaryDir dir;
};

// A key saved with an empty value exists and reads back as empty, not as the default passed in.
TEST_F(SettingsStoreTest, MissingKeyGivesDefaultAndExistingEmptyKeyGivesEmpty) {
  EXPECT_EQ(
      GetSetting(kApp, QStringLiteral("Config"), QStringLiteral("NoMsg"), QStringLiteral("0")),
      QStringLiteral("0"));
  EXPECT_FALSE(HasSetting(kApp, QStringLiteral("Config"), QStringLiteral("NoMsg")));
  EXPECT_TRUE(SaveSetting(kApp, QStringLiteral("Config"), QStringLiteral("NoMsg"), QString()));
  EXPECT_TRUE(HasSetting(kApp, QStringLiteral("Config"), QStringLiteral("NoMsg")));
  EXPECT_EQ(
      GetSetting(kApp, QStringLiteral("Config"), QStringLiteral("NoMsg"), QStringLiteral("0")),
      QString());
}

// Each application name, here kApp and Backup, is stored in a file of its own.
TEST_F(SettingsStoreTest, KoreanNamesAreWrittenReadableAndComeBack) {
  ASSERT_TRUE(SaveSetting(kApp, QStringLiteral("환경설정"), QStringLiteral("네트웍경로"),
                          QStringLiteral("//server/공유")));
  ASSERT_TRUE(SaveSetting(kApp, QStringLiteral("Config"), QStringLiteral("DB경로"),
                          QStringLiteral("C:\\벨무어\\DBS")));
  ASSERT_TRUE(SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"),
                          QStringLiteral("경로"), QStringLiteral(" /srv/벨무어/DBS/ ")));

  EXPECT_EQ(GetSetting(kApp, QStringLiteral("환경설정"), QStringLiteral("네트웍경로")),
            QStringLiteral("//server/공유"));
  EXPECT_EQ(GetSetting(kApp, QStringLiteral("Config"), QStringLiteral("DB경로")),
            QStringLiteral("C:\\벨무어\\DBS"));
  EXPECT_EQ(GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로")),
            QStringLiteral(" /srv/벨무어/DBS/ "));
  // Each application name is a file of its own.
  EXPECT_EQ(GetSetting(kApp, QStringLiteral("DB경로"), QStringLiteral("경로"), QStringLiteral("-")),
            QStringLiteral("-"));

  // What an outside program or a person sees in the files.
  const QByteArray own = fileBytes(kApp);
  // Section and key names appear in the file as plain UTF-8 text. Values are written unquoted when
  // they do not need quotes.
  EXPECT_TRUE(own.contains("[환경설정]\n네트웍경로=//server/공유\n")) << own.toStdString();
  EXPECT_TRUE(own.contains("[Config]\nDB경로=C:\\벨무어\\DBS\n")) << own.toStdString();
  // No percent sign means no name was escaped the way QSettings escapes non-ASCII names.
  EXPECT_FALSE(own.contains('%'));
  // A value with leading and trailing spaces is written in double quotes, so the spaces survive
  // reading it back.
  EXPECT_EQ(fileBytes(QStringLiteral("Backup")),
            QByteArray("[DB경로]\n경로=\" /srv/벨무어/DBS/ \"\n"));
}

TEST_F(SettingsStoreTest, FilesAreForTheUserOnly) {
  ASSERT_TRUE(SaveSetting(kApp, QStringLiteral("Config"), QStringLiteral("passwd"),
                          QStringLiteral("secret")));
  EXPECT_TRUE(othersShutOut(SettingsFile(kApp)));
  EXPECT_TRUE(othersShutOut(SettingsFolder()));

  // A file an earlier version left readable is closed at its first use,
  // and a write keeps it closed.
  QFile::setPermissions(SettingsFile(kApp), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther);
  // A plain read narrows the permissions of a file that is too open, not only a write.
  EXPECT_EQ(GetSetting(kApp, QStringLiteral("Config"), QStringLiteral("passwd")),
            QStringLiteral("secret"));
  EXPECT_TRUE(othersShutOut(SettingsFile(kApp)));
  QFile::setPermissions(SettingsFile(kApp),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  ASSERT_TRUE(SaveSetting(kApp, QStringLiteral("Config"), QStringLiteral("RecentID"),
                          QStringLiteral("KIM")));
  EXPECT_TRUE(othersShutOut(SettingsFile(kApp)));
}

// The file is built with QSettings itself, whose INI writer escapes non-ASCII names as %U
// sequences. The store must read those names and values, and its next save rewrites the whole file
// in plain form while keeping every value.
TEST_F(SettingsStoreTest, AFileOfTheEarlierEscapedFormIsReadAndTurnsPlainOnTheNextWrite) {
  // The earlier version wrote through QSettings: "[DB%UACBD%UB85C]".
  SaveSetting(kApp, QStringLiteral("x"), QStringLiteral("x"), QString());
  // The save above only makes the folder exist. Removing the file lets QSettings write it from
  // scratch.
  QFile::remove(SettingsFile(kApp));
  {
    // The inner scope destroys the QSettings object so it flushes to disk before the byte check
    // below.
    QSettings old(SettingsFile(kApp), QSettings::IniFormat);
    old.setValue(QStringLiteral("Config/DB경로"), QStringLiteral("/srv/벨무어/DBS"));
    old.setValue(QStringLiteral("Config/passwd"), QStringLiteral("YWJj=="));
    old.setValue(QStringLiteral("환경설정/CSType"), QStringLiteral("1"));
    // Quotes, a comma and a backslash check that QSettings' value escaping is undone as well as
    // its name escaping.
    old.setValue(QStringLiteral("Config/memo"), QStringLiteral("a \"quoted\" word, and\\more"));
  }
  ASSERT_TRUE(fileBytes(kApp).contains("%UACBD%UB85C")) << fileBytes(kApp).toStdString();

  const struct {
    const char* section;
    const char* key;
    const char* value;
  } stored[] = {{"Config", "DB경로", "/srv/벨무어/DBS"},
                {"Config", "passwd", "YWJj=="},
                {"환경설정", "CSType", "1"},
                {"Config", "memo", "a \"quoted\" word, and\\more"}};
  for (const auto& s : stored)
    EXPECT_EQ(GetSetting(kApp, QString::fromUtf8(s.section), QString::fromUtf8(s.key)),
              QString::fromUtf8(s.value))
        << s.key;

  ASSERT_TRUE(
      SaveSetting(kApp, QStringLiteral("Config"), QStringLiteral("NoMsg"), QStringLiteral("1")));
  const QByteArray plain = fileBytes(kApp);
  // After one save no %U sequence is left anywhere, including in the sections that save did not
  // touch.
  EXPECT_FALSE(plain.contains("%U")) << plain.toStdString();
  EXPECT_TRUE(plain.contains("DB경로=/srv/벨무어/DBS")) << plain.toStdString();
  for (const auto& s : stored)
    EXPECT_EQ(GetSetting(kApp, QString::fromUtf8(s.section), QString::fromUtf8(s.key)),
              QString::fromUtf8(s.value))
        << s.key;
  EXPECT_EQ(GetSetting(kApp, QStringLiteral("Config"), QStringLiteral("NoMsg")),
            QStringLiteral("1"));
}

// Lookups ignore case in section and key names: [db경로] matches DB경로 and Last matches last. Spaces
// around the equals sign are trimmed, the leading BOM and the comment line are skipped, and the
// quoted value loses its quotes.
TEST_F(SettingsStoreTest, AFileWrittenByAnotherProgramIsReadAndKeptAsItWas) {
  // The archiver's own file, as a Windows-minded program writes it.
  writeFile(QStringLiteral("Backup"),
            "\xEF\xBB\xBF; written by the archiver\r\n"
            "[Archive]\r\n"
            "Last = 2024-03-01\r\n"
            "\r\n"
            "[db경로]\r\n"
            "경로 = D:\\벨무어\\DBS\\\r\n"
            "압축=\"zip\"\r\n"
            "\r\n"
            "[Other]\r\n"
            "x=1\r\n");
  EXPECT_EQ(GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로")),
            QStringLiteral("D:\\벨무어\\DBS\\"));
  EXPECT_EQ(GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("압축")),
            QStringLiteral("zip"));
  EXPECT_EQ(GetSetting(QStringLiteral("Backup"), QStringLiteral("Archive"), QStringLiteral("last")),
            QStringLiteral("2024-03-01"));

  // Our write changes its one line and adds a new one where it belongs.
  ASSERT_TRUE(SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"),
                          QStringLiteral("경로"), QStringLiteral("/srv/DBS/")));
  ASSERT_TRUE(SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"),
                          QStringLiteral("보관"), QStringLiteral("7")));
  // Only the changed line is rewritten, now without its spaces. The new key goes last in its
  // section, before the blank line. The BOM, the comment, the CRLF endings and the other sections
  // stay byte for byte.
  EXPECT_EQ(fileBytes(QStringLiteral("Backup")),
            QByteArray("\xEF\xBB\xBF; written by the archiver\r\n"
                       "[Archive]\r\n"
                       "Last = 2024-03-01\r\n"
                       "\r\n"
                       "[db경로]\r\n"
                       "경로=/srv/DBS/\r\n"
                       "압축=\"zip\"\r\n"
                       "보관=7\r\n"
                       "\r\n"
                       "[Other]\r\n"
                       "x=1\r\n"));
}

// The second save must not write from a copy taken before the first one. The section appended in
// between survives only if each save reads the file as it is now.
TEST_F(SettingsStoreTest, AWriteKeepsWhatAnotherProgramWroteMeanwhile) {
  ASSERT_TRUE(SaveSetting(kApp, QStringLiteral("Config"), QStringLiteral("RecentID"),
                          QStringLiteral("KIM")));
  {
    QFile f(SettingsFile(kApp));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("[Tool]\nseen=yes\n");
  }
  ASSERT_TRUE(
      SaveSetting(kApp, QStringLiteral("Config"), QStringLiteral("SavePWD"), QStringLiteral("1")));
  EXPECT_EQ(GetSetting(kApp, QStringLiteral("Tool"), QStringLiteral("seen")),
            QStringLiteral("yes"));
  EXPECT_EQ(GetSetting(kApp, QStringLiteral("Config"), QStringLiteral("RecentID")),
            QStringLiteral("KIM"));
}

// Both threads save into the same file of kApp, 150 keys each, in different sections. Every key
// must read back afterwards, so no save may drop keys that the other thread added in the meantime.
TEST_F(SettingsStoreTest, WritersOnTwoThreadsKeepEachOthersKeys) {
  constexpr int kKeys = 150;
  auto writer = [](const QString& section) {
    for (int i = 0; i < kKeys; ++i)
      SaveSetting(kApp, section, QStringLiteral("키%1").arg(i), QString::number(i));
  };
  std::thread a(writer, QStringLiteral("가"));
  std::thread b(writer, QStringLiteral("나"));
  a.join();
  b.join();
  for (const QString& section : {QStringLiteral("가"), QStringLiteral("나")})
    for (int i = 0; i < kKeys; ++i)
      ASSERT_EQ(GetSetting(kApp, section, QStringLiteral("키%1").arg(i)), QString::number(i))
          << section.toStdString() << i;
}

// A directory created at the file's path cannot be replaced by a file. The save must report false,
// and the kApp file written before stays readable as it was.
TEST_F(SettingsStoreTest, AWriteThatCannotReplaceTheFileReportsItAndLeavesTheFile) {
  ASSERT_TRUE(SaveSetting(kApp, QStringLiteral("Config"), QStringLiteral("RecentID"),
                          QStringLiteral("KIM")));
  // A folder where the file should be cannot be replaced by a file.
  QFile::remove(SettingsFile(QStringLiteral("Blocked")));
  ASSERT_TRUE(QDir().mkpath(SettingsFile(QStringLiteral("Blocked"))));
  EXPECT_FALSE(SaveSetting(QStringLiteral("Blocked"), QStringLiteral("a"), QStringLiteral("b"),
                           QStringLiteral("c")));
  EXPECT_EQ(GetSetting(kApp, QStringLiteral("Config"), QStringLiteral("RecentID")),
            QStringLiteral("KIM"));
}

}  // namespace
