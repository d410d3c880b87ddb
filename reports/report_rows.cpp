#include "reports/report_rows.h"

FilterChoice ReportFilter::choice(const QString& name) const { return choices.value(name); }

int ReportFilter::option(const QString& name) const { return options.value(name); }

bool ReportFilter::ticked(const QString& name) const { return option(name) != 0; }
