/*
 * Sends reports of methods or members a receiver lacks to a replaceable hook, or to a Qt warning
 * when no hook is set. The hook is a function-local static, so it exists before any caller sets or
 * reads it.
 */
#include "masterdata/ui/late_call.h"

#include <QDebug>

namespace {

MissingCallHook& hook() {
  static MissingCallHook h;
  return h;
}

void report(const QObject& receiver, const QString& kind, const QString& name) {
  const QString what =
      QStringLiteral("%1 has no %2 %3")
          .arg(receiver.objectName().isEmpty() ? QLatin1String(receiver.metaObject()->className())
                                               : receiver.objectName(),
               kind, name);
  if (hook())
    hook()(what);
  else
    qWarning().noquote() << what;
}

}  // namespace

void SetMissingCallHook(MissingCallHook h) { hook() = std::move(h); }

void ReportMissingCall(const QObject& receiver, const QByteArray& signature) {
  report(receiver, QStringLiteral("method"), QString::fromLatin1(signature));
}

void ReportMissingMember(const QObject& receiver, const QString& member) {
  report(receiver, QStringLiteral("member"), member);
}
