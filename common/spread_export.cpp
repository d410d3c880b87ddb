/*
 * Writes a grid into an .xlsx workbook through libxlsxwriter and, for the interactive export,
 * picks a free file name, logs the outcome and opens the result. WriteSpreadsheet counts the
 * visible cells to choose the library's constant-memory mode, then a one-shot Writer maps grid
 * columns and rows to output positions and sets column widths. It then writes the header rows and
 * after them the body rows, sharing one lxw_format per distinct FormatKey. The first library error
 * is kept in the Writer and becomes the failure text, and a failed file is removed.
 * ExportToExcelFile reserves the name by creating the log file exclusively before the workbook is
 * written.
 */
#include "common/spread_export.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>
#include <vector>

#include "core/messages.h"
#include "platform/interaction.h"
#include "platform/paths.h"
#include "platform/sheet.h"
#include "platform/sheet_number.h"

using namespace sheet;

namespace {

// cellText cuts longer texts to this many QString units before the UTF-8 conversion.
constexpr int kMaxCellText = 32767;  // what a spreadsheet cell holds

// The look of one cell in the file; cells that look alike share a format.
struct FormatKey {
  // header adds a thin border, which also keeps header formats apart from body formats with
  // otherwise equal fields.
  bool bold = false;
  bool header = false;
  bool wrap = false;
  quint8 hAlign = 0;  // 0 the spreadsheet's default, else LXW_ALIGN_*
  quint8 vAlign = LXW_ALIGN_VERTICAL_CENTER;
  qint64 back = -1;  // -1: none
  qint64 fore = -1;
  // Empty leaves the cell without a number format.
  QString numberFormat;
  friend bool operator==(const FormatKey&, const FormatKey&) = default;
};

// QHash finds this through argument-dependent lookup; it hashes the same fields the defaulted ==
// compares, so equal keys hash alike.
size_t qHash(const FormatKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.bold, k.header, k.wrap, k.hAlign, k.vAlign, k.back, k.fore,
                    k.numberFormat);
}

// Text cells of formulas get "General" so the result keeps its own digits. Decimals are clamped to
// 0..15: decimals 2 with grouping gives "#,##0.00", and a percent with 1 decimal gives "0.0%".
QString numberFormatOf(const CellStyle& st, bool formulaOnly) {
  if (formulaOnly && st.kind != CellKind::Number && st.kind != CellKind::Percent)
    return QStringLiteral("General");
  const int decimals = qBound(0, st.number.decimals, 15);
  const QString fraction =
      decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString();
  if (st.kind == CellKind::Percent) return QStringLiteral("0") + fraction + QStringLiteral("%");
  return (st.number.grouping ? QStringLiteral("#,##0") : QStringLiteral("0")) + fraction;
}

// Flags are tested centre, then right, then left, so the first match wins. 0 leaves the
// spreadsheet's own default.
quint8 horizontal(Qt::Alignment a, CellKind kind) {
  if (a & Qt::AlignHCenter) return LXW_ALIGN_CENTER;
  if (a & Qt::AlignRight) return LXW_ALIGN_RIGHT;
  if (a & Qt::AlignLeft) return LXW_ALIGN_LEFT;
  // As the grid shows them: ticks and buttons centred.
  return kind == CellKind::Check || kind == CellKind::Button ? LXW_ALIGN_CENTER : 0;
}

// Anything but top or bottom, AlignVCenter or no flag, gives centre.
quint8 vertical(Qt::Alignment a) {
  if (a & Qt::AlignTop) return LXW_ALIGN_VERTICAL_TOP;
  if (a & Qt::AlignBottom) return LXW_ALIGN_VERTICAL_BOTTOM;
  return LXW_ALIGN_VERTICAL_CENTER;
}

// Carriage returns are dropped so CRLF breaks become single line feeds.
QByteArray cellText(QString text) {
  text.remove(QLatin1Char('\r'));
  if (text.size() > kMaxCellText) text.truncate(kMaxCellText);
  return text.toUtf8();
}

// Construct, then call write once; the maps are built in the constructor and the format cache
// lives as long as the Writer.
class Writer {
 public:
  Writer(const Sheet& sheet, lxw_workbook* book, lxw_worksheet* ws, bool rowByRow)
      : m_s(sheet), m_book(book), m_ws(ws), m_rowByRow(rowByRow) {
    m_cols = m_s.visibleColumns();
    // Sized cols()+1 so grid column numbers index it directly; -1 marks a hidden column. If
    // visibleColumns() were {1,3,4}, the entries would be 1→0, 3→1, 4→2 and 2→-1.
    m_outCol.assign(size_t(m_s.cols()) + 1, -1);
    for (size_t i = 0; i < m_cols.size(); ++i) m_outCol[size_t(m_cols[i])] = int(i);
    m_outRow.assign(size_t(m_s.rows()) + 1, -1);
    // Body rows follow the header rows. With 2 header rows and grid rows 1..3 where row 2 is
    // hidden, the output rows are 2, -1 and 3.
    int next = m_s.headerRows();
    for (int r = 1; r <= m_s.rows(); ++r) {
      if (!m_s.isRowHidden(r)) m_outRow[size_t(r)] = next++;
    }
  }

  bool write(QString* error) {
    widths();
    // The header is written before the body, and a header failure skips the body; the text reports
    // the first error that check recorded.
    if (!header() || !rows()) {
      if (error) *error = QString::fromUtf8(lxw_strerror(m_failure));
      return false;
    }
    return true;
  }

 private:
  bool check(lxw_error e) {
    // Only the first error is kept; later errors never overwrite it.
    if (e != LXW_NO_ERROR && m_failure == LXW_NO_ERROR) m_failure = e;
    return e == LXW_NO_ERROR;
  }

  lxw_format* format(const FormatKey& k) {
    // An equal key returns the pointer it got before. The formats belong to the workbook, which
    // frees them when it is closed.
    if (lxw_format* f = m_formats.value(k)) return f;
    lxw_format* f = workbook_add_format(m_book);
    if (k.bold) format_set_bold(f);
    if (k.hAlign) format_set_align(f, k.hAlign);
    format_set_align(f, k.vAlign);
    if (k.wrap) format_set_text_wrap(f);
    if (k.back >= 0) format_set_bg_color(f, lxw_color_t(k.back));
    if (k.fore >= 0) format_set_font_color(f, lxw_color_t(k.fore));
    if (k.header) format_set_border(f, LXW_BORDER_THIN);
    if (!k.numberFormat.isEmpty()) format_set_num_format(f, k.numberFormat.toUtf8().constData());
    m_formats.insert(k, f);
    return f;
  }

  // Widths in the grid's character units; a spreadsheet counts in
  // characters of its own font, close enough to keep the proportions.
  void widths() {
    // Output column i takes the width of the i-th visible grid column; no format is given, so the
    // column keeps the default.
    for (size_t i = 0; i < m_cols.size(); ++i)
      worksheet_set_column(m_ws, lxw_col_t(i), lxw_col_t(i), m_s.columnWidth(m_cols[i]), nullptr);
  }

  // The visible columns a span of grid columns covers, as output columns.
  std::pair<int, int> outColumns(int first, int last) const {
    // Returns (-1, -1) when every column of the span is hidden; the span is clipped at cols().
    int a = -1, b = -1;
    for (int c = first; c <= last && c <= m_s.cols(); ++c) {
      const int o = m_outCol[size_t(c)];
      if (o < 0) continue;
      if (a < 0) a = o;
      b = o;
    }
    return {a, b};
  }

  // Row by row, a finished row cannot be gone back to: a header cell over
  // several header rows is merged across its own row only, and the rows
  // below it get empty cells in its look.
  bool header() {
    struct Below {
      // The header rows from..to of one output column that are still covered by a cell from above,
      // with that cell's format; to = -1 means none.
      int from = 0, to = -1;
      lxw_format* format = nullptr;
    };
    std::vector<Below> below(m_cols.size());
    for (int h = 0; h < m_s.headerRows(); ++h) {
      for (int c = 1; c <= m_s.cols(); ++c) {
        const auto [rowSpan, colSpan] = m_s.headerSpan(h, c);
        // A rowSpan of 0 is a cell covered by another span. Row by row, it gets an empty cell in
        // the covering cell's look. Otherwise the merge already covers it.
        if (rowSpan == 0) {
          const int o = m_outCol[size_t(c)];
          if (m_rowByRow && o >= 0 && below[size_t(o)].from <= h && h <= below[size_t(o)].to &&
              !check(
                  worksheet_write_blank(m_ws, lxw_row_t(h), lxw_col_t(o), below[size_t(o)].format)))
            return false;
          continue;
        }
        const auto [first, last] = outColumns(c, c + colSpan - 1);
        // A span whose columns are all hidden writes nothing.
        if (first < 0) continue;
        const QString text = m_s.headerText(c, h);
        const HeaderStyle hs = m_s.headerStyle(c);
        FormatKey k;
        // Every header cell is bold, centred and bordered; its colours come from its column's
        // header style.
        k.bold = k.header = true;
        k.hAlign = LXW_ALIGN_CENTER;
        k.back = hs.back;
        k.fore = hs.fore;
        k.wrap = text.contains(QLatin1Char('\n'));
        lxw_format* f = format(k);
        const QByteArray utf8 = cellText(text);
        int lastRow = h + rowSpan - 1;
        if (m_rowByRow) {
          // Row by row, the rows below are recorded for each column of the span and the merge
          // shrinks to row h. A rowSpan of 3 at h = 0 records rows 1..2 and merges row 0 only.
          for (int o = first; o <= last; ++o) below[size_t(o)] = {h + 1, lastRow, f};
          lastRow = h;
        }
        // A merge is made only when the range holds more than one cell; a single cell is written
        // as a plain string.
        const bool ok = lastRow > h || last > first
                            ? check(worksheet_merge_range(m_ws, lxw_row_t(h), lxw_col_t(first),
                                                          lxw_row_t(lastRow), lxw_col_t(last),
                                                          utf8.constData(), f))
                            : check(worksheet_write_string(m_ws, lxw_row_t(h), lxw_col_t(first),
                                                           utf8.constData(), f));
        if (!ok) return false;
      }
    }
    return true;
  }

  // A merged run of a column over more than one output row: grid rows
  // first … last, shown by the cell of its first visible row.
  struct Run {
    int first, last, shown;
  };

  // Only runs with at least two visible rows are kept, because a run shown in one output row needs
  // no merge. Counting stops at two. For rows 5..8 with row 5 hidden, shown is 6.
  std::vector<Run> runsOf(int c) const {
    std::vector<Run> runs;
    if (m_s.merge(c) == Merge::None) return runs;
    for (const auto& [a, b] : m_s.mergeRuns(c, 1, m_s.rows())) {
      int shown = 0, visible = 0;
      for (int r = a; r <= b && visible < 2; ++r) {
        if (m_outRow[size_t(r)] < 0) continue;
        if (!visible++) shown = r;
      }
      if (visible > 1) runs.push_back({a, b, shown});
    }
    return runs;
  }

  // Rows go out in order. A merged run is written as a merged range of its
  // first cell's value; row by row, as that value with empty cells below it.
  bool rows() {
    std::vector<std::vector<Run>> runs(m_cols.size());
    for (size_t i = 0; i < m_cols.size(); ++i) runs[i] = runsOf(m_cols[i]);
    // One cursor per column, which moves only forward as r rises.
    std::vector<size_t> current(m_cols.size(), 0);
    // Row by row, the prepared cell of the current run's first visible row, whose look fills the
    // rows below it.
    std::vector<Cell> shown(m_cols.size());
    for (int r = 1; r <= m_s.rows(); ++r) {
      const int out = m_outRow[size_t(r)];
      if (out < 0) continue;
      for (size_t i = 0; i < m_cols.size(); ++i) {
        const std::vector<Run>& own = runs[i];
        size_t& k = current[i];
        while (k < own.size() && own[k].last < r) ++k;
        const Run* run = k < own.size() && own[k].first <= r ? &own[k] : nullptr;
        if (!run) {
          if (!put(prepare(r, m_cols[i]), out, int(i))) return false;
        } else if (!m_rowByRow) {
          continue;  // written with its range below
        } else if (r == run->shown) {
          shown[i] = prepare(r, m_cols[i]);
          if (!put(shown[i], out, int(i))) return false;
        } else if (!put(Cell{{}, {}, shown[i].format, shown[i].formatted}, out, int(i))) {
          return false;
        }
      }
    }
    // Row by row, every cell is written by now and no merges are made.
    if (m_rowByRow) return true;
    for (size_t i = 0; i < m_cols.size(); ++i) {
      for (const Run& run : runs[i]) {
        int outLast = -1;
        // Hidden rows map to -1, so the maximum is the output row of the run's last visible row.
        for (int r = run.first; r <= run.last; ++r) outLast = qMax(outLast, m_outRow[size_t(r)]);
        const int outFirst = m_outRow[size_t(run.shown)];
        const Cell cell = prepare(run.shown, m_cols[i]);
        // A merged range starts out with an empty text in the look of its
        // first cell; the first cell's value then goes in.
        if (!check(worksheet_merge_range(m_ws, lxw_row_t(outFirst), lxw_col_t(i),
                                         lxw_row_t(outLast), lxw_col_t(i), "", cell.format)) ||
            !put(cell, outFirst, int(i)))
          return false;
      }
    }
    return true;
  }

  struct Cell {
    QString text;
    // Set only when the text parses as a number for a number, percent or formula cell; an
    // unparsable text stays text.
    std::optional<double> number;
    lxw_format* format = nullptr;
    bool formatted = false;  // written even when empty (a back colour)
  };

  Cell prepare(int r, int c) {
    const CellStyle st = m_s.style(r, c);
    Cell cell;
    cell.text = m_s.text(r, c);
    // Any formula makes the shown text a candidate number, and numberFormatOf then gets
    // formulaOnly = true.
    const bool formula = !m_s.formula(r, c).isEmpty();
    if (formula || st.kind == CellKind::Number || st.kind == CellKind::Percent)
      cell.number = parseNumber(cell.text);
    FormatKey k;
    k.bold = st.bold;
    k.hAlign = horizontal(st.hAlign, st.kind);
    k.vAlign = vertical(st.vAlign);
    if (st.back) k.back = *st.back;
    if (st.fore) k.fore = *st.fore;
    if (cell.number) k.numberFormat = numberFormatOf(st, formula);
    // Only text cells wrap, and only when they hold a line break.
    k.wrap = !cell.number && cell.text.contains(QLatin1Char('\n'));
    cell.format = format(k);
    // Only a back colour makes an empty cell worth writing.
    cell.formatted = bool(st.back);
    return cell;
  }

  // A number wins over the text; an empty cell without a back colour is not written at all.
  bool put(const Cell& cell, int outRow, int outCol) {
    const auto r = lxw_row_t(outRow);
    const auto c = lxw_col_t(outCol);
    if (cell.number) return check(worksheet_write_number(m_ws, r, c, *cell.number, cell.format));
    if (!cell.text.isEmpty())
      return check(
          worksheet_write_string(m_ws, r, c, cellText(cell.text).constData(), cell.format));
    if (cell.formatted) return check(worksheet_write_blank(m_ws, r, c, cell.format));
    return true;
  }

  // The sheet must outlive the Writer.
  const Sheet& m_s;
  lxw_workbook* m_book;
  lxw_worksheet* m_ws;
  const bool m_rowByRow;
  std::vector<int> m_cols;
  std::vector<int> m_outCol, m_outRow;
  QHash<FormatKey, lxw_format*> m_formats;
  lxw_error m_failure = LXW_NO_ERROR;
};

// Calls busy(true) now and busy(false) when it ends.
class Busy {
 public:
  // Only a non-empty function is called. The function passed in must outlive the Busy, as only a
  // reference is held.
  explicit Busy(const std::function<void(bool)>& busy) : m_busy(busy) {
    if (m_busy) m_busy(true);
  }
  ~Busy() {
    if (m_busy) m_busy(false);
  }
  // Not copyable, so busy(false) is called once for each busy(true).
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  const std::function<void(bool)>& m_busy;
};

void folderError() {
  ShowModuleError(PathAccessError(), QStringLiteral("ExportToExcelFile"),
                  QStringLiteral("modExcel_sp"));
}

}  // namespace

bool WriteSpreadsheet(const Sheet& sheet, const QString& path, const QString& sheetName,
                      QString* error) {
  const QByteArray file = QFile::encodeName(path);
  qint64 rows = 0;
  for (int r = 1; r <= sheet.rows(); ++r) rows += sheet.isRowHidden(r) ? 0 : 1;
  // Visible body rows times visible columns, in 64 bits. For example, 10 000 rows × 30 columns =
  // 300 000, which is above 250 000, so the file is written row by row.
  const bool rowByRow = rows * qint64(sheet.visibleColumns().size()) > kRowByRowExportCells;
  lxw_workbook_options options{};
  options.constant_memory = rowByRow ? LXW_TRUE : LXW_FALSE;
  lxw_workbook* book = workbook_new_opt(file.constData(), &options);
  // The library returns null when it cannot create the workbook.
  if (!book) {
    if (error) *error = QStringLiteral("workbook");
    return false;
  }
  const QByteArray name = sheetName.toUtf8();
  bool ok = false;
  if (lxw_worksheet* ws =
          workbook_add_worksheet(book, name.isEmpty() ? nullptr : name.constData())) {
    Writer writer(sheet, book, ws, rowByRow);
    ok = writer.write(error);
  } else if (error) {
    *error = QStringLiteral("sheet name: ") + sheetName;
  }
  // The workbook is closed even after a failure so that it is freed. A close error replaces the
  // text only when everything before it succeeded.
  const lxw_error closed = workbook_close(book);
  if (ok && closed != LXW_NO_ERROR) {
    ok = false;
    if (error) *error = QString::fromUtf8(lxw_strerror(closed));
  }
  if (!ok) QFile::remove(path);
  return ok;
}

QString ExportBaseName(const QString& folder, const QDateTime& now) {
  const QString base =
      folder + QStringLiteral("/Exp") + now.toString(QStringLiteral("yyMMdd_HHmmss"));
  QString name = base;
  // Both the workbook and its log must be free. The plain base is tried first, then base_2, base_3
  // and so on without a limit.
  for (int n = 2; QFileInfo::exists(name + QStringLiteral(".xlsx")) ||
                  QFileInfo::exists(name + QStringLiteral("LOG.TXT"));
       ++n)
    name = base + QLatin1Char('_') + QString::number(n);
  return name;
}

void ExportToExcelFile(const Sheet& sheet, const QString& sheetName, bool quiet,
                       const std::function<void(bool)>& busy) {
  if (sheet.lastDataRow() == 0) {
    MsgInfo(JoinLines({QStringLiteral("엑셀로 보낼 데이터가 없습니다."),
                       QStringLiteral("자료 검색후 엑셀로 보내세요.")}));
    return;
  }
  if (!quiet && MsgYesNo(QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?")) != vbYes) return;

  const QString folder = ProgramPath(QStringLiteral("ExpExcel"));
  if (!QDir().mkpath(folder)) {
    folderError();
    return;
  }
  // The log file is made first and only when its name is free: a second
  // export within the same second takes the next name instead of writing
  // over the first one.
  const QDateTime now = Seam().now();
  QString base;
  QFile log;
  for (int attempt = 0; attempt < 100 && !log.isOpen(); ++attempt) {
    base = ExportBaseName(folder, now);
    log.setFileName(base + QStringLiteral("LOG.TXT"));
    // NewOnly fails when the file exists, which means another export took the name, so the loop
    // tries again. Any other failure ends the loop.
    if (!log.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !log.exists()) break;
  }
  if (!log.isOpen()) {
    folderError();
    return;
  }
  const QString path = base + QStringLiteral(".xlsx");
  QString error;
  bool ok;
  {
    // The scope ends busy before the log is written and the file opened.
    Busy wait(busy);
    ok = WriteSpreadsheet(sheet, path, sheetName, &error);
  }
  // The row count is sheet.rows(), hidden rows included.
  const QString line =
      QStringList{now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QFileInfo(path).fileName(),
                  QString::number(sheet.rows()) + QStringLiteral(" rows"),
                  ok ? QStringLiteral("OK") : QStringLiteral("FAILED ") + error}
          .join(QLatin1Char('\t'));
  log.write((line + QStringLiteral("\r\n")).toUtf8());
  log.close();
  // The log line is written whether or not the export succeeded.
  if (ok)
    OpenSavedFile(path);
  else
    MsgWarn(QStringLiteral("엑셀로 내보내기에 실패했습니다."));
}
