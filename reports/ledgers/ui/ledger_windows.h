#pragma once

// Registers the customer ledger and the purchase-and-sale summary and
// book, which enables their menu items (and the receivables report's
// button to the book).
void RegisterLedgerWindows();
