#pragma once

// The order editor, by its design name.
void RegisterOrderWindows();
