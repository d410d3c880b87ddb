/*
 * Keeps the main window's open and close actions in file-level functions; each call does nothing
 * until SetMainSeeIDActions installs one.
 */
#include "core/ui/main_services.h"

namespace {
std::function<void()> g_open;
std::function<void()> g_close;
}  // namespace

void MainCloseSeeID() {
  if (g_close) g_close();
}

void MainOpenSeeID() {
  if (g_open) g_open();
}

void SetMainSeeIDActions(std::function<void()> open, std::function<void()> close) {
  g_open = std::move(open);
  g_close = std::move(close);
}
