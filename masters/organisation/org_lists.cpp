/*
 * Defines the search keys of the list windows, the tick boxes of the pickers, the texts of one
 * grid row, and the queries behind list, pick and the total count. It does this for offices,
 * storehouses and staff users. list and pick hand their SQL, order and row builder to shared query
 * helpers together with the store's editor fields and kOrgFieldCount. The row builders then read
 * each row as an OrgRecord indexed by the editor's field constants. Office and storehouse lists
 * include hidden rows, while every picker and the staff list leave them out.
 */
#include "masters/organisation/org_lists.h"

#include "core/session.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/storehouse_store.h"

namespace OfficeLists {

// Each key pairs the label shown for it with the column it searches; a comma-separated value, such
// as the phone key, searches several columns.
QList<FindKey> findKeys() {
  return {{QStringLiteral("코드"), QStringLiteral("code")},
          {QStringLiteral("상호"), QStringLiteral("compname")},
          {QStringLiteral("사업자번호"), QStringLiteral("compsn")},
          {QStringLiteral("대표자명"), QStringLiteral("ceoname")},
          {QStringLiteral("Tel,HP"), QStringLiteral("telno1,telno2,hpno")},
          {QStringLiteral("주소일반"), QStringLiteral("addr1")},
          {QStringLiteral("주소번지"), QStringLiteral("addr2")},
          {QStringLiteral("메모"), QStringLiteral("bigo")}};
}

// Each entry gives the label, the column or columns, the match pattern passed on as written, and
// whether the box is ticked by default.
QList<SelectorField> pickerFields() {
  return {{"코드", "code", "=", true},
          {"상호", "compname", "*s*", true},
          {"대표자", "ceoname", "*s*"},
          {"사업자번호", "compsn", "*s*"},
          {"전화번호", "telno1,telno2,hpno", "*s"},
          {"번지", "addr2", "*s*"},
          {"메모", "bigo", "*s*"}};
}

// Three phone fields become one contact text and two address lines become one, so ten fields make
// the seven list columns.
QStringList listRow(const OrgRecord& o) {
  return {o[kOfficeCode],
          o[kOfficeName],
          o[kOfficeRegNo],
          o[kOfficeCeo],
          ContactText({o[kOfficeTel1], o[kOfficeTel2], o[kOfficeMobile]}),
          AddressText(o[kOfficeAddr1], o[kOfficeAddr2]),
          o[kOfficeMemo]};
}

// The same as listRow without the registration number, giving six columns.
QStringList pickerRow(const OrgRecord& o) {
  return {o[kOfficeCode],
          o[kOfficeName],
          o[kOfficeCeo],
          ContactText({o[kOfficeTel1], o[kOfficeTel2], o[kOfficeMobile]}),
          AddressText(o[kOfficeAddr1], o[kOfficeAddr2]),
          o[kOfficeMemo]};
}

// There is no hidden filter, so the list shows hidden places too, ordered by code.
GridRows list(const ListSearch& search, const RowLimit& limit) {
  return ListQueryRows(
      {.sql = QStringLiteral(
           "SELECT code, compname, ceoname, compsn, telno1, telno2, hpno, addr1, addr2, bigo"
           " FROM office"),
       .order = QStringLiteral("code")},
      search, limit, OfficeStore().fields(), kOrgFieldCount, RowFrom(listRow));
}

// Only rows with hidden = 0 are offered, ordered by compname, then ceoname, then code.
GridRows pick(const PickSearch& search, const RowLimit& limit) {
  return PickQueryRows(
      {.sql =
           QStringLiteral("SELECT code, compname, ceoname, telno1, telno2, hpno, addr1, addr2, bigo"
                          " FROM office WHERE hidden = 0"),
       .order = QStringLiteral("compname, ceoname, code")},
      search.fields, search.word, limit, OfficeStore().fields(), kOrgFieldCount,
      RowFrom(pickerRow));
}

// Counts every row, hidden ones included, passing the list window's name along.
int count() { return CountAllRows(QStringLiteral("office"), QLatin1String(kListForm)); }

}  // namespace OfficeLists

namespace StorehouseLists {

QList<FindKey> findKeys() {
  return {{QStringLiteral("코드"), QStringLiteral("code")},
          {QStringLiteral("창고명"), QStringLiteral("name")},
          {QStringLiteral("Tel,HP"), QStringLiteral("telno,hpno")},
          {QStringLiteral("주소일반"), QStringLiteral("addr1")},
          {QStringLiteral("주소번지"), QStringLiteral("addr2")},
          {QStringLiteral("메모"), QStringLiteral("bigo")}};
}

QList<SelectorField> pickerFields() {
  return {{"창고명", "name", "*s*", true},
          {"전화번호", "telno,hpno", "*s", true},
          {"번지", "addr2", "*s*"},
          {"메모", "bigo", "*s*"}};
}

// One builder serves both list and picker because both queries select the same seven columns:
// code, name, two phones joined, two address lines joined, and the memo.
QStringList row(const OrgRecord& s) {
  return {s[kSHouseCode], s[kSHouseName], ContactText({s[kSHouseTel], s[kSHouseMobile]}),
          AddressText(s[kSHouseAddr1], s[kSHouseAddr2]), s[kSHouseMemo]};
}

// Unlike the office list, warehouses are listed by name, then code.
GridRows list(const ListSearch& search, const RowLimit& limit) {
  return ListQueryRows(
      {.sql = QStringLiteral("SELECT code, name, telno, hpno, addr1, addr2, bigo FROM storehouse"),
       .order = QStringLiteral("name, code")},
      search, limit, StorehouseStore().fields(), kOrgFieldCount, RowFrom(row));
}

// The same columns and order as list, limited to rows with hidden = 0.
GridRows pick(const PickSearch& search, const RowLimit& limit) {
  return PickQueryRows(
      {.sql = QStringLiteral("SELECT code, name, telno, hpno, addr1, addr2, bigo FROM storehouse"
                             " WHERE hidden = 0"),
       .order = QStringLiteral("name, code")},
      search.fields, search.word, limit, StorehouseStore().fields(), kOrgFieldCount, RowFrom(row));
}

int count() { return CountAllRows(QStringLiteral("storehouse"), QLatin1String(kListForm)); }

}  // namespace StorehouseLists

namespace StaffLists {

QList<FindKey> findKeys() {
  return {{QStringLiteral("코드"), QStringLiteral("u.code")},
          {QStringLiteral("ID"), QStringLiteral("u.loginid")},
          {QStringLiteral("성명"), QStringLiteral("u.name")},
          {QStringLiteral("주민등록번호"), QStringLiteral("u.serial")},
          {QStringLiteral("Tel,HP"), QStringLiteral("u.telno,u.hpno")},
          {QStringLiteral("사업장"), QStringLiteral("o.compname")},
          {QStringLiteral("메모"), QStringLiteral("u.bigo")}};
}

QList<SelectorField> pickerFields() {
  return {{"코드", "code", "=", true},
          {"성명", "name", "*s*", true},
          {"전화번호", "telno,hpno", "*s"},
          {"번지", "addr2", "*s*"},
          {"메모", "bigo", "*s*"}};
}

// placeName comes from the joined office row because the place name is not one of the user
// editor's fields.
QStringList listRow(const OrgRecord& u, const QString& placeName) {
  return {u[kUserCode], u[kUserLogin], u[kUserName], ContactText({u[kUserTel], u[kUserMobile]}),
          placeName,    u[kUserMemo]};
}

QStringList pickerRow(const OrgRecord& u) {
  return {u[kUserCode], u[kUserName], ContactText({u[kUserTel], u[kUserMobile]}),
          AddressText(u[kUserAddr1], u[kUserAddr2]), u[kUserMemo]};
}

// The office's name is the sixth column the staff list's statement names.
constexpr int kStaffOfficeColumn = 5;

GridRows list(const ListSearch& search, const RowLimit& limit) {
  // The inner join on u.ocode = o.code leaves out users whose place row no longer exists.
  ListQuery query{
      .sql = QStringLiteral(
          "SELECT u.code AS code, u.loginid AS loginid, u.name AS name, u.telno AS telno,"
          " u.hpno AS hpno, o.compname AS compname, u.bigo AS bigo"
          " FROM local_user AS u, office AS o WHERE u.ocode = o.code"),
      .conditioned = true,
      .order = QStringLiteral("u.code")};
  // A session other than the administrator's is narrowed to its own user code, which is bound as a
  // parameter.
  if (!StaffStore::isAdministrator()) {
    query.sql += QStringLiteral(" AND u.code = ?");
    query.params << g_sUCode;
  }
  // Hidden users are left out of the list for every session, the administrator's included.
  query.sql += QStringLiteral(" AND u.hidden = 0");
  return ListQueryRows(query, search, limit, StaffStore::fields(), kOrgFieldCount,
                       [](const DbQuery& row, std::span<const QString> texts) {
                         // The mapped field texts are copied into a record so that listRow can
                         // index them by the kUser constants.
                         OrgRecord user;
                         std::copy(texts.begin(), texts.end(), user.field.begin());
                         // compname is not among StaffStore::fields(), so it is read straight from
                         // the query row at index 5: code is 0, loginid 1, name 2, telno 3, hpno 4
                         // and compname 5.
                         return listRow(user, row.text(kStaffOfficeColumn));
                       });
}

// Unlike list, the picker has no office join and no session filter, so every visible user is
// offered to any session.
GridRows pick(const PickSearch& search, const RowLimit& limit) {
  return PickQueryRows(
      {.sql = QStringLiteral("SELECT code, name, telno, hpno, addr1, addr2, bigo FROM local_user"
                             " WHERE hidden = 0"),
       .order = QStringLiteral("name, code")},
      search.fields, search.word, limit, StaffStore::fields(), kOrgFieldCount, RowFrom(pickerRow));
}

// Counts every user row, hidden ones included, whatever the session's rights.
int count() { return CountAllRows(QStringLiteral("local_user"), QLatin1String(kListForm)); }

}  // namespace StaffLists
