#pragma once

#include <QString>

// The kinds of product (`product_m.ptype`): 0 finished, 1 semi-finished,
// 2 raw material. The product picker, the catalogue and production show
// them by these names.

// "완제품", "반제품", "원재료"; the empty text for any other value.
QString GetPTypeName(int ptype);

// The code the product picker and the find boxes use for an item typed by
// name and not registered; it never moves stock.
inline const char* const kUnregisteredProductCode = "000000";
