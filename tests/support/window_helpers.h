#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TextField;

// What a person does in the program's windows, for the window tests of
// every area: typing into an editor's field array, pressing keys and
// buttons, reading a master grid.
namespace WindowTest {

// The editor's htField(index).
TextField* Field(QWidget* editor, int index);
// Replaces the field's text by typing.
void Type(QWidget* editor, int index, const QString& text);
// Types into the widget: ASCII as keys, Hangul through the input method.
void TypeText(QWidget* target, const QString& text);
// F2, as the user presses it where the focus is in the window.
void PressF2(QWidget* window);
void Click(QWidget* window, const QString& button);
// The texts of a row of the window's grid spList, column 1 first.
QStringList GridRow(QWidget* window, int row);
int GridRows(QWidget* window);
// The text of a printed PDF without its blanks (spaced titles come back
// without them); empty when it cannot be read.
QString PrintedText(const QString& pdf);
// Deletes what closing left for the event loop to delete.
void FlushDeletes();

}  // namespace WindowTest
