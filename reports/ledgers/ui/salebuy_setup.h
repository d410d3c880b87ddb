#pragma once

#include "reports/ui/ReportForm.h"

// What the purchase-and-sale summary and book have alike: the customer box
// of every side, the two remembered boxes (under the window's own keys),
// the subtitle that names the customer and whether VAT counts, and the
// print.
ReportForm::Setup SaleBuySetup(const QString& name, const QString& caption, const QString& vatKey,
                               const QString& bothSidesKey);

// The window of `name` (FrmRPT_salebuy_sum or FrmRPT_salebuy_dtl), shown
// after its rights check as the menu asks it; null when refused or not
// there.
ReportForm* ShowSaleBuyWindow(const QString& name, const QString& title);
