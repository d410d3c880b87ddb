/*
 * Keeps one live stand-by window and one log window, either found among the loaded forms or
 * created on first use. Queue and log calls are routed through them. Each helper goes through
 * StandbyListWindow or SeeIdLogWindow, so any call may create its window. CloseStandbyWindows
 * looks only for live windows and creates none.
 */
#include "tools/ui/standby_calls.h"

#include "common/ui/forms.h"
#include "platform/interaction.h"
#include "tools/ui/FrmSeeIDStanbyList.h"
#include "tools/ui/FrmSeeidList.h"

namespace {

// A window that has closed lingers until the event loop deletes it; it no
// longer counts as loaded.
template <typename T>
T* liveWindow() {
  // The first loaded form of the type that is not unloaded is returned.
  for (QWidget* w : LoadedForms())
    if (auto* t = qobject_cast<T*>(w); t && !t->isUnloaded()) return t;
  return nullptr;
}

}  // namespace

FrmSeeIDStanbyList* StandbyListWindow() {
  if (auto* w = liveWindow<FrmSeeIDStanbyList>()) return w;
  return new FrmSeeIDStanbyList;
}

FrmSeeidList* SeeIdLogWindow() {
  if (auto* w = liveWindow<FrmSeeidList>()) return w;
  return new FrmSeeidList;
}

void AddStandbyCall(const QString& number) {
  // The entry's time stamp comes from Seam().now().
  StandbyListWindow()->Queue()->addCall(number, Seam().now());
}

QString PopStandbyCall() { return StandbyListWindow()->Queue()->takeOldest(); }

void AddSeeIdLog(const QString& message) { SeeIdLogWindow()->AddMsg(message); }

void ShowStandbyList() {
  FrmSeeIDStanbyList* w = StandbyListWindow();
  if (w->isMinimized())
    w->showNormal();
  else
    w->show();
  w->raise();
  w->activateWindow();
}

void CloseStandbyWindows() {
  if (auto* w = liveWindow<FrmSeeIDStanbyList>()) {
    w->hide();
    w->close();
  }
  if (auto* log = liveWindow<FrmSeeidList>()) {
    log->hide();
    log->close();
  }
}
