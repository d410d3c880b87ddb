#pragma once

#include <functional>

// The run of the program after start-up: the login window hands over here.

// Runs the whole program: single instance, InitApp, login window, event
// loop. `registerWindows` registers the window factories of the program's
// areas before anything opens.
int RunProgram(int argc, char** argv, const std::function<void()>& registerWindows = {});
// After a successful login: the start notice when wanted, then the main window.
void ContinueAfterLogin();
// The end of the run (the login gave up, or the main window has closed):
// shut down and leave the event loop.
void EndProgram();
