#pragma once

// The estimate window under its design name, and its two documents.
void RegisterEstimateWindows();
