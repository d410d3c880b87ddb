#pragma once

#include <QString>

#include "business/cash_book_link.h"
#include "business/lookups.h"

// What the cash book and the windows around it (the cash-book report, the
// cash journal) share: the account names to filter by, the balance before a
// date and the details of a settlement means. GetCashTypeName, the name of
// a means, comes with business/cash_book_link.h.

// An empty first item (no filter), then every account name in name order,
// income and expense alike; no item carries a code.
LookupList FillAcntCombo();

// The cash book's balance of the session's place before `sDate` (income
// minus outlay of every entry dated earlier): of every means for `ctype` 0,
// of one means for 1 to 3, and of one detail of it when `subcode` is above
// 0. 0 for no entry; after a database failure, the standard error box and 0.
double GetCashBookPrevBaln(const QString& sDate, qint64 ctype, qint64 subcode);

// The details of a means for the detail filter, "전체" (no code, selected)
// first: nothing more for 0 or below, "현금" (1) for cash, the session
// place's visible bank accounts ("bank holder") for 2, the visible cards
// for 3, each under its code. A failing query leaves the items so far.
LookupList FillSTLDtl(qint64 ctype);
