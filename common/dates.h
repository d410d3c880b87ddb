#pragma once

#include <QDate>
#include <QString>

#include "core/text.h"

// Dates typed in short forms, telephone numbers and the resident number.
// Every accepted date becomes "YYYY-MM-DD".

QString GetLastDay(const QString& year, const QString& month);
// IsValidDate, the stored form of a date, is core/text.h's.
// What a store that is handed anything else says: "날짜를 정확히 입력하세요."
QString InvalidDateText();
QString GetWeekdayName(const QDate& date, bool abbreviate);
// Rewrites `date` as "YYYY-MM-DD" and returns true, or shows the format
// message and returns false with `date` untouched. Today comes from the seam.
bool CheckDateInput(QString& date);
// The number with dashes; `localPart` receives it without the area code.
QString FormatTelNo(const QString& telNo, QString* localPart = nullptr);
bool IDNo_Check(const QString& idNo);
