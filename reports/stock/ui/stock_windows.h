#pragma once

// Registers the stock reports (the stock status, its adjustment list, the
// in/out ledger and today's issues),
// which enables their menu items.
void RegisterStockReportWindows();
