#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace sheet {
class Sheet;
}

// Spreadsheet export of a grid. The file is built from the grid as it
// shows, without changing it: its header rows become the first rows (bold,
// centred, their spans merged), then every row; hidden columns and rows are
// left out, as on paper. Number, percent and formula cells are written as
// numbers with a number format like the cell's; every other cell as text,
// so that codes such as "000123" stay as they are. Vertical merges, bold,
// back and text colours, alignment and proportional column widths follow
// the grid.
//
// A grid of more cells than kRowByRowExportCells (visible rows × visible
// columns) is written row by row, holding one row in memory instead of
// every cell: a 100 000-row report would otherwise take hundreds of
// megabytes. Merged cells cannot be written that way; a merged run of rows
// then shows its value in its first row and leaves the rows below it empty
// (in its look), and a header cell over several header rows does the same.
// Spans across columns stay merged.
constexpr qint64 kRowByRowExportCells = 250000;

// Writes the file; false with a reason when it could not be written (a
// half-written file is removed).
bool WriteSpreadsheet(const sheet::Sheet& sheet, const QString& path, const QString& sheetName,
                      QString* error = nullptr);

// The base name of a new export in the folder: "Exp" and the time as
// YYMMDD_HHMMSS, with "_2", "_3" … when an export of the same second is
// there already. The file is the base name with ".xlsx", its log the base
// name with "LOG.TXT".
QString ExportBaseName(const QString& folder, const QDateTime& now);

// The F8 export of every list and report window, into "ExpExcel" of the
// program folder; the file is opened afterwards. An empty grid is answered
// with a message; unless quiet, the user is asked first. `busy` is told
// when the writing starts (true) and ends (false), for the hourglass.
void ExportToExcelFile(const sheet::Sheet& sheet,
                       const QString& sheetName = QStringLiteral("Sheet1"), bool quiet = false,
                       const std::function<void(bool)>& busy = {});
