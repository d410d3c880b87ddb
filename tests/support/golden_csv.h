#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace sheet {
class Sheet;
}

// Golden files of the reports and lists: what a grid shows, as CSV text,
// compared with a file kept beside the test. Run the tests with
// BELMOOR_UPDATE_GOLDEN set to write the files anew (then read the diff).

// One line: the fields joined by commas, a field with a comma or a quote
// quoted (its quotes doubled), and a line feed.
QString CsvLine(const QStringList& fields);
// The grid as it shows: the header, then every row of the visible columns
// as displayed (number formats, formula results), a merged cell in its
// first row only.
QString SheetCsv(const sheet::Sheet& sheet);
// The text against the golden file at `path`.
::testing::AssertionResult MatchesGolden(const QString& path, const QString& text);
