#pragma once

// The counter's sale window (POS용 매출전표), by its design name.
void RegisterPosWindows();
