#pragma once

#include "core/recordset.h"

// The settlement-means lists that receipts, payments and the cash book
// offer (columns code, aname, aname2): the session place's visible bank
// accounts, and the visible credit cards (aname2 empty).
void OpenBankBookRS(Recordset& rs);
void OpenCRCardRS(Recordset& rs);
// Reopens the list only when the number of visible rows has changed.
void RefreshBankBookRS(Recordset& rs);
void RefreshCRCardRS(Recordset& rs);
