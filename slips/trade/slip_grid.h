#pragma once

#include "slips/trade/slip_state.h"

namespace sheet {
class Sheet;
}

// A slip line in and out of the grid's row (columns as SlipCol names them).
namespace slip {

SlipLine ReadSlipRow(const sheet::Sheet& grid, int row);
// Writes every column but the tick (1) and the total (17, the grid's
// formula); the product name is bold while the line has a memo that is not
// blank. The vehicle cells stay empty while vehicles are not in use.
void WriteSlipRow(sheet::Sheet& grid, int row, const SlipLine& line);

}  // namespace slip
