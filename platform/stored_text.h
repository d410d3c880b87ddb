#pragma once

#include <QByteArray>
#include <QString>

// Text columns hold UTF-8, but another program may have written bytes that
// are not (CP949 from an older tool, a cut multi-byte character). Such a
// value is read with each stray byte kept as a character of its own (U+DC80
// to U+DCFF, which no valid text contains) and written back as the same
// byte, so saving a record whose other field was edited leaves the value as
// it was instead of replacing it with U+FFFD.
QString decodeStoredText(const char* bytes, qsizetype size);
QByteArray encodeStoredText(const QString& text);
