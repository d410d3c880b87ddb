#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/master_lists.h"
#include "masters/organisation/org_record.h"

// What the list windows (_admin) and pickers (_sel) of business places,
// warehouses and staff users show: their search fields, their rows as the
// grid's column texts (column 1 first), and the same row made from the
// editor's fields when its SyncUpdate callback patches the grid. A failed
// query has shown its box and gives no rows.

namespace OfficeLists {
inline const char* const kListForm = "FrmOffice_admin";
inline const char* const kPickerForm = "FrmOffice_sel";
inline constexpr int kDefaultFindKey = 1;  // "상호"

QList<FindKey> findKeys();
// The picker's search fields: the seven, "코드" and "상호" ticked unless the
// user chose otherwise.
QList<SelectorField> pickerFields();
// Every place (hidden ones too) by code: 코드, 상호, 사업자번호, 대표자,
// 연락처, 주소, 메모.
GridRows list(const ListSearch& search, const RowLimit& limit);
QStringList listRow(const OrgRecord& office);
// Visible places by name, representative and code: 코드, 상호, 대표자,
// 연락처, 주소, 메모.
GridRows pick(const PickSearch& search, const RowLimit& limit);
QStringList pickerRow(const OrgRecord& office);
// "전체 자료수": every row of the table.
int count();
}  // namespace OfficeLists

namespace StorehouseLists {
inline const char* const kListForm = "FrmSHouse_admin";
inline const char* const kPickerForm = "FrmSHouse_sel";
inline constexpr int kDefaultFindKey = 1;  // "창고명"

QList<FindKey> findKeys();
// "창고명" and "전화번호" ticked by default; no code field.
QList<SelectorField> pickerFields();
// Every warehouse (hidden ones too) by name and code: 코드, 창고명,
// 연락처, 주소, 메모.
GridRows list(const ListSearch& search, const RowLimit& limit);
// Visible warehouses, same columns and order.
GridRows pick(const PickSearch& search, const RowLimit& limit);
// The row of the list and of the picker alike.
QStringList row(const OrgRecord& storehouse);
int count();
}  // namespace StorehouseLists

namespace StaffLists {
inline const char* const kListForm = "FrmLUser_admin";
inline const char* const kPickerForm = "FrmLUser_sel";
inline constexpr int kDefaultFindKey = 1;  // "ID"

QList<FindKey> findKeys();
// "코드" and "성명" ticked by default.
QList<SelectorField> pickerFields();
// Visible users of an existing place by code: 코드, ID, 성명, 연락처,
// 소속 사업장, 메모. A session other than the administrator's sees only
// its own row.
GridRows list(const ListSearch& search, const RowLimit& limit);
QStringList listRow(const OrgRecord& user, const QString& placeName);
// Visible users by name and code: 코드, 성명, 연락처, 주소, 메모.
GridRows pick(const PickSearch& search, const RowLimit& limit);
QStringList pickerRow(const OrgRecord& user);
int count();
}  // namespace StaffLists
