/*
 * Tests the grid-to-spreadsheet export. design builds a stock grid with two header rows, header
 * spans, a hidden column, a merged text column, number, percent and formula columns, and a bold
 * total row. ExportToExcelFile asks first, writes into the ExpExcel program folder, opens the file
 * and logs the result, while WriteSpreadsheet writes a given path directly. readWorkbook gets the
 * worksheet, shared strings and styles XML through the external unzip tool and parses them into a
 * Workbook, so checks read cells by reference. snapshot before and after shows the export leaves
 * the grid unchanged.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>

#include "common/spread_export.h"
#include "platform/paths.h"
#include "platform/sheet.h"
#include "program_fixture.h"

using namespace sheet;

namespace {

// What a spreadsheet program reads from the file: cells by reference
// ("B3"), the merged ranges, and per cell its number format, boldness and
// horizontal alignment.
struct Workbook {
  // One c element: its t attribute, its v or inline text, and its s index into xfs.
  struct Cell {
    QString type;  // "s" shared text, "inlineStr" text in the cell, "" a number
    QString value;
    int style = 0;
  };
  // Keyed by cell reference such as "B3"; a cell the export left out is absent, not empty.
  QMap<QString, Cell> cells;
  QStringList merges;
  // The shared string table in file order, so an "s" cell's value is its index here.
  QStringList strings;
  // Ids 0 and 9 are seeded because a styles part may use these built-in formats without declaring
  // a numFmt for them.
  QMap<int, QString> numberFormats{{0, QStringLiteral("General")}, {9, QStringLiteral("0%")}};
  // One entry per font element in order, so a fontId indexes it; true when the font has a b child.
  QList<bool> boldFonts;
  struct Xf {
    int numFmt = 0, font = 0;
    QString horizontal;
  };
  // Only the cellXfs entries in order, so a cell's s attribute indexes it.
  QList<Xf> xfs;
  // The raw styles XML, kept for substring checks such as a fill colour.
  QString styles;
  // The width of each col element in order; only visible columns are written, so index 0 is column
  // A.
  QList<double> widths;

  QString text(const QString& ref) const {
    const Cell c = cells.value(ref);
    // A shared-string cell shows its table entry; other cells show the raw value, and an absent
    // cell shows an empty string.
    return c.type == QLatin1String("s") ? strings.value(c.value.toInt()) : c.value;
  }
  bool isNumber(const QString& ref) const {
    // An absent cell is not a number, even though its empty type would say so.
    return cells.contains(ref) && cells[ref].type.isEmpty();
  }
  QString format(const QString& ref) const {
    // Goes from cell to xf to format id to format code. An id missing from numberFormats gives an
    // empty string.
    return numberFormats.value(xfs.value(cells.value(ref).style).numFmt);
  }
  bool bold(const QString& ref) const {
    return boldFonts.value(xfs.value(cells.value(ref).style).font);
  }
  QString horizontal(const QString& ref) const {
    return xfs.value(cells.value(ref).style).horizontal;
  }
};

QByteArray member(const QString& file, const QString& name) {
  QProcess unzip;
  // unzip -p writes one archive member to standard output; the wait has no timeout.
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
  unzip.waitForFinished(-1);
  return unzip.readAllStandardOutput();
}

Workbook readWorkbook(const QString& file) {
  Workbook wb;
  QXmlStreamReader sheet(member(file, QStringLiteral("xl/worksheets/sheet1.xml")));
  // Remembers the last c element so the v or is read after it fills that cell.
  QString ref;
  while (!sheet.atEnd()) {
    sheet.readNext();
    if (!sheet.isStartElement()) continue;
    const auto a = sheet.attributes();
    if (sheet.name() == QLatin1String("c")) {
      ref = a.value(QLatin1String("r")).toString();
      wb.cells[ref] = {a.value(QLatin1String("t")).toString(), QString(),
                       a.value(QLatin1String("s")).toInt()};
    } else if (sheet.name() == QLatin1String("v")) {
      wb.cells[ref].value = sheet.readElementText();
    } else if (sheet.name() == QLatin1String("is")) {
      // An inline string may be split into runs, so the text of all child elements is joined.
      wb.cells[ref].value = sheet.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (sheet.name() == QLatin1String("mergeCell")) {
      wb.merges << a.value(QLatin1String("ref")).toString();
    } else if (sheet.name() == QLatin1String("col")) {
      wb.widths << a.value(QLatin1String("width")).toDouble();
    }
  }
  QXmlStreamReader strings(member(file, QStringLiteral("xl/sharedStrings.xml")));
  while (!strings.atEnd()) {
    strings.readNext();
    if (strings.isStartElement() && strings.name() == QLatin1String("si"))
      wb.strings << strings.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  wb.styles = QString::fromUtf8(member(file, QStringLiteral("xl/styles.xml")));
  QXmlStreamReader styles(wb.styles);
  bool inXfs = false;
  while (!styles.atEnd()) {
    styles.readNext();
    const auto a = styles.attributes();
    // xf elements also appear under cellStyleXfs. The flag is cleared at the end of cellXfs and
    // set only at its start, so only cell formats are indexed.
    if (styles.isEndElement() && styles.name() == QLatin1String("cellXfs")) inXfs = false;
    if (!styles.isStartElement()) continue;
    if (styles.name() == QLatin1String("numFmt")) {
      wb.numberFormats[a.value(QLatin1String("numFmtId")).toInt()] =
          a.value(QLatin1String("formatCode")).toString();
    } else if (styles.name() == QLatin1String("font")) {
      // Each font starts not bold; a b element inside it then marks the last one bold.
      wb.boldFonts << false;
    } else if (styles.name() == QLatin1String("b") && !wb.boldFonts.isEmpty()) {
      wb.boldFonts.last() = true;
    } else if (styles.name() == QLatin1String("cellXfs")) {
      inXfs = true;
    } else if (inXfs && styles.name() == QLatin1String("xf")) {
      wb.xfs << Workbook::Xf{
          a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("fontId")).toInt(), {}};
    } else if (inXfs && styles.name() == QLatin1String("alignment")) {
      // An alignment element belongs to the xf read just before it.
      wb.xfs.last().horizontal = a.value(QLatin1String("horizontal")).toString();
    }
  }
  return wb;
}

// A stock list with two header rows: code, name (merged), a hidden column,
// quantity, price, ratio, an amount formula, and a total row.
void design(Sheet& s) {
  s.setCols(7);
  s.setHeaderRows(2);
  const QStringList top{"코드", "품목", "내역", "", "", "비율", "금액"};
  for (int c = 1; c <= 7; ++c) s.setHeaderText(c, top[c - 1], 0);
  s.setHeaderText(3, QStringLiteral("숨김"), 1);
  s.setHeaderText(4, QStringLiteral("수량"), 1);
  s.setHeaderText(5, QStringLiteral("단가"), 1);
  // Columns 1, 2, 6 and 7 span both header rows. The top header over columns 3 to 5 is anchored on
  // the hidden column 3, so after export it becomes C1:D1.
  for (int c : {1, 2, 6, 7}) s.setHeaderSpan(0, c, 2, 1);
  s.setHeaderSpan(0, 3, 1, 3);  // anchored on the hidden column
  s.setColumnHidden(3, true);
  s.setColumnWidth(1, 10);
  s.setColumnWidth(2, 20);
  // Column 2 always merges equal neighbours, so the two "볼트" rows export as B3:B4.
  s.setMerge(2, Merge::Always);
  s.setKind(Range::columns(4, 7), CellKind::Number);
  // Two decimals with separators export as "#,##0.00". Column 6 is a percent with one decimal and
  // exports as "0.0%".
  s.setNumberFormat(Range::column(5), NumberFormat{2, true});
  s.setKind(Range::column(6), CellKind::Percent);
  s.setNumberFormat(Range::column(6), NumberFormat{1, true});
  // Row 1 computes 1234 × 1234.5 = 1523373, row 2 computes 10 × 2 = 20, and row 3 computes 5 ×
  // empty = 0.
  s.setFormula(Range::column(7), QStringLiteral("RC4*RC5"));
  s.setLocked(Range::all(), true);
  s.setLocked(Range::column(4), false);
  const QStringList rows{"000123|볼트|숨김값|1234|1234.5|0.253", "000124|볼트|숨김값|10|2|0.1",
                         "A-7|너트|숨김값|5||"};
  // Four rows are set before the texts; row 4 becomes the total row.
  s.setRows(4);
  for (int r = 1; r <= 3; ++r) {
    const QStringList cells = rows[r - 1].split(QLatin1Char('|'));
    // The third line splits into six fields, with empty price and ratio cells.
    for (int c = 1; c <= cells.size(); ++c) s.setText(r, c, cells[c - 1]);
  }
  s.setText(4, 2, QStringLiteral("[합 계]"));
  s.setBackColor(Range::row(4), rgb(224, 240, 224));
  s.setBold(Range::row(4), true);
  s.setLocked(Range::row(4), true);
  // The quantity total is 1234 + 10 + 5 = 1249, and the amount total is 1523373 + 20 + 0 =
  // 1523393.
  s.setFormula(Range::cell(4, 4), QStringLiteral("SUM(R1C4:R3C4)"));
  s.setFormula(Range::cell(4, 7), QStringLiteral("SUM(R1C7:R3C7)"));
}

// Everything of the grid an export must leave as it was.
QStringList snapshot(const Sheet& s) {
  // The sizes, every header text, and for each cell its text, lock, kind and boldness.
  QStringList out{QStringLiteral("%1 rows %2 cols %3 header rows")
                      .arg(s.rows())
                      .arg(s.cols())
                      .arg(s.headerRows())};
  for (int h = 0; h < s.headerRows(); ++h) {
    for (int c = 1; c <= s.cols(); ++c) out << s.headerText(c, h);
  }
  for (int r = 1; r <= s.rows(); ++r) {
    for (int c = 1; c <= s.cols(); ++c)
      out << QStringLiteral("%1 %2 %3 %4")
                 .arg(s.text(r, c))
                 .arg(s.isLocked(r, c))
                 .arg(int(s.kind(r, c)))
                 .arg(s.isBold(r, c));
  }
  return out;
}

class SpreadExportTest : public SeamTest {
 protected:
  // The folder ExportToExcelFile writes into and logs in.
  QString folder() const { return ProgramPath(QStringLiteral("ExpExcel")); }
};

TEST_F(SpreadExportTest, WritesHeadersVisibleColumnsAndNumbersAndLeavesTheGridAsItWas) {
  Sheet s;
  design(s);
  const QStringList before = snapshot(s);
  // Queues Yes as the answer to the confirmation asked before writing.
  seam.answer(vbYes);
  ExportToExcelFile(s);

  EXPECT_EQ(seam.boxes.value(0).text, QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?"));
  const QString file = folder() + QStringLiteral("/Exp261212_103000.xlsx");
  // The written file is opened afterwards, and only that one file.
  ASSERT_EQ(seam.documents, QStringList{file});
  const Workbook wb = readWorkbook(file);

  // Header rows: bold, centred, spans merged, the hidden column left out.
  EXPECT_EQ(wb.text(QStringLiteral("A1")), QStringLiteral("코드"));
  EXPECT_EQ(wb.text(QStringLiteral("C1")), QStringLiteral("내역"));
  EXPECT_EQ(wb.text(QStringLiteral("C2")), QStringLiteral("수량"));
  EXPECT_EQ(wb.text(QStringLiteral("D2")), QStringLiteral("단가"));
  EXPECT_EQ(wb.text(QStringLiteral("F1")), QStringLiteral("금액"));
  EXPECT_TRUE(wb.bold(QStringLiteral("A1")));
  EXPECT_EQ(wb.horizontal(QStringLiteral("C1")), QStringLiteral("center"));
  // After the hidden column C is dropped, grid columns 4 to 7 become C to F. Grid row r becomes
  // sheet row r + 2, so the merged "볼트" run is B3:B4.
  for (const char* range : {"A1:A2", "B1:B2", "C1:D1", "E1:E2", "F1:F2", "B3:B4"})
    EXPECT_TRUE(wb.merges.contains(QLatin1String(range))) << range;
  EXPECT_FALSE(wb.strings.contains(QStringLiteral("숨김")));
  EXPECT_FALSE(wb.strings.contains(QStringLiteral("숨김값")));
  // Six visible columns end at F, so nothing is written in G.
  EXPECT_FALSE(wb.cells.contains(QStringLiteral("G1")) || wb.cells.contains(QStringLiteral("G3")));

  // Codes stay text; numbers are numbers in their cells' formats.
  EXPECT_EQ(wb.cells.value(QStringLiteral("A3")).type, QStringLiteral("s"));
  EXPECT_EQ(wb.text(QStringLiteral("A3")), QStringLiteral("000123"));
  EXPECT_EQ(wb.text(QStringLiteral("B3")), QStringLiteral("볼트"));
  EXPECT_EQ(wb.text(QStringLiteral("B5")), QStringLiteral("너트"));
  struct Number {
    const char* ref;
    const char* value;
    const char* format;
  };
  for (const Number& n : {Number{"C3", "1234", "#,##0"}, Number{"D3", "1234.5", "#,##0.00"},
                          Number{"E3", "0.253", "0.0%"}, Number{"F3", "1523373", "#,##0"},
                          Number{"C6", "1249", "#,##0"}, Number{"F6", "1523393", "#,##0"}}) {
    EXPECT_TRUE(wb.isNumber(QLatin1String(n.ref))) << n.ref;
    EXPECT_EQ(wb.cells.value(QLatin1String(n.ref)).value, QLatin1String(n.value)) << n.ref;
    EXPECT_EQ(wb.format(QLatin1String(n.ref)), QLatin1String(n.format)) << n.ref;
  }
  // The empty price of row 3 stays empty; its amount is 0.
  EXPECT_FALSE(wb.cells.contains(QStringLiteral("D5")));
  EXPECT_EQ(wb.cells.value(QStringLiteral("F5")).value, QStringLiteral("0"));
  // The total row: bold, light green.
  EXPECT_EQ(wb.text(QStringLiteral("B6")), QStringLiteral("[합 계]"));
  EXPECT_TRUE(wb.bold(QStringLiteral("B6")));
  EXPECT_TRUE(wb.bold(QStringLiteral("C6")));
  EXPECT_FALSE(wb.bold(QStringLiteral("C3")));
  // The total row's fill rgb(224, 240, 224) appears in the styles as hex E0F0E0.
  EXPECT_TRUE(wb.styles.contains(QStringLiteral("E0F0E0"))) << wb.styles.toStdString();
  // Widths keep the grid's proportions.
  ASSERT_GE(wb.widths.size(), 2);
  // Grid widths of 10 and 20 give a ratio of 2 between A and B.
  EXPECT_NEAR(wb.widths[1] / wb.widths[0], 2.0, 0.1);

  EXPECT_EQ(snapshot(s), before);
  QFile log(folder() + QStringLiteral("/Exp261212_103000LOG.TXT"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString logText = QString::fromUtf8(log.readAll());
  // The log holds one CRLF-ended line with the file name and OK.
  EXPECT_EQ(logText.count(QStringLiteral("\r\n")), 1);
  EXPECT_TRUE(logText.contains(QStringLiteral("Exp261212_103000.xlsx"))) << logText.toStdString();
  EXPECT_TRUE(logText.contains(QStringLiteral("OK")));
}

// A report too large to hold in memory cell by cell is written row by row:
// a merged run shows its value in its first row with empty cells below,
// header cells over two rows likewise; spans across columns stay merged.
TEST_F(SpreadExportTest, ALargeGridIsWrittenRowByRowWithMergedRunsAsTheirFirstValue) {
  Sheet s;
  design(s);
  // Six visible columns times this many rows go past kRowByRowExportCells, which selects the
  // row-by-row writer.
  const int rows = int(kRowByRowExportCells / 6) + 2;  // six visible columns
  s.setRows(rows);
  // With two header rows, the last grid row lands on sheet row rows + 2.
  s.setText(rows, 2, QStringLiteral("끝"));
  const QString file = dir->filePath(QStringLiteral("large.xlsx"));
  QString error;
  ASSERT_TRUE(WriteSpreadsheet(s, file, QStringLiteral("Sheet1"), &error)) << error.toStdString();
  const Workbook wb = readWorkbook(file);

  // Only the header span across columns is merged. The two-row header spans and the "볼트" run are
  // not.
  EXPECT_EQ(wb.merges.join(QLatin1Char(' ')).toStdString(), "C1:D1");
  EXPECT_EQ(wb.text(QStringLiteral("A1")), QStringLiteral("코드"));
  // The lower cell of a two-row header span is written empty but keeps the header style.
  EXPECT_EQ(wb.text(QStringLiteral("A2")), QString());
  EXPECT_TRUE(wb.bold(QStringLiteral("A2")));  // the header's look, borders and all
  EXPECT_EQ(wb.text(QStringLiteral("C1")), QStringLiteral("내역"));
  EXPECT_EQ(wb.text(QStringLiteral("C2")), QStringLiteral("수량"));

  EXPECT_EQ(wb.text(QStringLiteral("B3")), QStringLiteral("볼트"));
  EXPECT_FALSE(wb.cells.contains(QStringLiteral("B4")));
  EXPECT_EQ(wb.text(QStringLiteral("B5")), QStringLiteral("너트"));
  EXPECT_EQ(wb.text(QStringLiteral("A3")), QStringLiteral("000123"));
  EXPECT_TRUE(wb.isNumber(QStringLiteral("F3")));
  EXPECT_EQ(wb.cells.value(QStringLiteral("F3")).value, QStringLiteral("1523373"));
  EXPECT_EQ(wb.format(QStringLiteral("D3")), QStringLiteral("#,##0.00"));
  EXPECT_EQ(wb.text(QStringLiteral("B6")), QStringLiteral("[합 계]"));
  EXPECT_TRUE(wb.bold(QStringLiteral("C6")));
  EXPECT_EQ(wb.cells.value(QStringLiteral("C3")).value, QStringLiteral("1234"));  // hidden left out
  EXPECT_FALSE(wb.cells.contains(QStringLiteral("G3")));
  EXPECT_EQ(wb.text(QStringLiteral("B%1").arg(rows + 2)), QStringLiteral("끝"));
}

TEST_F(SpreadExportTest, ASecondExportInTheSameSecondGetsItsOwnFile) {
  Sheet s;
  design(s);
  // With the third argument true, no box is shown, as the empty boxes list later confirms.
  ExportToExcelFile(s, QStringLiteral("Sheet1"), true);
  const QString first = folder() + QStringLiteral("/Exp261212_103000.xlsx");
  const QByteArray firstBytes = [&] {
    QFile f(first);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  s.setText(1, 2, QStringLiteral("변경"));
  // A second export in the same second gets "_2" added to its name instead of overwriting the
  // first file.
  ExportToExcelFile(s, QStringLiteral("Sheet1"), true);
  const QString second = folder() + QStringLiteral("/Exp261212_103000_2.xlsx");
  EXPECT_EQ(seam.documents, (QStringList{first, second}));
  EXPECT_TRUE(seam.boxes.isEmpty());
  QFile f(first);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The first file's bytes are unchanged, and the second holds the changed text.
  EXPECT_EQ(f.readAll(), firstBytes);
  EXPECT_EQ(readWorkbook(second).text(QStringLiteral("B3")), QStringLiteral("변경"));
  EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/Exp261212_103000_2LOG.TXT")));
}

TEST_F(SpreadExportTest, AGridWithoutDataOrAnAnswerNoWritesNothing) {
  // Three columns and five rows with no text count as no data.
  Sheet s;
  s.setCols(3);
  s.setRows(5);
  ExportToExcelFile(s);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("엑셀로 보낼 데이터가 없습니다.\r\n자료 검색후 엑셀로 보내세요."));
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);

  design(s);
  seam.answer(vbNo);
  ExportToExcelFile(s);
  // After No, not even the export folder is created.
  EXPECT_FALSE(QFileInfo::exists(folder()));
  EXPECT_TRUE(seam.documents.isEmpty());
}

TEST_F(SpreadExportTest, AFailedExportSaysSoAndLeavesNoFile) {
  Sheet s;
  design(s);
  // Square brackets are not allowed in a spreadsheet sheet name, so the write fails.
  ExportToExcelFile(s, QStringLiteral("[잘못]"), true);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("엑셀로 내보내기에 실패했습니다."));
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbExclamation);
  EXPECT_TRUE(seam.documents.isEmpty());
  // The failed write leaves no workbook behind, but it still logs FAILED.
  EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/Exp261212_103000.xlsx")));
  QFile log(folder() + QStringLiteral("/Exp261212_103000LOG.TXT"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("FAILED"));
}

}  // namespace
