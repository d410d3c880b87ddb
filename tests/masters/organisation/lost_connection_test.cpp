#include "core/messages.h"
#include "masters/organisation/office_store.h"
#include "org_fixture.h"
#include "test_database.h"

namespace {

class LostConnectionTest : public OrgTest {};

// The server drops the workstation's connection while a new place is being
// saved, after the place's row and before its stock rows: the save is told
// as failed, and once the workstation is connected again nothing of it is
// in the database.
TEST_F(LostConnectionTest, APlaceSaveCutOffMidwayIsToldAsFailedAndLeavesNothing) {
  if (!TestOnServer()) GTEST_SKIP() << "needs the test server (BELMOOR_TEST_DB=postgres)";
  exec(R"(
    INSERT INTO product_m (code, name) VALUES ('P1', '볼트');
    CREATE FUNCTION cut_off() RETURNS trigger LANGUAGE plpgsql AS $f$
    BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $f$;
    CREATE TRIGGER cut_off BEFORE INSERT ON invn_real FOR EACH ROW EXECUTE FUNCTION cut_off();
  )");
  OfficeRecord r;
  r[kOfficeName] = QStringLiteral("부산지점");
  EXPECT_FALSE(OfficeStore().save(r, kModeNew, true).ok);
  ASSERT_EQ(seam.boxes.size(), 1);
  const QString box = seam.boxes[0].text;
  EXPECT_TRUE(box.startsWith(QStringLiteral("Error 3043 ("))) << box.toStdString();
  EXPECT_TRUE(box.contains(QStringLiteral("저장되지 않았습니다"))) << box.toStdString();
  EXPECT_TRUE(box.endsWith(QStringLiteral("in procedure SaveRec of Form FrmOffice_save")))
      << box.toStdString();
  EXPECT_EQ(txLevel(), 0);

  EXPECT_EQ(count(QStringLiteral("office")), 1);
  EXPECT_EQ(count(QStringLiteral("invn_base")), 0);
}

}  // namespace
