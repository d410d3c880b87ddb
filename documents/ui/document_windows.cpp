/*
 * Registers the claim-statement window's factory under the name "FrmPrn_bill".
 */
#include "documents/ui/document_windows.h"

#include "common/ui/forms.h"
#include "documents/ui/FrmPrn_bill.h"

void RegisterDocumentWindows() {
  RegisterFormFactory(QStringLiteral("FrmPrn_bill"), [] { return new FrmPrn_bill; });
}
