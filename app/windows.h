#pragma once

// Registers the window factories of the program's areas, so that the main
// window's menus open them by name.
void RegisterAppWindows();
