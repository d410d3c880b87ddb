#pragma once

#include <QString>

// The marks of the sales lines a costing run left at cost 0
// (`sale_zerocost`): AutoCalc passes over a marked line while nothing its
// cost is made from has changed since. What it is made from besides the
// line itself — the product's receipts and issues at the place, its
// opening and month layers, its registered buy price — is watched by
// triggers of the main database, which drop the product's marks at the
// place whenever such a row is written, whichever window or workstation
// writes it. The costing run's own writes (`sale.cost`, the unit cost of
// an issuing adjustment) drop none.

// Makes the marks' table and the triggers that keep them where a database
// lacks them (one made before them). Joins the caller's transaction; throws
// DbException.
void PrepareZeroCostMarks();

// True when the marks can be trusted: the table is there and the triggers
// that drop them are too. Marks that an older program wrote without the
// triggers are not read. Throws DbException.
bool ZeroCostMarksKept();

// The month layers of the months from `firstDay` ("YYYY-MM-DD", a month's
// first day) on were written or deleted: first in, first out walks from
// them, and its marks of the lines from that day on go. Joins the caller's
// transaction; throws DbException.
void DropFifoMarksFrom(const QString& firstDay);
