/*
 * Starts the main program, giving RunProgram the areas' window registration.
 */
#include "app/windows.h"
#include "shell/app_flow.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, RegisterAppWindows); }
