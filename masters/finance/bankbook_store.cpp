/*
 * Describes the bankbook table to the shared NumberedStore and builds the list and picker rows
 * from it. The store names the editable fields, the two required ones, the account number as the
 * duplicate check, the values written only on insert, and the slip and cash-book rows that keep an
 * account in use. The list and the picker run the same place-limited query and map each record to
 * grid columns through row. count counts the whole table.
 */
#include "masters/finance/bankbook_store.h"

#include <limits>

#include "core/session.h"
#include "masters/finance/place_query.h"

namespace {

const QString kBankBookTable = QStringLiteral("bankbook");

// The typing limit of the code is two digits; an automatic code goes on
// past it.
constexpr qint64 kMaxCode = std::numeric_limits<qint32>::max();

}  // namespace

// The function-local static is built on the first call and shared by every later caller. The
// insertOnly lambdas read g_iOCode when an insert runs, not when the store is built.
const NumberedStore& BankBookStore() {
  // clang-format off
  static const NumberedStore store({
      .table = kBankBookTable,
      .formName = QString::fromLatin1(kBBookForm),
      .fields = {
          {kBBookCode, "code", 2, FieldInput::Number},
          {kBBookNumber, "number", 20},
          {kBBookBank, "bkname", 30},
          {kBBookName, "name", 20},
          {kBBookMemo, "bigo", 50},
      },
      .required = {{kBBookNumber, "계좌번호"}, {kBBookBank, "은행명"}},
      .duplicateField = kBBookNumber,
      .duplicateLabel = QStringLiteral("계좌번호"),
      .addedField = kBBookNumber,
      .maxCode = kMaxCode,
      .firstIsSystem = false,
      .insertOnly = {{"ocode", [] { return QVariant(g_iOCode); }},
                     {"limitamt", [] { return QVariant(0); }}},
      .inUse = {
          {.table = "receive", .field = "subcode", .label = "입금전표", .extra = "type = 6",
           .quoted = true},
          {.table = "payment", .field = "subcode", .label = "출금전표", .extra = "type = 6",
           .quoted = true},
          {.table = "cashbook", .field = "subcode", .label = "경비관리", .extra = "ctype = 2"},
      },
  });
  // clang-format on
  return store;
}

namespace BankBookLists {

QList<FindKey> findKeys() {
  return {{QStringLiteral("코드"), QStringLiteral("code"), true},
          {QStringLiteral("은행명"), QStringLiteral("bkname")},
          {QStringLiteral("계좌번호"), QStringLiteral("number")},
          {QStringLiteral("계좌명"), QStringLiteral("name")},
          {QStringLiteral("메모"), QStringLiteral("bigo")}};
}

QList<SelectorField> pickerFields() {
  return {{"코드", "code", "=", true, true},
          {"은행명", "bkname", "*s*", true},
          {"계좌번호", "number", "*s", true},
          {"계좌명", "name", "*s*"},
          {"메모", "bigo", "*s*"}};
}

QStringList row(const BankBookRecord& a) {
  // Columns follow the grid order 코드, 은행명, 계좌번호, 계좌명, 메모, not the field index order; the memo sits
  // at index 13.
  return {a[kBBookCode], a[kBBookBank], a[kBBookNumber], a[kBBookName], a[kBBookMemo]};
}

namespace {

ListQuery accountsQuery() {
  // Both list and pick run this query, ordered by bank name and then account number.
  return PlaceQuery("bankbook", "code, bkname, number, name, bigo", "bkname, number");
}

}  // namespace

GridRows list(const ListSearch& search, const RowLimit& limit) {
  return ListQueryRows(accountsQuery(), search, limit, BankBookStore().fields(),
                       BankBookRecord::kCount, RowFrom(row));
}

GridRows pick(const PickSearch& search, const RowLimit& limit) {
  return PickQueryRows(accountsQuery(), search.fields, search.word, limit, BankBookStore().fields(),
                       BankBookRecord::kCount, RowFrom(row));
}

// Unlike list, which goes through PlaceQuery, this counts every row of the table.
int count() { return CountAllRows(kBankBookTable, QLatin1String(kListForm)); }

}  // namespace BankBookLists
