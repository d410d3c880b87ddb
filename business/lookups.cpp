/*
 * Builds the contents of the lookup combos, either from fixed code sets or from master-table
 * queries, and looks up single names by code. Every table filler runs one query through tableList,
 * which puts "전체" first when asked and then adds one item per row, with column 0 as the code.
 * Selection is chosen by index, by code through indexOfCode, or by session office. The name
 * getters either let DbException reach the caller or catch it and show the module error box under
 * kModule.
 */
#include "business/lookups.h"

#include "common/numbers.h"
#include "common/search_conditions.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"

namespace {

// Module name passed to each error box shown here.
const QString kModule = QStringLiteral("modMain_SQL");

// Texts and codes pair by position; a missing code becomes an invalid QVariant, so the period
// list, built with no codes, holds only invalid codes.
LookupList fixedList(const QStringList& texts, const QVariantList& codes) {
  LookupList list;
  for (int i = 0; i < texts.size(); ++i) list.items.append({texts.at(i), codes.value(i)});
  return list;
}

// The prepended item has an invalid code, which shifts every index by one when `add` is set.
void prependBlank(LookupList& list, bool add, const QString& text) {
  if (add) list.items.prepend({text, QVariant()});
}

const QString kAll = QStringLiteral("전체");

// A filler from a table: "전체" first when asked, then one item per row of
// code (column 0) and text.
template <typename TextOf>
LookupList tableList(bool addAll, const QString& sql, const SqlParams& params, TextOf textOf) {
  LookupList list;
  prependBlank(list, addAll, kAll);
  Recordset rs;
  OpenRecordset(rs, sql, params);
  for (; !rs.atEnd(); rs.moveNext()) list.items.append({textOf(rs), rs.value(0)});
  return list;
}

// A list of code and name (column 1), selected by index.
LookupList nameList(bool addAll, const QString& sql, int index) {
  // The `index` counts the "전체" item when one is added.
  LookupList list = tableList(addAll, sql, {}, [](const Recordset& rs) { return rs.text(1); });
  list.selectIfBelowCount(index);
  return list;
}

// Skips items with invalid codes, such as the blank or "전체" items, and compares the rest as
// integers. For example, in [전체, 3, 7], code 7 gives index 2, and code 9 gives -1.
int indexOfCode(const LookupList& list, const QVariant& code) {
  for (int i = 0; i < list.count(); ++i) {
    const QVariant& c = list.items.at(i).code;
    if (c.isValid() && c.toLongLong() == code.toLongLong()) return i;
  }
  return -1;
}

QString nameOf(const QString& sql, const QVariant& code) {
  return NullToStr(GetSQLValue(sql, {code}));
}

}  // namespace

LookupList FillCustTypeCombo(bool addEmpty) {
  LookupList list =
      fixedList({QStringLiteral("매입처"), QStringLiteral("매출처"), QStringLiteral("매입.매출처")},
                {0, 1, 2});
  prependBlank(list, addEmpty, QString());
  // Index 0 is the blank item when one is added, otherwise the first type.
  list.selected = 0;
  return list;
}

LookupList FillPayTypeCombo(bool addAll) {
  LookupList list =
      fixedList({QStringLiteral("현금"), QStringLiteral("어음"), QStringLiteral("카드"),
                 QStringLiteral("통장"), QStringLiteral("당좌"), QStringLiteral("가계")},
                {1, 2, 5, 6, 3, 4});
  prependBlank(list, addAll, kAll);
  list.selected = 0;
  return list;
}

LookupList FillBillTypeCombo(bool addAll) {
  LookupList list = fixedList(
      {QStringLiteral("어음"), QStringLiteral("당좌"), QStringLiteral("가계")}, {1, 2, 3});
  prependBlank(list, addAll, kAll);
  list.selected = 0;
  return list;
}

LookupList FillVATModeCombo(bool addEmpty) {
  LookupList list = fixedList({QStringLiteral("0 계산안함"), QStringLiteral("1 부가세포함"),
                               QStringLiteral("2 부가세별도")},
                              {0, 1, 2});
  prependBlank(list, addEmpty, QString());
  list.selected = 0;
  return list;
}

LookupList FillMatchModeCombo(int index) {
  const QStringList texts = MatchModeTexts();
  QVariantList codes;
  // Each code is derived from its own text, so the order of texts decides the order of items.
  for (const QString& t : texts) codes << MatchModeCode(t);
  LookupList list = fixedList(texts, codes);
  list.selectIfBelowCount(index);
  list.listWidth = 2500;
  list.listHeight = 2000;
  return list;
}

CostMethodLists FillCostMethodCombo(int methodCode, int periodIndex) {
  CostMethodLists lists;
  lists.method = fixedList(
      {QStringLiteral("선입선출"), QStringLiteral("평균매입가"), QStringLiteral("기본매입가")},
      {0, 1, 2});
  // An unknown non-negative code, such as 5, gives -1 from indexOfCode, so nothing is selected.
  lists.method.selected = methodCode < 0 ? 0 : indexOfCode(lists.method, methodCode);
  lists.period = fixedList({QStringLiteral("당일 평균"), QStringLiteral("당월 평균"),
                            QStringLiteral("두달 평균"), QStringLiteral("당해 평균")},
                           {});
  lists.period.selectIfBelowCount(periodIndex);
  return lists;
}

LookupList FillOfficeCombo(bool addAll) {
  LookupList list =
      tableList(addAll, QStringLiteral("SELECT code, compname FROM office ORDER BY compname"), {},
                [](const Recordset& rs) { return rs.text(1); });
  // Selects the session's office; -1 when no row carries that code.
  list.selected = indexOfCode(list, g_iOCode);
  list.listHeight = 5000;
  return list;
}

LookupList FillSHouseCombo(bool addAll, qint64 shouseCode, int listWidth) {
  LookupList list =
      tableList(addAll, QStringLiteral("SELECT code, name FROM storehouse ORDER BY name"), {},
                [](const Recordset& rs) { return rs.text(1); });
  const int found = indexOfCode(list, shouseCode);
  // Unlike the office list, a code that is not found falls back to the first item.
  list.selected = found >= 0 ? found : 0;
  list.listWidth = listWidth;
  list.listHeight = 3440;
  return list;
}

LookupList FillPClassCombo(bool addAll, int index) {
  LookupList list =
      nameList(addAll, QStringLiteral("SELECT code, name FROM pclass ORDER BY name"), index);
  list.listWidth = 3000;
  list.listHeight = 5000;
  return list;
}

LookupList FillCRCardCombo(bool addAll, int index) {
  return nameList(addAll,
                  QStringLiteral("SELECT code, name FROM crcard WHERE hidden = 0 ORDER BY name"),
                  index);
}

LookupList FillBankBookCombo(bool addAll, int index) {
  LookupList list = tableList(
      addAll,
      QStringLiteral(
          "SELECT code, bkname, number, name FROM bankbook WHERE ocode = ? AND hidden = 0 "
          "ORDER BY bkname, number"),
      {g_iOCode}, [](const Recordset& rs) {
        // Item text is "bkname name(number)", using columns 1, 3 and 2.
        return rs.text(1) + QLatin1Char(' ') + rs.text(3) + QLatin1Char('(') + rs.text(2) +
               QLatin1Char(')');
      });
  list.selectIfBelowCount(index);
  return list;
}

LookupList FillQltyCombo(int index) {
  return nameList(false, QStringLiteral("SELECT code, name FROM qlty ORDER BY name, code"), index);
}

LookupList FillSaleTypeCombo(bool addAll, int index) {
  return nameList(
      addAll, QStringLiteral("SELECT code, name FROM saletype WHERE code <> 1 ORDER BY name, code"),
      index);
}

QString GetPayTypeName(int code) {
  switch (code) {
    case 1:
      return QStringLiteral("현금");
    case 2:
      return QStringLiteral("어음");
    case 3:
      return QStringLiteral("당좌");
    case 4:
      return QStringLiteral("가계");
    case 5:
      return QStringLiteral("카드");
    case 6:
      return QStringLiteral("통장");
    default:
      return QString(QLatin1String(""));
  }
}

QString GetVATModeName(int mode) {
  switch (mode) {
    case 0:
      return QStringLiteral("면세");
    case 1:
      return QStringLiteral("포함");
    case 2:
      return QStringLiteral("별도");
    default:
      return QString(QLatin1String(""));
  }
}

QString GetDelTypeName(int state) {
  switch (state) {
    case 0:
      return QStringLiteral("미납");
    case 1:
      return QStringLiteral("완납");
    case 2:
      return QStringLiteral("취소");
    case 3:
      return QStringLiteral("보관");
    case 4:
      return QStringLiteral("연기");
    default:
      // Any state outside 0 to 4 is shown with this text rather than as empty.
      return QStringLiteral("오류");
  }
}

QString GetName_User(const QString& code) {
  return nameOf(QStringLiteral("SELECT name FROM local_user WHERE code = ?"), CutAtNul(code));
}

QString GetCarNo(const QString& code) {
  bool ok = false;
  // A code whose trimmed text is not a whole number returns the empty text without a query.
  const qint64 number = code.trimmed().toLongLong(&ok);
  if (!ok) return QString(QLatin1String(""));  // no vehicle has a code that is not a number
  return nameOf(QStringLiteral("SELECT carno FROM delcar WHERE code = ?"), number);
}

QString GetName_Cust(const QString& code) {
  return nameOf(QStringLiteral("SELECT compname FROM customer WHERE code = ?"), CutAtNul(code));
}

QString GetName_SHouse(qint64 code) {
  return nameOf(QStringLiteral("SELECT name FROM storehouse WHERE code = ?"), code);
}

QString GetName_SaleType(qint64 code) {
  return nameOf(QStringLiteral("SELECT name FROM saletype WHERE code = ?"), code);
}

QString GetName_Prod(const QString& code, bool withNorm) {
  QString result(QLatin1String(""));
  // Errors are caught here, so the caller gets whatever `result` held when the error was thrown,
  // usually the empty text.
  try {
    DbQuery row(QStringLiteral("SELECT name, norm FROM product_m WHERE code = ?"),
                {CutAtNul(code)});
    if (row.next()) {
      result = row.text(0);
      // AppendParen receives the raw norm value and decides how it is attached.
      if (withNorm) result = AppendParen(result, row.value(1));
    }
  } catch (const DbException& e) {
    ShowModuleError(e.info(), QStringLiteral("GetName_Prod"), kModule);
  }
  return result;
}

void GetPnameInSale(int side, const QString& lineCode, QString& name) {
  // Any other side returns before the query, with `name` left as it was.
  if (side != 0 && side != 1) return;
  // The table name comes only from these two literals, so nothing typed reaches the `%1`
  // placeholder.
  const QString table = side == 1 ? QStringLiteral("sale") : QStringLiteral("buy");
  try {
    DbQuery row(QStringLiteral("SELECT pname, pnorm FROM %1 WHERE code = ?").arg(table),
                {CutAtNul(lineCode)});
    // A missing line sets `name` to the empty text. An error skips this assignment, so `name`
    // keeps its old value.
    name = row.next() ? AppendParen(row.text(0), row.value(1)) : QString(QLatin1String(""));
  } catch (const DbException& e) {
    ShowModuleError(e.info(), QStringLiteral("GetPnameInSale"), kModule);
  }
}

QString FindPCodeByName(const QString& name, const QString& norm) {
  const QString code = NullToStr(GetSQLValue(
      QStringLiteral(
          "SELECT code FROM product_m WHERE UPPER(name) = UPPER(?) AND UPPER(norm) = UPPER(?) "
          "ORDER BY code LIMIT 1"),
      {CutAtNul(name), CutAtNul(norm)}));
  // No match, or a NULL code read through NullToStr, gives "000000".
  return code.isEmpty() ? QStringLiteral("000000") : code;
}

QString GetPCodeByName(const QString& name, const QString& norm) {
  try {
    return FindPCodeByName(name, norm);
  } catch (const DbException& e) {
    ShowModuleError(e.info(), QStringLiteral("GetPCodeByName"), kModule);
    return QString(QLatin1String(""));
  }
}
