#pragma once

#include <QString>

// What the cash book and the windows around it share about its settlement
// means (CashBookType: 1 cash, 2 bank account, 3 credit card).

// "현금" for 1, "통장" for 2, "카드" for 3; the empty text for any other.
QString GetCashTypeName(qint64 ctype);
