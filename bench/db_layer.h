#pragma once

#include "platform/db.h"

namespace bench {

// The data layer against the bare client library on one engine:
// `transactions` slip-line transactions and `reads` reads of `rows` sale
// rows each, ours and bare taking turns, every one timed; p50 and p99 of
// both and their ratio. The session's connection is set aside meanwhile.
void MeasureDataLayer(db::Engine engine, int transactions, int reads, int rows);

}  // namespace bench
