/*
 * Measures, cuts and pads text by its byte width in code page 949, converts between that code page
 * and QString, and adds a few number and text helpers. The width functions get each code point's
 * bytes from cp949Of's per-thread cache, either through ToCp949 or directly. FromCp949 turns byte
 * cuts back into text and writes "?" for a byte it cannot decode. Each direction holds a
 * thread_local iconv descriptor that is reset before each conversion, so a failed earlier call
 * leaves no state behind. Padding, the first-word helpers and the amount-in-words text trim spaces
 * only, not all whitespace.
 */
#include "core/text.h"

#include <iconv.h>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cmath>

#include "core/messages.h"

// Empty text fails, so a blank field never passes as a number; only the ten ASCII digits pass, not
// other scripts' digits.
bool IsAsciiDigits(QStringView text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

bool IsValidDate(const QString& date) {
  // Read by hand: every save checks its dates, and the general date parser
  // costs more than a line's own checks.
  if (date.size() != 10 || date.at(4) != QLatin1Char('-') || date.at(7) != QLatin1Char('-'))
    return false;
  const QStringView text(date);
  // Fixed positions: year 0-3, month 5-6, day 8-9; the digit checks let only digits reach toInt,
  // with no sign or blank.
  const QStringView year = text.first(4), month = text.sliced(5, 2), day = text.sliced(8, 2);
  if (!IsAsciiDigits(year) || !IsAsciiDigits(month) || !IsAsciiDigits(day)) return false;
  // QDate::isValid refuses a day the month lacks, such as 30 February, and months 00 or 13.
  return QDate::isValid(year.toInt(), month.toInt(), day.toInt());
}

QString CutAtNul(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(0));
  return nul < 0 ? text : text.left(nul);
}

QString NullToStr(const QVariant& value) {
  // An invalid or null variant gives the empty text, not "0".
  if (!value.isValid() || value.isNull()) return QString(QLatin1String(""));
  switch (value.typeId()) {
    // Doubles go through NumberToText, so 3.0 shows as "3" and 1234.5 without extra digits.
    case QMetaType::Double:
    case QMetaType::Float:
      return NumberToText(value.toDouble());
    default:
      return value.toString();
  }
}

QString NumberToText(double value) {
  // Infinity and NaN give the empty text.
  if (!std::isfinite(value)) return QString(QLatin1String(""));
  if (value == 0) return QStringLiteral("0");
  // Whole numbers (most amounts and quantities) are written as integers:
  // the same text, without formatting decimals only to drop them.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) return QString::number(qint64(value));
  // 15 significant digits, then trailing zeros dropped: 0.1 + 0.2 shows 0.3.
  QString text =
      QString::number(value, 'f', std::max(0, 14 - int(std::floor(std::log10(std::fabs(value))))));
  // Example 1234.5: log10 gives 3, so 14 - 3 = 11 decimals make "1234.50000000000"; the trailing
  // zeros and then a bare point are dropped, leaving "1234.5". Only a text with a point is
  // stripped, so a whole number's zeros stay.
  if (text.contains(QLatin1Char('.'))) {
    qsizetype end = text.size();
    while (text.at(end - 1) == QLatin1Char('0')) --end;
    if (text.at(end - 1) == QLatin1Char('.')) --end;
    text.truncate(end);
  }
  // A negative value whose digits round away would read "-0"; it is shown as "0".
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

double CellNumber(const QString& text) {
  // Commas are removed wherever they stand, then the leading number is read: "1,234.5" gives
  // 1234.5 and "" gives 0.
  return LeadingNumber(QString(text).remove(QLatin1Char(',')));
}

double LeadingNumber(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  const int n = int(t.size());
  // Trace " 12abc": it is trimmed to "12abc", has no sign and two digits, and stops at 'a', so
  // left(2) = "12" gives 12.
  if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
  bool digits = false;
  // The unicode() < 128 test keeps other scripts' digits, which isDigit accepts, out of the
  // number.
  while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
    ++i;
    digits = true;
  }
  if (i < n && t[i] == QLatin1Char('.')) {
    ++i;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
      ++i;
      digits = true;
    }
  }
  // A sign or point without any digit, such as "-" or ".", gives 0.
  if (!digits) return 0;
  // The exponent counts only when a digit follows the e and its sign: "1.5e3x" gives 1500, while
  // "1.5e+x" stops before the e and gives 1.5.
  if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
    int j = i + 1;
    if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) ++j;
    if (j < n && t[j].isDigit() && t[j].unicode() < 128) {
      while (j < n && t[j].isDigit() && t[j].unicode() < 128) ++j;
      i = j;
    }
  }
  return t.left(i).toDouble();
}

namespace {

// One conversion descriptor per thread and direction: iconv keeps state in it.
class Iconv {
 public:
  // iconv_open returns (iconv_t)-1 when the pair of encodings is unavailable; ok() tests for that,
  // and the destructor closes only a real descriptor.
  Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(m_cd);
  }
  // Copying is deleted, so each descriptor is closed once.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t handle() const { return m_cd; }

 private:
  iconv_t m_cd;
};

// The code-page bytes of one code point. Widths are asked for constantly while
// printing, so each character is converted once per thread and remembered.
QByteArray cp949Of(char32_t codePoint) {
  // thread_local cache: no locking is needed, and each thread converts a character once.
  thread_local QHash<char32_t, QByteArray> cache;
  auto it = cache.constFind(codePoint);
  if (it != cache.constEnd()) return *it;

  QByteArray bytes;
  // ASCII is its own single byte; iconv is not asked.
  if (codePoint < 0x80) {
    bytes = QByteArray(1, char(codePoint));
  } else {
    thread_local Iconv toCp949("CP949", "UTF-8");
    QByteArray utf8 = QString::fromUcs4(&codePoint, 1).toUtf8();
    // A lone surrogate has no UTF-8 form of its own; the code page lacks it anyway.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) utf8.clear();
    char out[8];
    char* in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    char* outPtr = out;
    size_t outLeft = sizeof out;
    if (toCp949.ok() && inLeft > 0) {
      // Resets the descriptor's shift state before each character.
      iconv(toCp949.handle(), nullptr, nullptr, nullptr, nullptr);
      // Success needs all input consumed; a character the code page lacks fails here and leaves
      // bytes empty, so it becomes the one-byte "?".
      if (iconv(toCp949.handle(), &in, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0)
        bytes = QByteArray(out, int(outPtr - out));
    }
    if (bytes.isEmpty()) bytes = QByteArray(1, '?');
  }
  // The "?" fallback is cached too, so a missing character is not converted again.
  return *cache.insert(codePoint, bytes);
}

// Walks the text code point by code point (a surrogate pair is one character).
template <typename Visit>
void forEachCodePoint(const QString& text, Visit visit) {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = text.at(i);
    // A high surrogate with no low one after it is visited alone as its own code unit, and cp949Of
    // then gives "?".
    if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
      // visit gets the code point, its index in QString units and its length in units (1 or 2);
      // returning false stops the walk.
      if (!visit(QChar::surrogateToUcs4(c, text.at(i + 1)), i, qsizetype(2))) return;
      i += 2;
    } else {
      if (!visit(char32_t(c.unicode()), i, qsizetype(1))) return;
      ++i;
    }
  }
}

bool isBlank(QChar c) { return c == QLatin1Char(' '); }

// Basic's Trim: blanks only, tabs and line breaks stay.
QString trimBlanks(const QString& text) {
  qsizetype from = 0;
  qsizetype to = text.size();
  while (from < to && isBlank(text.at(from))) ++from;
  while (to > from && isBlank(text.at(to - 1))) --to;
  // Only spaces are stripped: "\t a " gives "\t a".
  return text.mid(from, to - from);
}

QString firstCharacter(const QString& text) {
  // A surrogate pair is one character, so both halves are kept.
  if (text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
    return text.left(2);
  return text.left(1);
}

QString pad(const QString& text, short width, const QString& fill, bool inFront,
            const char* procedure) {
  const int w = LenAnsi(text);
  // Too wide: LeftAnsi cuts it to width and may end it with a blank where a double-byte character
  // would split.
  if (width < w) return LeftAnsi(text, width);
  if (width == w) return text;
  // An empty fill when padding is needed shows error 5 under the caller's name and gives the empty
  // text.
  if (fill.isEmpty()) {
    ShowModuleError({5, QStringLiteral("프로시저 호출 또는 인수가 잘못되었습니다.")},
                    QLatin1String(procedure), QStringLiteral("modString"));
    return QString(QLatin1String(""));
  }
  // One copy of fill's first character for each missing column: LPad("12", 5, "0") gives "00012".
  const QString filler = firstCharacter(fill).repeated(width - w);
  return inFront ? filler + text : text + filler;
}

}  // namespace

QByteArray ToCp949(const QString& text) {
  QByteArray bytes;
  // Reserves two bytes per QChar, the width of a double-byte character.
  bytes.reserve(text.size() * 2);
  forEachCodePoint(text, [&](char32_t cp, qsizetype, qsizetype) {
    bytes += cp949Of(cp);
    return true;
  });
  return bytes;
}

QString FromCp949(const QByteArray& bytes) {
  thread_local Iconv fromCp949("UTF-8", "CP949");
  // Without a descriptor, each byte becomes the Latin-1 character of the same value.
  if (!fromCp949.ok()) return QString::fromLatin1(bytes);
  QByteArray in = bytes;
  char* inPtr = in.data();
  size_t inLeft = size_t(in.size());
  // Three UTF-8 bytes per input byte, plus 4; a double-byte character decodes to at most three
  // UTF-8 bytes.
  QByteArray out(in.size() * 3 + 4, Qt::Uninitialized);
  char* outPtr = out.data();
  size_t outLeft = size_t(out.size());
  iconv(fromCp949.handle(), nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    // Success means all input is done. A failure other than a bad or cut sequence ends the loop
    // and keeps what was decoded so far.
    if (iconv(fromCp949.handle(), &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1)) break;
    // Half a character (a cut inside a double-byte pair) or a byte the code
    // page does not define: one "?" for that byte, then carry on behind it.
    if (errno == EILSEQ || errno == EINVAL) {
      *outPtr++ = '?';
      --outLeft;
      ++inPtr;
      --inLeft;
      // The descriptor is reset after each skipped byte, before decoding resumes.
      iconv(fromCp949.handle(), nullptr, nullptr, nullptr, nullptr);
    } else {
      break;
    }
  }
  return QString::fromUtf8(out.constData(), outPtr - out.constData());
}

// The width is the byte count in code page 949: "가a" is 3.
short LenAnsi(const QString& text) { return short(ToCp949(text).size()); }

QString LeftAnsi(const QString& text, short width) {
  if (width <= 0) return QString(QLatin1String(""));
  const QByteArray bytes = ToCp949(text);
  // Text that fits still goes through the code page, so the characters it lacks already read "?".
  if (bytes.size() <= width) return FromCp949(bytes);
  // Step over whole characters; a double-byte character whose first byte is
  // the last one allowed gives way to a blank so the result is exactly `width`.
  qsizetype pos = 0;
  while (pos < width) {
    // A byte at or above 0x80 is taken as the first of a pair. Trace "가나a" with width 3: pos moves
    // from 0 to 2, then 나 would need 4 > 3, so the result is "가" plus a blank.
    const qsizetype size = (uchar(bytes.at(pos)) >= 0x80) ? 2 : 1;
    if (pos + size > width) break;
    pos += size;
  }
  QString result = FromCp949(bytes.left(pos));
  if (pos < width) result += QLatin1Char(' ');
  return result;
}

QString MidAnsi(const QString& text, int start, int length) {
  // start is 1-based and counts bytes; a start below 1 or no length gives the empty text. A pair
  // cut at either end is decoded by FromCp949's rules for stray bytes.
  if (start < 1 || length <= 0) return QString(QLatin1String(""));
  return FromCp949(ToCp949(text).mid(start - 1, length));
}

QString LPad(const QString& text, short width, const QString& fill) {
  return pad(text, width, fill, true, "LPad");
}

QString rpad(const QString& text, short width, const QString& fill) {
  return pad(text, width, fill, false, "rpad");
}

QString CutByWidth(const QString& text, int width) {
  if (width <= 0) return QString(QLatin1String(""));
  int used = 0;
  qsizetype end = -1;
  bool straddles = false;
  forEachCodePoint(text, [&](char32_t cp, qsizetype at, qsizetype units) {
    // A single-byte character is 1 column and any other is 2; an unknown character's "?" counts 1.
    used += cp949Of(cp).size() == 1 ? 1 : 2;
    if (used < width) return true;
    // Trace "가나다": width 4 ends after 나 (used == 4) and gives "가나"; width 3 stops at 나 (used 4 >
    // 3), keeps "가" and adds a blank.
    end = used == width ? at + units : at;
    straddles = used > width;
    return false;
  });
  // The walk never reached width, so the whole text fits and comes back as it is.
  if (end < 0) return text;
  QString result = text.left(end);
  if (straddles) result += QLatin1Char(' ');
  return result;
}

QString GetFirstWord(const QString& text) {
  // Blank-only text gives the empty text.
  if (trimBlanks(text).isEmpty()) return QString(QLatin1String(""));
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  // A text without a blank, even a single word, gives the empty text; "ab cd" gives "ab", and a
  // leading blank gives the empty text.
  if (blank < 0) return QString(QLatin1String(""));
  return trimBlanks(text.left(blank + 1));
}

QString GetAfterFirstWord(const QString& text) {
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  // Returns everything after the first blank, with later blanks kept: "ab  cd" gives " cd"; with
  // no blank, the whole text comes back.
  if (blank < 0) return text;
  return text.mid(blank + 1);
}

QString AmountToKorean(const QString& digits) {
  static const QString kDigitWords[] = {QString(),
                                        QStringLiteral("일"),
                                        QStringLiteral("이"),
                                        QStringLiteral("삼"),
                                        QStringLiteral("사"),
                                        QStringLiteral("오"),
                                        QStringLiteral("육"),
                                        QStringLiteral("칠"),
                                        QStringLiteral("팔"),
                                        QStringLiteral("구")};
  const QString amount = trimBlanks(digits);
  const qsizetype n = amount.size();
  // More than 14 characters gives the empty text.
  if (n > 14) return QString(QLatin1String(""));

  // Anything but 1-9 says nothing, like a zero.
  auto digitAtPlace = [&](qsizetype place) {
    // place counts from the right: 1 is the units digit, so place n is the first character.
    const QChar c = amount.at(n - place);
    return (c >= QLatin1Char('1') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
  };

  QString words;
  for (qsizetype place = n; place >= 1; --place) {
    const int digit = digitAtPlace(place);
    if (digit != 0) {
      words += kDigitWords[digit];
      // Within each four-place group, the second, third and fourth places take their suffix; a 1
      // is still spoken as 일 before it.
      switch ((place - 1) % 4) {
        case 1:
          words += QStringLiteral("십");
          break;
        case 2:
          words += QStringLiteral("백");
          break;
        case 3:
          words += QStringLiteral("천");
          break;
        default:
          break;
      }
    }
    // Places 5, 9 and 13 close a four-place group, and its unit is added only when a digit of that
    // group (the places p to p+3 that exist) is not zero. Trace "12000": place 5 gives 일 and 만,
    // place 4 gives 이천, so the result is "일금 일만이천 원정".
    if (place == 5 || place == 9 || place == 13) {
      bool groupSaysSomething = false;
      for (qsizetype k = place; k <= std::min(place + 3, n); ++k)
        if (digitAtPlace(k) != 0) groupSaysSomething = true;
      if (groupSaysSomething)
        words += place == 5   ? QStringLiteral("만")
                 : place == 9 ? QStringLiteral("억")
                              : QStringLiteral("조");
    }
  }
  // All zeros or no digits give the empty text, not the frame words alone.
  if (words.isEmpty()) return QString(QLatin1String(""));
  return QStringLiteral("일금 ") + words + QStringLiteral(" 원정");
}
