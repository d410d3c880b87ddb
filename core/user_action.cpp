#include "core/user_action.h"

#include "core/database.h"
#include "core/messages.h"

bool RunUserAction(const QString& procedure, const QString& holder,
                   const std::function<void()>& action, ActionHolder kind) {
  try {
    action();
    return true;
  } catch (const DbException& e) {
    if (kind == ActionHolder::Form)
      ShowFormError(e.info(), procedure, holder);
    else
      ShowModuleError(e.info(), procedure, holder);
    return false;
  }
}
