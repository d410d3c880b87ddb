#pragma once

// Registers the stock reports (the stock status and its adjustment list),
// which enables their menu items.
void RegisterStockReportWindows();
