#pragma once

// Registers the stock and production reports (the stock status, its
// adjustment list, the in/out ledger, today's outgoing stock, the production cost
// and the production list),
// which enables their menu items.
void RegisterStockReportWindows();
