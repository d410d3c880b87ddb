#pragma once

#include <QString>
#include <vector>

// The deals of the counter as its picker (FrmSlip_possel) lists them.

// The condition, ANDed to a query over `sale` AS `alias`, that keeps the
// rows of deals the counter stored. Statement numbers share the column and
// the sequence, so a deal is told by its lines: none of them carries what
// the counter never writes (a kind other than the ordinary sale, boxes or
// loose pieces, a printed remark, a delivery, a discount, a tax invoice, a
// user in charge other than the one who stored it). Such a deal is not the
// counter's to reopen: its quantities, lines and customer are not what the
// counter can change soundly.
QString CounterDealsOnly(const QString& alias);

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
