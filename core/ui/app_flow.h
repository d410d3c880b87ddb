#pragma once

// The run of the program after start-up: the login window hands over here.

// Runs the whole program: single instance, InitApp, login window, event loop.
int RunProgram(int argc, char** argv);
// After a successful login: the start notice when wanted, then the main window.
void ContinueAfterLogin();
// The login gave up (third failed try, Esc): shut down and end the program.
void EndProgram();
