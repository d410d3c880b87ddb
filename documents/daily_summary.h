#pragma once

// "일계표": the daily summary on paper, from what its window listed
// (DailySummaryParameters in documents/report_registry.h): the day and VAT
// state listed, the seven sums, the purchases and sales with their
// settlements, the cash book's income and outlay.
void RegisterDailySummaryReport();
