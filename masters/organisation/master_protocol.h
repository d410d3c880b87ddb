#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// What the list, editor and picker windows of the organisation master data
// say alike, and the delete chain they share: a refusal for the system's
// own record, the in-use checks in their order, the delete of the row with
// what belongs to it only, all in one transaction.

QString SystemRecordText();  // the two lines refusing the delete of place 1, warehouse 1, user "00"
QString CannotDeleteText();  // "자료를 삭제 할 수 없습니다." …
QString SaveFailedText();  // "수정된 내용이 없거나, 자료저장을 실패하였습니다."
QString CodeExistsText(const QString& typedCode);  // "『07』는 이미 존재하는 코드입니다."
QString StockLeftText();                           // a place or warehouse that still holds stock

// Before a delete from a list: without a row "먼저 그리드에서 삭제할 자료를
// 선택하세요.", otherwise the question (Yes the default); true on Yes.
bool ConfirmDelete(bool hasRow);

// A table whose rows keep a master code, and the window named when it does.
struct InUseRule {
  const char* table;
  const char* field;
  const char* label;
};

// The label of the first rule with a row whose field equals the value (as
// text when `quoted`, else as a number), or the empty text; no box. A
// database error reaches the caller (DbException).
QString FirstInUse(const QList<InUseRule>& rules, const QVariant& value, bool quoted);

// True when any stock row of the place or warehouse (column = code) still
// holds a quantity, live or in a cost layer.
bool HoldsStock(const QString& column, qint64 code);

// Rows that exist only for a master row and go with it.
struct OwnedRows {
  const char* table;
  const char* column;  // holds the master's code
};

// The delete of a master row: the in-use rules in order, the stock check
// when `stockColumn` is given, then "DELETE FROM table WHERE keyColumn = ?"
// and the owned rows, in one transaction. Every refusal and failure has
// been told the user, after the transaction ended; true when the row is gone.
struct MasterDelete {
  QString table;
  QString keyColumn;
  QVariant code;
  bool quoted = false;
  QList<InUseRule> rules;
  QString stockColumn;  // "ocode" or "scode"; empty: no stock check
  QList<OwnedRows> owned;
};
bool RunMasterDelete(const MasterDelete& del);
