#pragma once

// Registers the window factories of the maintenance tools that the main
// window opens by name.
void RegisterToolWindows();
