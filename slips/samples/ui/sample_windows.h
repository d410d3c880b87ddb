#pragma once

// The sample-issue window and the stock-adjustment dialog, by their design
// names.
void RegisterSampleWindows();
