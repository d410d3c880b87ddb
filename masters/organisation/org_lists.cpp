#include "masters/organisation/org_lists.h"

#include <functional>
#include <tuple>

#include "common/search_conditions.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/storehouse_store.h"

namespace {

using RowOf = std::function<QStringList(const Recordset&, const FieldRecord&)>;

GridRows readRows(const QString& sql, const SqlParams& params, const QList<EditorField>& fields,
                  const RowOf& rowOf) {
  Recordset rs;
  OpenRecordset(rs, sql, params);
  GridRows rows;
  for (; !rs.atEnd(); rs.moveNext()) {
    FieldRecord record;
    ReadFields(rs, fields, record);
    rows.append(rowOf(rs, record));
  }
  return rows;
}

// The list window's query: the base ("SELECT … FROM …", `conditioned`
// when it has a WHERE of its own), the search after
// " WHERE " or " AND ", the order and the limit.
GridRows listRows(QString sql, bool conditioned, const QString& order, const ListSearch& search,
                  const RowLimit& limit, const QList<EditorField>& fields, const RowOf& rowOf,
                  SqlParams params = {}) {
  if (!search.word.isEmpty()) {
    const SqlCond cond = BuildFindCond(search.columns, search.word, search.matchMode);
    if (conditioned)
      AppendAnd(sql, params, cond.grouped());
    else
      AppendWhere(sql, params, cond);
  }
  sql += QStringLiteral(" ORDER BY ") + order;
  limit.appendTo(sql, params);
  return readRows(sql, params, fields, rowOf);
}

GridRows pickerRows(QString sql, const QString& order, const FindFieldList& selector,
                    const QString& word, const RowLimit& limit, const QList<EditorField>& fields,
                    const RowOf& rowOf) {
  SqlParams params;
  selector.appendSearch(sql, params, word);
  sql += QStringLiteral(" ORDER BY ") + order;
  limit.appendTo(sql, params);
  return readRows(sql, params, fields, rowOf);
}

int countAll(const QString& table, const char* form) {
  try {
    return CountRows(table);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("ShowRecCount"), QLatin1String(form));
    return 0;
  }
}

void setUpSelector(FindFieldList& selector, const char* form,
                   const QList<std::tuple<const char*, const char*, const char*>>& items,
                   int defaultA, int defaultB) {
  selector.setParentName(QLatin1String(form));
  for (const auto& [caption, columns, mode] : items)
    selector.AddFItem(QString::fromUtf8(caption), QLatin1String(columns), QLatin1String(mode));
  selector.SelDefFItem(defaultA);
  selector.SelDefFItem(defaultB);
  selector.ReadSetting();
}

template <typename Builder>
RowOf fromRecord(Builder builder) {
  return [builder](const Recordset&, const FieldRecord& record) { return builder(record); };
}

}  // namespace

QString ContactText(const QStringList& candidates) {
  for (const QString& text : candidates)
    if (!text.isEmpty()) return text;
  return QString();
}

QString AddressText(const QString& addr1, const QString& addr2) {
  return addr1 + QLatin1Char(' ') + addr2;
}

namespace OfficeLists {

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

void setUpPickerFields(FindFieldList& fields) {
  setUpSelector(fields, kPickerForm,
                {{"코드", "code", "="},
                 {"상호", "compname", "*s*"},
                 {"대표자", "ceoname", "*s*"},
                 {"사업자번호", "compsn", "*s*"},
                 {"전화번호", "telno1,telno2,hpno", "*s"},
                 {"번지", "addr2", "*s*"},
                 {"메모", "bigo", "*s*"}},
                0, 1);
}

QStringList listRow(const FieldRecord& o) {
  return {o[kOfficeCode],
          o[kOfficeName],
          o[kOfficeRegNo],
          o[kOfficeCeo],
          ContactText({o[kOfficeTel1], o[kOfficeTel2], o[kOfficeMobile]}),
          AddressText(o[kOfficeAddr1], o[kOfficeAddr2]),
          o[kOfficeMemo]};
}

QStringList pickerRow(const FieldRecord& o) {
  return {o[kOfficeCode],
          o[kOfficeName],
          o[kOfficeCeo],
          ContactText({o[kOfficeTel1], o[kOfficeTel2], o[kOfficeMobile]}),
          AddressText(o[kOfficeAddr1], o[kOfficeAddr2]),
          o[kOfficeMemo]};
}

GridRows list(const ListSearch& search, const RowLimit& limit) {
  return listRows(
      QStringLiteral(
          "SELECT code, compname, ceoname, compsn, telno1, telno2, hpno, addr1, addr2, bigo"
          " FROM office"),
      false, QStringLiteral("code"), search, limit, OfficeStore().fields(), fromRecord(listRow));
}

GridRows pick(const FindFieldList& fields, const QString& word, const RowLimit& limit) {
  return pickerRows(
      QStringLiteral("SELECT code, compname, ceoname, telno1, telno2, hpno, addr1, addr2, bigo"
                     " FROM office WHERE hidden = 0"),
      QStringLiteral("compname, ceoname, code"), fields, word, limit, OfficeStore().fields(),
      fromRecord(pickerRow));
}

int count() { return countAll(QStringLiteral("office"), kListForm); }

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

void setUpPickerFields(FindFieldList& fields) {
  setUpSelector(fields, kPickerForm,
                {{"창고명", "name", "*s*"},
                 {"전화번호", "telno,hpno", "*s"},
                 {"번지", "addr2", "*s*"},
                 {"메모", "bigo", "*s*"}},
                0, 1);
}

QStringList row(const FieldRecord& s) {
  return {s[kSHouseCode], s[kSHouseName], ContactText({s[kSHouseTel], s[kSHouseMobile]}),
          AddressText(s[kSHouseAddr1], s[kSHouseAddr2]), s[kSHouseMemo]};
}

GridRows list(const ListSearch& search, const RowLimit& limit) {
  return listRows(
      QStringLiteral("SELECT code, name, telno, hpno, addr1, addr2, bigo FROM storehouse"), false,
      QStringLiteral("name, code"), search, limit, StorehouseStore().fields(), fromRecord(row));
}

GridRows pick(const FindFieldList& fields, const QString& word, const RowLimit& limit) {
  return pickerRows(
      QStringLiteral("SELECT code, name, telno, hpno, addr1, addr2, bigo FROM storehouse"
                     " WHERE hidden = 0"),
      QStringLiteral("name, code"), fields, word, limit, StorehouseStore().fields(),
      fromRecord(row));
}

int count() { return countAll(QStringLiteral("storehouse"), kListForm); }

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

void setUpPickerFields(FindFieldList& fields) {
  setUpSelector(fields, kPickerForm,
                {{"코드", "code", "="},
                 {"성명", "name", "*s*"},
                 {"전화번호", "telno,hpno", "*s"},
                 {"번지", "addr2", "*s*"},
                 {"메모", "bigo", "*s*"}},
                0, 1);
}

QStringList listRow(const FieldRecord& u, const QString& placeName) {
  return {u[kUserCode], u[kUserLogin], u[kUserName], ContactText({u[kUserTel], u[kUserMobile]}),
          placeName,    u[kUserMemo]};
}

QStringList pickerRow(const FieldRecord& u) {
  return {u[kUserCode], u[kUserName], ContactText({u[kUserTel], u[kUserMobile]}),
          AddressText(u[kUserAddr1], u[kUserAddr2]), u[kUserMemo]};
}

GridRows list(const ListSearch& search, const RowLimit& limit) {
  QString sql = QStringLiteral(
      "SELECT u.code AS code, u.loginid AS loginid, u.name AS name, u.telno AS telno, u.hpno AS "
      "hpno,"
      " o.compname AS compname, u.bigo AS bigo FROM local_user AS u, office AS o WHERE u.ocode = "
      "o.code");
  SqlParams params;
  if (!StaffStore::isAdministrator()) {
    sql += QStringLiteral(" AND u.code = ?");
    params << g_sUCode;
  }
  sql += QStringLiteral(" AND u.hidden = 0");
  return listRows(
      sql, true, QStringLiteral("u.code"), search, limit, StaffStore::fields(),
      [](const Recordset& rs, const FieldRecord& user) {
        return listRow(user, rs.text(QStringLiteral("compname")));
      },
      params);
}

GridRows pick(const FindFieldList& fields, const QString& word, const RowLimit& limit) {
  return pickerRows(
      QStringLiteral("SELECT code, name, telno, hpno, addr1, addr2, bigo FROM local_user"
                     " WHERE hidden = 0"),
      QStringLiteral("name, code"), fields, word, limit, StaffStore::fields(),
      fromRecord(pickerRow));
}

int count() { return countAll(QStringLiteral("local_user"), kListForm); }

}  // namespace StaffLists
