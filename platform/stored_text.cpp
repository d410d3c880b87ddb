#include "platform/stored_text.h"

namespace {

constexpr char16_t kStrayFirst = 0xDC80;
constexpr char16_t kStrayLast = 0xDCFF;

// The length of the valid UTF-8 sequence at `p`, or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
int validSequence(const unsigned char* p, qsizetype left) {
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  int length = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (left < length || p[1] < lo || p[1] > hi) return 0;
  for (int i = 2; i < length; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return length;
}

bool isStray(QChar ch) { return ch.unicode() >= kStrayFirst && ch.unicode() <= kStrayLast; }

}  // namespace

QString decodeStoredText(const char* bytes, qsizetype size) {
  // Nearly every text is valid UTF-8. Qt's decoder replaces what is not
  // (overlong forms and surrogates too) with U+FFFD: a text without one
  // decoded as it is stored. One that has it (or stored it) is read byte
  // by byte below.
  QString decoded = QString::fromUtf8(bytes, size);
  if (!decoded.contains(QChar::ReplacementCharacter)) return decoded;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  qsizetype i = 0;
  while (i < size) {
    const int n = validSequence(p + i, size - i);
    if (n == 0) break;
    i += n;
  }
  if (i == size) return decoded;

  QString text = QString::fromUtf8(bytes, i);
  while (i < size) {
    const qsizetype runStart = i;
    int n = 0;
    while (i < size && (n = validSequence(p + i, size - i)) > 0) i += n;
    text += QString::fromUtf8(bytes + runStart, i - runStart);
    if (i < size) text += QChar(char16_t(0xDC00 + p[i++]));
  }
  return text;
}

QByteArray encodeStoredText(const QString& text) {
  qsizetype first = -1;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (isStray(text.at(i)) && (i == 0 || !text.at(i - 1).isHighSurrogate())) {
      first = i;
      break;
    }
  if (first < 0) return text.toUtf8();

  QByteArray bytes = text.left(first).toUtf8();
  qsizetype runStart = first;
  for (qsizetype i = first; i < text.size(); ++i) {
    if (!isStray(text.at(i)) || (i > 0 && text.at(i - 1).isHighSurrogate())) continue;
    bytes += QStringView(text).mid(runStart, i - runStart).toUtf8();
    bytes += char(text.at(i).unicode() - 0xDC00);
    runStart = i + 1;
  }
  bytes += QStringView(text).mid(runStart).toUtf8();
  return bytes;
}
