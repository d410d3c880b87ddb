#pragma once

#include <QString>

class ProgressSink;

// The clearing of work slips: every slip, settlement, bill, cash-book
// entry, estimate, order, tax invoice, production entry, stock adjustment
// and stock move deleted (detail rows with their headers), the month rows
// past the opening deleted, the opening rows, the customers' balances and
// the live stock set to zero, and the closed month reset to "000000"; the
// masters, users, settings and schedules stay. One write: the first
// failure rolls it all back with one box. Only the administrator (user
// code "00") may run it; anyone else is refused with
// AdminOnlyText(). True when committed.
bool ClearWorkSlips(ProgressSink* progress = nullptr);

// Whether `typed` is the password of the user ADMIN (stored as a hash or,
// in an old database, as typed). Throws.
bool AdminPasswordMatches(const QString& typed);

QString AdminOnlyText();
QString AdminPasswordWrongText();
QString ClearQuestionText();
QString ClearDoneText();
