/*
 * Lays out and fills the grid of the master-data lists and pickers, and wires its row commands.
 * DesignMasterGrid runs once. FillMasterGrid replaces every row, and WriteSyncedRow rewrites or
 * appends one row after an editor's save. ActiveCode and JoinRowTexts read results back. Grid
 * columns count from 1 and text lists from 0, so column c takes item c - 1 in DesignMasterGrid and
 * WriteMasterRow.
 */
#include "masterdata/ui/MasterGrid.h"

#include "common/ui/HCLimit.h"
#include "common/ui/TextField.h"
#include "common/ui/spread_helpers.h"
#include "core/session_options.h"
#include "core/text.h"
#include "platform/ui/SpreadGrid.h"

void DesignMasterGrid(sheet::SpreadGrid& grid, const QList<MasterColumn>& columns) {
  sheet::Sheet& s = grid.sheet();
  s.setCols(int(columns.size()));
  for (int c = 1; c <= columns.size(); ++c) {
    const MasterColumn& column = columns.at(c - 1);
    s.setHeaderText(c, column.header);
    s.setColumnWidth(c, column.width);
  }
  s.setRowHeaderWidth(3);
  CommonSpreadDesign(grid, true, true, true, true, true);
  for (int c = 1; c <= columns.size(); ++c) {
    const MasterColumn& column = columns.at(c - 1);
    switch (column.kind) {
      case ColumnKind::Text:
        break;
      case ColumnKind::Integer:
        SetIntCellType(grid, c, true);
        break;
      case ColumnKind::Amount:
        SetNumberCellType(grid, c, g_nAmtDec, true);
        break;
      case ColumnKind::Decimal:
        SetNumberCellType(grid, c, column.decimals, true);
        break;
      // This is the only kind that gets tick boxes and a SetColLock call, so a picker's rows can
      // be ticked.
      case ColumnKind::Mark:
        s.setKind(sheet::Range::column(c), sheet::CellKind::Check);
        SetColLock(grid, c, false, false);
        break;
    }
    if (column.hidden) s.setColumnHidden(c, true);
    if (column.merge != sheet::Merge::None) s.setMerge(c, column.merge);
  }
}

void FillMasterGrid(sheet::SpreadGrid& grid, const MasterRows& rows) {
  sheet::Sheet& s = grid.sheet();
  sheet::Sheet::UpdateBlocker batch(s);
  // Setting the row count to 0 first drops every old row, and the whole refill runs under one
  // blocked update.
  s.setRows(0);
  s.setRows(int(rows.size()));
  s.setRowTexts(1, rows);
}

void WriteMasterRow(sheet::SpreadGrid& grid, int row, const QStringList& texts) {
  sheet::Sheet& s = grid.sheet();
  // Stops at the shorter of the texts and the columns: 5 texts on 4 columns fill columns 1–4,
  // while 3 texts leave column 4 as it was.
  for (int c = 1; c <= texts.size() && c <= s.cols(); ++c) s.setText(row, c, texts.at(c - 1));
}

int WriteSyncedRow(sheet::SpreadGrid& grid, bool append, const QStringList& texts, int defaultCol) {
  sheet::Sheet& s = grid.sheet();
  if (append) s.setRows(s.rows() + 1);
  const int row = append ? s.rows() : grid.activeRow();
  // An appended row is always in range, so only an edit whose active row lies outside 1..rows()
  // returns 0.
  if (row < 1 || row > s.rows()) return 0;
  WriteMasterRow(grid, row, texts);
  grid.setActiveCell(row, grid.activeCol() > 0 ? grid.activeCol() : defaultCol);
  return row;
}

RowLimit LimitOf(HCLimit* limiter) {
  RowLimit limit;
  const int cap = limiter ? limiter->limit() : 0;
  // No limiter, or a cap of 0, turns the check off; a cap of 500 gives check 1 and the text "500".
  limit.setCheckLimit(cap > 0 ? 1 : 0);
  limit.setCountText(QString::number(cap));
  return limit;
}

QString ActiveCode(const sheet::SpreadGrid& grid, int codeCol, bool numeric) {
  if (grid.sheet().rows() == 0) return QString();
  QString text = GetCellText(grid, codeCol, -2);
  if (!numeric) return text;
  const qint64 code = qint64(LeadingNumber(text));
  // A cell whose leading number is 0 gives no code.
  return code == 0 ? QString() : QString::number(code);
}

QString JoinRowTexts(const sheet::SpreadGrid& grid, int row, const QList<int>& columns,
                     const QString& separator) {
  QStringList texts;
  for (int c : columns) texts << grid.sheet().text(row, c);
  return texts.join(separator);
}

void OnRowCommand(sheet::SpreadGrid& grid, QObject* context, const std::function<void()>& command) {
  QObject::connect(&grid, &sheet::SpreadGrid::keyDown, context, [command](sheet::KeyDownEvent& e) {
    // Only an unmodified Return or keypad Enter counts, and it is marked consumed so the grid does
    // not act on it as well.
    if ((e.key == Qt::Key_Return || e.key == Qt::Key_Enter) && e.mods == Qt::NoModifier) {
      e.consumed = true;
      command();
    }
  });
  QObject::connect(&grid, &sheet::SpreadGrid::doubleClicked, context, [command](int row, int) {
    if (row > 0) command();
  });
}

void OnEnterKey(TextField& field, QObject* context, const std::function<void()>& command) {
  QObject::connect(&field, &TextField::KeyPress, context, [command](int, int& keyAscii) {
    if (keyAscii != 13) return;
    // Zeroing the key swallows it, so the field does not move on.
    keyAscii = 0;
    command();
  });
}
