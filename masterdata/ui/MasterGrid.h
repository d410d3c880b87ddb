#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/row_limit.h"
#include "platform/sheet_types.h"

class HCLimit;
class QObject;
class TextField;

namespace sheet {
class SpreadGrid;
}

// The grid of the master-data lists and pickers: one record a row, every
// cell read-only but a mark column's.

using MasterRows = QList<QStringList>;

enum class ColumnKind {
  Text,
  Integer,  // whole numbers without groups (numeric codes, days)
  Amount,   // money: the session's amount decimals, thousands separators
  Decimal,  // a number with the column's own decimals, thousands separators
  Mark,     // the tick box of a picker that takes several rows ("1" ticked)
};

struct MasterColumn {
  QString header{};
  double width = 10;  // in the grid's character units
  ColumnKind kind = ColumnKind::Text;
  int decimals = 0;     // Decimal
  bool hidden = false;  // read by the window (a code, a key), never shown
  // Equal neighbouring cells shown as one: always, or only within a merged
  // run of the column before (Restricted).
  sheet::Merge merge = sheet::Merge::None;
};

// The common design with all five switches on (locked, emptied, user
// column actions, row mode, alternating colours), the columns with their
// kinds, hiding and merging, and the row header "No" three characters wide.
void DesignMasterGrid(sheet::SpreadGrid& grid, const QList<MasterColumn>& columns);
// The grid emptied and filled with the rows, column 1 first.
void FillMasterGrid(sheet::SpreadGrid& grid, const MasterRows& rows);
// One row's cells from column 1 on.
void WriteMasterRow(sheet::SpreadGrid& grid, int row, const QStringList& texts);
// The row an editor's callback writes: a new last row when `append`, else
// the active one; it becomes the active row, in the active column (or
// `defaultCol`). Returns the row, 0 when there is none to write.
int WriteSyncedRow(sheet::SpreadGrid& grid, bool append, const QStringList& texts, int defaultCol);
// The cap of the limiter as the list queries take it; none without one.
RowLimit LimitOf(HCLimit* limiter);
// The code of the active row in `codeCol`, empty when the grid has no
// rows. A numeric code reads as its number, and 0 (an empty cell too) as
// no code.
QString ActiveCode(const sheet::SpreadGrid& grid, int codeCol, bool numeric);
// The texts of the columns of a row joined by the separator: a picker's
// result ("code", U+0000, "name"; the account pickers join with a blank).
QString JoinRowTexts(const sheet::SpreadGrid& grid, int row, const QList<int>& columns,
                     const QString& separator);

// Enter on the active row and a double click on a data row run `command`
// (edit in a list, choose in a picker).
void OnRowCommand(sheet::SpreadGrid& grid, QObject* context, const std::function<void()>& command);
// Enter in a search box runs `command` instead of moving on.
void OnEnterKey(TextField& field, QObject* context, const std::function<void()>& command);
