#pragma once

namespace sheet {
class Sheet;
}

// Block mode of the slip grid: a block selected with the mouse reverses the
// tick (column 1) of the stored lines in it, the deletion acting on the
// ticked lines afterwards.
namespace slip {

// Reverses the tick of every stored line from row1 to row2 ("1" becomes
// empty, anything else "1"); row1 -1 means every row (whole columns
// selected). The entry row, having no code, is never ticked. The rows are
// not coloured. Returns the number of lines changed.
int ReverseBlockTicks(sheet::Sheet& grid, int row1, int row2);

}  // namespace slip
