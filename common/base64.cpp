/*
 * Encodes and decodes base64 for texts whose characters are 0–255, with each character taken as
 * one byte. Encoding pads a short last group with "=". Decoding first checks every character
 * against a 256-entry table that is built once, then turns each full group of four into up to
 * three characters. Any failure goes through failed(), which returns an empty text and sets *ok to
 * false.
 */
#include "common/base64.h"

#include <array>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kPad = 64;
constexpr int kInvalid = -1;

QString failed(bool* ok) {
  if (ok) *ok = false;
  return QString(QLatin1String(""));
}

QString succeeded(const QString& text, bool* ok) {
  if (ok) *ok = true;
  return text;
}

// Each alphabet character maps to its 6-bit value, "=" maps to kPad (64), and every other byte
// maps to kInvalid.
std::array<int, 256> decodingTable() {
  std::array<int, 256> table;
  table.fill(kInvalid);
  for (int i = 0; i < 64; ++i) table[uchar(kAlphabet[i])] = i;
  table[uchar('=')] = kPad;
  return table;
}

}  // namespace

QString Radix64Encode(const QString& text, bool* ok) {
  const qsizetype n = text.size();
  QString encoded;
  // Four output characters are reserved for each started group of three input characters: 5
  // characters reserve 8.
  encoded.reserve((n + 2) / 3 * 4);
  for (qsizetype i = 0; i < n; i += 3) {
    int b[3] = {0, 0, 0};
    const qsizetype count = std::min<qsizetype>(3, n - i);
    for (qsizetype j = 0; j < count; ++j) {
      const char16_t code = text.at(i + j).unicode();
      if (code > 255) return failed(ok);
      b[j] = code;
    }
    // "M" (77) alone gives count 1 and values 19 and 16, written as "TQ==".
    const int values[4] = {b[0] >> 2, ((b[0] & 3) << 4) | (b[1] >> 4),
                           ((b[1] & 15) << 2) | (b[2] >> 6), b[2] & 63};
    // A group of count characters writes count + 1 alphabet characters and pads the rest of the
    // four with "=".
    for (qsizetype j = 0; j < 4; ++j)
      encoded += j <= count ? QLatin1Char(kAlphabet[values[j]]) : QLatin1Char('=');
  }
  return succeeded(encoded, ok);
}

QString Radix64Decode(const QString& text, bool* ok) {
  static const std::array<int, 256> table = decodingTable();
  const qsizetype n = text.size();
  // Every character is checked, those of an incomplete last group too,
  // although that group yields nothing.
  for (QChar c : text)
    if (c.unicode() > 255 || table[c.unicode()] == kInvalid) return failed(ok);

  QString decoded;
  decoded.reserve(n / 4 * 3);
  // Characters after the last full group of four are dropped.
  for (qsizetype i = 0; i + 4 <= n; i += 4) {
    int c[4];
    for (int j = 0; j < 4; ++j) c[j] = table[text.at(i + j).unicode()];
    // A pad cannot stand for the top bits of a byte.
    if (c[0] == kPad) return failed(ok);
    decoded += QChar(char16_t((c[0] << 2) | ((c[1] >> 4) & 3)));
    // Two pads end a group after one byte, and one pad ends it after two. "TQ==" gives 19, 16, 64,
    // 64, and (19 << 2) | 1 = 77.
    if (c[3] == kPad && c[2] == kPad) continue;
    decoded += QChar(char16_t(((c[1] & 15) << 4) | ((c[2] >> 2) & 15)));
    if (c[3] == kPad) continue;
    decoded += QChar(char16_t(((c[2] & 3) << 6) | c[3]));
  }
  return succeeded(decoded, ok);
}
