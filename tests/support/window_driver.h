#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TextField;
namespace sheet {
class SpreadGrid;
}

// What a person does in the program's windows, for the window tests: type
// into a field of an editor's array, press keys, click a button, read a
// grid. Every action goes through the widgets' own events.
namespace WindowDriver {

// The field htField(index) of an editor.
TextField* field(QWidget* editor, int index);
// Replaces the field's text by typing, as a person selects it and types.
void type(QWidget* editor, int index, const QString& text);
// Types into the widget: ASCII as keys, Hangul through the input method.
void typeText(QWidget* target, const QString& text);
// A key pressed where the focus is inside the window (the window itself
// when the focus is elsewhere).
void press(QWidget* window, int key, int modifiers = 0);
// A key pressed, or text typed, where a user's keys go: the focused control.
void keyToFocus(int key, int modifiers = 0);
void typeToFocus(const QString& text);
// Moves to the cell as a click would; the cell being edited is covered by
// its editor, which takes the click.
void clickCell(sheet::SpreadGrid* grid, int row, int col);
// Clicks the cell, types into it and leaves it with Enter.
void enterCell(sheet::SpreadGrid* grid, int row, int col, const QString& text);
void click(QWidget* window, const QString& buttonName);
// The texts of a row of the window's grid spList (column 1 first), and its
// number of rows.
QStringList gridRow(QWidget* window, int row, const QString& grid = QStringLiteral("spList"));
int gridRows(QWidget* window, const QString& grid = QStringLiteral("spList"));
// The texts of a column's cells that the grid cuts: wider, in the cell's
// font, than the cell less the 3 pixels kept free either side of a text.
QStringList cutCells(const sheet::SpreadGrid* grid, int col);
// The text of a printed PDF without its blanks (spaced titles come back
// without them); empty when it cannot be read.
QString printedText(const QString& pdf);
// Deletes what closing left for the event loop to delete.
void flushDeletes();
// With BELMOOR_SHOT_DIR set, saves a picture of the widget there as
// `name`.png.
void shot(QWidget* widget, const QString& name);

}  // namespace WindowDriver
