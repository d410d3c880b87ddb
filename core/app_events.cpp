/*
 * Hands out the single AppEvents, which is built on the first call.
 */
#include "core/app_events.h"

AppEvents& AppEvents::instance() {
  static AppEvents events;
  return events;
}
