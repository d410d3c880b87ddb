#pragma once

#include <QString>

#include "masterdata/master_lists.h"

// The standing rates of a customer that the price chain of a slip line
// applies by itself: a discount percentage per product class (`pclsdc`,
// kept in FrmPClsDC) and a unit-price multiplier per material (`qltydc`,
// kept in FrmQltyDC). Rates are stored as typed, negatives included; 0 (or
// a cleared cell) is stored as 0, which the price chain reads like no row.
namespace DiscountRates {

enum class Kind { Class, Material };

// The window that keeps the rates of a kind: "FrmPClsDC", "FrmQltyDC".
QString formName(Kind kind);

// Every class (by code), or every material above the system rows 0 and 1
// (by name and code), with the customer's rate; a row's columns are the
// code, the name and the rate ("" where the customer has none). A failed
// query has shown its box and gives none.
GridRows list(Kind kind, const QString& ccode);

// The customer's rate for the class or material `key` (a class code, or a
// material code as its number): the row updated, else inserted, in one
// transaction. True when a row was written; false after the error box.
bool store(Kind kind, const QString& ccode, const QString& key, double rate);

}  // namespace DiscountRates
