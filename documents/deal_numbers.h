#pragma once

#include <QString>

class ActionBox;

// The numbers of `sale.deallistno`: a transaction statement's and a counter
// deal's, one sequence per date and user (the date as yymmdd, the user's
// code and a four-digit serial). The counter marks the numbers of its deals
// in `posdeal` (number and place) and its receipts carry them too. A marked
// number stays the counter's whatever becomes of its lines: a statement
// never takes it, the statement window neither lists nor withdraws it, and
// neither of them draws it again.

// A database made before the mark had its table gets it here, once per run
// and database, before the first read or write of it. In a write of its own
// under `box`, or in the caller's transaction; false after the box
// (ActionBox::PassOn: DbException).
bool PreparePosDealMark(const ActionBox& box);

// The next number of `isoDate` and the session's user, above every number
// a sales line or a counter's mark holds; the empty text when the serials
// are used up (tell NumberOverflowText() after the transaction). Drawn
// inside the write that stores it, after PreparePosDealMark. A date that is
// no day throws DbException, as DocCodePrefix does.
QString NextDealListNo(const QString& isoDate);
