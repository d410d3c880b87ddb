#pragma once

#include <QList>
#include <QString>

// The customer memos (`customer.note`), kept apart from the one-line
// remarks of the editor: read and stored for one customer, searched over
// every customer.

namespace CustomerMemo {

// The memo of the customer; empty when it has none or there is no such
// customer. A failed query has shown its box.
QString load(const QString& code);

// Stores the memo without its leading and trailing blanks, in one
// transaction. NoRow: no customer has the code (nothing written); Failed:
// the error box naming "SaveMemo" has been shown.
enum class SaveOutcome { Saved, NoRow, Failed };
SaveOutcome save(const QString& code, const QString& text);
// Whether a memo text counts as one: not blank.
bool exists(const QString& text);

// The memos of every customer (every place, hidden ones too): "*" every
// customer with a memo, any other word the memos containing it; by short
// name, company name and code. A failed query has shown its box.
struct Hit {
  QString code;
  QString compname;
  QString note;
};
QList<Hit> search(const QString& word);
// The line of the result list: the code, a blank, the company name padded
// or cut to 20 bytes of the Korean code page, " : " and the memo on one
// line (each line break a blank).
QString hitLine(const Hit& hit);

}  // namespace CustomerMemo
