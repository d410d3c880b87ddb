// The report window's grid: its design, the listing with the total and
// subtotal rows, the kinds of the rows, the info strip and the subtitle.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScopedValueRollback>
#include <optional>

#include "common/ui/CommandButton.h"
#include "common/ui/FrmProgress.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_ini.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "platform/sheet_number.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ui/ReportForm.h"

using namespace sheet;

namespace {

constexpr Rgb kCarryColor = rgb(0, 80, 250);

int decimalsOf(ReportForm::ColumnType type) {
  switch (type) {
    case ReportForm::ColumnType::Quantity:
      return g_nQntDec;
    case ReportForm::ColumnType::Price:
      return g_nPriDec;
    default:
      return g_nAmtDec;
  }
}

}  // namespace

void ReportForm::InitSheet() {
  SpreadGrid& grid = *spList();
  Sheet& s = grid.sheet();
  // One column more than the report shows: the kind of each row, which
  // moves with its row when the user sorts.
  m_kindCol = int(m_setup.columns.size()) + 1;
  s.setCols(m_kindCol);
  for (int c = 1; c < m_kindCol; ++c) {
    const Column& column = m_setup.columns.at(c - 1);
    s.setHeaderText(c, column.header);
    s.setColumnWidth(c, column.width);
  }
  CommonSpreadDesign(grid, true, true, m_setup.headerSort, true, true);
  for (int c = 1; c < m_kindCol; ++c) {
    const Column& column = m_setup.columns.at(c - 1);
    typeColumn(c, column.type);
    if (column.hidden) s.setColumnHidden(c, true);
    if (column.merge != Merge::None) s.setMerge(c, column.merge);
    if (column.bold) s.setBold(Range::column(c), true);
    if (!column.formula.isEmpty()) s.setFormula(Range::column(c), column.formula);
  }
  s.setColumnHidden(m_kindCol, true);
  designStockColumns();
  paintColumns(grid, m_setup.columns);
  setTrailing(currentFilter());
  // The total row stays last whatever column the user sorts by.
  connect(&grid, &SpreadGrid::beforeUserSort, this,
          [this] { spList()->sheet().setPinnedBottomRows(int(rowsOf(RowKind::Total).size())); });
  connect(&grid, &SpreadGrid::doubleClicked, this, [this](int row, int) { rowDoubleClicked(row); });
}

void ReportForm::typeColumn(int col, ColumnType type) {
  SpreadGrid& grid = *spList();
  if (type == ColumnType::Percent)
    typePercentColumn(col);
  else if (type == ColumnType::Integer)
    SetIntCellType(grid, col, true);
  else if (type != ColumnType::Text)
    SetNumberCellType(grid, col, decimalsOf(type), true);
  else
    grid.sheet().setKind(Range::column(col), CellKind::Text);
}

void ReportForm::setTrailing(const ReportFilter& f) {
  const Trailing& t = m_setup.trailing;
  if (!t.headers) return;
  Sheet& s = spList()->sheet();
  const QStringList headers = t.headers(f);
  const int first = fixedCols() + 1;
  const int before = m_kindCol - first;  // the trailing columns standing
  // The rows go first: the kinds' column moves behind the new columns.
  s.setRows(0);
  m_kindCol = first + int(headers.size());
  s.setCols(m_kindCol);
  ColumnType type = t.type;
  for (const Option& option : m_setup.options) {
    const int index = chosen(option);
    if (index < option.layouts.size() && option.layouts.at(index).trailingType)
      type = *option.layouts.at(index).trailingType;
  }
  for (int i = 0; i < headers.size(); ++i) {
    const int c = first + i;
    s.setHeaderText(c, headers.at(i));
    if (i >= before) {
      s.setColumnWidth(c, t.width);
      s.setColumnHidden(c, false);
    }
    typeColumn(c, type);
  }
  s.setHeaderText(m_kindCol, QString());
  s.setKind(Range::column(m_kindCol), CellKind::Text);
  s.setColumnHidden(m_kindCol, true);
  if (t.sumCol > 0) {
    s.setFormula(Range::column(t.sumCol),
                 headers.isEmpty()
                     ? QString()
                     : QStringLiteral("SUM(RC%1:RC%2)").arg(first).arg(m_kindCol - 1));
  }
}

void ReportForm::applyLayout(const Option& option, int index) {
  if (index < 0 || index >= option.layouts.size()) return;
  const Layout& l = option.layouts.at(index);
  Sheet& s = spList()->sheet();
  // What the columns shown now take from the width columns, and what the
  // columns hidden now give back: together they keep their width.
  double freed = 0;
  for (int c : option.traded) {
    const bool show = l.shown.contains(c);
    if (show == !s.isColumnHidden(c)) continue;
    freed += show ? -s.columnWidth(c) : s.columnWidth(c);
    s.setColumnHidden(c, !show);
  }
  if (freed != 0 && !option.widthCols.isEmpty()) {
    const double share = freed / double(option.widthCols.size());
    for (int c : option.widthCols) s.setColumnWidth(c, s.columnWidth(c) + share);
  }
  for (const auto& [col, header] : l.headers) s.setHeaderText(col, header);
  for (const auto& [col, type] : l.types) typeColumn(col, type);
  if (l.trailingType)
    for (int c = fixedCols() + 1; c < m_kindCol; ++c) typeColumn(c, *l.trailingType);
}

double ReportForm::keptWidth(int col) const {
  const Sheet& s = spList()->sheet();
  double width = s.columnWidth(col);
  for (const Option& option : m_setup.options) {
    if (!option.widthCols.contains(col)) continue;
    const double parts = double(option.widthCols.size());
    for (int c : option.traded) {
      const bool designHidden = c <= fixedCols() && m_setup.columns.at(c - 1).hidden;
      if (s.isColumnHidden(c) != designHidden)
        width += (designHidden ? s.columnWidth(c) : -s.columnWidth(c)) / parts;
    }
  }
  return width;
}

void ReportForm::saveTradedWidths(int col) {
  // The frame wrote the width shown; a width column keeps the one it has
  // without the mode's columns, so that the layout file's widths and then
  // the mode's layout make the same widths again at the next opening.
  // Widening a column that a mode shows widens what its width columns
  // have without it.
  for (const Option& option : m_setup.options) {
    if (option.widthCols.contains(col)) SaveSpreadIni(this, *spList(), col, keptWidth(col));
    if (option.traded.contains(col))
      for (int c : option.widthCols) SaveSpreadIni(this, *spList(), c, keptWidth(c));
  }
}

ReportForm::Totals ReportForm::totalsOf(const ReportFilter& f) const {
  Totals t = m_setup.totals;
  for (const Option& option : m_setup.options) {
    const int index = f.option(option.name);
    if (index < option.layouts.size() && option.layouts.at(index).totalRow)
      t.row = *option.layouts.at(index).totalRow;
  }
  return t;
}

ReportForm::Subtotals ReportForm::subtotalsOf(const ReportFilter& f) const {
  Subtotals sub = m_setup.subtotals;
  for (const Option& option : m_setup.options) {
    const int index = f.option(option.name);
    if (index < option.layouts.size() && option.layouts.at(index).subtotals)
      sub = *option.layouts.at(index).subtotals;
  }
  return sub;
}

QString ReportForm::printTitle() const {
  for (const Option& option : m_setup.options) {
    const int index = m_shown.option(option.name);
    if (index < option.layouts.size() && !option.layouts.at(index).title.isEmpty())
      return QString(option.layouts.at(index).title)
          .replace(QLatin1String("%1"), GridWindow::printTitle());
  }
  return GridWindow::printTitle();
}

void ReportForm::rowDoubleClicked(int row) {
  if (m_setup.rowButton.isEmpty() || row < 1 || row > spList()->sheet().rows()) return;
  const RowKind kind = rowKind(row);
  if (kind == RowKind::Total || kind == RowKind::Subtotal) return;
  if (CommandButton* action = button(m_setup.rowButton)) action->click();
}

void ReportForm::QueryList() {
  if (m_building) return;
  Refresh_Sheet(false);
  focusFirstGrid();
}

void ReportForm::emptyGrid() {
  spList()->sheet().setRows(0);
  for (SpreadGrid* grid : m_grids) grid->sheet().setRows(0);
  m_listed = false;
  ClearCustInfo();
}

void ReportForm::Refresh_Sheet(bool relistOnly) {
  // The progress window lets the user's events through while a build runs:
  // none of them starts a second one over it.
  if (m_building) return;
  const QScopedValueRollback<bool> building(m_building, true);
  BusyCursor busy;
  Sheet& s = spList()->sheet();
  const int remembered = spList()->activeRow();
  const ReportFilter f = currentFilter();
  if (m_setup.refusal) {
    const QString refused = m_setup.refusal(f);
    if (!refused.isEmpty()) {
      MsgInfo(refused);
      return;
    }
  }
  emptyGrid();
  setTrailing(f);
  // One failure, one box: the grid stays empty and no notice follows.
  if (!relistOnly && m_setup.build && !runBuild(f)) return;
  ReportRows rows;
  std::vector<ReportRows> further;
  if (!RunUserAction(
          QStringLiteral("Refresh_Sheet"), objectName(),
          [&] {
            if (m_setup.gridRows) {
              further = m_setup.gridRows(f);
              if (!further.empty()) {
                rows = std::move(further.front());
                further.erase(further.begin());
              }
            } else if (m_setup.rows) {
              rows = m_setup.rows(f);
            }
          },
          ActionHolder::Form))
    return;
  m_listed = true;
  if (relistOnly) {
    // The build shown is the same: only what the listing reads changed.
    m_shown.options = f.options;
  } else {
    m_shown = f;
  }
  fill(rows, totalsOf(m_shown), subtotalsOf(m_shown));
  fillGrids(further);
  const int dataRows = s.rows() - int(rowsOf(RowKind::Total).size());
  if (dataRows > 0) {
    const int row = remembered >= 1 && remembered <= dataRows ? remembered : 1;
    spList()->setActiveCell(row, m_setup.cursorCol);
    ShowCustInfo(row);
  } else if (isVisible() && !(m_setup.foundAny && m_setup.foundAny())) {
    MyFloatMsg(NoSearchResultText(), 500, 1);
  }
}

bool ReportForm::runBuild(const ReportFilter& f) {
  const bool progress = !m_setup.buildProgress.isEmpty();
  const QPointer<QWidget> focused = progress ? QApplication::focusWidget() : nullptr;
  const bool built = RunUserAction(
      QStringLiteral("CreateReport"), objectName(),
      [&] {
        std::optional<ProgressScope> shown;
        if (progress) shown.emplace(m_setup.buildProgress, 1);
        m_setup.build(f);
      },
      ActionHolder::Form);
  // The progress window took the keyboard; it goes back where it was.
  if (focused && QApplication::focusWidget() != focused) {
    focused->activateWindow();
    focused->setFocus(Qt::OtherFocusReason);
  }
  return built;
}

void ReportForm::fill(const ReportRows& rows, const Totals& t, const Subtotals& sub) {
  Sheet& s = spList()->sheet();
  // The rows, the total row, the subtotals and the kinds all under one
  // update: a report of thousands of rows tells its grid once, at the end.
  Sheet::UpdateBlocker batch(s);
  const bool sums = t.row == TotalRow::ColumnSums || t.row == TotalRow::SumsAndOwn;
  const bool own = t.row == TotalRow::Own || t.row == TotalRow::SumsAndOwn;
  const ReportRow* ownTotal = nullptr;
  int data = 0;
  s.setRows(int(rows.size()));
  for (const ReportRow& row : rows) {
    if (row.kind == RowKind::Total) {
      if (own) ownTotal = &row;
      continue;
    }
    fillRow(++data, row);
    if (row.kind == RowKind::Carry) {
      s.setForeColor(Range::row(data), kCarryColor);
      continue;
    }
    if (row.color) s.setForeColor(Range::row(data), *row.color);
    for (auto it = row.cellColors.constBegin(); it != row.cellColors.constEnd(); ++it)
      s.setForeColor(Range::cell(data, it.key()), it.value());
  }
  s.setRows(data);
  // Without a total row the subtotals are the report's only sums.
  if (t.row == TotalRow::None && data > 0) insertSubtotals(sub, false);
  if (t.row == TotalRow::None || (data == 0 && !t.onEmpty)) return;
  // A query that gives the total row its own cells and gave none, listing
  // nothing either, found nothing to total (no customer at all).
  if (own && !ownTotal && (t.row == TotalRow::Own || data == 0)) return;
  AddSumRow(*spList(), t.labelCol, true);
  const int last = s.rows();
  if (sums) {
    QList<int> sumCols = t.sumCols;
    if (m_setup.trailing.totalSums)
      for (int c = fixedCols() + 1; c < m_kindCol; ++c) sumCols << c;
    // A lone total row sums nothing: its sums are 0.
    for (int col : sumCols) {
      if (data > 0)
        SetSumFormula(*spList(), col);
      else
        s.setValue(last, col, 0);
    }
  }
  if (ownTotal) fillRow(last, *ownTotal);
  for (int col : t.rightAligned) s.setAlignment(Range::cell(last, col), Qt::AlignRight);
  s.setText(last, m_kindCol, WholeText(int(RowKind::Total)));
  if (data > 0) insertSubtotals(sub, true);
}

void ReportForm::fillRow(int row, const ReportRow& data) {
  Sheet& s = spList()->sheet();
  putCells(s, row, data.cells, m_kindCol - 1);
  s.setText(row, m_kindCol, WholeText(int(data.kind)));
}

void ReportForm::putCells(Sheet& s, int row, const QVariantList& cells, int lastCol) {
  for (int c = 1; c <= cells.size() && c <= lastCol; ++c) {
    const QVariant& cell = cells.at(c - 1);
    const int type = cell.typeId();
    if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)
      s.setValue(row, c, cell.toDouble());
    else if (type == QMetaType::QString)
      s.setText(row, c, *static_cast<const QString*>(cell.constData()));
    else if (!cell.isNull())
      s.setText(row, c, cell.toString());
  }
}

void ReportForm::markRows(int from, RowKind kind) {
  // Rows the grid made itself (subtotals) carry no kind yet.
  Sheet& s = spList()->sheet();
  for (int r = from; r <= s.rows(); ++r)
    if (!s.hasData(r, m_kindCol)) s.setText(r, m_kindCol, WholeText(int(kind)));
}

RowKind ReportForm::rowKind(int row) const {
  return RowKind(spList()->sheet().text(row, m_kindCol).toInt());
}

QList<int> ReportForm::rowsOf(RowKind kind) const {
  QList<int> found;
  const Sheet& s = spList()->sheet();
  for (int r = 1; r <= s.rows(); ++r)
    if (rowKind(r) == kind) found << r;
  return found;
}

// ---- the info strip -----------------------------------------------------------

void ReportForm::ClearCustInfo() {
  for (QLabel* panel : m_info) panel->clear();
}

void ReportForm::ShowCustInfo(int row) {
  ClearCustInfo();
  const Sheet& s = spList()->sheet();
  if (row < 1 || row > s.rows()) return;
  const RowKind kind = rowKind(row);
  if (kind == RowKind::Total || kind == RowKind::Subtotal) return;
  for (int i = 0; i < m_info.size(); ++i) {
    const InfoPanel& spec = m_setup.info.at(i);
    m_info.at(i)->setText((spec.leadingSpace ? QStringLiteral(" ") : QString()) +
                          s.text(row, spec.col));
  }
}

// ---- print ----------------------------------------------------------------------

QString ReportForm::printSubtitle() const {
  // What the rows on paper were listed for, whatever the controls say now.
  return SubtitleText(m_setup.subtitle, m_shown);
}
