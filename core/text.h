#pragma once

#include <QString>
#include <QVariant>

// Texts measured and cut by their width on a fixed-pitch printer or in a
// fixed-width record: the number of bytes in the Korean code page 949, a
// Hangul syllable counting 2 and a Latin letter or digit 1.

// The text up to its first NUL (U+0000), as the stored texts and the typed
// boxes of the program end there; the whole text when it holds none.
QString CutAtNul(const QString& text);

// A text of one or more of the digits 0 to 9 and nothing else.
bool IsAsciiDigits(QStringView text);
// A date as the program stores it: "YYYY-MM-DD" of a day that exists. Kept
// here, below the number service that refuses any other date, for the
// windows' date helpers (common/dates.h) to share.
bool IsValidDate(const QString& date);

// The empty text for null; a number as its plain decimal text; text itself.
QString NullToStr(const QVariant& value);
// A number in plain decimal form, up to 15 significant digits, no exponent
// for ordinary amounts ("1234.5", "3", "-0.25").
QString NumberToText(double value);
// The leading numeric part of a text as a number (" 12abc" → 12, "" → 0),
// the way the program turns stored texts into numbers.
double LeadingNumber(const QString& text);
// A grid cell's text as a number: 0 for empty text, thousands separators
// allowed.
double CellNumber(const QString& text);

// The text in code page 949 and back. Characters the code page lacks become "?".
QByteArray ToCp949(const QString& text);
QString FromCp949(const QByteArray& bytes);

short LenAnsi(const QString& text);
QString LeftAnsi(const QString& text, short width);
QString MidAnsi(const QString& text, int start, int length);
QString LPad(const QString& text, short width, const QString& fill);
QString rpad(const QString& text, short width, const QString& fill);
QString CutByWidth(const QString& text, int width);

QString GetFirstWord(const QString& text);
QString GetAfterFirstWord(const QString& text);

// "일금 … 원정", or the empty text.
QString AmountToKorean(const QString& digits);
