#pragma once

#include <QString>

// Texts of the printed statement: amounts, dates and widths on the text
// grid of the print engine.

// The widths of the paper's remarks fields in bytes, at 10 points: the half
// A4 sheet's top row, the full A4 form's remarks row and the 27-line
// paper's remarks field.
constexpr short kHalfRemarkBytes = 60;
constexpr short kFullRemarkBytes = 90;
constexpr short kDot27RemarkBytes = 80;

// Grid columns (fifteenths of an inch) one byte of text takes at a size: the
// printed faces are fixed pitch, a Latin letter half a point size wide.
double ColumnsPerByte(double points);

// "#,###": zero prints nothing.
QString AmountText(double value);
// "#,##0".
QString AmountText0(double value);
// The full-width won sign written before footer amounts.
QString WonSign();

// A date "YYYY-MM-DD" in the pattern of QDate (the paper styles use
// "yyyy년 MM월 dd일", "yyyy.MM.dd" and others); a text that is no date
// stays as it is.
QString DateText(const QString& isoDate, const QString& pattern);

// A numeral right-aligned in `width` bytes by blanks in front; a wider one
// stays whole (only texts are cut).
QString PadNumeral(const QString& digits, short width);
