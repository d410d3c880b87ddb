/*
 * Text helpers for the statement papers. They cover amount texts with and without a zero, the won
 * sign, date patterns, right-aligned numerals, and the column width one byte takes at a point
 * size.
 */
#include "documents/statements/statement_format.h"

#include <QDate>

#include "common/numbers.h"
#include "core/text.h"

// At 10 points, one byte takes 10 / 2 / 72 × 15 ≈ 1.04 grid columns.
double ColumnsPerByte(double points) { return points / 2 / 72 * 15; }

QString AmountText(double value) { return FormatNum(value, 0, true, false); }

QString AmountText0(double value) { return FormatNum(value, 0, true, true); }

QString WonSign() { return QString(QChar(0xFFE6)); }

QString DateText(const QString& isoDate, const QString& pattern) {
  const QDate date = QDate::fromString(isoDate, Qt::ISODate);
  return date.isValid() ? date.toString(pattern) : isoDate;
}

QString PadNumeral(const QString& digits, short width) {
  if (LenAnsi(digits) >= width) return digits;
  return LPad(digits, width, QStringLiteral(" "));
}
