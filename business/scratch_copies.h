#pragma once

class ProgressSink;

// The copies of master data that reports join in the report database: the
// visible products that have a class (with the class name) in `tmp_product`,
// the visible warehouses in `tmp_shouse`, the visible customers of every
// place in `tmp_customer`. A copy is made only into an empty table, so that
// a report window copies once and reuses it on every refresh; the window
// empties the table when it closes. A copy is one transaction: after a
// failure (shown in the standard error box) the table is empty and the next
// call copies again. True when the table holds its copy.

bool LoadTmpProduct(ProgressSink* progress);  // shows "자료 준비중(상품)..."
bool LoadTmpSHouse();
bool LoadTmpCustomer(ProgressSink* progress);  // shows "자료 준비중(거래처)..."
