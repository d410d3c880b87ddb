#pragma once

#include <QString>

class QWidget;

namespace sheet {
class SpreadGrid;
}

// The layout file of a list, slip or report window: where the user put it,
// how large it was, whether it was maximised, the width of each grid
// column, and the font size and row height chosen in the grid menu. One
// file per window name, "FormIni/<window name>.ini" in the program folder;
// the sections of a grid are named after the grid (its objectName).
//
// Positions and sizes are kept in twips, widths in the grid's character
// units. A window inside the main window is placed as its frame there.

QString FormIniPath(const QString& windowName);

// Restores the stored position and (unless positionOnly) size and state,
// then the stored look of each grid of the window with more than 2
// columns. Call it after the window is designed; a window not yet shown
// inside the main window gets its place when it is shown there. Nothing
// happens without a file.
void LoadFormIni(QWidget* window, bool positionOnly = false);
// One grid's column widths, font size and row height from a layout file.
void LoadSpreadIni(sheet::SpreadGrid& grid, const QString& path);

// Stores the window's state and, unless maximised, its position and size;
// nothing while it is hidden or minimised.
void SaveFormIni(QWidget* window);
// Whether the window's position or size differs from the one it had when
// it was first shown after LoadFormIni: windows store their place at unload
// only then (`if (FormPlaceChanged(this)) SaveFormIni(this);`).
bool FormPlaceChanged(QWidget* window);
// Stores one column's width (the grid's column-width change calls it for
// each changed column); nothing while the grid is hidden.
void SaveSpreadIni(QWidget* window, sheet::SpreadGrid& grid, int col);
// The same with the width to keep, where it is not the one shown (a
// report's column that lends width to the columns of a mode keeps the
// width it has without them).
void SaveSpreadIni(QWidget* window, sheet::SpreadGrid& grid, int col, double width);
// Stores a value of the grid menu ("FontSize", "RowHeight") as typed.
void SaveSpreadIni_Gn(QWidget* window, sheet::SpreadGrid& grid, const QString& key,
                      const QString& value);
// Deletes the window's layout file; false (after the error box) when it
// cannot be deleted.
bool DelFormIni(const QString& windowName);
