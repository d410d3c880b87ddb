#pragma once

// Registers the receipt and payment slip and its list. The slip's factory
// switches on the main menu's 입금전표 and 출금전표 and the start screen's
// choices 3 and 4.
void RegisterReceiptWindows();
