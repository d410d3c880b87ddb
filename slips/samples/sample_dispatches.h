#pragma once

#include <QList>
#include <QString>

// Samples and the other dispatches that take goods out of stock without a sale:
// `sale` rows whose `tcode` is a dispatch type above 1 (`saletype`; code 1 is
// the ordinary sale). A row carries a quantity and a unit price but no
// money: amount, VAT, discount and total stay 0, so no customer balance
// ever moves; its quantity leaves the stock of its warehouse.
//
// Each write is one transaction that reads the stored row by its code,
// writes it and posts the stock the row as stored calls for (to the
// business place it was saved under), and throws DbException after rolling
// all of it back when a statement fails. A refusal found inside writes
// nothing and is answered for the caller to tell once the transaction has
// ended. The closed month guards every change that moves stock, by the
// row's stored date; a change of customer, type, price or remark moves no
// stock and is allowed in a closed month.

struct SampleRow {
  QString code;  // DocCode; empty until stored
  int ocode = 0;
  QString dealdate;  // "YYYY-MM-DD"
  int scode = 0;     // warehouse
  int tcode = 0;     // dispatch type, above 1
  QString ccode;
  QString pcode;  // "000000": an unregistered item, which moves no stock
  QString pname;
  QString pnorm;
  double qnt = 0;
  double price = 0;
  QString prnbigo;
  // Names the list shows beside the codes.
  QString sname;
  QString tname;
  QString compname;
};

struct SampleFilter {
  QString startDate;  // both dates belong to the period
  QString endDate;
  int tcode = 0;  // 0: every dispatch type
  QString ccode;  // empty: any
  QString pcode;  // empty: any
};

// The dispatches of the filter, of every business place, by date, customer
// name, customer and code. Rows whose warehouse, customer or dispatch type has
// no master row are not listed. Throws DbException.
QList<SampleRow> ListSamples(const SampleFilter& filter);

enum class SampleWrite {
  Done,
  NoRow,        // the row is not (or no longer) there: nothing written
  ClosedMonth,  // its date lies in a closed month: nothing written
  NoCode,       // the serials of the date and user are used up
  NoType,       // the dispatch type is not one of `saletype` above 1
  BadDate,      // the date is no date: a row is never stored without one
};

// Stores a new dispatch under the session's place and user and takes its
// quantity from the stock of its warehouse. A quantity of 0 becomes 1 and
// a price of 0 the product's sale base price; the customer's person in
// charge comes along. `row` receives the code, the quantity and the price
// stored.
SampleWrite InsertSample(SampleRow& row);

// The cells of a stored dispatch that are written one at a time.
enum class SampleColumn { Date, Warehouse, Type, Customer, Product, Quantity, Price, Remark };

// Writes one column of the stored dispatch `code` from `row` (the product
// writes code, name and size together). The quantity is written as the
// difference `qntDiff` and posted as its negation; a warehouse or product
// change moves the stored quantity from the stored warehouse and product to
// the new ones.
SampleWrite UpdateSample(const QString& code, SampleColumn column, const SampleRow& row,
                         double qntDiff = 0);

// Deletes the stored dispatch and gives its stored quantity back to the stock
// it was taken from.
SampleWrite DeleteSample(const QString& code);

// True when `tcode` is a dispatch type that may be stored (above 1, in
// `saletype`). A database failure reaches the caller.
bool IsDispatchType(int tcode);
