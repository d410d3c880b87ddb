#pragma once

#include "reports/report_rows.h"

// The stock in/out ledger of one place: per product (by name, size, code)
// the quantity carried into the period ("[전기이월]"), then every receipt
// and outgoing of the period (purchases, moves in, adjustments up, production
// output; sales, moves out, adjustments down, components consumed) in
// date, kind and document order with the balance after each, and the
// carry, received, taken out and closing totals.
//
// The carry is summed in memory, never in a report table, so that the
// stock status's layers stay as they were. It counts moves in and out of
// the place whatever the warehouse (those within the place cancel out),
// and every purchase and sales line as the list does: a line whose
// customer is gone is listed with an empty name.
namespace stock {
enum LedgerCol {
  kColLedgerCode = 1,
  kColLedgerName,
  kColLedgerNorm,
  kColLedgerDate,
  kColLedgerPrice,
  kColLedgerIn,
  kColLedgerOut,
  kColLedgerBalance,
  kColLedgerNote,
};

// The filter's controls are the stock status's (stock_status.h). Throws
// DbException; a base month that cannot be read has shown its own box
// (DbFailureShown), and nothing is listed without it.
ReportRows InOutLedgerRows(const ReportFilter& f);
}  // namespace stock
