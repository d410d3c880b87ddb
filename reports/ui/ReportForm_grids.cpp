// The report window's one-day filter, further grids, print and export
// switches, fixed size, painted columns, typed filters and named values.
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPainter>

#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ui/ReportForm.h"

namespace {

// Height of the filter fields in twips; the builders below turn it into pixels and add 2.
constexpr int kGridsFieldHeight = 300;  // twips
constexpr int kGridsMargin = 45;

// The width a grid's columns ask for, in the grid's characters.
double columnsWidth(const QList<ReportForm::Column>& columns) {
  // The total starts at 3.5 for the row headers and adds only visible columns, so widths 10, 8
  // (hidden) and 12 give 25.5. The result is never below 3.5, which keeps the layout's division by
  // the summed widths away from zero.
  double width = 3.5;  // the row headers
  for (const ReportForm::Column& c : columns)
    if (!c.hidden) width += c.width;
  return width;
}

// Integer, Quantity, Price and Amount get numeric cells, with decimals taken from the session
// options. Every other type becomes a text column.
void typeGridColumn(sheet::SpreadGrid& grid, int col, ReportForm::ColumnType type) {
  using Type = ReportForm::ColumnType;
  if (type == Type::Integer)
    SetIntCellType(grid, col, true);
  else if (type == Type::Quantity)
    SetNumberCellType(grid, col, g_nQntDec, true);
  else if (type == Type::Price)
    SetNumberCellType(grid, col, g_nPriDec, true);
  else if (type == Type::Amount)
    SetNumberCellType(grid, col, g_nAmtDec, true);
  else
    grid.sheet().setKind(sheet::Range::column(col), sheet::CellKind::Text);
}

}  // namespace

void ReportForm::buildDay(QHBoxLayout* row, QWidget* strip) {
  // The day field is built at most once. It is built only when the setup asks for one day and
  // standsIn accepts "hcDate" for this row.
  if (!m_setup.oneDay || m_hcDate || !standsIn(QStringLiteral("hcDate"), row)) return;
  m_hcDate = new DateField(QStringLiteral("hcDate"), strip);
  m_hcDate->setFixedSize(TwipsToPx(1500), TwipsToPx(kGridsFieldHeight) + 2);
  AddStripFields(row, strip, {{m_setup.oneDayCaption, m_hcDate}});
}

// Each field is stored in m_texts under its spec name, which addFilters later uses as the choice
// key. A repeated name replaces the earlier entry in the map, but both fields stay in the strip.
void ReportForm::buildTexts(QHBoxLayout* row, QWidget* strip) {
  for (const TextFilter& spec : m_setup.texts) {
    auto* field = new TextField(spec.name, strip);
    field->setImeMode(ImeHangul);
    field->setFixedSize(TwipsToPx(spec.widthTwips), TwipsToPx(kGridsFieldHeight) + 2);
    AddStripFields(row, strip, {{spec.caption, field}});
    m_texts.insert(spec.name, field);
  }
}

// The further grids are named "spList(1)", "spList(2)" and so on, matching the 1-based index that
// grid() takes. Per-column types, hidden columns, bold, merges and formulas are applied after the
// common design call.
void ReportForm::buildGrids() {
  for (int i = 0; i < m_setup.grids.size(); ++i) {
    const Grid& spec = m_setup.grids.at(i);
    auto* grid = new sheet::SpreadGrid(pnlList());
    grid->setObjectName(QStringLiteral("spList(%1)").arg(i + 1));
    sheet::Sheet& s = grid->sheet();
    s.setCols(int(spec.columns.size()));
    for (int c = 1; c <= spec.columns.size(); ++c) {
      s.setHeaderText(c, spec.columns.at(c - 1).header);
      s.setColumnWidth(c, spec.columns.at(c - 1).width);
    }
    CommonSpreadDesign(*grid, true, true, false, true, true);
    for (int c = 1; c <= spec.columns.size(); ++c) {
      const Column& column = spec.columns.at(c - 1);
      typeGridColumn(*grid, c, column.type);
      if (column.hidden) s.setColumnHidden(c, true);
      if (column.bold) s.setBold(sheet::Range::column(c), true);
      if (column.merge != sheet::Merge::None) s.setMerge(c, column.merge);
      if (!column.formula.isEmpty()) s.setFormula(sheet::Range::column(c), column.formula);
    }
    paintColumns(*grid, spec.columns);
    m_grids << grid;
  }
}

// Only columns that have a painter change: they become Custom cells, and the painter reads the
// grid's own sheet through the captured pointer. Columns without a painter keep the kind set
// earlier.
void ReportForm::paintColumns(sheet::SpreadGrid& grid, const QList<Column>& columns) {
  for (int c = 1; c <= columns.size(); ++c) {
    const CellPainter paint = columns.at(c - 1).paint;
    if (!paint) continue;
    const sheet::Sheet* s = &grid.sheet();
    grid.sheet().setKind(sheet::Range::column(c), sheet::CellKind::Custom);
    grid.setColumnPainter(c, [paint, s](QPainter& painter, const QRect& rect, int row) {
      paint(painter, rect, *s, row);
    });
  }
}

void ReportForm::dropSwitchedOff() {
  // A report without paper or spreadsheet shows no button for it.
  if (!m_setup.printable) delete button(QStringLiteral("btnPrint"));
  if (!m_setup.exportable) delete button(QStringLiteral("btnExcel"));
}

// Index 0 is the main list and 1 to m_grids.size() are the further grids. Any other index gives
// nullptr.
sheet::SpreadGrid* ReportForm::grid(int index) const {
  if (index == 0) return spList();
  return index > 0 && index <= m_grids.size() ? m_grids.at(index - 1) : nullptr;
}

// The main list and every further grid that is not print-only are laid out in stacks of
// gridsPerColumn, side by side. When only the main list remains, the base layout is used.
void ReportForm::layoutList() {
  QList<sheet::SpreadGrid*> grids{spList()};
  QList<QList<Column>> columns{m_setup.columns};
  for (int i = 0; i < m_grids.size(); ++i) {
    if (printedOnly(i + 1)) continue;
    grids << m_grids.at(i);
    columns << m_setup.grids.at(i).columns;
  }
  if (grids.size() == 1) {
    GridWindow::layoutList();
    return;
  }
  const int perColumn = qMax(1, m_setup.gridsPerColumn);
  const int count = int(grids.size());
  // Rounds up: 3 grids with 2 per column make 2 stacks, the first holding two grids and the second
  // one.
  const int stacks = (count + perColumn - 1) / perColumn;
  QList<double> wanted(stacks, 0);
  for (int i = 0; i < count; ++i)
    wanted[i / perColumn] = qMax(wanted[i / perColumn], columnsWidth(columns.at(i)));
  double all = 0;
  for (double w : wanted) all += w;
  const int m = TwipsToPx(kGridsMargin);
  const int width = qMax(0, pnlList()->width() - m * (stacks + 1));
  const int listHeight = pnlList()->height() - TwipsToPx(m_setup.gridsFooterTwips);
  const int height = qMax(0, listHeight - m * (perColumn + 1));
  int x = m;
  for (int stack = 0; stack < stacks; ++stack) {
    // Stacks share the width in proportion to what they ask for, and the last one takes whatever
    // remains so rounding leaves no gap. With a panel 1000 wide, m = 3 and requests of 30 and 20,
    // the first gets int(991*30/50) = 594 and the last gets 1000-3-600 = 397.
    const int w =
        stack + 1 == stacks ? pnlList()->width() - m - x : int(width * wanted[stack] / all);
    const int inStack = qMin(perColumn, count - stack * perColumn);
    int y = m;
    for (int j = 0; j < inStack; ++j) {
      // Grids in a stack share the height equally, and the last one takes the rest down to the
      // footer.
      const int h = j + 1 == inStack ? listHeight - m - y : height / inStack;
      grids.at(stack * perColumn + j)->setGeometry(x, y, qMax(0, w), qMax(0, h));
      y += h + m;
    }
    x += w + m;
  }
}

// Entry i of rows fills grid i+1. A missing entry lists the grid empty, and print-only grids are
// skipped but keep their index.
void ReportForm::fillGrids(const std::vector<ReportRows>& rows) {
  for (int i = 0; i < m_grids.size(); ++i) {
    if (printedOnly(i + 1)) continue;
    sheet::SpreadGrid& grid = *m_grids.at(i);
    sheet::Sheet& s = grid.sheet();
    const Totals& t = m_setup.grids.at(i).totals;
    const sheet::Sheet::UpdateBlocker batch(s);
    const ReportRows none;
    const ReportRows& data = size_t(i) < rows.size() ? rows.at(size_t(i)) : none;
    s.setRows(int(data.size()));
    for (int r = 1; r <= int(data.size()); ++r)
      putCells(s, r, data.at(size_t(r - 1)).cells, s.cols());
    // No total row is added when the setup has none, or when the grid has no rows and totals are
    // not wanted on empty.
    if (t.row == TotalRow::None || (data.empty() && !t.onEmpty)) continue;
    AddSumRow(grid, t.labelCol, true);
    for (int col : t.sumCols) {
      if (!data.empty())
        SetSumFormula(grid, col);
      else
        s.setValue(s.rows(), col, 0);
    }
    if (s.rows() > 0) grid.setActiveCell(1, 1);
  }
}

void ReportForm::focusFirstGrid() {
  // Checks the main list first, then the further grids, and focuses the first shown grid that has
  // rows.
  for (int i = 0; i <= m_grids.size(); ++i) {
    if (!printedOnly(i) && grid(i)->sheet().rows() > 0) {
      grid(i)->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

void ReportForm::ExportReport() {
  if (!m_setup.exportable) return;
  int shown = 0;
  // Counts only further grids that are not print-only.
  for (int i = 1; i <= m_grids.size(); ++i) shown += printedOnly(i) ? 0 : 1;
  if (shown == 0) {
    ExportList();
    return;
  }
  // One question for all: each grid goes to a file of its own.
  if (MsgYesNo(QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?")) != vbYes) return;
  // The main list at index 0 is exported along with each shown further grid.
  for (int i = 0; i <= m_grids.size(); ++i)
    if (!printedOnly(i)) ExportToExcelFile(*grid(i), QStringLiteral("Sheet1"), true);
}

void ReportForm::applyValues(const Preset& preset) {
  // Named values are merged into m_values. Choices go to a find box with that key, otherwise to a
  // combo, and keys matching neither are ignored.
  for (auto it = preset.values.constBegin(); it != preset.values.constEnd(); ++it)
    m_values.insert(it.key(), it.value());
  for (auto it = preset.choices.constBegin(); it != preset.choices.constEnd(); ++it) {
    if (ucFindBox* box = m_finds.value(it.key())) {
      box->setText(it->text);
      box->setCode(it->code);
    } else if (CodeCombo* combo = m_combos.value(it.key())) {
      // When selectCode returns a negative result, an editable combo still shows the preset's
      // text.
      if (combo->selectCode(it->code) < 0 && combo->isEditable()) combo->setEditText(it->text);
    }
  }
}

void ReportForm::addFilters(ReportFilter& f) const {
  // One day serves as both the start and the end of the range.
  if (m_hcDate) f.startDate = f.endDate = m_hcDate->text();
  for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it)
    f.choices.insert(it.key(), {it.value()->text(), it.value()->text()});
  for (auto it = m_combos.constBegin(); it != m_combos.constEnd(); ++it) {
    const CodeCombo* combo = it.value();
    if (!combo->isEditable()) continue;
    // A typed text that is no entry's chooses no code: it filters as text.
    const QString typed = combo->currentText();
    // Shown item "Seoul" with "Seoul" typed gives the item's code; typing "Seo" gives an empty
    // code and the text "Seo".
    const bool entry =
        combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == typed;
    f.choices.insert(it.key(), {entry ? combo->code().toString() : QString(), typed});
  }
  for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
    f.choices.insert(it.key(), {it.value(), it.value()});
}

// Whatever fixedSize says, every event still reaches GridWindow::event.
bool ReportForm::event(QEvent* event) {
  if (m_setup.fixedSize) {
    // The main window's frame around the report takes its border: no
    // maximise button, and the size the report was designed to.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && event->type() == QEvent::ParentChange)
      sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    // On show, the frame is pinned to the size it has at that moment.
    if (sub && event->type() == QEvent::Show) sub->setFixedSize(sub->size());
  }
  return GridWindow::event(event);
}
