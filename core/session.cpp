#include "core/session.h"

#include "core/session_options.h"
#include "core/session_run.h"
#include "platform/caller_id.h"
#include "platform/db.h"

#define BELMOOR_DEFINE_SESSION_VALUE(type, name, init) type name{init};
BELMOOR_SESSION_VALUES(BELMOOR_DEFINE_SESSION_VALUE)
BELMOOR_SESSION_OPTIONS(BELMOOR_DEFINE_SESSION_VALUE)
BELMOOR_SESSION_RUN_VALUES(BELMOOR_DEFINE_SESSION_VALUE)
#undef BELMOOR_DEFINE_SESSION_VALUE

void ResetSession() {
// NOLINTNEXTLINE(bugprone-macro-parentheses): a type in parentheses is no type
#define BELMOOR_RESET_SESSION_VALUE(type, name, init) name = type{init};
  BELMOOR_SESSION_VALUES(BELMOOR_RESET_SESSION_VALUE)
  BELMOOR_SESSION_OPTIONS(BELMOOR_RESET_SESSION_VALUE)
  BELMOOR_SESSION_RUN_VALUES(BELMOOR_RESET_SESSION_VALUE)
#undef BELMOOR_RESET_SESSION_VALUE
  // The platform layer cannot see the list and keeps its own copy.
  CallerIdDevice::SetSettingsAppName(QString());
}
