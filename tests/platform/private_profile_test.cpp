/*
 * Tests the INI-style profile functions: reads take file, section, key and a default; writes set
 * one key and create the file and its folders on first use; ReadProfile parses a file once into a
 * ProfileValues for later lookups. Names match whatever their letter case and the first of two
 * equal names counts. Reads may keep an earlier parse, so the tests check that each kind of change
 * to a file shows in the next read.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/private_profile.h"

namespace {

class PrivateProfileTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

TEST_F(PrivateProfileTest, AMissingFileReadsAsDefaultsAndTheFirstWriteCreatesIt) {
  // The FormIni folder is missing too; the first write has to make it.
  const QString file = path(QStringLiteral("FormIni/FrmCust_admin.ini"));
  EXPECT_EQ(ReadProfileString(file, QStringLiteral("FormPosition"), QStringLiteral("Left"),
                              QStringLiteral("x")),
            QStringLiteral("x"));
  EXPECT_EQ(ReadProfileInt(file, QStringLiteral("FormPosition"), QStringLiteral("Left"), -1), -1);
  EXPECT_FALSE(QFileInfo::exists(file));

  WriteProfileInt(file, QStringLiteral("FormPosition"), QStringLiteral("Left"), 1200);
  EXPECT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(ReadProfileInt(file, QStringLiteral("FormPosition"), QStringLiteral("Left"), -1), 1200);
  EXPECT_TRUE(HasProfileKey(file, QStringLiteral("FormPosition"), QStringLiteral("Left")));
  EXPECT_FALSE(HasProfileKey(file, QStringLiteral("FormPosition"), QStringLiteral("Top")));
}

TEST_F(PrivateProfileTest, TextsComeBackAsWrittenAndFilesStayApart) {
  const QString a = path(QStringLiteral("LimitRec.INI"));
  const QString b = path(QStringLiteral("Other.INI"));
  const struct {
    const char* key;
    const char* value;
  } values[] = {
      {"FrmCust_sel", "1"}, {"list", "a,b;c"},      {"빈값", ""},  {"한글키", " 앞뒤 공백 "},
      {"eq", "x=y"},        {"따옴표", "\"인용\""}, {"홑", "'a'"}, {"주석처럼", "; not a comment"}};
  // The values hold separators, an empty text, outer spaces, an =, quotes and a leading semicolon;
  // each must come back exactly, so none may be trimmed, split at = or taken as a comment.
  for (const auto& v : values)
    WriteProfileString(a, QStringLiteral("RecentCheckVal"), QString::fromUtf8(v.key),
                       QString::fromUtf8(v.value));
  for (const auto& v : values)
    EXPECT_EQ(ReadProfileString(a, QStringLiteral("RecentCheckVal"), QString::fromUtf8(v.key),
                                QStringLiteral("<d>")),
              QString::fromUtf8(v.value))
        << v.key;
  // b was never written, so it gives the default though a holds the same section and key.
  EXPECT_EQ(ReadProfileString(b, QStringLiteral("RecentCheckVal"), QStringLiteral("FrmCust_sel"),
                              QStringLiteral("0")),
            QStringLiteral("0"));
}

TEST_F(PrivateProfileTest, NumbersAreReadFromTheStartOfTheText) {
  const QString file = path(QStringLiteral("n.ini"));
  const struct {
    const char* text;
    int value;
  } cases[] = {{"12", 12}, {" 12px", 12}, {"-3", -3}, {"abc", 7}, {"", 7}, {"99999999999", 7}};
  // Only a leading integer counts: " 12px" gives 12, while no digits, an empty text or
  // 99999999999, past the range of int, give the default 7.
  for (const auto& c : cases) {
    WriteProfileString(file, QStringLiteral("S"), QStringLiteral("k"), QString::fromUtf8(c.text));
    EXPECT_EQ(ReadProfileInt(file, QStringLiteral("S"), QStringLiteral("k"), 7), c.value) << c.text;
  }
}

TEST_F(PrivateProfileTest, AHandWrittenFileIsRead) {
  const QString file = path(QStringLiteral("LimitRec.INI"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[RecentCheckVal]\r\nFrmCust_sel=1\r\nFrmProd_sel=0\r\nCols=10,20,30\r\n");
  f.close();
  EXPECT_EQ(
      ReadProfileString(file, QStringLiteral("RecentCheckVal"), QStringLiteral("FrmCust_sel")),
      QStringLiteral("1"));
  EXPECT_EQ(
      ReadProfileInt(file, QStringLiteral("RecentCheckVal"), QStringLiteral("FrmProd_sel"), 5), 0);
  EXPECT_EQ(ReadProfileString(file, QStringLiteral("RecentCheckVal"), QStringLiteral("Cols")),
            QStringLiteral("10,20,30"));
}

TEST_F(PrivateProfileTest, AValueIsOneLineAndALayoutFileKeepsItsMode) {
  const QString file = path(QStringLiteral("FormIni/FrmOffice_admin.ini"));
  ASSERT_TRUE(WriteProfileString(file, QStringLiteral("S"), QStringLiteral("k"),
                                 QStringLiteral("첫줄\r\n둘째줄")));
  // The CRLF inside the value comes back as one space, and the second line did not become a
  // section of its own.
  EXPECT_EQ(ReadProfileString(file, QStringLiteral("S"), QStringLiteral("k")),
            QStringLiteral("첫줄 둘째줄"));
  EXPECT_FALSE(HasProfileKey(file, QStringLiteral("둘째줄"), QStringLiteral("k")));

  // Layout files are no secret: a mode given to one stays.
  const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(file, shared));
  ASSERT_TRUE(WriteProfileInt(file, QStringLiteral("S"), QStringLiteral("n"), 3));
  // The user bits are masked off as they depend on who runs the test; the rest must equal shared,
  // so group and others keep read and gain nothing.
  EXPECT_EQ(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            shared);
}

// Reads keep what they parsed while the file stays as it was; whoever else
// writes it, the next read sees the new text. Each file is first left to
// stand (its time put an hour back), as a file that was not just written is
// the one whose reading is kept.
TEST_F(PrivateProfileTest, AFileWrittenByAnotherHandIsReadAnew) {
  const QString file = path(QStringLiteral("Config.ini"));
  const QString other = path(QStringLiteral("Config.tmp"));
  // Writes the file directly, as another program would, outside WriteProfileString.
  const auto write = [](const QString& at, const QByteArray& text) {
    QFile f(at);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  };
  const auto leaveToStand = [&] {
    QFile f(file);
    // setFileTime needs an open file, hence ReadWrite on a file that must already exist.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
  };
  const auto value = [&] {
    return ReadProfileString(file, QStringLiteral("Config"), QStringLiteral("k"),
                             QStringLiteral("<none>"));
  };
  write(file, "[Config]\nk=1\n");
  leaveToStand();
  EXPECT_EQ(value(), QStringLiteral("1"));
  // In place, at the same size, by another program.
  write(file, "[Config]\nk=2\n");
  // The file was rewritten after standing, so the kept parse of k=1 must not answer.
  EXPECT_EQ(value(), QStringLiteral("2"));
  leaveToStand();
  EXPECT_EQ(value(), QStringLiteral("2"));
  // Replaced, as another copy of this program writes it.
  write(other, "[Config]\nk=3\n");
  ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(QFile::rename(other, file));
  leaveToStand();
  // The new file is put an hour back too, so its time alone does not show it is new; the read must
  // still give 3.
  EXPECT_EQ(value(), QStringLiteral("3"));
  // By this process.
  ASSERT_TRUE(
      WriteProfileString(file, QStringLiteral("Config"), QStringLiteral("k"), QStringLiteral("4")));
  EXPECT_EQ(value(), QStringLiteral("4"));
  ASSERT_TRUE(QFile::remove(file));
  // Once the file is removed the default comes back, not the last parse.
  EXPECT_EQ(value(), QStringLiteral("<none>"));
}

// A section or key given twice (by hand): the first one counts, whatever
// the letter case.
TEST_F(PrivateProfileTest, TheFirstOfTwoEqualNamesCounts) {
  const QString file = path(QStringLiteral("twice.ini"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // k comes before any section header, [a] repeats [A] in another case, and Key and key repeat
    // inside A.
    f.write("k=outside\n[A]\nKey=a1\nkey=a2\n[B]\nk=b\n[a]\nkey=a3\nonly=late\n");
  }
  // A/key gives a1 from the first Key; only=late sits in the second [a], which does not count, so
  // it gives the default; an empty section does not reach the k outside every section.
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {{"A", "key", "a1"}, {"a", "KEY", "a1"}, {"B", "K", "b"},
               {"A", "only", "-"}, {"", "k", "-"},     {"C", "k", "-"}};
  // One parse taken up front must answer each case as the single reads do.
  const ProfileValues atOnce = ReadProfile(file);
  for (const auto& c : cases) {
    EXPECT_EQ(ReadProfileString(file, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                QStringLiteral("-")),
              QString::fromUtf8(c.value))
        << c.section << "/" << c.key;
    EXPECT_EQ(atOnce.value(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                           QStringLiteral("-")),
              QString::fromUtf8(c.value))
        << "read at once: " << c.section << "/" << c.key;
  }
}

// The keys read together come from one look at the file: a write after it
// shows in the next look, a missing file gives the defaults.
TEST_F(PrivateProfileTest, KeysReadTogetherComeFromOneLookAtTheFile) {
  const QString file = path(QStringLiteral("Config.ini"));
  // A missing file gives a ProfileValues that answers with the defaults.
  EXPECT_EQ(ReadProfile(file).value(QStringLiteral("Config"), QStringLiteral("k"),
                                    QStringLiteral("<none>")),
            QStringLiteral("<none>"));
  ASSERT_TRUE(
      WriteProfileString(file, QStringLiteral("Config"), QStringLiteral("k"), QStringLiteral("1")));
  const ProfileValues first = ReadProfile(file);
  ASSERT_TRUE(
      WriteProfileString(file, QStringLiteral("Config"), QStringLiteral("k"), QStringLiteral("2")));
  // first keeps what it read after the file changed, while a new ReadProfile sees 2 under other
  // letter case.
  EXPECT_EQ(first.value(QStringLiteral("Config"), QStringLiteral("k")), QStringLiteral("1"));
  EXPECT_EQ(ReadProfile(file).value(QStringLiteral("config"), QStringLiteral("K")),
            QStringLiteral("2"));
}

}  // namespace
