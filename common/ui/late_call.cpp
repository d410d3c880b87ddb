/*
 * Reports a signal call whose receiver has no method for it, to the installed hook, or to qWarning
 * when no hook is set.
 */
#include "common/ui/late_call.h"

#include <QDebug>

namespace {

MissingCallHook& hook() {
  static MissingCallHook h;
  return h;
}

}  // namespace

void SetMissingCallHook(MissingCallHook h) { hook() = std::move(h); }

void ReportMissingCall(const QObject& receiver, const QByteArray& signature) {
  // The receiver is named by its objectName, or by its class name when that is empty.
  const QString what =
      QStringLiteral("%1 has no method %2")
          .arg(receiver.objectName().isEmpty() ? QLatin1String(receiver.metaObject()->className())
                                               : receiver.objectName(),
               QString::fromLatin1(signature));
  if (hook())
    hook()(what);
  else
    qWarning().noquote() << what;
}
