#pragma once

#include <QString>
#include <ostream>

// Readable failures: GoogleTest shows a QString as its text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
