#pragma once

// Registers the balance reports, which enables their menu items.
void RegisterBalanceWindows();
