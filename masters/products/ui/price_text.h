#pragma once

#include <QString>

#include "common/numbers.h"
#include "core/session_options.h"

// A unit price as the product windows show it: the session's price
// decimals, thousands grouped, a zero shown as 0.
inline QString PriceText(double value) { return FormatNum(value, g_nPriDec, true, true); }
