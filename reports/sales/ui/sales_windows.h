#pragma once

// Registers the sales and purchase analysis reports (by date, customer,
// product, person in charge, month and product class), which enables their
// menu items and the slip editor's F6 into the report by date.
void RegisterSalesReportWindows();
