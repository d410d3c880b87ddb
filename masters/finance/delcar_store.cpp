/*
 * Reads, writes, deletes and lists the delivery vehicles of the delcar table, keyed by a code the
 * database gives. save normalises and checks the record and asks about a car number already used
 * in the session's place. Inside RunStoreSave it either updates by code or inserts with the place
 * and today's date, taking the returned code. remove hands RunMasterDelete the sale and buy
 * columns that keep a vehicle in use, MaskedJuminNo hides a resident number after its seventh
 * digit, and the list and picker share a place-limited query.
 */
#include "masters/finance/delcar_store.h"

#include "business/pickers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "masterdata/master_store.h"
#include "masters/finance/place_query.h"
#include "platform/interaction.h"

namespace {

const QString kDelCarTable = QStringLiteral("delcar");
const QString kDelCarKey = QStringLiteral("code");

// The digits of a resident number shown unmasked: the birth date and the
// digit after it.
constexpr int kShownDigits = 7;

}  // namespace

namespace DelCarStore {

const QList<EditorField>& fields() {
  // clang-format off
  static const QList<EditorField> list{
      {kCarNo, "carno", 20},
      {kCarFare, "fare", 0, FieldInput::Amount, kAmountDecimals},
      {kCarDriver, "drvname", 20},
      {kCarTel1, "tel1", 14, FieldInput::Telephone},
      {kCarTel2, "tel2", 14, FieldInput::Telephone},
      {kCarMemo, "bigo", 50},
      {kCarZip, "zipcode", 7},
      {kCarAddr1, "addr1", 60},
      {kCarAddr2, "addr2", 40},
      {kCarJumin, "juminno", 14},
      {kCarModel, "carmodel", 20},
      {kCarYear, "carmakeyear", 10},
      {kCarCeo, "sa_name", 20},
      {kCarBizNo, "sa_no", 20},
      {kCarBizType, "sa_status", 40},
      {kCarBizItem, "sa_item", 40},
  };
  // clang-format on
  return list;
}

bool load(qint64 code, DelCarRecord& record) {
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT * FROM delcar WHERE code = ?"), {code});
  if (rs.atEnd()) return false;
  ReadFields(rs, fields(), record.texts());
  return true;
}

SaveResult save(DelCarRecord& record, EditorMode mode, qint64& code) {
  SaveResult result;
  NormaliseFields(fields(), record.texts());
  if (StopOnRefusal(IsEmptyField(record[kCarNo])
                        ? RequiredRefusal(kCarNo, QStringLiteral("차량번호"))
                        : FieldRefusal{},
                    result))
    return result;
  const bool editing = mode == kModeEdit;
  // The code is kept in saved during the save, so the caller's code changes only after
  // RunStoreSave succeeds.
  qint64 saved = code;
  const auto ask = [&] {
    QString carNo = record[kCarNo];
    // The duplicate check covers only the session's place. When editing, the vehicle's own row is
    // left out, so keeping its number is no duplicate.
    const QString place =
        editing ? QStringLiteral("ocode = ? AND code <> ?") : QStringLiteral("ocode = ?");
    const SqlParams placeParams = editing ? SqlParams{g_iOCode, saved} : SqlParams{g_iOCode};
    return !CheckDuplicate(kDelCarTable, QStringLiteral("carno"), carNo, place, placeParams, true,
                           QStringLiteral("차량번호"));
  };
  const auto write = [&] {
    if (editing) {
      // fields() lists no code column, so the last value, the one the UPDATE's key takes, is set
      // to saved, the code passed in.
      SqlParams values = UpdateValues(fields(), record.texts(), kDelCarKey);
      values.last() = saved;
      return ExecOrThrow(UpdateSql(kDelCarTable, fields(), kDelCarKey), values) == 0
                 ? SaveFailedText()
                 : QString();
    }
    // regdate is today's date from Seam().now() in yyyy-MM-dd form, written only on insert.
    const QString today = Seam().now().date().toString(QStringLiteral("yyyy-MM-dd"));
    saved = GetSQLValue(InsertSql(kDelCarTable, fields(),
                                  {QStringLiteral("ocode"), QStringLiteral("regdate")}) +
                            QStringLiteral(" RETURNING code"),
                        InsertValues(fields(), record.texts(), {g_iOCode, today}))
                .toLongLong();
    return QString();
  };
  if (!RunStoreSave(QLatin1String(kDCarForm), ask, write)) return result;
  code = saved;
  result.ok = true;
  // Only a new vehicle gets addedRec: its new code and car number joined by JoinPickerResult.
  if (!editing) result.addedRec = JoinPickerResult({QString::number(saved), record[kCarNo]});
  return result;
}

bool remove(qint64 code) {
  MasterDelete del;
  del.table = kDelCarTable;
  del.keyColumn = kDelCarKey;
  del.code = code;
  // A vehicle cannot be deleted while sale or buy rows name its code in delcarcode.
  del.rules = {{"sale", "delcarcode", "매출전표"}, {"buy", "delcarcode", "매입전표"}};
  return RunMasterDelete(del);
}

}  // namespace DelCarStore

QString MaskedJuminNo(const QString& juminNo) {
  QString shown;
  int digits = 0;
  // Every character other than '-' or whitespace counts toward the seven shown, and later ones
  // become '*'. For example, "123456-7890123" keeps "123456-7" and then masks six, giving
  // "123456-7******".
  for (const QChar c : juminNo) {
    const bool separator = c == QLatin1Char('-') || c.isSpace();
    if (digits >= kShownDigits && !separator)
      shown += QLatin1Char('*');
    else
      shown += c;
    if (!separator) ++digits;
  }
  return shown;
}

namespace DelCarLists {

QList<FindKey> findKeys() {
  return {{QStringLiteral("차번호"), QStringLiteral("carno")},
          {QStringLiteral("운전자명"), QStringLiteral("drvname")},
          {QStringLiteral("연락처"), QStringLiteral("tel1")},
          {QStringLiteral("비고"), QStringLiteral("bigo")}};
}

QList<SelectorField> pickerFields() {
  return {{"차번호", "carno", "*s*", true},
          {"운전자명", "drvname", "*s*", true},
          {"비고", "bigo", "*s*"}};
}

QStringList listRow(const DelCarRecord& c, qint64 code) {
  // The code is the last column in both rows. listRow includes tel1, pickerRow does not.
  return {c[kCarNo], c[kCarFare], c[kCarDriver], c[kCarTel1], c[kCarMemo], QString::number(code)};
}

QStringList pickerRow(const DelCarRecord& c, qint64 code) {
  return {c[kCarNo], c[kCarFare], c[kCarDriver], c[kCarMemo], QString::number(code)};
}

namespace {

// The vehicles by number; a number used twice keeps the order they came in.
constexpr const char* kCarOrder = "carno, code";

// The vehicle's key is the first column both statements name.
template <QStringList (*Row)(const DelCarRecord&, qint64)>
QStringList rowOf(const DbQuery& row, std::span<const QString> texts) {
  // The texts are copied in order into the record's field array, so Row reads them by the editor's
  // indexes. The code itself comes from the row's column 0.
  DelCarRecord car;
  std::copy(texts.begin(), texts.end(), car.field.begin());
  return Row(car, row.value(0).toLongLong());
}

}  // namespace

GridRows list(const ListSearch& search, const RowLimit& limit) {
  // list and pick both go through PlaceQuery for delcar with the same car-number-then-code order.
  return ListQueryRows(PlaceQuery("delcar", "code, carno, fare, drvname, tel1, bigo", kCarOrder),
                       search, limit, DelCarStore::fields(), DelCarRecord::kCount, rowOf<listRow>);
}

GridRows pick(const PickSearch& search, const RowLimit& limit) {
  return PickQueryRows(PlaceQuery("delcar", "code, carno, fare, drvname, bigo", kCarOrder),
                       search.fields, search.word, limit, DelCarStore::fields(),
                       DelCarRecord::kCount, rowOf<pickerRow>);
}

// Unlike list, which goes through PlaceQuery, this counts every row of delcar.
int count() { return CountAllRows(kDelCarTable, QLatin1String(kListForm)); }

}  // namespace DelCarLists
