#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "masters/organisation/editor_fields.h"
#include "masters/organisation/master_protocol.h"

// Business places and warehouses are kept alike: a number as the key in
// field 0 (the highest + 1, or a typed one of up to four digits), a
// required name whose duplicate is asked about, the other fields as typed,
// stock rows created with a new record, and a delete guarded by in-use
// checks. Every save and delete is one transaction; every message goes
// through the seam.
class NumberedStore {
 public:
  struct Setup {
    QString table;       // "office", "storehouse"
    QString nameColumn;  // "compname", "name"
    QString nameLabel;   // "상호", "창고명"
    int nameField = 1;
    QString formName;  // the editor, for its error boxes
    QList<EditorField> fields;
    // Creates the stock rows of a new record inside the save's transaction.
    std::function<bool(short code)> seed;
    // Runs after an edit has been committed.
    std::function<void(const FieldRecord& record, SaveResult& result)> afterEdit;
    QList<InUseRule> inUse;  // checked in this order before a delete
    QString stockColumn;     // a record holding stock is not deleted
    QList<OwnedRows> owned;  // deleted with the record
  };

  static constexpr int kCodeField = 0;
  // The highest number a code field of four digits holds.
  static constexpr qint64 kMaxCode = 9999;

  explicit NumberedStore(Setup setup) : m(std::move(setup)) {}

  // Index, column, input limit and kind of every field, in the order the
  // editor fills them (the post code before the first address line, whose
  // text a change of the post code empties).
  const QList<EditorField>& fields() const { return m.fields; }

  // The record's row into the fields; Null columns read as empty texts.
  // False when no record has the code (the fields are left as they are) or
  // the query failed (after its box).
  bool load(qint64 code, FieldRecord& record) const;

  // The first required field that is missing: the name; in a new record
  // without the auto code the code ("코드", 0 counting as empty).
  FieldRefusal validate(const FieldRecord& record, EditorMode mode, bool autoCode) const;

  // The number the auto code gives: the highest + 1, 1 for none. 0 after a
  // box (no number of four digits left, or a database error).
  qint64 nextCode() const;

  // Leaving a typed code in a new record: false, after "『code』는 이미
  // 존재하는 코드입니다.", when a record has that number.
  bool codeIsFree(const QString& typedCode) const;

  // The editor's save: the required fields, the question when another
  // record has the same name (asked before the transaction, so no lock is
  // held while the user thinks), the code check of a new record, the
  // INSERT with the new record's stock rows or the UPDATE, in one
  // transaction. A new record's code field then holds its number and
  // `addedRec` the code as typed and the name.
  SaveResult save(FieldRecord& record, EditorMode mode, bool autoCode) const;

  // The list's delete: record 1 is the system's own and refused; then the
  // in-use checks, the stock check, the row with what it owns.
  bool remove(qint64 code) const;

 private:
  Setup m;
};
