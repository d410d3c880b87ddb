#pragma once

#include <QString>

// Base64 of texts whose characters are single bytes (the remembered login
// password). Characters outside 0-255 cannot be encoded and a character
// outside the alphabet cannot be decoded: both give an empty text and set
// *ok to false.
QString Radix64Encode(const QString& text, bool* ok = nullptr);
QString Radix64Decode(const QString& text, bool* ok = nullptr);
