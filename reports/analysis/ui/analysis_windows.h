#pragma once

// The analysis report windows, registered by name for the main menu.
void RegisterAnalysisWindows();
