// The report window's grids that only print: hidden, filled from the
// window as the user asks for the paper, printed with values of their own
// (the shortage list's order sheet).
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "reports/ui/ReportForm.h"

bool ReportForm::printedOnly(int index) const {
  return index >= 1 && index <= m_setup.grids.size() &&
         m_setup.grids.at(index - 1).printed.has_value();
}

void ReportForm::buildPrintedGrids() {
  for (int i = 1; i <= m_grids.size(); ++i) {
    if (!printedOnly(i)) continue;
    m_grids.at(i - 1)->hide();
    const PrintedGrid& p = *m_setup.grids.at(i - 1).printed;
    if (!m_setup.printable) continue;
    if (!p.button.isEmpty()) addButton(p.button, p.caption, [this, i] { PrintGrid(i); });
    if (p.key != 0) addReportKey(p.key, [this, i] { PrintGrid(i); });
  }
}

void ReportForm::PrintGrid(int index) {
  if (!m_setup.printable || !printedOnly(index)) return;
  const PrintedGrid& p = *m_setup.grids.at(index - 1).printed;
  sheet::SpreadGrid& grid = *m_grids.at(index - 1);
  sheet::Sheet& s = grid.sheet();
  // Made anew for each print: the list's typed figures are the paper's.
  const ReportRows rows = p.rows ? p.rows(*this) : ReportRows{};
  {
    const sheet::Sheet::UpdateBlocker batch(s);
    s.setRows(0);
    s.setRows(int(rows.size()));
    for (int r = 1; r <= int(rows.size()); ++r)
      putCells(s, r, rows.at(size_t(r - 1)).cells, s.cols());
  }
  ReportFilter f = m_shown;
  if (m_hcDate) f.startDate = f.endDate = m_hcDate->text();
  const QString title = p.print.title.isEmpty() ? windowTitle() : p.print.title;
  SpreadPrinter::PrintSheet(grid, objectName(), title, p.print.company ? g_sOName : QString(),
                            SubtitleText(p.subtitle, f), p.print.orientation, p.print.margins[0],
                            p.print.margins[1], p.print.margins[2], p.print.margins[3]);
}
