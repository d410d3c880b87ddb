#pragma once

// The sample-dispatch window and the stock-adjustment dialog, by their design
// names.
void RegisterSampleWindows();
