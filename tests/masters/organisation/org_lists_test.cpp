/*
 * Checks the grid rows that the place, staff and warehouse lists and pickers build: column layout,
 * sort order, find keys, which rows are hidden and the row limit. Lists show hidden rows and sort
 * by code, while pickers show visible rows only and sort by name. Rows built from an in-memory
 * record by listRow and pickerRow must equal the rows read back from the database, so an editor
 * can add its new row to a grid without a reload.
 */
#include "masters/organisation/org_lists.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/staff_store.h"
#include "org_fixture.h"

namespace {

class OrgListsTest : public OrgTest {
 protected:
  // Collects one column of a grid; QStringList::value gives an empty text for a short row instead
  // of failing.
  static QStringList column(const GridRows& rows, int index) {
    QStringList texts;
    for (const QStringList& row : rows) texts << row.value(index);
    return texts;
  }
  // Left as constructed and used by every call that wants all rows; the row-limit test instead
  // calls setCheckLimit(1) on its own RowLimit.
  RowLimit noLimit;
};

TEST_F(OrgListsTest, ThePlaceListShowsEveryPlaceByCodeWithTheFirstTelephoneThere) {
  // Codes are inserted 3 before 2, so the list's order has to come from the code; place 3 is
  // hidden and is still listed.
  exec(R"(
    UPDATE office SET telno1 = '02-111-2222', hidden = 0 WHERE code = 1;
    INSERT INTO office (code, compname, compsn, ceoname, telno2, hpno, addr1, addr2, bigo, hidden) VALUES
      (3, '셋', '123', '김', '', '010-1234-5678', '서울', '1번지', '메모', 1),
      (2, '둘', '', '', '031-2', '010-9', '', '', '', 0);
  )");
  const GridRows rows = OfficeLists::list({}, noLimit);
  EXPECT_EQ(column(rows, 0), (QStringList{"1", "2", "3"}));
  // The row holds code, name, compsn, CEO, telephone, both address parts joined by a space, and
  // memo; with both telephones empty, place 3 shows its mobile number.
  EXPECT_EQ(rows[2], (QStringList{"3", "셋", "123", "김", "010-1234-5678", "서울 1번지", "메모"}));
  // With telno1 empty the second telephone is shown.
  EXPECT_EQ(rows[1][4], QStringLiteral("031-2"));
  // Both address parts are empty, so the joined address is the single space between them.
  EXPECT_EQ(rows[1][5], QStringLiteral(" "));
  EXPECT_EQ(OfficeLists::count(), 3);

  // "Tel,HP" finds the mobile number when both telephones are empty.
  const GridRows found =
      OfficeLists::list({OfficeLists::findKeys()[4].columns, QStringLiteral("1234"),
                         QStringLiteral("*s*: 검색어를 포함")},
                        noLimit);
  // findKeys()[4] is the "Tel,HP" key and "*s*" matches text containing the word, so "1234" finds
  // place 3 through its mobile number.
  EXPECT_EQ(column(found, 0), (QStringList{"3"}));

  // The picker lists visible places only, by name.
  FindFieldList fields;
  // SetUpSelector fills the field list for the picker form; the pick leaves out hidden place 3 and
  // orders the rest by name.
  SetUpSelector(fields, QLatin1String(OfficeLists::kPickerForm), OfficeLists::pickerFields());
  EXPECT_EQ(column(OfficeLists::pick({fields, QString()}, noLimit), 1),
            (QStringList{"다스트로Soft(본사)", "둘"}));
}

TEST_F(OrgListsTest, TheRowOfASavedRecordIsTheRowTheListReads) {
  OfficeRecord r;
  r[kOfficeName] = QStringLiteral("부산");
  r[kOfficeMobile] = QStringLiteral("010-5");
  r[kOfficeAddr2] = QStringLiteral("2층");
  // A new save with auto code gives the record its code, which the highest one places last in the
  // list.
  ASSERT_TRUE(OfficeStore().save(r, kModeNew, true).ok);
  const GridRows rows = OfficeLists::list({}, noLimit);
  EXPECT_EQ(rows.last(), OfficeLists::listRow(r));
  EXPECT_EQ(OfficeLists::pick({FindFieldList(), QString()}, noLimit).last(),
            OfficeLists::pickerRow(r));  // by name
}

TEST_F(OrgListsTest, TheRowLimitCutsTheListButNotTheCount) {
  // The recursive query adds places 2 to 120, making 120 with place 1.
  exec(R"(
    WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 120)
    INSERT INTO office (code, compname) SELECT i, '지점' || i FROM n;
  )");
  RowLimit limit;
  // With the check set the list stops at the first 50 rows by code, while count still reports all
  // 120.
  limit.setCheckLimit(1);
  const GridRows rows = OfficeLists::list({}, limit);
  ASSERT_EQ(rows.size(), 50);
  EXPECT_EQ(rows.first()[0], QStringLiteral("1"));
  EXPECT_EQ(rows.last()[0], QStringLiteral("50"));
  EXPECT_EQ(OfficeLists::count(), 120);
}

TEST_F(OrgListsTest, AUserOtherThanTheAdministratorSeesOnlyHisOwnRow) {
  // User 03 is hidden and user 04 points to place 9, which does not exist.
  exec(R"(
    INSERT INTO office (code, compname) VALUES (2, '지점');
    INSERT INTO local_user (code, loginid, name, telno, hpno, ocode, hidden) VALUES
      ('01', 'LEE', '이', '', '010-1', 2, 0), ('02', 'PARK', '박', '02-2', '', 1, 0),
      ('03', 'HID', '숨김', '', '', 1, 1), ('04', 'LOST', '없는 곳', '', '', 9, 0);
  )");
  const GridRows all = StaffLists::list({}, noLimit);
  // Hidden 03 and 04, whose place is missing, are left out of the list.
  EXPECT_EQ(column(all, 0), (QStringList{"00", "01", "02"}));
  // The staff row holds code, login, name, mobile number (telno is empty), place name and an empty
  // last column.
  EXPECT_EQ(all[1], (QStringList{"01", "LEE", "이", "010-1", "지점", ""}));

  // A session user other than "00" sees only his own row.
  g_sUCode = QStringLiteral("02");
  EXPECT_EQ(column(StaffLists::list({}, noLimit), 0), (QStringList{"02"}));
  // The count ignores that filter, the hidden flag and the missing place, giving all 5 rows.
  EXPECT_EQ(StaffLists::count(), 5);

  const GridRows byPlace = StaffLists::list(
      {StaffLists::findKeys()[5].columns, QStringLiteral("지점"), QStringLiteral("*s*")}, noLimit);
  EXPECT_TRUE(byPlace.isEmpty());  // his own row is at place 1
}

TEST_F(OrgListsTest, PickersSearchTheirTickedFieldsAndListVisibleRowsByName) {
  exec(R"(
    INSERT INTO local_user (code, loginid, name) VALUES ('01', 'A', '이'), ('02', 'B', '김01'), ('03', 'C', '박');
    INSERT INTO storehouse (code, name, telno, hpno, hidden) VALUES (2, '냉동창고', '', '010-7', 0),
      (3, '숨김창고', '', '010-7', 1);
  )");
  FindFieldList staff;
  SetUpSelector(staff, QLatin1String(StaffLists::kPickerForm), StaffLists::pickerFields());
  // "01" matches code 01 and the name "김01" of code 02; by name "김01" comes before "이", and the
  // administrator does not match.
  EXPECT_EQ(column(StaffLists::pick({staff, QStringLiteral("01")}, noLimit), 0),
            (QStringList{"02", "01"}));
  EXPECT_EQ(StaffLists::pick({staff, QStringLiteral("01")}, noLimit).last(),
            (QStringList{"01", "이", "", " ", ""}));

  FindFieldList warehouses;
  SetUpSelector(warehouses, QLatin1String(StorehouseLists::kPickerForm),
                StorehouseLists::pickerFields());
  // "7" matches the mobile number of warehouses 2 and 3, but hidden 3 is dropped from the picker.
  EXPECT_EQ(column(StorehouseLists::pick({warehouses, QStringLiteral("7")}, noLimit), 1),
            (QStringList{"냉동창고"}));
  // The list keeps hidden warehouse 3, sorted by code, and shows the mobile number when telno is
  // empty.
  EXPECT_EQ(column(StorehouseLists::list({}, noLimit), 1),
            (QStringList{"기본창고", "냉동창고", "숨김창고"}));
  EXPECT_EQ(StorehouseLists::list({}, noLimit)[1][2], QStringLiteral("010-7"));
}

}  // namespace
