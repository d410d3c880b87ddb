#pragma once

#include <QString>
#include <optional>

// Stock adjustments (`invn_edit`): the stock of one product in one warehouse
// corrected by a signed quantity with a unit cost, a positive quantity into
// stock and a negative one out of it. Saving one posts the change of its
// quantity to the live stock of its product and warehouse at once, at the
// business place it was saved under.
//
// A save is one transaction that reads the stored adjustment by its code,
// writes it and posts against it as stored; it throws DbException after
// rolling all of it back when a statement fails. A refusal found inside
// writes nothing and is answered for the caller to tell after the
// transaction has ended.

struct InvnEdit {
  qint64 code = 0;  // given by the database; 0 for a new adjustment
  QString dealdate;
  int ocode = 0;  // the session's place at the insert; never changed
  int scode = 0;
  QString pcode;   // never changed after the insert
  double qnt = 0;  // never 0
  double price = 0;
  QString bigo;
};

// The stored adjustment; none when no row has the code. A database failure
// reaches the caller.
std::optional<InvnEdit> ReadInvnEdit(qint64 code);

enum class AdjustWrite {
  Done,
  NoRow,         // a change of an adjustment that is not (or no longer) there
  ClosedMonth,   // the stored or the new date lies in a closed month
  ZeroQuantity,  // an adjustment of nothing
  BadDate,       // the date is no date
};

// A new adjustment (`row.code` 0) under the session's place, its quantity
// added to the stock of its warehouse; `row.code` receives its key.
AdjustWrite InsertInvnEdit(InvnEdit& row);

// Changes the stored adjustment `row.code` to the row's date, warehouse,
// quantity, unit cost and reason. Posted against the row as stored: the
// difference of the quantity in the same warehouse, or the stored quantity
// taken back from the stored warehouse and the new one added to the new
// warehouse.
AdjustWrite UpdateInvnEdit(const InvnEdit& row);

// Deletes the stored adjustment `code` and takes its stored quantity back
// out of the stock of its place and warehouse. What is stored decides, not
// what a list showed: a row changed meanwhile is reversed as it now
// stands, one gone meanwhile answers NoRow and posts nothing, one dated in
// a closed month answers ClosedMonth.
AdjustWrite DeleteInvnEdit(qint64 code);
