/*
 * Turns the product-kind number of product_m.ptype into its display name, empty when unknown.
 */
#include "business/product_types.h"

QString GetPTypeName(int ptype) {
  switch (ptype) {
    case 0:
      return QStringLiteral("완제품");
    case 1:
      return QStringLiteral("반제품");
    case 2:
      return QStringLiteral("원재료");
    default:
      return QString();
  }
}
