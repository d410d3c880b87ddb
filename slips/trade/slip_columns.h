#pragma once

#include <QString>
#include <QStringList>

#include "core/database.h"
#include "core/session.h"
#include "slips/trade/slip_state.h"

// The columns of a stored slip line that every read of one takes first, in
// this order: the listing adds its product's pack and unit and its vehicle's
// number after them, a written line its place, customer and total.
namespace slip {

constexpr int kStoredLineColumns = 18;

// The column list, each column after `alias` and a dot when one is given.
inline QString StoredLineColumns(const QString& alias = QString()) {
  static const QStringList columns{
      QStringLiteral("code"),    QStringLiteral("scode"),      QStringLiteral("pcode"),
      QStringLiteral("pname"),   QStringLiteral("pnorm"),      QStringLiteral("qnt"),
      QStringLiteral("price"),   QStringLiteral("dc"),         QStringLiteral("tax"),
      QStringLiteral("amount"),  QStringLiteral("dealdate"),   QStringLiteral("delcarcode"),
      QStringLiteral("cartage"), QStringLiteral("deallistno"), QStringLiteral("taxlistno"),
      QStringLiteral("boxqnt"),  QStringLiteral("piceqnt"),    QStringLiteral("prnbigo")};
  if (alias.isEmpty()) return columns.join(QStringLiteral(", "));
  QStringList qualified;
  for (const QString& c : columns) qualified << alias + QLatin1Char('.') + c;
  return qualified.join(QStringLiteral(", "));
}

// Those columns of a row into the line; the vehicle's code only while
// vehicles are in use.
inline void ReadStoredLine(const DbQuery& r, SlipLine& l) {
  l.code = r.text(0);
  l.scode = int(r.number(1));
  l.pcode = r.text(2);
  l.pname = r.text(3);
  l.pnorm = r.text(4);
  l.qnt = r.number(5);
  l.price = r.number(6);
  l.dc = r.number(7);
  l.tax = r.number(8);
  l.amount = r.number(9);
  l.day = r.text(10).right(2);
  if (g_bDelCarUse) l.carCode = int(r.number(11));
  l.fare = r.number(12);
  l.dealListNo = r.text(13);
  l.taxListNo = r.text(14);
  l.storedBoxes = r.number(15);
  l.storedPieces = r.number(16);
  l.memo = r.text(17);
}

}  // namespace slip
