// Subtotal rows after each group of a grouped report. The groups and their
// sums are found in one pass over the rows as filled; the subtotal rows are
// then inserted all at once, so that tens of thousands of groups cost one
// move of the rows rather than one per group.
#include <vector>

#include "common/ui/spread_helpers.h"
#include "platform/ui/SpreadGrid.h"

using namespace sheet;

namespace {

struct Group {
  int before;  // the row, as filled, that the subtotal row goes before
  QString key;
  std::vector<double> sums;
};

}  // namespace

int InsertSubTotal(SpreadGrid& grid, const SubTotalLayout& layout) {
  Sheet& s = grid.sheet();
  // A grid of one or two rows is its own sum, unless each group's sum is a
  // figure of its own (the unit cost of a short bill of material).
  if (s.lastDataRow() < 3 && !layout.singleRowGroups) return 0;
  const int minRows = layout.singleRowGroups ? 0 : 1;
  // The total row keeps the sums it shows, without the subtotals added in.
  if (layout.hasTotalRow) s.freezeFormulas(Range::row(s.rows()));

  std::vector<int> sumCols;
  for (int c : layout.sumCols) {
    if (c >= 1) sumCols.push_back(c);
  }
  // The rows examined run up to the total row, or to the last row.
  const int end = layout.hasTotalRow ? s.rows() : s.rows() + 1;
  std::vector<Group> groups;
  std::vector<double> sums(sumCols.size(), 0.0);
  int row = qMax(1, layout.startRow);
  QString key = s.text(row, layout.groupCol);
  int closed = 0, count = 0;
  for (;;) {
    QString next;
    if (row < end) {
      next = s.text(row, layout.groupCol);
    } else {
      // One group over the whole range of a report with a total row gets no
      // subtotal: the total row says the same.
      if ((layout.hasTotalRow && closed == 0) || count <= minRows) break;
      next = key + QLatin1Char(' ');
    }
    if (next != key) {
      if (count > minRows) groups.push_back({row, key, sums});
      std::fill(sums.begin(), sums.end(), 0.0);
      ++closed;
      key = next;
      count = 0;
    }
    if (row >= end) break;
    for (size_t i = 0; i < sumCols.size(); ++i) sums[i] += s.value(row, sumCols[i]);
    ++count;
    ++row;
  }
  if (groups.empty()) return 0;

  Sheet::UpdateBlocker blocker(s);
  std::vector<int> before;
  before.reserve(groups.size());
  for (const Group& g : groups) before.push_back(g.before);
  const std::vector<int> added = s.insertRowsBefore(before);
  const QString label = QStringLiteral("[소 계]");
  for (size_t i = 0; i < added.size(); ++i) {
    const int r = added[i];
    const Group& g = groups[i];
    // As high as the row it was put before; one appended at the end has the
    // grid's height.
    if (s.hasOwnRowHeight(r + 1)) s.setRowHeight(r, s.rowHeight(r + 1));
    s.setLocked(Range::row(r), true);
    if (layout.bold) s.setBold(Range::row(r), true);
    if (layout.writeKey) {
      s.setText(r, layout.groupCol, g.key);
      if (layout.keyCompanionCol != 0)
        s.setText(r, layout.keyCompanionCol, s.text(r - 1, layout.keyCompanionCol));
    }
    s.setText(r, layout.labelCol, label);
    s.setBackColor(Range::row(r), rgb(224, 255, 224));
    for (size_t k = 0; k < sumCols.size(); ++k) s.setValue(r, sumCols[k], g.sums[k]);
    if (layout.carryCol > 0) s.setText(r, layout.carryCol, s.text(r - 1, layout.carryCol));
    if (layout.carryCol2 > 0) s.setText(r, layout.carryCol2, s.text(r - 1, layout.carryCol2));
  }
  return int(added.size());
}
