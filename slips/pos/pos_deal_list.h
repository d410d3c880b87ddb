#pragma once

#include <QString>
#include <vector>

#include "documents/deal_numbers.h"

// The deals of the counter as its picker (FrmSlip_possel) lists them.

// The counter marks the deals it stores in `posdeal` (documents/
// deal_numbers.h): the first save writes the mark, the deal's last line
// takes it away. Statement numbers share the column and the sequence but
// carry no mark, and a statement is not the counter's to reopen: its
// quantities, lines and customer are not what the counter can change
// soundly.

struct PosDealRow {
  QString dealdate;
  QString deallistno;
  QString compname;
  double total = 0;
  int lines = 0;
};

// The counter's deals of the session's place with lines dated from
// `fromDate` to `toDate` (one row per deal and date, as the lines of a deal
// moved to another date stay apart from those that did not), of one
// customer or, with `ccode` empty, of all; the newest date first, then the
// highest number. Rows of a customer that is gone are left out. Throws
// DbException.
std::vector<PosDealRow> ListPosDeals(const QString& fromDate, const QString& toDate,
                                     const QString& ccode);
