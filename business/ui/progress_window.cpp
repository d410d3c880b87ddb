/*
 * Forwards progress to the shared FrmProgress window; a step after the window has been unloaded is
 * dropped.
 */
#include "business/ui/progress_window.h"

#include "common/ui/FrmProgress.h"

void ProgressWindowSink::open(const QString& caption, int steps) {
  FrmProgress::Instance()->SetFormMode(caption, steps);
}

void ProgressWindowSink::step() {
  if (FrmProgress::IsLoaded()) FrmProgress::Instance()->ProgInc();
}

void ProgressWindowSink::close() { FrmProgress::Unload(); }
