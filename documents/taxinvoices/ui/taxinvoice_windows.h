#pragma once

// Makes the tax-invoice windows known to the window registry.
void RegisterTaxInvoiceWindows();
