/*
 * Checks the place store against the sample database: loading a row with NULL columns and saving
 * it back, the session rename signal, the delete question and the remembered auto-code box.
 * Message boxes go to the fixture's seam, which records each box and hands back the answer set
 * with seam.answer.
 */
#include "masters/organisation/office_store.h"

#include <QSignalSpy>

#include "common/auto_code.h"
#include "core/app_events.h"
#include "masterdata/master_store.h"
#include "org_fixture.h"

namespace {

class OfficeStoreTest : public OrgTest {};

TEST_F(OfficeStoreTest, NullColumnsLoadAsEmptyTextsAndTheRestOfTheRowStill) {
  // A row written by another program, into a table without the defaults.
  exec(R"(
    DROP TABLE office;
    CREATE TABLE office (code INTEGER PRIMARY KEY, compname TEXT, ceoname TEXT, compsn TEXT, zipcode TEXT,
      addr1 TEXT, addr2 TEXT, status TEXT, item TEXT, telno1 TEXT, telno2 TEXT, fax TEXT, hpno TEXT, bigo TEXT,
      hidden INTEGER DEFAULT 0, def_scode INTEGER DEFAULT 0);
    INSERT INTO office (code, compname, ceoname, telno1, addr1, bigo) VALUES (3, '본점', NULL, NULL, NULL, '메모');
  )");
  OfficeRecord r;
  // The stale zip proves that load writes every field, turning a NULL column into an empty text
  // instead of leaving the old value.
  r[kOfficeZip] = QStringLiteral("stale");
  ASSERT_TRUE(OfficeStore().load(3, r));
  EXPECT_EQ(r[kOfficeName], QStringLiteral("본점"));
  EXPECT_EQ(r[kOfficeCeo], QString());
  EXPECT_EQ(r[kOfficeZip], QString());
  EXPECT_EQ(r[kOfficeMemo], QStringLiteral("메모"));

  // Saving the loaded record writes the empty fields back as '' rather than NULL, as the count
  // below checks, and keeps the memo.
  ASSERT_TRUE(OfficeStore().save(r, kModeEdit, true).ok);
  EXPECT_EQ(value(QStringLiteral("SELECT bigo FROM office WHERE code = 3")).toString(),
            QStringLiteral("메모"));
  EXPECT_EQ(
      count(QStringLiteral("office"), QStringLiteral("code = 3 AND ceoname = '' AND addr1 = ''")),
      1);
}

TEST_F(OfficeStoreTest, RenamingTheSessionsPlaceRenamesTheSessionOnly) {
  g_sOName = QStringLiteral("다스트로Soft(본사)");
  exec("INSERT INTO office (code, compname) VALUES (2, '지점')");
  QSignalSpy renamed(&AppEvents::instance(), &AppEvents::sessionPlaceRenamed);
  OfficeRecord other;
  ASSERT_TRUE(OfficeStore().load(2, other));
  other[kOfficeName] = QStringLiteral("새 지점");
  const SaveResult otherResult = OfficeStore().save(other, kModeEdit, true);
  ASSERT_TRUE(otherResult.ok);
  // Place 2 is not the session's place (g_iOCode is 1), so renaming it emits nothing and g_sOName
  // stays.
  EXPECT_EQ(renamed.count(), 0);
  EXPECT_EQ(g_sOName, QStringLiteral("다스트로Soft(본사)"));

  OfficeRecord own;
  ASSERT_TRUE(OfficeStore().load(1, own));
  own[kOfficeName] = QStringLiteral("A&B");
  const SaveResult ownResult = OfficeStore().save(own, kModeEdit, true);
  ASSERT_TRUE(ownResult.ok);
  // Only saving place 1 emits sessionPlaceRenamed, once, and copies the new name into g_sOName.
  EXPECT_EQ(renamed.count(), 1);
  EXPECT_EQ(g_sOName, QStringLiteral("A&B"));
  EXPECT_EQ(g_iOCode, 1);
}

TEST_F(OfficeStoreTest, TheDeleteQuestionNeedsARowAndAYes) {
  // Without a selected row no question is asked: the select-to-delete box shows and the result is
  // false.
  EXPECT_FALSE(ConfirmDelete(false));
  EXPECT_EQ(seam.boxes.last().text, SelectToDeleteText());
  // The answer is set before the call, so the question box shown inside ConfirmDelete receives
  // vbNo.
  seam.answer(vbNo);
  EXPECT_FALSE(ConfirmDelete(true));
  EXPECT_EQ(seam.boxes.last().text, QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"));
  // The question keeps its first button as the default.
  EXPECT_EQ(seam.boxes.last().style & vbDefaultButton2, 0);
  seam.answer(vbYes);
  EXPECT_TRUE(ConfirmDelete(true));
}

TEST_F(OfficeStoreTest, TheAutoCodeBoxIsRememberedPerWorkstation) {
  EXPECT_TRUE(AutoCodeSetting(QString::fromLatin1(kOfficeForm)));
  SaveAutoCodeSetting(QString::fromLatin1(kOfficeForm), false);
  // The false saved for the place form is read back under this key, while the warehouse form's key
  // keeps the default true.
  EXPECT_FALSE(AutoCodeSetting(QStringLiteral("FrmOffice_save")));
  EXPECT_TRUE(AutoCodeSetting(QStringLiteral("FrmSHouse_save")));
}

}  // namespace
