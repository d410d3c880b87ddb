#pragma once

#include <QString>
#include <QValidator>
#include <optional>

#include "platform/sheet_types.h"

class QWidget;

// The editors a grid cell opens, one kind of cell each, and the rules they
// apply while the user types.
namespace sheet {

// Digits, one point, a leading minus where the range allows it, at most the
// format's decimals and nothing beyond its range; "," groups are ignored.
class NumberValidator : public QValidator {
 public:
  NumberValidator(const NumberFormat& format, QObject* parent);
  State validate(QString& input, int& pos) const override;
  // After a refusal: the bound the refused text went past, none when it
  // was refused for anything else.
  std::optional<double> passedBound() const { return m_passed; }
  int decimals() const { return m_format.decimals; }

 private:
  NumberFormat m_format;
  mutable std::optional<double> m_passed;
};

// Upper- or lower-cases what is typed.
class CaseValidator : public QValidator {
 public:
  CaseValidator(TextCase textCase, QObject* parent) : QValidator(parent), m_case(textCase) {}
  State validate(QString& input, int& pos) const override;

 private:
  TextCase m_case;
};

// The editor for a cell, given its effective style and current text; null
// for kinds that are not edited.
QWidget* createCellEditor(QWidget* parent, const CellStyle& style, const QStringList& items,
                          const QString& text);
// Makes an editor a closed cell left behind into the one createCellEditor
// would make for this cell, empty and without the last cell's undo steps;
// false when the cell needs another kind of editor.
bool reuseCellEditor(QWidget* editor, const CellStyle& style, const QString& text);
QString editorText(const QWidget* editor);
// Puts a text into an editor, wholly selected or with the caret at its end.
void setEditorText(QWidget* editor, const QString& text, bool selectAll);
// Starts an editor with what the user typed, as if typed into it (its
// length, case and number rules apply); a list cell keeps its item.
void typeIntoEditor(QWidget* editor, const QString& typed, const QString& current);
// Left and Right move the caret rather than the cell while it is inside the
// text and nothing is selected.
bool editorWantsHorizontalKey(const QWidget* editor, int key);

}  // namespace sheet
