#pragma once

// "발주서": one stored purchase order printed for its supplier in the
// house style (house_style.h): the supplier as the receiver, captioned
// "공급자", and our business as "공급받는자", the order and due dates, the reference line the user
// typed, the order's lines, and the memo in a box at the foot. Unit prices and amounts print only
// when asked for: a purchase order often goes out before the prices are agreed. Its parameters are
// PurchaseOrderParameters (report_registry.h).

void RegisterPurchaseOrderReport();
