#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <span>

#include "masterdata/master_fields.h"
#include "masterdata/master_store.h"

// Master data kept under a number (business places, warehouses, bank
// accounts, credit cards): the number is the key `code` in field 0 (the
// highest + 1, or a typed one), required fields are checked in a fixed
// order, the duplicate of one field is asked about, the other fields are
// stored as typed, a new record may bring rows of its own (stock rows), and
// a delete is guarded by in-use checks. Every save and delete is one
// transaction; every message goes through the seam after it has ended.
class NumberedStore {
 public:
  struct Required {
    int field;
    const char* label;  // named by the refusal: "[상호]은(는) 필수 입력 사항입니다."
  };
  // A column a new record writes beyond its fields and an edit leaves
  // alone (the owning business place of a bank account).
  struct InsertOnly {
    const char* column;
    std::function<QVariant()> value;
  };
  struct Setup {
    QString table{};     // "office", "storehouse"
    QString formName{};  // the editor, named by the error box
    QList<EditorField> fields{};
    QList<Required> required{};  // checked in this order, before a typed code
    int duplicateField = -1;     // a field whose duplicate is asked about; -1 none
    QString duplicateLabel{};    // "상호": "동일 상호 발견"
    int addedField = 1;          // what AddedRec hands on after the code: the name
    qint64 maxCode = 9999;       // the highest number a code may take
    bool firstIsSystem = true;   // record 1 is the system's own and never deleted
    QList<InsertOnly> insertOnly{};
    // Rows of a new record, written with throwing calls inside the save's
    // transaction.
    std::function<void(qint64 code)> seed{};
    // Runs after an edit has been committed.
    std::function<void(std::span<const QString> record)> afterEdit{};
    QList<InUseRule> inUse{};  // checked in this order before a delete
    QString stockColumn{};     // a record holding stock is not deleted
    QList<OwnedRows> owned{};  // deleted with the record
  };

  static constexpr int kCodeField = 0;

  explicit NumberedStore(Setup setup) : m(std::move(setup)) {}

  // Index, column, input limit and kind of every field, in the order the
  // editor fills them (the post code before the first address line, whose
  // text a change of the post code empties).
  const QList<EditorField>& fields() const { return m.fields; }
  const Setup& setup() const { return m; }

  // The record's row into the fields; Null columns read as empty texts.
  // False when no record has the code (the fields are left as they are) or
  // the query failed (after its box).
  bool load(qint64 code, std::span<QString> record) const;

  // The first required field that is missing; then, in a new record
  // without the auto code, the code ("코드", 0 counting as empty, as does
  // a number above the highest allowed).
  FieldRefusal validate(std::span<const QString> record, EditorMode mode, bool autoCode) const;

  // The number the auto code gives: the highest + 1, 1 for none. 0 after a
  // box (no number left, or a database error).
  qint64 nextCode() const;

  // Leaving a typed code in a new record: false, after "『code』는 이미
  // 존재하는 코드입니다.", when a record has that number.
  bool codeIsFree(const QString& typedCode) const;

  // The editor's save: the required fields, the question when another
  // record has the same value in the duplicate field (asked before the
  // transaction, so no lock is held while the user thinks), the code check
  // of a new record, the INSERT with the new record's own rows or the
  // UPDATE, in one transaction. A new record's code field then holds its
  // number and `addedRec` the code as typed and the added field. A database failure rolls
  // everything back and shows the one error box naming "SaveRec" of the editor.
  SaveResult save(std::span<QString> record, EditorMode mode, bool autoCode) const;

  // The list's delete: record 1 is the system's own and refused where the
  // store says so; then the in-use checks, the stock check, the row with
  // what it owns.
  bool remove(qint64 code) const;

  template <int N>
  bool load(qint64 code, FieldRecord<N>& record) const {
    return load(code, record.texts());
  }
  template <int N>
  SaveResult save(FieldRecord<N>& record, EditorMode mode, bool autoCode) const {
    return save(record.texts(), mode, autoCode);
  }

 private:
  QString columnOf(int field) const;

  Setup m;
};
