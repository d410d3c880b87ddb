#pragma once

// The production window by its design name.
void RegisterProductionWindows();
