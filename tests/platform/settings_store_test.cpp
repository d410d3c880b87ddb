#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/settings_store.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { SetSettingsFolder(dir.path()); }
  void TearDown() override { SetSettingsFolder(QString()); }
  QTemporaryDir dir;
};

TEST_F(SettingsStoreTest, MissingKeyGivesDefaultAndExistingEmptyKeyGivesEmpty) {
  const QString app = QStringLiteral("벨무어");
  EXPECT_EQ(GetSetting(app, QStringLiteral("Config"), QStringLiteral("NoMsg"), QStringLiteral("0")),
            QStringLiteral("0"));
  EXPECT_FALSE(HasSetting(app, QStringLiteral("Config"), QStringLiteral("NoMsg")));
  SaveSetting(app, QStringLiteral("Config"), QStringLiteral("NoMsg"), QString());
  EXPECT_TRUE(HasSetting(app, QStringLiteral("Config"), QStringLiteral("NoMsg")));
  EXPECT_EQ(GetSetting(app, QStringLiteral("Config"), QStringLiteral("NoMsg"), QStringLiteral("0")),
            QString());
}

TEST_F(SettingsStoreTest, KoreanSectionsAndKeysSurviveAFreshStore) {
  SaveSetting(QStringLiteral("벨무어"), QStringLiteral("환경설정"), QStringLiteral("네트웍경로"),
              QStringLiteral("//server/공유"));
  SaveSetting(QStringLiteral("벨무어"), QStringLiteral("Config"), QStringLiteral("DB경로"),
              QStringLiteral("C:\\벨무어\\DBS"));
  SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"),
              QStringLiteral("X"));

  // Drop the cached files: the values must come back from disk.
  SetSettingsFolder(dir.path());
  EXPECT_EQ(GetSetting(QStringLiteral("벨무어"), QStringLiteral("환경설정"),
                       QStringLiteral("네트웍경로")),
            QStringLiteral("//server/공유"));
  EXPECT_EQ(
      GetSetting(QStringLiteral("벨무어"), QStringLiteral("Config"), QStringLiteral("DB경로")),
      QStringLiteral("C:\\벨무어\\DBS"));
  // Each application name is a file of its own.
  EXPECT_TRUE(QFile::exists(SettingsFile(QStringLiteral("Backup"))));
  EXPECT_EQ(GetSetting(QStringLiteral("벨무어"), QStringLiteral("DB경로"), QStringLiteral("경로"),
                       QStringLiteral("-")),
            QStringLiteral("-"));
  EXPECT_EQ(GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로")),
            QStringLiteral("X"));
}

TEST_F(SettingsStoreTest, AWriteByAnotherProgramIsSeen) {
  const QString app = QStringLiteral("벨무어");
  EXPECT_EQ(GetSetting(app, QStringLiteral("Config"), QStringLiteral("RecentID")), QString());
  {
    QSettings other(SettingsFile(app), QSettings::IniFormat);
    other.setValue(QStringLiteral("Config/RecentID"), QStringLiteral("KIM"));
  }
  EXPECT_EQ(GetSetting(app, QStringLiteral("Config"), QStringLiteral("RecentID")),
            QStringLiteral("KIM"));
}

}  // namespace
