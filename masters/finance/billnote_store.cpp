/*
 * Keeps bills in billnote under their typed text number. fields lists every column the editor
 * reads and writes, and load reads one bill into the record. numberIsFree checks a typed number
 * when it is left. save checks the required fields, then inside RunStoreSave either inserts all
 * fields with the session's place or updates only what editableFields leaves. pick lists the
 * visible bills for the picker.
 */
#include "masters/finance/billnote_store.h"

#include <vector>

#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "masterdata/master_store.h"

namespace {

const QString kBillNoteTable = QStringLiteral("billnote");
const QString kBillNoteKey = QStringLiteral("code");

// What an edit may change: the paper's details, never who brought it.
QList<EditorField> editableFields() {
  // Part, customer and deal date are filtered out, so an edit's UPDATE never touches them and they
  // keep the values written when the bill was inserted.
  QList<EditorField> editable;
  for (const EditorField& f : BillNoteStore::fields())
    if (f.index != kBNotePart && f.index != kBNoteCustomer && f.index != kBNoteDealDate)
      editable << f;
  return editable;
}

}  // namespace

namespace BillNoteStore {

const QList<EditorField>& fields() {
  // clang-format off
  static const QList<EditorField> list{
      {kBNoteNumber, "code", 20},
      {kBNoteAmount, "amount", 0, FieldInput::Amount, kAmountDecimals},
      {kBNoteIssuer, "publisher", 30},
      {kBNoteEndorser, "backsign", 20},
      {kBNoteMemo, "bigo", 50},
      {kBNoteBank, "bkname"},
      {kBNoteDueDate, "expiredate"},
      {kBNoteIssueDate, "issuedate"},
      {kBNoteType, "type", 1, FieldInput::Number},
      {kBNotePart, "part", 1, FieldInput::Number},
      {kBNoteCustomer, "ccode"},
      {kBNoteDealDate, "dealdate"},
  };
  // clang-format on
  return list;
}

bool load(const QString& number, BillNoteRecord& record) {
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT * FROM billnote WHERE code = ?"), {number});
  if (rs.atEnd()) return false;
  ReadFields(rs, fields(), record.texts());
  return true;
}

bool numberIsFree(const QString& number) {
  // A failed count shows the error box and reports the number as not free, so a failed check does
  // not let the number pass.
  try {
    if (CountRows(kBillNoteTable, QStringLiteral("code = ?"), {number}) == 0) return true;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("CheckDuplicate"), QLatin1String(kBNoteForm));
    return false;
  }
  // This is reached only when the count found at least one bill with the number.
  MsgInfo(QStringLiteral("『") + number + QStringLiteral("』는 이미 존재하는 어음번호입니다."));
  return false;
}

SaveResult save(BillNoteRecord& record, EditorMode mode) {
  SaveResult result;
  NormaliseFields(fields(), record.texts());
  if (StopOnRefusal(IsEmptyField(record[kBNoteNumber])
                        ? RequiredRefusal(kBNoteNumber, QStringLiteral("어음번호"))
                        : FieldRefusal{},
                    result))
    return result;
  if (StopOnRefusal(IsEmptyField(record[kBNoteAmount], true)
                        ? RequiredRefusal(kBNoteAmount, QStringLiteral("액면가"))
                        : FieldRefusal{},
                    result))
    return result;
  const bool editing = mode == kModeEdit;
  // No ask step is passed, so a new bill's only duplicate check inside the save is the one in the
  // writer.
  result.ok = RunStoreSave(QLatin1String(kBNoteForm), {}, [&] {
    // numberIsFree ran outside this transaction, so a new bill's number is counted again here. A
    // taken number sets the focus to the number field and returns the CodeExistsText message,
    // which stops the write.
    if (!editing &&
        CountRows(kBillNoteTable, QStringLiteral("code = ?"), {record[kBNoteNumber]}) > 0) {
      result.focusField = kBNoteNumber;
      return CodeExistsText(record[kBNoteNumber]);
    }
    const QList<EditorField> editable = editableFields();
    const int written =
        editing ? ExecOrThrow(UpdateSql(kBillNoteTable, editable, kBillNoteKey),
                              UpdateValues(editable, record.texts(), kBillNoteKey))
                : ExecOrThrow(InsertSql(kBillNoteTable, fields(), {QStringLiteral("ocode")}),
                              InsertValues(fields(), record.texts(), {g_iOCode}));
    return written == 0 ? SaveFailedText() : QString();
  });
  if (result.ok) result.focusField = -1;
  return result;
}

}  // namespace BillNoteStore

namespace BillNoteLists {

QList<SelectorField> pickerFields() {
  return {{"어음번호", "code", "*s*", true},
          {"액면가", "amount", "=", false, true},
          {"발행자", "publisher", "*s*"},
          {"메모", "bigo", "*s*"}};
}

GridRows pick(const PickSearch& search, const RowLimit& limit) {
  // Only hidden = 0 bills are listed, from every place, ordered by number. The row lambda ignores
  // the query and picks columns by field index, so the due date appears even though the selector
  // offers no due-date field.
  return PickQueryRows(
      {.sql = QStringLiteral("SELECT code, amount, publisher, expiredate, bigo FROM billnote"
                             " WHERE hidden = 0"),
       .order = QStringLiteral("code")},
      search.fields, search.word, limit, BillNoteStore::fields(), BillNoteRecord::kCount,
      [](const DbQuery&, std::span<const QString> b) {
        return QStringList{b[kBNoteNumber], b[kBNoteAmount], b[kBNoteIssuer], b[kBNoteDueDate],
                           b[kBNoteMemo]};
      });
}

}  // namespace BillNoteLists
