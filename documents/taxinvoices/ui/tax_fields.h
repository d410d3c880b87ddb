#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

#include "platform/sheet_types.h"

class QRadioButton;
class QWidget;
class TextField;

// The fields the tax-invoice windows share.

// The colour of a ticked row.
constexpr sheet::Rgb kTickedColor = sheet::rgb(254, 254, 186);

// Radio buttons named "name(0)", "name(1)", … with their captions.
std::vector<QRadioButton*> TaxOptionButtons(const char* name,
                                            std::initializer_list<const char*> captions,
                                            QWidget* parent);
// A serial (6 digits) or book and issue (3 digits) field: digits only,
// centred, as wide as its digits.
TextField* TaxNumberField(const char* name, int digits, QWidget* parent);
