#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/master_lists.h"

// The bills and cheques (`billnote`) that receipts and payments name by
// their number, as the editor FrmBNote_save and the picker FrmBNote_sel
// keep them. A bill is recorded once, with the customer, date and side of
// the receipt or payment that brought it; only its paper details change
// afterwards.

// The editor's field array (the receipt and payment slip reads the saved
// bill from fields 0, 1, 2 and 13), then the editor's other inputs, kept
// in the same record beyond the array.
enum BillNoteField {
  kBNoteNumber = 0,      // code (어음번호), text key, typed
  kBNoteAmount = 1,      // amount (액면가), required and not 0
  kBNoteIssuer = 2,      // publisher (발행인)
  kBNoteEndorser = 3,    // backsign (배서인)
  kBNoteMemo = 13,       // bigo (메모)
  kBNoteBank = 14,       // bkname: the bank combo's text
  kBNoteDueDate = 15,    // expiredate: the first date field
  kBNoteIssueDate = 16,  // issuedate: the second date field
  kBNoteType = 17,       // type: 1 어음, 2 당좌, 3 가계
  kBNotePart = 18,       // part: 0 issued, 1 received; set when recorded
  kBNoteCustomer = 19,   // ccode of the receipt or payment; set when recorded
  kBNoteDealDate = 20,   // dealdate of the receipt or payment; set when recorded
};
using BillNoteRecord = FieldRecord<21>;

inline const char* const kBNoteForm = "FrmBNote_save";

namespace BillNoteStore {

const QList<EditorField>& fields();

// The bill of that number into the record; false when there is none (the
// record is left as it is) or the query failed (after its box).
bool load(const QString& number, BillNoteRecord& record);

// Leaving a typed number in a new bill: false, after "『n』는 이미 존재하는
// 어음번호입니다.", when a bill has that number.
bool numberIsFree(const QString& number);

// The number and a face value other than 0 are required. A new bill is
// written with the session's place and the part, customer and deal date
// the record holds (after "『n』는 이미 존재하는 코드입니다." when the number
// is taken); an edit writes the bank, face value, issuer, dates, remarks,
// endorser and kind only. One transaction; every message after it.
SaveResult save(BillNoteRecord& record, EditorMode mode);

}  // namespace BillNoteStore

namespace BillNoteLists {
inline const char* const kPickerForm = "FrmBNote_sel";

// 어음번호 (ticked), 액면가 (a number), 발행자, 메모.
QList<SelectorField> pickerFields();
// The visible bills of every place by number: 어음번호, 액면가 (its plain
// number), 발행자, 만기일, 메모.
GridRows pick(const PickSearch& search, const RowLimit& limit);
}  // namespace BillNoteLists
