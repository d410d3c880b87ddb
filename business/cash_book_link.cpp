/*
 * Maps a cash book settlement code to its display name.
 */
#include "business/cash_book_link.h"

QString GetCashTypeName(qint64 ctype) {
  switch (ctype) {
    case 1:
      return QStringLiteral("현금");
    case 2:
      return QStringLiteral("통장");
    case 3:
      return QStringLiteral("카드");
    default:
      return QString();
  }
}
