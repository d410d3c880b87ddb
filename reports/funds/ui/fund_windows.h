#pragma once

// Registers the daily, fund and cash reports, which enables their menu
// items and the cash-book window's list button.
void RegisterFundWindows();
