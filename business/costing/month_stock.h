#pragma once

#include <QString>

class ProgressSink;

// The month closing of stock: the layers the walk leaves at the end of
// month X−1 stored as the opening of month X (`invn_base` rows of `yyyymm`
// X), per place, warehouse and product, starting from the rows of the
// latest earlier month. Every movement enters as it enters the cost of
// sales and the stock reports (purchases, moves, adjustments, production),
// every place and every product whatever its hidden flag, each place's own
// buy prices.
//
// Layers holding a quantity (not 0: the walk rounds its remainders, see
// RoundQuantity) are stored in the walk's order (receipt date, then order
// of receipt, which `code` keeps), 64 to a statement. A shortage, whatever
// its sign after returns, and an opening lot driven below 0 are stored
// under the first day of month X rather than the opening's "0000-00-00",
// so that an edit of the opening price, which finds the opening lot by that
// date in every month, never reprices them; the opening lot still holding
// stock keeps its date.
//
// Runs inside the caller's write (RunWriteAction): the month's rows are
// replaced, so closing a month again gives the same rows. `yyyymm` must be
// a real month after "000000"; failures are thrown (DbException).
void CloseMonthInvn(const QString& yyyymm, ProgressSink* progress = nullptr);
