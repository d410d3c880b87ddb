#pragma once

// Registers the stock reports (the stock status, its adjustment list and
// the in/out ledger),
// which enables their menu items.
void RegisterStockReportWindows();
