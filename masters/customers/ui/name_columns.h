#pragma once

namespace sheet {
class SpreadGrid;
}

// The customer list and picker show one name column at a time: the company
// name (column 2) or the short name (column 3). The shown one takes the
// width of the one it replaces; nothing is remembered.
void ShowNameColumn(sheet::SpreadGrid& grid, bool companyName);
