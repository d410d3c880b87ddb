/*
 * Keeps master records whose key is a number in the column "code", driven by the configuration m.
 * The save path first normalises and validates the editor's record. It then works on a copy: ask
 * runs the duplicate check before any lock is taken, and write, inside the transaction, takes the
 * next code or checks the typed one and runs INSERT or UPDATE. The copy goes back to the editor
 * only after a commit. remove guards the system record and hands the rest to RunMasterDelete.
 */
#include "masterdata/numbered_store.h"

#include <vector>

#include "business/pickers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/user_action.h"

namespace {

const QString kKey = QStringLiteral("code");

QString noNumberLeftText() {
  return QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.");
}

}  // namespace

// The first field with that index gives the column; the empty text if no field has it.
QString NumberedStore::columnOf(int field) const {
  for (const EditorField& f : m.fields)
    if (f.index == field) return QLatin1String(f.column);
  return QString();
}

bool NumberedStore::load(qint64 code, std::span<QString> record) const {
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT * FROM %1 WHERE code = ?").arg(m.table), {code});
  // No row returns false with the record left unchanged.
  if (rs.atEnd()) return false;
  ReadFields(rs, m.fields, record);
  return true;
}

FieldRefusal NumberedStore::validate(std::span<const QString> record, EditorMode mode,
                                     bool autoCode) const {
  // The required fields are checked in their listed order, and the first empty one is the one
  // refused and focused.
  for (const Required& r : m.required)
    if (IsEmptyField(record[size_t(r.field)]))
      return RequiredRefusal(r.field, QString::fromUtf8(r.label));
  if (mode == kModeNew && !autoCode) {
    const qint64 code = TypedNumber(record[kCodeField]);
    // With maxCode 999, a typed "1000", "0" or "abc" is refused as a missing code.
    if (code <= 0 || code > m.maxCode) return RequiredRefusal(kCodeField, QStringLiteral("코드"));
  }
  return {};
}

qint64 NumberedStore::nextCode() const {
  try {
    const qint64 next = GetNextNo(m.table, kKey);
    // A serial beyond maxCode is told and gives 0; 0 is also what follows a database failure.
    if (next <= m.maxCode) return next;
    MsgInfo(noNumberLeftText());
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("GetNextNo"), m.formName);
  }
  return 0;
}

bool NumberedStore::codeIsFree(const QString& typedCode) const {
  const qint64 code = TypedNumber(typedCode);
  // An empty or non-numeric code passes here and is left to validate, which refuses it.
  if (code <= 0) return true;
  try {
    if (!ExistsNumKey(m.table, kKey, code)) return true;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("ExistsNumKey"), m.formName);
    return false;
  }
  MsgInfo(CodeExistsText(typedCode));
  return false;
}

SaveResult NumberedStore::save(std::span<QString> record, EditorMode mode, bool autoCode) const {
  SaveResult result;
  NormaliseFields(m.fields, record);
  if (StopOnRefusal(validate(record, mode, autoCode), result)) return result;
  const bool editing = mode == kModeEdit;
  // The save works on a copy, so a refused or failed save leaves the editor's texts as they were
  // after normalising.
  std::vector<QString> saved(record.begin(), record.end());
  const auto ask = [&] {
    if (m.duplicateField < 0) return true;
    QString value = saved[size_t(m.duplicateField)];
    // When editing, the record's own row is excluded by "code <> ?" so it does not count as its
    // own duplicate.
    const SqlParams self = editing ? SqlParams{TypedNumber(saved[kCodeField])} : SqlParams{};
    return !CheckDuplicate(m.table, columnOf(m.duplicateField), value,
                           editing ? QStringLiteral("code <> ?") : QString(), self, true,
                           m.duplicateLabel);
  };
  const auto write = [&]() -> QString {
    if (!editing && autoCode) {
      // Computed under the write lock, so no other workstation takes it.
      const qint64 next = GetNextNo(m.table, kKey);
      // The number is checked against maxCode inside the transaction, so the refusal commits
      // nothing.
      if (next > m.maxCode) return noNumberLeftText();
      saved[kCodeField] = QString::number(next);
    } else if (!editing && ExistsNumKey(m.table, kKey, TypedNumber(saved[kCodeField]))) {
      // A typed code that another record already has moves the focus back to the code field.
      result.focusField = kCodeField;
      return CodeExistsText(saved[kCodeField]);
    }
    QStringList extraColumns;
    SqlParams extraValues;
    // The insertOnly columns are written only on insert; an update leaves them as stored.
    if (!editing)
      for (const InsertOnly& c : m.insertOnly) {
        extraColumns << QLatin1String(c.column);
        extraValues << c.value();
      }
    const int written = editing ? ExecOrThrow(UpdateSql(m.table, m.fields, kKey),
                                              UpdateValues(m.fields, saved, kKey))
                                : ExecOrThrow(InsertSql(m.table, m.fields, extraColumns),
                                              InsertValues(m.fields, saved, extraValues));
    // Zero rows written is refused, so nothing of the save is committed.
    if (written == 0) return SaveFailedText();
    if (!editing && m.seed) m.seed(TypedNumber(saved[kCodeField]));
    return QString();
  };
  // Without a commit, result keeps ok false and any focusField that write set.
  if (!RunStoreSave(m.formName, ask, write)) return result;
  // Copies back the saved texts, including a code taken automatically, so the editor shows the
  // record as stored.
  std::copy(saved.begin(), saved.end(), record.begin());
  result.ok = true;
  result.focusField = -1;
  if (!editing)
    result.addedRec = JoinPickerResult({record[kCodeField], record[size_t(m.addedField)]});
  if (editing && m.afterEdit) m.afterEdit(record);
  return result;
}

bool NumberedStore::remove(qint64 code) const {
  // With firstIsSystem, code 1 is refused before any transaction is started.
  if (m.firstIsSystem && code == 1) {
    MsgInfo(SystemRecordText());
    return false;
  }
  MasterDelete del;
  del.table = m.table;
  del.keyColumn = kKey;
  del.code = code;
  del.rules = m.inUse;
  del.stockColumn = m.stockColumn;
  del.owned = m.owned;
  return RunMasterDelete(del);
}
