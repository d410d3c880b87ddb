#pragma once

#include <QString>

#include "masterdata/master_lists.h"

// The dispatch types of samples and other dispatches (`saletype`) as the
// sale-type picker FrmSaleType_sel lists them: code 1, the ordinary sale,
// is never offered.

// The types above 1 whose name contains the word (every one for an empty
// word), by name and code: 구분 (the name), 코드.
GridRows SaleTypeRows(const QString& word);
