#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "core/messages.h"
#include "masterdata/in_use.h"

// What the stores of master data say alike, and the delete chain they
// share: a refusal for the system's own record, the in-use checks in their
// order, the delete of the row with what belongs to it only, all in one
// transaction.

QString SystemRecordText();  // the two lines refusing the delete of place 1, warehouse 1, user "00"
QString CodeExistsText(const QString& typedCode);  // "『07』는 이미 존재하는 코드입니다."
QString StockLeftText();                           // a place or warehouse that still holds stock

// Text codes of a fixed length kept in capitals in the column `code`
// (customers, products): a typed prefix shorter than the length is
// completed with the next serial ("AB" → "AB0001", "" → "000001"). Empty
// after the numbering's message when no serial is left, or after the error
// box naming "GetNextCode" of the editor `formName`.
QString NextTextCode(const QString& table, short length, const QString& prefix,
                     const QString& formName);
// Leaving the code field of a new record typed by hand: a shorter code is
// completed (NextTextCode); a whole code that is taken is told ("『…』는 이미
// 존재하는 코드입니다.") and false keeps the focus in the field.
bool TextCodeOnLeave(const QString& table, short length, QString& typedCode,
                     const QString& formName);

// Before a delete from a list: without a row "먼저 그리드에서 삭제할 자료를
// 선택하세요.", otherwise the question (Yes the default); true on Yes.
bool ConfirmDelete(bool hasRow);

// True when any stock row of the place or warehouse (column = code) still
// holds a quantity, live or in a cost layer. Throws DbException.
bool HoldsStock(const QString& column, qint64 code);
// The same for a code kept as text (a product: column "pcode").
bool HoldsStock(const QString& column, const QVariant& code);

// Rows that exist only for a master row and go with it.
struct OwnedRows {
  const char* table;
  const char* column;  // holds the master's code
};

// The delete of a master row: the in-use rules in order, the stock check
// when `stockColumn` is given, then "DELETE FROM table WHERE keyColumn = ?",
// the owned rows and the further writes, in one transaction. Every refusal
// and failure is told the user after the transaction has ended (a database
// failure as "자료를 삭제 할 수 없습니다." with its details); true when the
// row is gone.
struct MasterDelete {
  QString table;
  QString keyColumn;
  QVariant code;
  bool quoted = false;  // the code is text ("00"), not a number
  QList<InUseRule> rules;
  QString stockColumn;  // "ocode", "scode" or "pcode"; empty: no stock check
  QList<OwnedRows> owned;
  // Writes that go with the row (a customer's products lose their main
  // supplier): throwing calls, inside the delete's transaction.
  std::function<void(const QVariant& code)> alsoWrite;
};
bool RunMasterDelete(const MasterDelete& del);

// The save of a store that is no NumberedStore, as one user action: first
// `ask` (the questions, while no lock is held; false stops silently), then
// `write` inside one transaction with throwing calls, returning what to
// tell when it refuses (nothing is then committed) or the empty text when
// it has written. The refusal is told once the transaction has ended; a
// database failure shows the one error box naming "SaveRec" of the form.
// True when committed.
bool RunStoreSave(const QString& formName, const std::function<bool()>& ask,
                  const std::function<QString()>& write);
