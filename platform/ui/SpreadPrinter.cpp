/*
 * Prints the grid's sheet through a QPrinter, measured from the sheet's own widths, heights,
 * header spans and styles. A Run first measures the visible columns, visible rows, title and
 * footer in printer pixels. It then splits the rows into pages and draws each page in turn: the
 * title on the first page only, the header rows and that page's rows scaled down to the page width
 * when the table is wider, and a page-number footer. setUp sets A4 paper, orientation and margins;
 * PrintSheet packs its arguments into a Job and sends a document built on setUp and print to the
 * print preview, showing a message box when that fails.
 */
#include "platform/ui/SpreadPrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <vector>

#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/print_destination.h"

using namespace sheet;

namespace SpreadPrinter {

namespace {

// Sizes as the grid has them on screen, in points: the space a column keeps
// beside its characters and the inset of a cell's text.
constexpr double kColumnPadding = 3.75;
constexpr double kTextInset = 2.25;
// Width of every printed grid line and frame, in points, drawn in kLineColor.
constexpr double kLineWidth = 0.5;
const QColor kLineColor(160, 160, 160);

// One print run. Everything is measured in printer pixels; the table is
// then drawn scaled down when it is wider than the page.
class Run {
 public:
  // m_res is the printer's resolution in dots per inch, which pt uses to turn points into pixels.
  Run(const SpreadGrid& grid, const Job& job, QPrinter& printer)
      : m_grid(grid),
        m_s(grid.sheet()),
        m_job(job),
        m_printer(printer),
        m_res(printer.resolution()) {}

  // Returns the number of pages printed, or 0 when the painter cannot begin on the printer.
  int print() {
    QPainter p;
    if (!p.begin(&m_printer)) return 0;
    // measure must run before paginate, which reads its row heights, scale and title and footer
    // heights.
    measure();
    paginate();
    for (size_t page = 0; page < m_pages.size(); ++page) {
      if (page > 0) m_printer.newPage();
      double top = 0;
      if (page == 0) {
        paintTitle(p);
        top = m_titleH;
      }
      p.save();
      // The table is moved to its centred left edge and below the title, then scaled, so the
      // header and rows are drawn in unscaled pixels.
      p.translate(m_tableX, top);
      p.scale(m_scale, m_scale);
      paintHeader(p);
      paintRows(p, m_pages[page].first, m_pages[page].second);
      p.restore();
      // The footer is drawn after restore, in unscaled page pixels.
      paintFooter(p, int(page));
    }
    p.end();
    return int(m_pages.size());
  }

 private:
  // Example: at 600 dpi, 7.5 points is 62.5 pixels.
  double pt(double points) const { return points * m_res / 72.0; }

  QFont font(double points, bool bold) const {
    QFont f(m_grid.font().family());
    // A size of 0 or less falls back to the sheet's font size.
    f.setPointSizeF(points > 0 ? points : m_s.look().fontSize);
    f.setBold(bold);
    return f;
  }

  double lineHeight(const QFont& f) const { return QFontMetricsF(f, &m_printer).height(); }

  void measure() {
    const Look& look = m_s.look();
    m_area = m_printer.pageLayout().paintRectPixels(int(m_res));
    // Column widths count in widths of the digit 0 in the sheet's font.
    const double unit =
        QFontMetricsF(font(look.fontSize, false), &m_printer).horizontalAdvance(QLatin1Char('0'));
    // Example: a 10-character column with a 50-pixel '0' at 600 dpi is 500 + 31.25 = 531.25 pixels
    // wide.
    const auto charsWide = [&](double chars) { return chars * unit + pt(kColumnPadding); };

    if (look.rowHeaderVisible) {
      if (look.rowHeaderWidth >= 0) {
        m_rowHeaderW = charsWide(look.rowHeaderWidth);
      } else {
        const QFontMetricsF fm(font(look.header.fontSize, false), &m_printer);
        // As many zeros as the row count has digits, but at least two: 1500 rows measure "0000".
        const QString widest(QString::number(qMax(99, m_s.rows())).size(), QLatin1Char('0'));
        m_rowHeaderW =
            qMax(fm.horizontalAdvance(widest), fm.horizontalAdvance(look.cornerText)) + pt(7.5);
      }
    }
    // Indexed by the 1-based column number, so slot 0 is unused; hidden columns keep -1.
    m_colIndex.assign(size_t(m_s.cols()) + 1, -1);
    double x = m_rowHeaderW;
    for (int c : m_s.visibleColumns()) {
      m_colIndex[size_t(c)] = int(m_cols.size());
      m_cols.push_back(c);
      m_colX.push_back(x);
      m_colW.push_back(charsWide(m_s.columnWidth(c)));
      x += m_colW.back();
    }
    m_tableW = x;
    // Hidden rows are left out of m_rows, so they take no space and paging skips them.
    for (int r = 1; r <= m_s.rows(); ++r) {
      if (m_s.isRowHidden(r)) continue;
      m_rows.push_back(r);
      m_rowH.push_back(pt(m_s.rowHeight(r)));
    }
    m_headerRowH = pt(look.headerRowHeight);

    // Only a too-wide table shrinks: a 6000-pixel table on a 4800-pixel page gets scale 0.8;
    // narrower ones print at full size, centred by m_tableX.
    m_scale = m_tableW > m_area.width() ? m_area.width() / m_tableW : 1.0;
    m_tableX = (m_area.width() - m_tableW * m_scale) / 2;

    // These steps must match the ones paintTitle and paintFooter take.
    m_titleH = lineHeight(font(16, true)) + pt(4);
    if (!m_job.subtitle.isEmpty()) m_titleH += lineHeight(font(10, false)) + pt(2);
    if (!m_job.company.isEmpty()) m_titleH += lineHeight(font(9, false));
    m_titleH += pt(6);
    m_footerH = lineHeight(font(8, false)) + pt(4);
  }

  // Rows per page: as many as fit under the header rows, at least one.
  void paginate() {
    size_t i = 0;
    do {
      const bool first = m_pages.empty();
      // Room is in unscaled table pixels, after the footer, the title on the first page and the
      // header rows that every page repeats.
      const double room = (m_area.height() - m_footerH - (first ? m_titleH : 0)) / m_scale -
                          m_s.headerRows() * m_headerRowH;
      const size_t from = i;
      // Each page takes at least one row, even one taller than the room, so the loop always
      // advances; with no rows a single empty page is still made.
      double used = 0;
      while (i < m_rows.size() && (i == from || used + m_rowH[i] <= room)) used += m_rowH[i++];
      m_pages.emplace_back(from, i);
    } while (i < m_rows.size());
  }

  void paintTitle(QPainter& p) const {
    double y = 0;
    // Each line takes its font's height, is centred vertically in it, and moves y down.
    const auto line = [&](const QString& text, const QFont& f, const QRectF& across,
                          Qt::Alignment align) {
      const double h = lineHeight(f);
      p.setFont(f);
      p.setPen(Qt::black);
      p.drawText(QRectF(across.x(), y, across.width(), h), int(align | Qt::AlignVCenter), text);
      y += h;
    };
    const QRectF page(0, 0, m_area.width(), 0);
    line(m_job.title, font(16, true), page, Qt::AlignHCenter);
    y += pt(4);
    if (!m_job.subtitle.isEmpty()) {
      line(m_job.subtitle, font(10, false), page, Qt::AlignHCenter);
      y += pt(2);
    }
    // The company line stands over the table's left edge.
    if (!m_job.company.isEmpty())
      line(m_job.company, font(9, false), QRectF(m_tableX, 0, m_area.width() - m_tableX, 0),
           Qt::AlignLeft);
  }

  void paintFooter(QPainter& p, int page) const {
    p.setFont(font(8, false));
    p.setPen(Qt::black);
    const QRectF rect(0, m_area.height() - m_footerH, m_area.width(), m_footerH);
    // Example: the second of five pages reads "- 2 / 5 -".
    p.drawText(rect, int(Qt::AlignHCenter | Qt::AlignBottom),
               QStringLiteral("- %1 / %2 -").arg(page + 1).arg(m_pages.size()));
  }

  void frame(QPainter& p, const QRectF& rect, const QColor& back) const {
    p.fillRect(rect, back);
    p.setPen(QPen(kLineColor, pt(kLineWidth)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
  }

  void paintHeader(QPainter& p) const {
    const int rows = m_s.headerRows();
    if (rows == 0) return;
    const Look& look = m_s.look();
    // The corner spans all header rows.
    if (m_rowHeaderW > 0) {
      const QRectF corner(0, 0, m_rowHeaderW, rows * m_headerRowH);
      frame(p, corner, toQColor(look.header.back));
      p.setFont(font(look.header.fontSize, false));
      p.setPen(toQColor(look.header.fore));
      p.drawText(corner, Qt::AlignCenter, look.cornerText);
    }
    for (int c = 1; c <= m_s.cols(); ++c) {
      for (int h = 0; h < rows; ++h) {
        const auto [rowSpan, colSpan] = m_s.headerSpan(h, c);
        // A row span of 0 marks a header cell covered by another; colSpan widens it over the
        // following columns.
        if (rowSpan == 0) continue;
        double x1 = -1, x2 = -1;
        // The rectangle runs from the first to the last visible column of the span; a span of
        // hidden columns only is not drawn.
        for (int k = c; k < c + colSpan && k <= m_s.cols(); ++k) {
          const int i = m_colIndex[size_t(k)];
          if (i < 0) continue;
          if (x1 < 0) x1 = m_colX[size_t(i)];
          x2 = m_colX[size_t(i)] + m_colW[size_t(i)];
        }
        if (x1 < 0) continue;
        const QRectF rect(x1, h * m_headerRowH, x2 - x1, rowSpan * m_headerRowH);
        // A spanning header takes its style and text from its starting column.
        const HeaderStyle st = m_s.headerStyle(c);
        frame(p, rect, toQColor(st.back));
        p.setFont(font(st.fontSize, st.bold));
        p.setPen(toQColor(st.fore));
        QString text = m_s.headerText(c, h);
        p.drawText(rect.adjusted(pt(kTextInset), 0, -pt(kTextInset), 0), Qt::AlignCenter,
                   text.remove(QLatin1Char('\r')));
      }
    }
  }

  // The rows m_rows[first … last − 1]. A merged run is drawn once over the
  // part of it that lies on the page.
  void paintRows(QPainter& p, size_t first, size_t last) const {
    const size_t n = last - first, cols = m_cols.size();
    std::vector<double> y(n);
    // The first row is drawn just under the header rows.
    double at = m_s.headerRows() * m_headerRowH;
    for (size_t k = 0; k < n; ++k) {
      y[k] = at;
      at += m_rowH[first + k];
    }
    // For each cell of the page: -1 a cell of its own, -2 covered by a run
    // above it, else the index of the run's last row on the page.
    std::vector<int> span(n * cols, -1);
    if (n > 0) {
      const auto begin = m_rows.begin() + std::ptrdiff_t(first),
                 end = m_rows.begin() + std::ptrdiff_t(last);
      for (size_t i = 0; i < cols; ++i) {
        for (const auto& [a, b] : m_s.mergeRuns(m_cols[i], *begin, *(end - 1))) {
          // m_rows is ascending, so the two bounds clip a run to this page: a run of rows 4–9 on a
          // page starting at row 6 is drawn once, from row 6 to the bottom of row 9.
          const size_t from = size_t(std::lower_bound(begin, end, a) - begin);
          const size_t to = size_t(std::upper_bound(begin, end, b) - begin);
          // A run with fewer than two rows on this page is drawn as ordinary cells.
          if (to - from < 2) continue;
          span[from * cols + i] = int(to - 1);
          for (size_t k = from + 1; k < to; ++k) span[k * cols + i] = -2;
        }
      }
    }
    const Look& look = m_s.look();
    for (size_t k = 0; k < n; ++k) {
      const int row = m_rows[first + k];
      const double h = m_rowH[first + k];
      if (m_rowHeaderW > 0) {
        const QRectF rect(0, y[k], m_rowHeaderW, h);
        frame(p, rect, toQColor(look.header.back));
        p.setFont(font(look.header.fontSize, false));
        p.setPen(toQColor(look.header.fore));
        p.drawText(rect, Qt::AlignCenter, m_s.rowHeaderText(row));
      }
      for (size_t i = 0; i < cols; ++i) {
        const int s = span[k * cols + i];
        if (s == -2) continue;
        // A merged cell reaches the bottom of its run's last row on this page.
        const double bottom = s >= 0 ? y[size_t(s)] + m_rowH[first + size_t(s)] : y[k] + h;
        paintCell(p, QRectF(m_colX[i], y[k], m_colW[i], bottom - y[k]), row, m_cols[i]);
      }
    }
  }

  void paintCell(QPainter& p, const QRectF& rect, int row, int col) const {
    const CellStyle st = m_s.style(row, col);
    frame(p, rect, toQColor(m_s.shownBackColor(row, st)));
    p.save();
    p.setClipRect(rect);
    // A custom cell is drawn by its column's painter; with none it keeps only its frame.
    if (st.kind == CellKind::Custom) {
      if (const auto* painter = m_grid.columnPainter(col)) (*painter)(p, rect.toRect(), row);
    } else if (st.kind == CellKind::Check) {
      // The check box is 7 points square, centred in the cell, with a tick drawn when checked.
      const double side = pt(7);
      QRectF box(0, 0, side, side);
      box.moveCenter(rect.center());
      p.setPen(QPen(Qt::black, pt(kLineWidth)));
      p.setBrush(Qt::white);
      p.drawRect(box);
      if (m_s.isChecked(row, col)) {
        p.setPen(QPen(Qt::black, pt(1.2)));
        p.drawPolyline(QPolygonF({box.topLeft() + QPointF(side * 0.2, side * 0.5),
                                  box.topLeft() + QPointF(side * 0.42, side * 0.75),
                                  box.topLeft() + QPointF(side * 0.8, side * 0.25)}));
      }
    } else {
      // Button cells print their raw text, others the formatted displayText.
      QString text =
          st.kind == CellKind::Button ? m_s.text(row, col) : m_s.displayText(row, col, st);
      text.remove(QLatin1Char('\r'));
      if (!text.isEmpty()) {
        Qt::Alignment h = st.hAlign;
        // With no alignment set, numbers and percentages go right, buttons centre and everything
        // else left.
        if (!h) {
          h = st.kind == CellKind::Number || st.kind == CellKind::Percent ? Qt::AlignRight
              : st.kind == CellKind::Button                               ? Qt::AlignHCenter
                                                                          : Qt::AlignLeft;
        }
        p.setFont(font(st.fontSize, st.bold));
        // Text without its own colour prints black.
        p.setPen(st.fore ? toQColor(*st.fore) : QColor(Qt::black));
        p.drawText(rect.adjusted(pt(kTextInset), 0, -pt(kTextInset), 0), int(h | st.vAlign), text);
      }
    }
    p.restore();
  }

  const SpreadGrid& m_grid;
  const Sheet& m_s;
  const Job& m_job;
  QPrinter& m_printer;
  double m_res;
  QRectF m_area;
  double m_rowHeaderW = 0, m_tableW = 0, m_headerRowH = 0;
  double m_scale = 1, m_tableX = 0, m_titleH = 0, m_footerH = 0;
  std::vector<int> m_colIndex;  // by column: index into m_cols, -1 hidden
  // Visible columns in sheet order; m_colX and m_colW hold their left edges and widths in unscaled
  // pixels, starting after the row header.
  std::vector<int> m_cols;
  std::vector<double> m_colX, m_colW;
  std::vector<int> m_rows;  // the visible rows
  // Heights in pixels, parallel to m_rows.
  std::vector<double> m_rowH;
  std::vector<std::pair<size_t, size_t>> m_pages;  // [first, last) of m_rows
};

}  // namespace

void setUp(QPrinter& printer, const Job& job) {
  printer.setDocName(job.windowName);
  printer.setPageSize(QPageSize(QPageSize::A4));
  // An orientation of 2 gives landscape and any other value portrait; margins are in inches.
  printer.setPageOrientation(job.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(job.left, job.top, job.right, job.bottom), QPageLayout::Inch);
}

int print(const SpreadGrid& grid, const Job& job, QPrinter& printer) {
  // A new Run each call, so no measurements carry over between print runs.
  return Run(grid, job, printer).print();
}

void setPdfOutput(const QString& path) { PrintDestination::setPdfOutput(path); }

void PrintSheet(const SpreadGrid& grid, const QString& windowName, const QString& title,
                const QString& company, const QString& subtitle, int orientation, double top,
                double bottom, double left, double right) {
  const Job job{windowName, title, company, subtitle, orientation, top, bottom, left, right};
  PrintDestination::Document document;
  document.name = title;
  // The lambdas capture job and grid by reference, so they are only valid while Send runs.
  document.prepare = [&](QPrinter& printer) { setUp(printer, job); };
  // The bool argument is not used; painting counts as done when at least one page was printed.
  document.paint = [&](QPrinter& printer, bool) { return print(grid, job, printer) > 0; };
  QString error;
  // The document goes to the preview route; on failure the error text is shown in a critical
  // message box.
  if (!PrintDestination::Send(document, PrintDestination::Route::Preview, grid.window(), &error))
    Seam().messageBox(error, QStringLiteral("오류"), vbCritical);
}

}  // namespace SpreadPrinter
