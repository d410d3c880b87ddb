/*
 * Collects every area's window registration into the one function that the main program hands to
 * RunProgram. Print output is installed first. Then each area's Register function adds its own
 * window factories in turn, drawing on the headers included above.
 */
#include "app/windows.h"

#include "documents/statements/ui/statement_windows.h"
#include "documents/taxinvoices/ui/taxinvoice_windows.h"
#include "documents/ui/document_windows.h"
#include "masters/customers/ui/cust_windows.h"
#include "masters/finance/ui/finance_windows.h"
#include "masters/organisation/ui/org_windows.h"
#include "masters/products/ui/product_windows.h"
#include "printing/ui/qt_print_output.h"
#include "reports/analysis/ui/analysis_windows.h"
#include "reports/balances/ui/balance_windows.h"
#include "reports/funds/ui/fund_windows.h"
#include "reports/ledgers/ui/ledger_windows.h"
#include "reports/sales/ui/sales_windows.h"
#include "reports/stock/ui/stock_windows.h"
#include "slips/cashbook/ui/cashbook_windows.h"
#include "slips/estimates/ui/estimate_windows.h"
#include "slips/moves/ui/move_windows.h"
#include "slips/orders/ui/order_windows.h"
#include "slips/pos/ui/pos_windows.h"
#include "slips/production/ui/production_windows.h"
#include "slips/receipts/ui/recv_windows.h"
#include "slips/samples/ui/sample_windows.h"
#include "slips/trade/ui/trade_windows.h"
#include "tools/ui/tool_windows.h"

void RegisterAppWindows() {
  // The documents the program prints itself reach paper through the
  // painting layer.
  InstallPrintOutput();
  // One registration per area beyond the core, as each area is built.
  RegisterOrganisationWindows();
  // A new area needs its header above and a Register call in this list; otherwise its windows are
  // not registered.
  RegisterCustomerWindows();
  RegisterFinanceWindows();
  RegisterProductWindows();
  RegisterReceiptWindows();
  RegisterCashBookWindows();
  RegisterSampleWindows();
  RegisterTradeWindows();
  RegisterOrderWindows();
  RegisterEstimateWindows();
  RegisterPosWindows();
  RegisterMoveWindows();
  RegisterProductionWindows();
  RegisterBalanceWindows();
  RegisterLedgerWindows();
  RegisterSalesReportWindows();
  RegisterAnalysisWindows();
  RegisterStockReportWindows();
  RegisterFundWindows();
  RegisterStatementWindows();
  RegisterTaxInvoiceWindows();
  RegisterToolWindows();
  RegisterDocumentWindows();
}
