#pragma once

#include <QString>
#include <QVariant>

class QObject;
class QWidget;
struct FormPreset;

// Windows of other areas that the slip editor opens, reached by their design
// names alone: a preset through their typed entry, the rest by object name
// and property. A window lacking the entry, a control or a property its
// opener sets is a fault of the program, reported like a missing callback
// (ReportMissingMember).
namespace named_window {

// Hands the window a preset (FormBase::takePreset).
void handPreset(QWidget* form, const FormPreset& preset);

// The window's child of that object name; null after the report.
QObject* controlOf(QWidget* form, const char* name);
// Sets a declared property of the window or of one of its children.
void setMember(QWidget* form, QObject* control, const char* property, const QVariant& value);
// The window's find box fbCust shows a customer: the name first, since a
// new text forgets the code.
void showCustomer(QWidget* form, const QString& name, const QString& code);
// The text of a text box of the window (a QPlainTextEdit or a QLineEdit).
QString textOf(QWidget* form, const char* name);

}  // namespace named_window
