#pragma once

#include <QtGlobal>

// The unit cost of a production entry (`makelist_m.price`), the price at
// which the first-in-first-out layers take its output: the sum of unit
// quantity × price over its component lines (`makelist_d`). A line whose
// component has no product row or no price row at the entry's place is
// left out: the recalculation cannot price it again, so its stored price
// no longer says what the component costs there. The recalculation and the
// manual components dialog both write it here, so that the output's price
// does not depend on which of them wrote last. 0 for an entry without a
// counted line.
//
// Both join the caller's transaction; a failure throws DbException.

// The entry `code`.
void WriteProductionUnitCost(qint64 code);

// Every entry of the place (those with a code above 0).
void WriteProductionUnitCosts(int ocode);
