#pragma once

#include <QString>

#include "masterdata/master_lists.h"

// The query of a list or picker that shows the rows of `table` the session's
// business place owns (its `ocode`), `columns` in `order`. The bank
// accounts and the delivery vehicles each belong to one place.
ListQuery PlaceQuery(const char* table, const char* columns, const char* order);
