#pragma once

// Registers the window factories of the finance master data and the
// delivery vehicles (bank accounts, credit cards, bills, accounts,
// vehicles, the settlement-means and sale-type pickers), and the vehicle
// picker of the find boxes. Registering the lists enables their menu items.
void RegisterFinanceWindows();
