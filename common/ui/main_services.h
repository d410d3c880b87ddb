#pragma once

#include <functional>

class QWidget;

// What other windows ask of the main window, in a library every window can
// reach. The main window installs its services when it loads and removes
// them when it goes; without a main window (tests, the login) each service
// does nothing or gives its fallback. Announcements the main window listens
// to (the session's place renamed, a customer's memo) are in core/app_events.h.

// Its caller-ID ports: closed before their numbers change, opened after.
void MainCloseSeeID();
void MainOpenSeeID();
void SetMainSeeIDActions(std::function<void()> open, std::function<void()> close);

// The widget below which pickers and editors opened from a find box are
// placed: the main window's toolbar; `fallback` without a main window.
QWidget* MainPickerAnchor(QWidget* fallback);
void SetMainPickerAnchor(QWidget* anchor);
