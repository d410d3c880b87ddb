/*
 * Keeps the main window's services in file-level state until the setters fill it; QPointer makes
 * the anchor null once its widget is destroyed, and then the fallback is returned.
 */
#include "common/ui/main_services.h"

#include <QPointer>
#include <QWidget>

namespace {
std::function<void()> g_open;
std::function<void()> g_close;
QPointer<QWidget> g_anchor;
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

QWidget* MainPickerAnchor(QWidget* fallback) { return g_anchor ? g_anchor.data() : fallback; }

void SetMainPickerAnchor(QWidget* anchor) { g_anchor = anchor; }
