#include "slips/trade/ui/named_windows.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include "common/ui/forms.h"
#include "common/ui/late_call.h"

namespace named_window {

QObject* partOf(QWidget* form, const char* name) {
  auto* part = form->findChild<QObject*>(QLatin1String(name));
  if (!part) ReportMissingMember(*form, QLatin1String(name));
  return part;
}

void setPart(QWidget* form, QObject* part, const char* property, const QVariant& value) {
  if (!part) return;
  if (!part->setProperty(property, value))
    ReportMissingMember(*form, (part == form ? QString() : part->objectName() + QLatin1Char('.')) +
                                   QLatin1String(property));
}

void showCustomer(QWidget* form, const QString& name, const QString& code) {
  QObject* box = partOf(form, "fbCust");
  setPart(form, box, "Text", name);
  setPart(form, box, "code", code);
}

QString textOf(QWidget* form, const char* name) {
  QObject* box = partOf(form, name);
  if (!box) return QString();
  QVariant text = box->property("plainText");
  if (!text.isValid()) text = box->property("text");
  return text.toString();
}

QWidget* reopenForm(const QString& name) {
  if (QWidget* old = FindForm(name)) {
    QWidget* frame = old;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(old->parentWidget())) frame = sub;
    QPointer<QWidget> guard(frame);
    if (!frame->close()) {
      ShowChildForm(old);
      return nullptr;
    }
    delete guard.data();
  }
  return CreateForm(name);
}

}  // namespace named_window
