#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "platform/sheet_types.h"

// How the grid reads and shows numbers. Display rounding never touches a
// stored value: what a window reads back is what SUM adds.
namespace sheet {

// A whole text as a number: blanks around it, "," group separators, a sign
// and one decimal point are allowed; nothing else. Empty or not a number:
// no value.
std::optional<double> parseNumber(QStringView text);

// The number at the start of a text (after leading blanks), 0 when there is
// none: the rule every window uses to read a cell as a number.
double leadingValue(QStringView text);

// A value as plain decimal text: up to 15 significant digits, no separators,
// no exponent ("1234.5", "-12", "0").
QString plainNumber(double value);

// What a number cell gives back for a text stored in it: nothing for a
// blank, a number's plain text, any other text as it came.
QString numberCellText(QStringView text);

// The digits of a whole number ("-12", "0"), held in the object: a list
// writes the codes of its rows into their cells without a string each.
class WholeText {
 public:
  explicit WholeText(qint64 n);
  QStringView view() const { return QStringView(m_digits + m_first, qsizetype(20 - m_first)); }
  operator QStringView() const { return view(); }

 private:
  char16_t m_digits[20];  // a sign and 19 digits fill it
  int m_first = 20;
};

// A value as a number cell shows it: rounded half away from zero to the
// format's decimals, with "," groups when the format says so.
QString formatNumber(double value, const NumberFormat& format);
// A ratio as a percent cell shows it: 0.253 with one decimal is "25.3 %".
QString formatPercent(double ratio, int decimals);

// A number field or cell that refuses a digit because it would take the
// number past `bound` (its largest, or its smallest below zero) says so:
// "999,999,999,999까지만 입력할 수 있습니다.". A floating notice, for a box
// would take the focus from the field being typed in.
QString numberCapText(double bound, int decimals);
void tellNumberCap(double bound, int decimals);

}  // namespace sheet
