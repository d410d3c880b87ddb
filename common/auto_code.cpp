/*
 * Reads and saves an editor's auto-code tick in the application's "Config" settings, under the
 * form name plus "_AutoCode". Only the value "1" reads as ticked, and a missing key reads as "1".
 */
#include "common/auto_code.h"

#include "core/session.h"
#include "platform/settings_store.h"

namespace {
QString key(const QString& formName) { return formName + QStringLiteral("_AutoCode"); }
}  // namespace

bool AutoCodeSetting(const QString& formName) {
  return GetSetting(g_sAppName, QStringLiteral("Config"), key(formName), QStringLiteral("1")) ==
         QLatin1String("1");
}

void SaveAutoCodeSetting(const QString& formName, bool ticked) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), key(formName),
              ticked ? QStringLiteral("1") : QStringLiteral("0"));
}
