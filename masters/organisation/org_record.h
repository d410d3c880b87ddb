#pragma once

#include "masterdata/master_fields.h"

// The editors of business places, warehouses and staff users share the
// size of their field array: indexes 0 to 13.
inline constexpr int kOrgFieldCount = 14;
using OrgRecord = FieldRecord<kOrgFieldCount>;
