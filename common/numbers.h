#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Rounding and display of money, prices and quantities. Everything in the
// program that rounds money calls these.

double RoundHalf(double value, int decimals);
double RoundUp(double value, int decimals);
// Cuts the digits after `decimals` off, toward zero.
double RoundDown(double value, int decimals);

// A run of digits grouped by three with commas ("1234567" → "1,234,567").
QString GroupThousands(const QString& digits);

// "#,##0.00", "#,###", "0.000" …
QString GetDecFormat(int decimals, bool thousands, bool showZero);
QString FormatNum(double value, int decimals, bool thousands = true, bool showZero = true);
// "text(extra)", or the text alone when extra is null or empty.
QString AppendParen(const QString& text, const QVariant& extra);

// A number typed into a cell or field, as a store takes it: the empty text
// is 0, "," groups are allowed; anything else that is no number (letters,
// "nan", "inf", "1e5") is none, to be refused with NumberInputText().
std::optional<double> ReadTypedNumber(const QString& text);
// "숫자를 입력하세요."
QString NumberInputText();
