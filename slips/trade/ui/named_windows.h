#pragma once

#include <QString>
#include <QVariant>

class QObject;
class QWidget;

// Windows of other areas that the slip editor opens, reached by their design
// names alone: their controls by object name, their flags as properties. A
// window lacking a control or property its opener sets is a fault of the
// program, reported like a missing callback (ReportMissingMember).
namespace named_window {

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
