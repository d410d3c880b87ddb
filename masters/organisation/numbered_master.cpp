/*
 * Loads, checks, numbers, saves and deletes the rows of a master table keyed by a numeric code,
 * all driven by the Setup held in m: table and column names, the field list, and the optional seed
 * and afterEdit hooks. nextCode and codeIsFree only warn early, since save repeats the code checks
 * inside its own transaction. remove passes the Setup's in-use rules, stock column and owned
 * tables to RunMasterDelete.
 */
#include "masters/organisation/numbered_master.h"

#include "business/pickers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"

namespace {

QString noNumberLeftText() {
  return QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.");
}

}  // namespace

bool NumberedStore::load(qint64 code, FieldRecord& record) const {
  Recordset rs;
  // The table name comes from the Setup; only the code is bound as a parameter.
  OpenRecordset(rs, QStringLiteral("SELECT * FROM %1 WHERE code = ?").arg(m.table), {code});
  if (rs.atEnd()) return false;
  ReadFields(rs, m.fields, record);
  return true;
}

FieldRefusal NumberedStore::validate(const FieldRecord& record, EditorMode mode,
                                     bool autoCode) const {
  if (IsEmptyField(record[m.nameField])) return RequiredRefusal(m.nameField, m.nameLabel);
  // A typed code must lie in 1..9999, so "0", an empty field or "10000" is refused on the code
  // field; with the auto code the field is not checked because save fills it.
  if (mode == kModeNew && !autoCode) {
    const qint64 code = TypedNumber(record[kCodeField]);
    if (code <= 0 || code > kMaxCode) return RequiredRefusal(kCodeField, QStringLiteral("코드"));
  }
  return {};
}

qint64 NumberedStore::nextCode() const {
  try {
    const qint64 next = GetNextNo(m.table, QStringLiteral("code"));
    // For example, a table whose highest code is 9999 gives 10000 here, which leads to the box and
    // a return of 0.
    if (next <= kMaxCode) return next;
    MsgInfo(noNumberLeftText());
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("GetNextNo"), m.formName);
  }
  return 0;
}

bool NumberedStore::codeIsFree(const QString& typedCode) const {
  const qint64 code = TypedNumber(typedCode);
  // Empty or non-positive input passes here and is refused by validate at save time.
  if (code <= 0) return true;
  try {
    if (!ExistsNumKey(m.table, QStringLiteral("code"), code)) return true;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("ExistsNumKey"), m.formName);
    return false;
  }
  MsgInfo(CodeExistsText(typedCode));
  return false;
}

SaveResult NumberedStore::save(FieldRecord& record, EditorMode mode, bool autoCode) const {
  SaveResult result;
  NormaliseFields(m.fields, record);
  if (StopOnRefusal(validate(record, mode, autoCode), result)) return result;
  const bool editing = mode == kModeEdit;
  const QString key = QStringLiteral("code");
  FieldRecord saved = record;
  QString message;
  try {
    QString name = saved[m.nameField];
    const SqlParams other = editing ? SqlParams{TypedNumber(saved[kCodeField])} : SqlParams{};
    // A true result stops the save with nothing written. In an edit the record's own code is
    // excluded, so keeping its name is not a duplicate.
    if (CheckDuplicate(m.table, m.nameColumn, name,
                       editing ? QStringLiteral("code <> ?") : QString(), other, true, m.nameLabel))
      return result;

    DbTransaction tx;
    if (!tx.ok()) return result;
    if (!editing && autoCode) {
      // Computed under the write lock, so no other workstation takes it.
      const qint64 next = GetNextNo(m.table, key);
      // A code above kMaxCode only sets the message: the field still receives the number, but the
      // write below is skipped and the box comes after the transaction object has gone out of
      // scope.
      if (next > kMaxCode) message = noNumberLeftText();
      saved[kCodeField] = QString::number(next);
    } else if (!editing && ExistsNumKey(m.table, key, TypedNumber(saved[kCodeField]))) {
      message = CodeExistsText(saved[kCodeField]);
      result.focusField = kCodeField;
    }
    if (message.isEmpty()) {
      bool ok = false;
      const int written =
          editing ? ExecuteSQL(UpdateSql(m.table, m.fields, key),
                               UpdateValues(m.fields, saved, key), &ok)
                  : ExecuteSQL(InsertSql(m.table, m.fields), InsertValues(m.fields, saved), &ok);
      // The seed runs only for inserts, inside the same transaction, so a failed seed prevents the
      // commit. The code fits a short because it never exceeds 9999.
      if (ok && written > 0 && !editing && m.seed)
        ok = m.seed(short(TypedNumber(saved[kCodeField])));
      // record is replaced only after a commit, so on any failure the caller keeps its typed
      // values, as normalised by NormaliseFields.
      if (ok && written > 0 && tx.commit()) {
        record = saved;
        result.ok = true;
        if (!editing) result.addedRec = JoinPickerResult({saved[kCodeField], saved[m.nameField]});
        if (editing && m.afterEdit) m.afterEdit(record, result);
        return result;
      }
      message = SaveFailedText();
    }
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("SaveRec"), m.formName);
    return result;
  }
  MsgInfo(message);
  return result;
}

bool NumberedStore::remove(qint64 code) const {
  // Code 1 is refused before any database work.
  if (code == 1) {
    MsgInfo(SystemRecordText());
    return false;
  }
  MasterDelete del;
  del.table = m.table;
  del.keyColumn = QStringLiteral("code");
  del.code = code;
  del.rules = m.inUse;
  del.stockColumn = m.stockColumn;
  del.owned = m.owned;
  return RunMasterDelete(del);
}
