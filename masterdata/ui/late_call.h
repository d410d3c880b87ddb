#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <functional>

// Editors call their opener back by name (SyncUpdateBPlace, SyncUpdateCust,
// SyncUpdateACNT(code, name, gubun, mode)), since an editor serves windows
// of any entity. An opener that lacks the method is a fault of the program,
// never of the user: it is reported through a hook, which the tests make a
// failure; the program itself logs it and goes on.

using MissingCallHook = std::function<void(const QString& what)>;
// Replaces the reporting of a missing method; an empty hook logs it.
void SetMissingCallHook(MissingCallHook hook);
void ReportMissingCall(const QObject& receiver, const QByteArray& signature);
// The same for a control or property a window reached by name should have
// (its "fbCust", its "m_bCalledSub"), reported through the same hook.
void ReportMissingMember(const QObject& receiver, const QString& member);

// Calls `method` of `receiver` with the arguments, their types naming the
// signature ("SyncUpdateBPlace(QWidget*,int)"). False, after the report,
// when the receiver has no such method.
template <typename... Args>
bool CallByName(QObject& receiver, const char* method, Args... args) {
  QByteArrayList types{QByteArray(QMetaType::fromType<Args>().name())...};
  const QByteArray signature =
      QMetaObject::normalizedSignature(QByteArray(method) + '(' + types.join(',') + ')');
  if (receiver.metaObject()->indexOfMethod(signature.constData()) < 0) {
    ReportMissingCall(receiver, signature);
    return false;
  }
  return QMetaObject::invokeMethod(&receiver, method, Qt::DirectConnection,
                                   QArgument<Args>(QMetaType::fromType<Args>().name(), args)...);
}
