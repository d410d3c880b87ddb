/*
 * Runs a read and reports its failure once: a DbFailureShown failure was already shown and just
 * yields false, while a DbException opens the error box naming the procedure and the window's
 * object name.
 */
#include "common/ui/list_read.h"

#include <QWidget>

#include "core/database.h"
#include "core/messages.h"

bool ReadOrShowError(const std::function<void()>& read, const QString& procedure,
                     const QWidget* window) {
  try {
    read();
    return true;
  } catch (const DbFailureShown&) {
    return false;
  } catch (const DbException& e) {
    ShowFormError(e.info(), procedure, window->objectName());
    return false;
  }
}

void TellNothingFound(const QWidget* window) {
  if (window->isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
}
