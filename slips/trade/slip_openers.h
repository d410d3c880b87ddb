#pragma once

#include <QString>
#include <optional>

// The windows the slip editor leads on to, each for the slip's side, with
// the menu right asked first. The editor knows them by their design names
// only: each opens once its window belongs to the program (a factory
// registered under that name), as the main menu's items do.
namespace slip {

enum class SlipCommand {
  Pay,         // btnPay, F5: the receipt (sales) or payment (purchases)
  DateReport,  // F6: the side's date report, returns only
  Samples,     // F7: samples and other goods sent out
  Statement,   // btnPrnSale, F10: transaction statements (sales only)
  TaxInvoice,  // btnPrnTax, F11: sales or purchase tax invoices
  OrderBook,   // btnOrdbook: the order book of the side
  CustMemo,    // btnMemo: the customer's memo
};

struct SlipOpener {
  QString window;      // the design name the window is created by
  QString rightKey;    // empty: no right is asked
  QString rightTitle;  // the menu's title registered with the key
};

// What the command opens on the side (1 sales, 0 purchases); none where the
// side has no such window (the statement on the purchase side).
std::optional<SlipOpener> SlipOpenerFor(SlipCommand command, int side);

}  // namespace slip
