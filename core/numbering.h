#pragma once

#include <QString>

#include "core/database.h"

// Keys computed from the highest key stored. They only compute: the caller
// inserts its row right after, inside the same transaction, so that a key
// cannot be taken by another workstation in between. Database errors throw
// DbException.

// Highest + 1, or 1 when nothing matches.
int GetNextNo(const QString& table, const QString& column, const QString& condition = QString(),
              const SqlParams& params = {});
// As GetNextNo, zero-padded to `width` digits (a longer number stays longer).
QString GetNextCodePad(const QString& table, const QString& column, short width,
                       const QString& condition = QString(), const SqlParams& params = {});
// An optional prefix and a zero-padded serial making `totalLength`
// characters. Only stored codes of that length whose serial is all digits
// count. The empty text after the overflow message.
QString GetNextCode(const QString& table, const QString& column, short totalLength,
                    const QString& prefix, const QString& condition = QString(),
                    const SqlParams& params = {});
// The same for codes whose prefix is always given (document codes).
QString GetNextCodeLike(const QString& table, const QString& column, short totalLength,
                        const QString& prefix, const QString& condition = QString(),
                        const SqlParams& params = {});

// The message of a key that would not fit: "해당 순번이 최대값을 넘어 자동으로
// 값을 구할 수가 없습니다."
QString NumberOverflowText();

// The failure a document code of a date that is no day gives: its number
// (the type mismatch of a text read as a date) and its description.
constexpr int kInvalidDateError = 13;
QString InvalidDocDateText(const QString& isoDate);

// The first eight characters of a 12-character document code: the date as
// yymmdd and the session user's code as two digits (a code that is not a
// number unchanged). A date that is not a stored "YYYY-MM-DD" day
// (IsValidDate) throws DbException with that failure, from here and from
// the two below, before anything is read: every writer of such codes asks
// inside its transaction, which the failure rolls back.
QString DocCodePrefix(const QString& isoDate);
// The next document code of that date in table.column; empty after overflow.
QString GetNextDocCode(const QString& table, const QString& column, const QString& isoDate);
// The same without the box: the empty text when the serials are used up.
// For a writer inside a transaction, which tells NumberOverflowText() once
// the transaction has ended (no box may wait while it holds the lock).
QString GetNextDocCodeQuiet(const QString& table, const QString& column, const QString& isoDate);
