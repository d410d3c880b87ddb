/*
 * Loads, checks and saves products for the editor: the shared row in `product_m` and the session
 * place's price row in `product_d`, plus, for a new product, price rows in every office and
 * opening and live stock rows in every office and warehouse. `save` hands two steps to
 * RunStoreSave: `ask` (code completion and the duplicate questions), then `write` (the late checks
 * and the statements). A refusal in either step sets `focus`, which becomes the result's focus
 * field. `fields()` joins the two field arrays, and each entry carries its ProductField index.
 */
#include "masters/products/product_store.h"

#include <QDateTime>

#include "business/pickers.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/session.h"
#include "masterdata/master_store.h"
#include "platform/interaction.h"

namespace {

const QString kTable = QStringLiteral("product_m");
const QString kCode = QStringLiteral("code");
constexpr int kCodeLength = 6;

// The fields kept in `product_m`, and those kept per place in `product_d`.
const QList<EditorField>& productFields() {
  static const QList<EditorField> list{
      {kProdCode, "code", kCodeLength, FieldInput::Capitals},
      {kProdCode2, "code2", 10, FieldInput::Capitals},
      {kProdBarcode, "bcode", 20},
      {kProdName, "name", 40},
      {kProdNorm, "norm", 40},
      {kProdUnit, "unit", 10},
      {kProdMemo, "bigo", 50},
      {kProdPackQnt, "packqnt", 0, FieldInput::Amount, 0},
  };
  return list;
}

// The price fields are not part of the `product_m` statements; insertProduct and updateProduct
// write them to `product_d` by hand.
const QList<EditorField>& placeFields() {
  static const QList<EditorField> list{
      {kProdBuyPrice, "buyprice", 0, FieldInput::Amount, kPriceDecimals},
      {kProdSalePrice, "saleprice", 0, FieldInput::Amount, kPriceDecimals},
      {kProdSafeQnt, "safeqnt", 0, FieldInput::Amount, kQuantityDecimals},
  };
  return list;
}

// The columns of `product_m` that are not in the field array, and their values.
const QStringList& otherColumns() {
  // Positional with otherValues: a column added or moved here must be added or moved there in the
  // same place, or values land in the wrong columns.
  static const QStringList columns{QStringLiteral("taxmode"), QStringLiteral("classcode"),
                                   QStringLiteral("bmanage"), QStringLiteral("lastmodify"),
                                   QStringLiteral("ccode"),   QStringLiteral("qcode"),
                                   QStringLiteral("ptype")};
  return columns;
}

// The same order as otherColumns: bmanage is stored as 1 or 0, and lastmodify gets the save time
// `now`.
SqlParams otherValues(const ProductRecord& r, const QString& now) {
  return {r.taxmode, r.classcode, r.stockManaged ? 1 : 0, now, r.supplier, r.qcode, r.ptype};
}

double number(const QString& text) { return TypedAmount(text); }

QString supplierNotConfirmedText() {
  return JoinLines({QStringLiteral("주매입처 입력후 엔터를 치지 않아 코드를 알수 없습니다."),
                    QStringLiteral("주매입처에서 엔터를 치세요.")});
}

// Codes are kept in capitals: the key itself answers.
bool codeTaken(const QString& code) {
  return CountRows(kTable, QStringLiteral("code = ?"), {code}) > 0;
}

// Rows of an earlier product of the same code that were left behind when it
// was deleted: a new product must not take over its prices or stock.
void removeLeftRows(const QString& code) {
  for (const char* table : {"product_d", "invn_base", "invn_real", "multy_price"})
    ExecOrThrow(QStringLiteral("DELETE FROM %1 WHERE pcode = ?").arg(QLatin1String(table)), {code});
}

void insertProduct(const ProductRecord& r, const QString& now) {
  // regdate is the date part of `now`: the first ten characters of "yyyy-MM-dd HH:mm:ss" are
  // "yyyy-MM-dd".
  ExecOrThrow(
      InsertSql(kTable, productFields(), otherColumns() + QStringList{QStringLiteral("regdate")}),
      InsertValues(productFields(), r.texts(), otherValues(r, now) + SqlParams{now.left(10)}));
  // This runs before the `product_d` and stock inserts below, so rows of an earlier product with
  // this code are gone before the new rows are written.
  removeLeftRows(r[kProdCode]);
  // Every place starts with the prices and safety stock typed.
  ExecOrThrow(
      QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt)"
                     " SELECT ?, code, ?, ?, ? FROM office ORDER BY code"),
      {r[kProdCode], number(r[kProdBuyPrice]), number(r[kProdSalePrice]), number(r[kProdSafeQnt])});
  ProductStore::CreateBaseInvnRows(r[kProdCode], number(r[kProdBuyPrice]));
}

// False when the product is gone.
bool updateProduct(const ProductRecord& r, const QString& now, const ProductStore::Shown& shown) {
  const QString& code = r[kProdCode];
  // ExecOrThrow's count of changed rows is 0 when the code no longer exists, and save then answers
  // SaveFailedText.
  if (ExecOrThrow(UpdateSql(kTable, productFields(), kCode, otherColumns()),
                  UpdateValues(productFields(), r.texts(), kCode, otherValues(r, now))) == 0)
    return false;
  const double buy = number(r[kProdBuyPrice]);
  const SqlParams prices{buy, number(r[kProdSalePrice]), number(r[kProdSafeQnt])};
  // Only the session's place; a product without a row there (typed into an
  // empty editor) gets one, so that the prices typed are not lost.
  if (ExecOrThrow(QStringLiteral("UPDATE product_d SET buyprice = ?, saleprice = ?, safeqnt = ?"
                                 " WHERE pcode = ? AND ocode = ?"),
                  prices + SqlParams{code, g_iOCode}) == 0)
    ExecOrThrow(QStringLiteral("INSERT INTO product_d (buyprice, saleprice, safeqnt, pcode, ocode)"
                               " VALUES (?, ?, ?, ?, ?)"),
                prices + SqlParams{code, g_iOCode});
  // Opening layers still without a price, in every place, warehouse and
  // month, take the purchase price; priced layers keep theirs.
  if (buy != 0)
    ExecOrThrow(QStringLiteral("UPDATE invn_base SET price = ?"
                               " WHERE pcode = ? AND indate = '0000-00-00' AND price = 0"),
                {buy, code});
  // Compared with what the editor loaded, so slip lines are rewritten only on a rename and not on
  // every save.
  if (r[kProdName] != shown.name || r[kProdNorm] != shown.norm)
    for (const char* table : {"buy", "sale"})
      ExecOrThrow(QStringLiteral("UPDATE %1 SET pname = ?, pnorm = ? WHERE pcode = ?")
                      .arg(QLatin1String(table)),
                  {r[kProdName], r[kProdNorm], code});
  return true;
}

}  // namespace

namespace ProductStore {

const QList<EditorField>& fields() {
  // Master fields first, then place fields; load reads both sets from one joined row.
  static const QList<EditorField> list = productFields() + placeFields();
  return list;
}

bool load(const QString& code, ProductRecord& record) {
  Recordset rs;
  // The inner join on the session's place means a product without a `product_d` row there is not
  // loaded, even though its `product_m` row exists.
  OpenRecordset(rs,
                QStringLiteral("SELECT m.*, d.buyprice, d.saleprice, d.safeqnt"
                               " FROM product_m AS m, product_d AS d"
                               " WHERE m.code = d.pcode AND d.ocode = ? AND m.code = ?"),
                {g_iOCode, code});
  if (rs.atEnd()) return false;
  ReadFields(rs, fields(), record.texts());
  record.classcode = rs.text(QStringLiteral("classcode"));
  record.ptype = int(rs.integer(QStringLiteral("ptype")));
  record.taxmode = int(rs.integer(QStringLiteral("taxmode")));
  record.stockManaged = rs.integer(QStringLiteral("bmanage")) != 0;
  record.supplier = rs.text(QStringLiteral("ccode"));
  record.qcode = rs.integer(QStringLiteral("qcode"));
  return true;
}

FieldRefusal validate(const ProductRecord& record, EditorMode mode, bool autoCode) {
  // The checks run in this order, so only the first missing input is refused: class, name,
  // unconfirmed supplier, code.
  if (record.classcode.isEmpty()) return RequiredRefusal(kProdClass, QStringLiteral("대분류"));
  if (IsEmptyField(record[kProdName])) return RequiredRefusal(kProdName, QStringLiteral("상품명"));
  // Text in the supplier box without a code means it was typed but never confirmed, so the save
  // cannot tell which supplier is meant.
  if (record.supplier.isEmpty() && !record.supplierText.isEmpty())
    return {kProdSupplier, supplierNotConfirmedText(), {}};
  if (mode == kModeNew && !autoCode && IsEmptyField(record[kProdCode]))
    return RequiredRefusal(kProdCode, QStringLiteral("코드"));
  return {};
}

QString nextCode(const QString& prefix) {
  return NextTextCode(kTable, kCodeLength, prefix, QString::fromLatin1(kFormName));
}

bool codeOnLeave(QString& typedCode) {
  return TextCodeOnLeave(kTable, kCodeLength, typedCode, QString::fromLatin1(kFormName));
}

SaveResult save(ProductRecord& record, EditorMode mode, bool autoCode, Shown& shown) {
  SaveResult result;
  // Normalised before validating, so the checks and the stored values see the same text.
  NormaliseFields(fields(), record.texts());
  if (StopOnRefusal(validate(record, mode, autoCode), result)) return result;
  const bool editing = mode == kModeEdit;
  // The save works on a copy; `record` takes it only on success, so a refused save leaves the
  // editor's typed values, a short code included, as they were.
  ProductRecord saved = record;
  QString& code = saved[kProdCode];
  int focus = -1;  // the field a refusal names
  const auto ask = [&] {
    // A hand-typed code shorter than six characters is used as a prefix: "AB" becomes the next
    // serial such as "AB0001". The auto code passes no prefix.
    if (!editing && (autoCode || code.size() < kCodeLength)) {
      // The auto code is made now, not when the window opened, so that
      // products added meanwhile on other workstations count.
      code = GetNextCode(kTable, kCode, kCodeLength, autoCode ? QString() : code);
      if (code.isEmpty()) {  // no serial left: the numbering has told
        // With the auto code there is no code field to blame, so no focus is set.
        focus = autoCode ? -1 : kProdCode;
        return false;
      }
    }
    QString name = saved[kProdName];
    // The duplicate question is about the same name together with the same norm; when editing, the
    // product's own row is left out.
    QString condition = QStringLiteral("norm = ?");
    SqlParams params{saved[kProdNorm]};
    if (editing) {
      condition += QStringLiteral(" AND code <> ?");
      params << code;
    }
    if (CheckDuplicate(kTable, QStringLiteral("name"), name, condition, params, true,
                       QStringLiteral("상품명(규격)"),
                       AppendParen(saved[kProdName], saved[kProdNorm]))) {
      focus = kProdName;
      return false;
    }
    QString code2 = saved[kProdCode2];
    // An empty management code skips the check, so any number of products may have none.
    if (!code2.isEmpty() &&
        CheckDuplicate(kTable, QStringLiteral("code2"), code2,
                       editing ? QStringLiteral("code <> ?") : QString(),
                       editing ? SqlParams{code} : SqlParams{}, true, QStringLiteral("관리코드"))) {
      focus = kProdCode2;
      return false;
    }
    return true;
  };
  const auto write = [&]() -> QString {
    // Checked again here although the code was made in ask, because another workstation may have
    // saved the same code in between.
    if (!editing && codeTaken(code)) {  // taken meanwhile on another workstation
      focus = kProdCode;
      return CodeExistsText(code);
    }
    if (CountRows(QStringLiteral("pclass"), QStringLiteral("code = ?"), {saved.classcode}) == 0) {
      // The class was deleted since the list was filled.
      focus = kProdClass;
      return ClassGoneText();
    }
    // One timestamp serves both lastmodify and regdate.
    const QString now = Seam().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!editing)
      insertProduct(saved, now);
    else if (!updateProduct(saved, now, shown))
      return SaveFailedText();
    return QString();
  };
  // RunStoreSave returns false for a No, a refusal or a failure; `focus` then names the field, or
  // is -1.
  if (!RunStoreSave(QString::fromLatin1(kFormName), ask, write)) {
    result.focusField = focus;
    return result;
  }
  record = saved;
  shown = {record[kProdName], record[kProdNorm]};
  result.ok = true;
  // Only a new product reports AddedRec, for the picker that asked for it.
  if (!editing) result.addedRec = AddedRec(record);
  return result;
}

QString NoClassText() {
  return QStringLiteral("등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요.");
}

QString ClassGoneText() {
  return FormatMsg(QStringLiteral("동일한 %0 자료를 찾을 수 없습니다."), QStringLiteral("대분류"));
}

QString AddedRec(const ProductRecord& r) {
  return JoinPickerResult(
      {r[kProdCode], r[kProdName], r[kProdNorm], r[kProdBarcode], r[kProdSalePrice], r[kProdUnit]});
}

void CreateBaseInvnRows(const QString& code, double price) {
  // Cross join of `office` and `storehouse`: 3 places and 4 warehouses give 12 `invn_base` rows
  // and 12 `invn_real` rows. When either table is empty, no rows are written.
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                     " SELECT '000000', o.code, s.code, ?, ?, '0000-00-00', 0"
                     " FROM office AS o, storehouse AS s ORDER BY o.code, s.code"),
      {code, price});
  ExecOrThrow(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                             " SELECT o.code, s.code, ?, 0"
                             " FROM office AS o, storehouse AS s ORDER BY o.code, s.code"),
              {code});
}

}  // namespace ProductStore
