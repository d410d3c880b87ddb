/*
 * Checks that ResetSession puts every session value back to its start-up value and drops what
 * lower layers kept. The touch overloads give each value type a value other than its initial one,
 * so the BELMOOR_SESSION_VALUES list macro can be expanded once to change every value and once
 * more to compare each with the initialiser it lists.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/session_run.h"
#include "core/status.h"
#include "platform/caller_id.h"
#include "platform/db.h"
#include "platform/settings_store.h"
#include "program_fixture.h"

namespace {

class SessionTest : public SeamTest {
 protected:
  // Gives a session value something other than its value before start-up.
  void touch(QString& v) { v = QStringLiteral("x"); }
  void touch(short& v) { v = 7; }
  void touch(int& v) { v = 7; }
  void touch(bool& v) { v = true; }
  void touch(ShortPerSide& v) { v = {1, 2}; }
  void touch(IntPerSide& v) { v = {1, 2}; }
  void touch(ArchiverLaunch& v) { v = {true, {QStringLiteral("AS")}, QStringLiteral("x")}; }
  // Each call creates an empty file under a new name, counted by m_files, so no two connection
  // values ever open the same file.
  void touch(DbConnectionPtr& v) {
    const QString file = dir->filePath(QStringLiteral("scratch%1.db").arg(++m_files));
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(OpenConnection(v, file, QString()));
  }
  int m_files = 0;
};

TEST_F(SessionTest, ResetPutsEveryValueBackAndForgetsWhatTheLayersBelowKept) {
#define TOUCH(type, name, init) touch(name);
  BELMOOR_SESSION_VALUES(TOUCH)
#undef TOUCH
  SetStatusMsg(QStringLiteral("대기중"));
  InitFloatMsg();
  // The caller-id device path is looked up in the settings of the app name given here, so the name
  // must be set before the setting is saved and read.
  CallerIdDevice::SetSettingsAppName(g_sAppName);
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("CallerIdDevice1"),
              QStringLiteral("/dev/caller"));
  ASSERT_EQ(CallerIdDevice::DevicePathFor(QStringLiteral("COM1")), QStringLiteral("/dev/caller"));

  ResetSession();

// NOLINTNEXTLINE(bugprone-macro-parentheses): a type in parentheses is no type
#define EXPECT_BACK(type, name, init) EXPECT_TRUE(name == type{init}) << #name;
  BELMOOR_SESSION_VALUES(EXPECT_BACK)
#undef EXPECT_BACK
  EXPECT_EQ(StatusMsg(), QString());
  EXPECT_FALSE(FloatMsgReady());
  // The setting saved above is never deleted, yet after the reset the lookup no longer yields it
  // and the other path comes back.
  EXPECT_EQ(CallerIdDevice::DevicePathFor(QStringLiteral("COM1")), QStringLiteral("/dev/ttyUSB0"));
}

}  // namespace
