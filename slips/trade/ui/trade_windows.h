#pragma once

// Registers the slip windows of sales and purchases under their design names.
void RegisterTradeWindows();
