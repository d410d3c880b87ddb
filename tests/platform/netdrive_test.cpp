/*
 * Tests drive letters emulated by links: the fixture points the link folder into its own temporary
 * folder and builds a share holding DBS/dbMain.db with the text main. A mapped letter is a
 * symbolic link, named by the letter, to the share; MapNetDrive returns the letter as "X:" or an
 * empty string, NativePath reads stored drive paths through the link, and CancelNetConnection
 * removes it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/netdrive.h"
#include "platform/paths.h"

namespace {

class NetDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetDriveLinkFolder(dir.filePath(QStringLiteral("drives")));
    ASSERT_TRUE(QDir().mkpath(share()));
    QFile f(share() + QStringLiteral("/DBS/dbMain.db"));
    ASSERT_TRUE(QDir().mkpath(share() + QStringLiteral("/DBS")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("main");
  }
  void TearDown() override { SetDriveLinkFolder(QString()); }

  // Returns a new string each call, so the replace() below changes only that copy.
  QString share() const { return dir.filePath(QStringLiteral("server/belmoor")); }
  QString link(const char* letter) const {
    return dir.filePath(QStringLiteral("drives/")) + QLatin1String(letter);
  }

  QTemporaryDir dir;
};

TEST_F(NetDriveTest, FreeLettersStartAtHAndStoredDrivePathsResolveThroughTheLink) {
  EXPECT_EQ(MapNetDrive(share(), QString(), QString()), QStringLiteral("H:"));
  // A link whose share went away still holds its letter.
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), link("I")));
  EXPECT_EQ(MapNetDrive(share(), QString(), QString()), QStringLiteral("J:"));
  // The share given as a backslash path with a leading backslash is accepted, and the third
  // argument asks for Z.
  EXPECT_EQ(MapNetDrive(QStringLiteral("\\") + share().replace(QLatin1Char('/'), QLatin1Char('\\')),
                        QString(), QStringLiteral("Z:\\DBS")),
            QStringLiteral("Z:"));

  // H and Z both link to the share, so either letter case, either separator and a .. step all
  // reach the same file.
  for (const QString& stored :
       {QStringLiteral("H:\\DBS\\dbMain.db"), QStringLiteral("h:/DBS/dbMain.db"),
        QStringLiteral("Z:\\DBS\\..\\DBS\\dbMain.db")}) {
    const QString native = NativePath(stored);
    EXPECT_TRUE(native.startsWith(dir.filePath(QStringLiteral("drives/")))) << native.toStdString();
    QFile f(native);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << native.toStdString();
    EXPECT_EQ(f.readAll(), QByteArray("main"));
  }
  EXPECT_EQ(NativePath(QStringLiteral("H:")), link("H"));
  // Paths of this system stay as they are, apart from separators.
  EXPECT_EQ(NativePath(QStringLiteral("/srv/belmoor\\DBS")), QStringLiteral("/srv/belmoor/DBS"));
  // More than one letter before the colon is not a drive, so the text stays.
  EXPECT_EQ(NativePath(QStringLiteral("DBS:x")), QStringLiteral("DBS:x"));
}

TEST_F(NetDriveTest, MappingFailsForAMissingShareABusyLetterOrNoFreeLetter) {
  EXPECT_EQ(MapNetDrive(dir.filePath(QStringLiteral("server/nothing")), QString(), QString()),
            QString());
  EXPECT_EQ(MapNetDrive(QString(), QString(), QString()), QString());
  // Neither failed mapping leaves a link for H behind.
  EXPECT_FALSE(QFileInfo(link("H")).isSymLink());
  EXPECT_EQ(MapNetDrive(share(), QString(), QStringLiteral("/x")), QString());

  ASSERT_TRUE(AddNetConnection(QStringLiteral("K:"), share(), QString()));
  // K is taken, so adding it again without the colon fails and the first link keeps its target.
  EXPECT_FALSE(
      AddNetConnection(QStringLiteral("K"), dir.filePath(QStringLiteral("server")), QString()));
  EXPECT_EQ(QFileInfo(link("K")).symLinkTarget(), QDir::cleanPath(share()));

  // With every letter from H to Z linked, none is free.
  for (char c = 'H'; c <= 'Z'; ++c) AddNetConnection(QString(QLatin1Char(c)), share(), QString());
  EXPECT_EQ(MapNetDrive(share(), QString(), QString()), QString());
}

TEST_F(NetDriveTest, CancelRemovesOnlyTheLink) {
  ASSERT_EQ(MapNetDrive(share(), QString(), QStringLiteral("H:")), QStringLiteral("H:"));
  // Cancelling by a path under the letter removes the link only; a second cancel finds nothing and
  // fails.
  EXPECT_TRUE(CancelNetConnection(QStringLiteral("H:\\DBS")));
  EXPECT_FALSE(QFileInfo(link("H")).isSymLink());
  EXPECT_TRUE(QFile::exists(share() + QStringLiteral("/DBS/dbMain.db")));
  EXPECT_FALSE(CancelNetConnection(QStringLiteral("H:")));

  // A dangling link goes too; a real folder of that name is never removed.
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), link("M")));
  EXPECT_TRUE(CancelNetConnection(QStringLiteral("m:")));
  EXPECT_FALSE(QFileInfo(link("M")).isSymLink());
  ASSERT_TRUE(QDir().mkpath(link("N")));
  // N is a real folder, so cancel refuses and leaves it.
  EXPECT_FALSE(CancelNetConnection(QStringLiteral("N:")));
  EXPECT_TRUE(QFileInfo(link("N")).isDir());
}

}  // namespace
