/*
 * Checks the table that AllSettings returns. Each entry is kept either as a row of the options
 * table or in a settings file named by app name, section and key, and may point at one session
 * value and one editor property. The tests check that every entry has its own place and session
 * value, that a missing setting reads as its default, that written values read back from both
 * stores and reach the session value, the editor and the settingChanged event, and that failures
 * keep the old value and are reported.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QObject>
#include <QSet>
#include <variant>

#include "core/app_events.h"
#include "core/database.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "platform/settings_store.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

QString utf8(const char* text) { return QString::fromUtf8(text); }

std::string nameOf(const SettingEntry& e) { return e.key; }

// A value the entry's session value can hold, different for every entry.
QString valueFor(const SettingEntry& e) {
  // n falls in 2 to 6 and depends on the entry's id: an id of 8 gives 8 % 5 + 2 = 5.
  const int n = int(e.id) % 5 + 2;
  if (std::holds_alternative<bool*>(e.session)) return QStringLiteral("1");
  if (std::holds_alternative<int*>(e.session) || std::holds_alternative<short*>(e.session))
    return QString::number(n);
  // Quotes in the text test that a value with quotes reads back unchanged.
  return QStringLiteral("값 %1 '따옴표'").arg(int(e.id));
}

class SettingsTableTest : public ProgramFolderTest {
 protected:
  // The stored text as the store holds it, found by the table's address.
  QVariant storedAt(const SettingEntry& e) {
    if (e.store == SettingStore::Options)
      return GetSQLValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"),
                         {utf8(e.key)});
    // An entry with no app name of its own lives in the program's own settings file.
    const QString app = e.appName ? utf8(e.appName) : g_sAppName;
    // An absent key gives an invalid QVariant, so a missing setting can be told from one stored
    // empty.
    if (!HasSetting(app, utf8(e.section), utf8(e.key))) return QVariant();
    return GetSetting(app, utf8(e.section), utf8(e.key));
  }
};

TEST_F(SettingsTableTest, EveryEntryHasItsOwnPlaceAndEverySessionValueOneSetting) {
  QSet<QString> places;
  QSet<const void*> sessionValues;
  for (const SettingEntry& e : AllSettings()) {
    const bool options = e.store == SettingStore::Options;
    // Options entries have no section, and every file entry has one.
    EXPECT_EQ(options, e.section == nullptr) << nameOf(e);
    // The program's own file, the archiver's, and the shared one whose
    // switches the blank forms read.
    EXPECT_TRUE(options || e.appName == nullptr || QByteArray(e.appName) == "Backup" ||
                QByteArray(e.appName) == "다스트로공통")
        << nameOf(e);
    // The key is lower-cased, so two entries whose keys differ only in case count as one place and
    // fail the check.
    const QString place = QStringLiteral("%1|%2|%3|%4")
                              .arg(int(e.store))
                              .arg(utf8(e.appName), utf8(e.section), utf8(e.key).toLower());
    EXPECT_FALSE(places.contains(place)) << nameOf(e);
    places << place;
    // The visit turns whichever pointer the variant holds into a plain address, so session values
    // of different types can share one set; monostate means the entry has no session value and is
    // skipped.
    const void* slot = std::visit(
        [](auto v) -> const void* {
          if constexpr (std::is_same_v<decltype(v), std::monostate>)
            return nullptr;
          else
            return v;
        },
        e.session);
    if (!slot) continue;
    EXPECT_FALSE(sessionValues.contains(slot)) << nameOf(e);
    sessionValues << slot;
  }
}

TEST_F(SettingsTableTest, AMissingSettingReadsAsItsDefaultAndAnOptionsRowIsStoredWithIt) {
  // With the options table emptied, every options entry is missing.
  ExecuteSQL(QStringLiteral("DELETE FROM options"));
  // A workstation of the server tests names its server: those are not missing.
  const QList<Setting> named = TestOnServer() ? QList<Setting>{Setting::DBServer, Setting::DBPort,
                                                               Setting::DBName, Setting::DBUser}
                                              : QList<Setting>{};
  for (const SettingEntry& e : AllSettings()) {
    if (named.contains(e.id)) continue;
    EXPECT_EQ(ReadSetting(e.id), utf8(e.defaultValue)) << nameOf(e);
    if (e.store == SettingStore::Options) {
      // Reading a missing options entry stores a row with its default, while a missing file entry
      // is only read and stays absent.
      EXPECT_EQ(storedAt(e).toString(), utf8(e.defaultValue)) << nameOf(e);
    } else {
      EXPECT_FALSE(storedAt(e).isValid()) << nameOf(e);
    }
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(SettingsTableTest, EveryEntryReadsBackWhatWasWrittenAndItsSessionValueFollows) {
  QObject editor;
  // From here on the editor object follows setting changes as dynamic properties named by each
  // entry's editorVariable.
  ConnectEditorSettings(&editor);
  QList<Setting> announced;
  QObject::connect(&AppEvents::instance(), &AppEvents::settingChanged, &editor,
                   [&](Setting s, const QString&) { announced << s; });

  for (const SettingEntry& e : AllSettings()) {
    const QString value = valueFor(e);
    ASSERT_TRUE(WriteSetting(e.id, value)) << nameOf(e);
    EXPECT_EQ(storedAt(e).toString(), value) << nameOf(e);
    EXPECT_EQ(ReadSetting(e.id), value) << nameOf(e);
    EXPECT_EQ(CurrentSettingText(e.id), value) << nameOf(e);
    ASSERT_FALSE(announced.isEmpty());
    // Each write announces its own id last, so taking the last one also empties the list for the
    // next entry.
    EXPECT_EQ(announced.takeLast(), e.id) << nameOf(e);
    if (e.editorVariable) {
      EXPECT_EQ(editor.property(e.editorVariable), QVariant(value.toInt())) << nameOf(e);
    }
  }
  // The editor holds exactly one property per entry that has an editor variable and no others.
  EXPECT_EQ(editor.dynamicPropertyNames().size(),
            std::count_if(AllSettings().begin(), AllSettings().end(),
                          [](const SettingEntry& e) { return e.editorVariable != nullptr; }));

  // A new session reads the same values back from both stores.
  const QString appName = g_sAppName;
  // The main connection and app name are held aside around the reset and put back, so the new
  // session reads the same database and settings file.
  DbConnectionPtr main = std::move(g_oMainConn);
  ResetSession();
  g_sAppName = appName;
  g_oMainConn = std::move(main);
  for (const SettingEntry& e : AllSettings()) {
    ASSERT_TRUE(FillSessionValue(e.id)) << nameOf(e);
    EXPECT_EQ(CurrentSettingText(e.id), valueFor(e)) << nameOf(e);
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(SettingsTableTest, ANumberTooLargeLeavesTheSessionValueAndAFailedWriteIsTold) {
  ASSERT_TRUE(WriteSetting(Setting::CSType, QStringLiteral("1")));
  // Written straight into the file, past WriteSetting, a number too large for the session value:
  // the fill fails and the 1 written before stays.
  SaveSetting(g_sAppName, QStringLiteral("환경설정"), QStringLiteral("CSType"),
              QStringLiteral("70000"));
  EXPECT_FALSE(FillSessionValue(Setting::CSType));
  EXPECT_EQ(g_iCSType, 1);

  // The archiver's file cannot be written: a folder stands in its place.
  ASSERT_TRUE(QDir().mkpath(SettingsFile(QStringLiteral("Backup"))));
  bool told = false;
  QObject listener;
  QObject::connect(&AppEvents::instance(), &AppEvents::settingChanged, &listener,
                   [&] { told = true; });
  EXPECT_FALSE(WriteSetting(Setting::BackupDBFolder, QStringLiteral("/srv/DBS/")));
  // A failed write raises no settingChanged event and shows one box instead.
  EXPECT_FALSE(told);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("설정을 저장하지 못했습니다.")));
}

}  // namespace
