#pragma once

#include <functional>

// What other windows ask of the main window: its caller-ID ports. The main
// window installs the two actions when it loads.
void MainCloseSeeID();
void MainOpenSeeID();
void SetMainSeeIDActions(std::function<void()> open, std::function<void()> close);
