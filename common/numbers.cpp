#include "common/numbers.h"

#include <cmath>

#include "core/text.h"
#include "platform/sheet_number.h"

namespace {

// The sum goes through its 15-significant-digit decimal text before it is
// cut: 1.005 × 100 is 100.49999… in binary, and only the text makes it
// 100.5 again, so that a half really rounds up.
double roundBy(double value, int decimals, double toward) {
  // Tens and hundreds scale back by multiplying: dividing by 0.1 leaves
  // binary residue (3 / 0.1 is 30.000000000000004).
  const double f = std::pow(10.0, std::abs(decimals));
  const double y = decimals >= 0 ? value * f : value / f;
  const double sum = value >= 0 ? y + toward : y - toward;
  // The text only matters next to a whole number: 15 significant digits
  // move the sum by less than 1e-14 of itself, so a sum farther than that
  // from one is cut the same without it. Running balances round thousands
  // of sums a listing; they take this way.
  const double whole = std::trunc(sum);
  const double fraction = std::fabs(sum - whole);
  const double guard = std::fabs(sum) * 1e-13;
  if (std::fabs(sum) < 1e15 && fraction > guard && fraction < 1 - guard)
    return decimals >= 0 ? whole / f : whole * f;
  const double cut = std::trunc(QString::number(sum, 'g', 15).toDouble());
  return decimals >= 0 ? cut / f : cut * f;
}

}  // namespace

QString GroupThousands(const QString& digits) {
  QString grouped;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) grouped += QLatin1Char(',');
    grouped += digits.at(i);
  }
  return grouped;
}

double RoundHalf(double value, int decimals) { return roundBy(value, decimals, 0.5); }

double RoundUp(double value, int decimals) { return roundBy(value, decimals, 0.9); }

double RoundDown(double value, int decimals) { return roundBy(value, decimals, 0.0); }

QString GetDecFormat(int decimals, bool thousands, bool showZero) {
  QString pattern = showZero ? QStringLiteral("0") : QStringLiteral("#");
  if (thousands) pattern.prepend(QStringLiteral("#,##"));
  if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
  return pattern;
}

QString FormatNum(double value, int decimals, bool thousands, bool showZero) {
  if (!std::isfinite(value)) return QString(QLatin1String(""));
  const int places = decimals > 0 ? decimals : 0;
  const double rounded = RoundHalf(value, places);
  const QString magnitude = QString::number(std::fabs(rounded), 'f', places);
  const qsizetype point = magnitude.indexOf(QLatin1Char('.'));
  QString integer = point < 0 ? magnitude : magnitude.left(point);
  const QString fraction = point < 0 ? QString() : magnitude.mid(point);

  // "#" in the units place shows nothing for a zero whole number: 0 → "", 0.5 → ".50".
  if (integer == QLatin1String("0") && !showZero) integer.clear();
  if (thousands) integer = GroupThousands(integer);
  // The sign follows the value as shown: -0.004 with two decimals is 0.00, not -0.00.
  const QString sign = rounded < 0 ? QStringLiteral("-") : QString();
  return sign + integer + fraction;
}

QString AppendParen(const QString& text, const QVariant& extra) {
  const QString shown = NullToStr(extra);
  if (shown.isEmpty()) return text;
  return text + QLatin1Char('(') + shown + QLatin1Char(')');
}

std::optional<double> ReadTypedNumber(const QString& text) {
  if (text.trimmed().isEmpty()) return 0.0;
  return sheet::parseNumber(text);
}

QString NumberInputText() { return QStringLiteral("숫자를 입력하세요."); }
