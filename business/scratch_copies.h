#pragma once

class ProgressSink;

// The copies of master data that reports join in the report database: the
// visible products that have a class (with the class name) in `tmp_product`,
// the visible warehouses in `tmp_shouse`, the visible customers of every
// place in `tmp_customer`.
//
// The products and warehouses are copied afresh at every call: a product
// registered, shown again, renamed or put into another class, or a warehouse
// added, while a report window stays open is listed at its next query. The
// customers are copied only into an empty table, so that the claim
// statements keep the ticks they make in it; the window that uses it
// empties the table when it closes.

// Copies inside the caller's transaction on the report database, as part
// of a bigger build; throws DbException.
void CopyTmpProduct(ProgressSink* progress);  // shows "자료 준비중(상품)..."
void CopyTmpSHouse();

// Each a transaction of its own: after a failure (shown in the standard
// error box) the table is as it was and the next call copies again. True
// when the table holds its copy.
bool LoadTmpProduct(ProgressSink* progress);  // shows "자료 준비중(상품)..."
bool LoadTmpSHouse();
bool LoadTmpCustomer(ProgressSink* progress);  // shows "자료 준비중(거래처)..."
