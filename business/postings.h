#pragma once

#include <QString>

// The balance and stock postings of the slips, and the rows they post to.
// Each posting is one bound statement on the main connection that joins the
// caller's transaction (DbTransaction): the caller writes its row and its
// postings as one user action, and rolls all of it back when a posting
// answers false. A failed statement has shown the data-access box.

// One stock cost layer of `invn_base`: month (yyyyMM, "000000" the opening
// layer), receipt date, unit price and quantity of a product in a warehouse
// of a business place. An opening layer that is already there is kept as
// it is, so that seeding the rows of a product, place or warehouse again
// never fails on them.
bool InsertBaseStock(const QString& pcode, int ocode, int scode, const QString& yyyymm,
                     const QString& indate, double price, double qnt);

// The live-stock row of `invn_real` with quantity 0; a row that is already
// there keeps its quantity.
bool InsertRealStock(const QString& pcode, int ocode, int scode);
