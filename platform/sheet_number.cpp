#include "platform/sheet_number.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "platform/db.h"
#include "platform/interaction.h"

namespace sheet {

// A cell takes no number the books cannot keep, and every number they keep
// fits a cell.
static_assert(kNumberLimit == db::kLargestNumber);

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Reads sign, digits (with "," groups), point and decimals from `pos`.
// Returns the number of digits read; `out` receives the value.
int scanNumber(QStringView text, qsizetype& pos, double& out) {
  char buffer[80];
  int length = 0, count = 0;
  bool point = false;
  if (pos < text.size() && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+'))) {
    if (text[pos] == QLatin1Char('-')) buffer[length++] = '-';
    ++pos;
  }
  for (; pos < text.size(); ++pos) {
    const QChar c = text[pos];
    if (isDigit(c)) {
      if (length < int(sizeof buffer) - 1) buffer[length++] = char(c.unicode());
      ++count;
    } else if (c == QLatin1Char(',') && !point && count > 0) {
      continue;
    } else if (c == QLatin1Char('.') && !point) {
      point = true;
      if (length < int(sizeof buffer) - 1) buffer[length++] = '.';
    } else {
      break;
    }
  }
  out = 0;
  if (count > 0) std::from_chars(buffer, buffer + length, out);
  return count;
}

// Half away from zero; the scaled value goes through its 15-digit text so
// that 1.005 rounds to 1.01 as it reads.
double roundHalf(double value, int decimals) {
  const double f = std::pow(10.0, decimals);
  const double y = value * f + (value >= 0 ? 0.5 : -0.5);
  return std::trunc(QString::number(y, 'g', 15).toDouble()) / f;
}

QString grouped(const QString& integer) {
  QString out;
  const qsizetype n = integer.size();
  out.reserve(n + n / 3);
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
    out += integer[i];
  }
  return out;
}

// A screenful of number cells is formatted at every paint; the long way
// below, through several QStrings, cost a paint more than drawing the
// texts. This way takes the same steps on the stack: the same scaled
// value rounded through its 15-digit text, the same digits. It takes only
// values whose scaled value stays under 10^14, where every digit of both
// texts is exact; any other takes the long way.
bool quickFormat(double value, int places, bool grouping, QString& out) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  const double scaled = value * kTens[places];
  if (!(std::fabs(scaled) < 1e14)) return false;
  double whole = scaled;  // a whole value scaled is exact and rounds to itself
  if (value != std::trunc(value)) {
    char text[32];
    const double y = scaled + (value >= 0 ? 0.5 : -0.5);
    const auto end = std::to_chars(text, text + sizeof text, y, std::chars_format::general, 15);
    double read = 0;
    std::from_chars(text, end.ptr, read);
    whole = std::trunc(read);
  }
  // The digits of the rounded value times 10^places, last first.
  auto rest = static_cast<qint64>(std::fabs(whole));
  char16_t buffer[48];
  char16_t* at = buffer + std::size(buffer);
  for (int i = 0; i < places; ++i, rest /= 10) *--at = char16_t(u'0' + rest % 10);
  if (places > 0) *--at = u'.';
  int digits = 0;
  do {
    if (grouping && digits > 0 && digits % 3 == 0) *--at = u',';
    *--at = char16_t(u'0' + rest % 10);
    ++digits;
    rest /= 10;
  } while (rest != 0);
  if (whole < 0) *--at = u'-';
  out = QString(reinterpret_cast<const QChar*>(at), buffer + std::size(buffer) - at);
  return true;
}

}  // namespace

std::optional<double> parseNumber(QStringView text) {
  const QStringView t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  qsizetype pos = 0;
  double v = 0;
  if (scanNumber(t, pos, v) == 0 || pos != t.size()) return std::nullopt;
  return v == 0 ? 0.0 : v;
}

double leadingValue(QStringView text) {
  qsizetype pos = 0;
  while (pos < text.size() && text[pos].isSpace()) ++pos;
  double v = 0;
  scanNumber(text, pos, v);
  return v == 0 ? 0.0 : v;
}

QString numberCellText(QStringView text) {
  if (text.trimmed().isEmpty()) return QString();
  if (const auto v = parseNumber(text)) return plainNumber(*v);
  return text.toString();
}

QString plainNumber(double value) {
  if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
  // Whole numbers below 10^15 are what most cells hold (quantities, won):
  // fifteen significant digits write them in full, as the integer does.
  if (std::fabs(value) < 1e15 && value == std::trunc(value))
    return QString::number(static_cast<qint64>(value));
  QString s = QString::number(value, 'g', 15);
  if (!s.contains(QLatin1Char('e'))) return s;
  const int exponent = int(std::floor(std::log10(std::fabs(value))));
  s = QString::number(value, 'f', qMax(0, 14 - exponent));
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  }
  return s;
}

QString formatNumber(double value, const NumberFormat& format) {
  if (!std::isfinite(value)) return QString();
  const int places = qBound(0, format.decimals, 10);
  if (QString shown; quickFormat(value, places, format.grouping, shown)) return shown;
  const double rounded = roundHalf(value, places);
  QString magnitude = QString::number(std::fabs(rounded), 'f', places);
  if (format.grouping) {
    const qsizetype point = magnitude.indexOf(QLatin1Char('.'));
    magnitude = grouped(point < 0 ? magnitude : magnitude.left(point)) +
                (point < 0 ? QString() : magnitude.mid(point));
  }
  // The sign follows the value as shown: -0.004 with two decimals is 0.00.
  return rounded < 0 ? QLatin1Char('-') + magnitude : magnitude;
}

QString formatPercent(double ratio, int decimals) {
  NumberFormat f;
  f.decimals = decimals;
  f.grouping = false;
  return formatNumber(ratio * 100.0, f) + QStringLiteral(" %");
}

QString numberCapText(double bound, int decimals) {
  NumberFormat f;
  f.decimals = decimals;
  return formatNumber(bound, f) + QStringLiteral("까지만 입력할 수 있습니다.");
}

void tellNumberCap(double bound, int decimals) {
  Seam().floatNotice(numberCapText(bound, decimals), 1000);
}

WholeText::WholeText(qint64 n) {
  // Worked on the negative side, where the smallest number fits too.
  qint64 rest = n < 0 ? n : -n;
  do {
    m_digits[--m_first] = char16_t(u'0' - rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (n < 0) m_digits[--m_first] = u'-';
}

}  // namespace sheet
