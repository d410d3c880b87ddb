#pragma once

// The windows of the report documents, by their design names: the claim
// statements "FrmPrn_bill".
void RegisterDocumentWindows();
