// The production grid: its columns and totals, the listing of a period, the
// entry row, an entry into a row and back out of it.
#include <QFrame>

#include "business/ui/ucFindBox.h"
#include "common/ui/DateRange.h"
#include "common/ui/appended_rows.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "platform/sheet_number.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/production/ui/FrmSlip_make.h"

namespace {

// A quantity typed or computed, with the quantity decimals.
LineColumn makeQuantity(int col, const char* header, double width) {
  // Only the kind and decimals are set, so the column stays open for typing and its commits reach
  // commitCell.
  return {.col = col,
          .header = QString::fromUtf8(header),
          .width = width,
          .kind = sheet::CellKind::Number,
          .decimals = g_nQntDec};
}

// A computed quantity: locked and set apart by its own colour.
LineColumn makeComputed(int col, const char* header, double width, const char* formula) {
  // The formula uses R1C1 references to the same row. "RC6-RC7" on a row with total 10 and bad 2
  // shows 8.
  LineColumn c = makeQuantity(col, header, width);
  c.locked = true;
  c.back = kMakeComputedBack;
  c.formula = QLatin1String(formula);
  c.commit = CommitRule::None;
  return c;
}

// These hidden sum cells take number formatting with the quantity decimals, so copyTotals can read
// them as values.
LineColumn makeSum(int col, const char* header) {
  LineColumn c = KeptColumn(col, header, 9, sheet::Merge::None, true);
  c.kind = sheet::CellKind::Number;
  c.decimals = g_nQntDec;
  return c;
}

// The formulas name columns by number: 6 is kMakeTotal, 7 is kMakeBad and 8 is kMakeRecycled.
// Renumbering MakeCol means changing these strings too. The product-norm column is greyed and uses
// CommitRule::None, so only a product pick fills it.
QList<LineColumn> makeColumns(bool oneHouse) {
  // clang-format off
  return {
      {.col = kMakeDate, .header = QStringLiteral("일자"), .width = 9, .merge = sheet::Merge::Always},
      KeptColumn(kMakeSCode, "창고코드", 9, sheet::Merge::Restricted, true),
      // With one warehouse there is nothing to choose.
      {.col = kMakeSName, .header = QStringLiteral("창고명"), .width = 12.62, .grey = oneHouse,
       .merge = sheet::Merge::Restricted, .commit = CommitRule::Search},
      {.col = kMakePName, .header = QStringLiteral("제품명"), .width = 29.62,
       .merge = sheet::Merge::Restricted, .commit = CommitRule::Search},
      {.col = kMakeNorm, .header = QStringLiteral("규  격"), .width = 25, .grey = true,
       .commit = CommitRule::None},
      makeQuantity(kMakeTotal, "총생산량", 9),
      makeQuantity(kMakeBad, "불량수", 9),
      makeQuantity(kMakeRecycled, "불량재활용", 9),
      makeComputed(kMakeGood, "실생산량", 9, "RC6-RC7"),
      makeComputed(kMakeBasis, "실사용량", 10, "RC6-RC8"),
      KeptColumn(kMakePCode, "상품코드", 9, sheet::Merge::None, true),
      KeptColumn(kMakeKey, "key", 9, sheet::Merge::None, true),
      makeSum(kMakeTotalSum, "tot총계"),
      makeSum(kMakeBadSum, "bad총계"),
      makeSum(kMakeRecycledSum, "recy총계"),
      makeSum(kMakeGoodSum, "realM총계"),
      makeSum(kMakeBasisSum, "reals총계"),
  };
  // clang-format on
}

}  // namespace

// m_lines is null until this runs, and Refresh_Sheet and every commit path use it. The options
// connect the line grid back to this window: commitCell for commits, showStoredEntry to reread a
// stored row, Refresh_Sheet to reload, fillNewEntry to prefill the entry row, and enterMove for
// Enter.
void FrmSlip_make::InitSheet() {
  m_lines = new LineGrid(*spList(),
                         {.columns = makeColumns(m_oneHouse),
                          .form = this,
                          .entryRow = true,
                          .keyCol = kMakeKey,
                          .entryCol = kMakePName,
                          .procedure = QStringLiteral("spList_EditMode"),
                          .commit = [this](const LineEdit& edit) { return commitCell(edit); },
                          .showStored = [this](int row) { return showStoredEntry(row); },
                          .reload = [this] { Refresh_Sheet(); },
                          .newEntry = [this](int row) { fillNewEntry(row); },
                          .enterMove = [this](int row, int col) { return enterMove(row, col); }},
                         this);
  // The totals grid is one row with no header rows.
  sheet::Sheet& t = m_spTotal->sheet();
  t.setHeaderRows(0);
  t.setRows(1);
  InitSumSpread(*m_spTotal, *spList(), kMakeDate);
  for (int c = kMakeTotal; c <= kMakeBasis; ++c) SetNumberCellType(*m_spTotal, c, g_nQntDec, true);
  // Only formula results in row 1 of the hidden sum columns copy the totals. This lets the totals
  // follow each recalculation without the commit code touching the totals grid.
  connect(spList(), &sheet::SpreadGrid::cellChanged, this,
          [this](int row, int col, sheet::Source source) {
            if (source == sheet::Source::Formula && row == 1 && col >= kMakeTotalSum &&
                col <= kMakeBasisSum)
              copyTotals();
          });
}

void FrmSlip_make::Refresh_Sheet() {
  // A date range that does not commit leaves the grid as it was.
  if (!m_hmDate->commit()) return;
  BusyCursor busy;
  int listed = 0;
  try {
    // The product chosen in the find box narrows the period's entries. Each entry fills the next
    // appended row, and loadEach returns how many rows were listed.
    listed = m_lines->loadEach([&](AppendedRows& rows) {
      ForEachMakeEntry(m_hmDate->startDate(), m_hmDate->endDate(), m_fbProd->code(),
                       [&](const MakeEntry& entry) { fillRow(rows.next(), entry); });
    });
  } catch (const DbException& e) {
    m_lines->clear();
    // The sums are laid again so the totals grid matches the cleared list and not the old one.
    renewSums();
    ShowFormError(e.info(), QStringLiteral("Refresh_Sheet"), objectName());
    return;
  }
  renewSums();
  if (listed == 0 && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  // The cursor waits on the entry row's product name, because fillNewEntry has already given that
  // row a date and a warehouse.
  spList()->setActiveCell(m_lines->entryRow(), kMakePName);
  if (isVisible()) focusGrid();
}

// Only stored values are written. The good and basis cells are left to their formulas, and the
// total comes from entry.total().
void FrmSlip_make::fillRow(int row, const MakeEntry& entry) {
  sheet::Sheet& s = spList()->sheet();
  s.setText(row, kMakeDate, entry.dealdate);
  s.setText(row, kMakeSCode, sheet::WholeText(entry.scode));
  s.setText(row, kMakeSName, entry.sname);
  s.setText(row, kMakePName, entry.pname);
  s.setText(row, kMakeNorm, entry.pnorm);
  s.setValue(row, kMakeTotal, entry.total());
  s.setValue(row, kMakeBad, entry.badqnt);
  s.setValue(row, kMakeRecycled, entry.recyle);
  s.setText(row, kMakePCode, entry.pcode);
  s.setText(row, kMakeKey, sheet::WholeText(entry.code));
}

void FrmSlip_make::fillNewEntry(int row) {
  sheet::Sheet& s = spList()->sheet();
  // The date last typed is carried into each new entry row.
  s.setText(row, kMakeDate, m_lastDate);
  // The warehouse of the entry above, the first entry's warehouse 1.
  if (row > 1) {
    s.setText(row, kMakeSCode, s.text(row - 1, kMakeSCode));
    s.setText(row, kMakeSName, s.text(row - 1, kMakeSName));
  } else if (!m_firstHouse.isEmpty()) {
    s.setText(row, kMakeSCode, QStringLiteral("1"));
    s.setText(row, kMakeSName, m_firstHouse);
  }
  // A row was added, and the sum formulas do not follow added rows.
  renewSums();
}

void FrmSlip_make::renewSums() {
  // Formulas do not follow rows added or deleted: laid again each time.
  for (int c = kMakeTotal; c <= kMakeBasis; ++c)
    SetColSumFormula(*spList(), c, c - kMakeTotal + kMakeTotalSum);
  copyTotals();
}

void FrmSlip_make::copyTotals() {
  const sheet::Sheet& s = spList()->sheet();
  sheet::Sheet& t = m_spTotal->sheet();
  // Grid column c reads sum column c − kMakeTotal + kMakeTotalSum. For example, kMakeTotal (6)
  // reads 13 and kMakeBasis (10) reads 17. An empty list shows zeros.
  for (int c = kMakeTotal; c <= kMakeBasis; ++c)
    t.setValue(1, c, s.rows() > 0 ? s.value(1, c - kMakeTotal + kMakeTotalSum) : 0.0);
}

// An entry row not yet stored has an empty key, which converts to code 0.
MakeEntry FrmSlip_make::rowEntry(int row) const {
  const sheet::Sheet& s = spList()->sheet();
  MakeEntry e;
  e.code = s.text(row, kMakeKey).toLongLong();
  e.dealdate = s.text(row, kMakeDate);
  e.scode = int(s.text(row, kMakeSCode).toLongLong());
  e.sname = s.text(row, kMakeSName);
  e.pcode = s.text(row, kMakePCode);
  e.pname = s.text(row, kMakePName);
  e.pnorm = s.text(row, kMakeNorm);
  const double total = CellNumber(s.text(row, kMakeTotal));
  e.badqnt = CellNumber(s.text(row, kMakeBad));
  // The stored quantity is total minus bad: a total of 10 with 2 bad stores 8. The recycled count
  // is kept apart.
  e.qnt = total - e.badqnt;
  e.recyle = CellNumber(s.text(row, kMakeRecycled));
  return e;
}

// Returns false when the entry is gone or the read failed. In both cases the row is not refilled,
// and a failure is reported under spList_EditMode.
bool FrmSlip_make::showStoredEntry(int row) {
  try {
    const std::optional<MakeEntry> entry = ReadMakeEntry(m_lines->key(row).toLongLong());
    if (!entry) return false;
    fillRow(row, *entry);
    return true;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("spList_EditMode"), objectName());
    return false;
  }
}
