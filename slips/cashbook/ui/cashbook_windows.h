#pragma once

// Registers the cash book, which enables its menu item and toolbar button.
void RegisterCashBookWindows();
