/*
 * Reaches windows of other areas by Qt object name and property rather than by type. Every helper
 * reports a missing entry, child or property through ReportMissingMember and then carries on.
 * controlOf returns null, setMember ignores a null control, and textOf yields an empty string.
 */
#include "slips/trade/ui/named_windows.h"

#include <QWidget>

#include "common/ui/forms.h"
#include "masterdata/ui/late_call.h"

namespace named_window {

void handPreset(QWidget* form, const FormPreset& preset) {
  auto* base = qobject_cast<FormBase*>(form);
  // Reports both when the widget is not a FormBase and when takePreset refuses the preset.
  if (!base || !base->takePreset(preset))
    ReportMissingMember(*form, QStringLiteral("takePreset(FormPreset)"));
}

QObject* controlOf(QWidget* form, const char* name) {
  auto* control = form->findChild<QObject*>(QLatin1String(name));
  if (!control) ReportMissingMember(*form, QLatin1String(name));
  return control;
}

void setMember(QWidget* form, QObject* control, const char* property, const QVariant& value) {
  if (!control) return;
  // QObject::setProperty returns false for a property the class does not declare. The report names
  // the property alone for the window itself, and prefixes the child's object name otherwise.
  if (!control->setProperty(property, value))
    ReportMissingMember(*form,
                        (control == form ? QString() : control->objectName() + QLatin1Char('.')) +
                            QLatin1String(property));
}

void showCustomer(QWidget* form, const QString& name, const QString& code) {
  QObject* box = controlOf(form, "fbCust");
  setMember(form, box, "Text", name);
  setMember(form, box, "code", code);
}

QString textOf(QWidget* form, const char* name) {
  QObject* box = controlOf(form, name);
  if (!box) return QString();
  // An invalid QVariant means the object has no plainText property, so the QLineEdit's text is
  // tried next.
  QVariant text = box->property("plainText");
  if (!text.isValid()) text = box->property("text");
  return text.toString();
}

}  // namespace named_window
