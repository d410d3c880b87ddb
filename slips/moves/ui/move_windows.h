#pragma once

// The stock-move window by its design name.
void RegisterMoveWindows();
