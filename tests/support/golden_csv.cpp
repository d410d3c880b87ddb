/*
 * Turns what a grid shows into CSV text and compares it with a file kept beside the test. SheetCsv
 * builds each line through CsvLine. When BELMOOR_UPDATE_GOLDEN is set, MatchesGolden first
 * rewrites the file and then reads it back like any other run, so a file that cannot be written or
 * read still fails.
 */
#include "golden_csv.h"

#include <QFile>

#include "platform/sheet.h"

QString CsvLine(const QStringList& fields) {
  QStringList quoted;
  // Only a comma or a quote causes quoting. For example, x"y becomes "x""y" and a,b becomes "a,b",
  // while a field holding a line feed is left bare.
  for (const QString& f : fields)
    quoted << (f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"'))
                   ? QLatin1Char('"') +
                         QString(f).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
                         QLatin1Char('"')
                   : f);
  return quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QString SheetCsv(const sheet::Sheet& s) {
  QStringList header;
  for (int c : s.visibleColumns()) header << s.headerText(c);
  QString text = CsvLine(header);
  for (int r = 1; r <= s.rows(); ++r) {
    QStringList fields;
    for (int c : s.visibleColumns())
      fields << (s.mergeRange(r, c).first < r ? QString() : s.displayText(r, c));
    text += CsvLine(fields);
  }
  return text;
}

::testing::AssertionResult MatchesGolden(const QString& path, const QString& text) {
  QFile golden(path);
  if (qEnvironmentVariableIsSet("BELMOOR_UPDATE_GOLDEN")) {
    if (!golden.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    golden.write(text.toUtf8());
    golden.close();
  }
  if (!golden.open(QIODevice::ReadOnly))
    return ::testing::AssertionFailure() << "no golden file " << path.toStdString();
  const QString expected = QString::fromUtf8(golden.readAll());
  // The comparison is exact, down to the last line feed. On a mismatch the message carries the
  // whole actual text.
  if (expected == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "differs from " << path.toStdString() << ":\n"
                                       << text.toStdString();
}
