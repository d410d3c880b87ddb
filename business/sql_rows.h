#pragma once

#include "core/database.h"

// The older name of the one forward reader (DbQuery, core/database.h).
using RowReader = DbQuery;
