#include "app/windows.h"

#include "common/ui/forms.h"

void RegisterAppWindows() {
  // One RegisterFormFactory line per window of the areas beyond the core,
  // as each area is built.
}
