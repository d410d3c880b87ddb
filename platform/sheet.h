#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/sheet_format.h"
#include "platform/sheet_formula.h"
#include "platform/sheet_store.h"
#include "platform/sheet_types.h"

// The program's grid without its widget: cells with kinds, texts and values,
// formats by "last setting wins", vertical merges, R1C1 formulas, sorting,
// hidden rows and columns, header rows and the active cell. Every list,
// picker, slip editor and report keeps its rows here; `SpreadGrid` shows one
// and grids that are never shown (print grids) use it alone.
//
// Rows and columns count from 1. Header rows are addressed apart
// (`headerText(col, hrow)`, hrow 0 = top); row 0 in the view's events means
// "a header row", column 0 "the row-header column".
//
// As an item model, model row i / column j is sheet row i + 1 / column j + 1.
namespace sheet {

class Sheet : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Item-model roles beyond the display text (Qt::DisplayRole) and the
  // stored text (Qt::EditRole).
  enum Role {
    ValueRole = Qt::UserRole + 1,  // double
    KindRole,                      // int(CellKind)
    LockedRole,                    // bool
    BackRole,                      // uint Rgb, invalid when the row colours apply
    ForeRole,                      // uint Rgb, invalid for black
    BoldRole,                      // bool
    FontSizeRole,                  // double points
    FormulaRole,                   // QString, empty without one
  };

  explicit Sheet(QObject* parent = nullptr);
  ~Sheet() override;

  // ---- structure ---------------------------------------------------------
  int rows() const { return m_store.rows(); }
  // Shrinking drops the last rows, growing appends empty ones; 0 empties.
  void setRows(int n);
  int cols() const { return m_store.cols(); }
  void setCols(int n);
  // The last row with a cell that stores a text or a number (a blank " " and
  // "0" count; formula results and formats do not); 0 when none.
  int lastDataRow() const;
  void insertRows(int before, int count = 1);
  // One new row before each given row (ascending; rows() + 1 appends), all
  // in one pass; returns the rows of the new rows, ascending.
  std::vector<int> insertRowsBefore(std::span<const int> rowsBefore);
  void removeRows(int first, int count = 1);
  void clear(Range range, Clear what = Clear::All);
  // Identifiers of columns (a window names the database column a column shows).
  void setColumnId(int col, const QString& id);
  QString columnId(int col) const;
  int columnById(QStringView id) const;  // 0 when none

  // ---- header rows, row header -------------------------------------------
  int headerRows() const { return m_headerRows; }
  void setHeaderRows(int n);  // 0: no column header
  QString headerText(int col, int hrow = 0) const;
  void setHeaderText(int col, const QString& text, int hrow = 0);
  // A header cell that covers `rowSpan` header rows and `colSpan` columns.
  void setHeaderSpan(int hrow, int col, int rowSpan, int colSpan);
  // The span anchored at (hrow, col): {1, 1} for a plain cell, {0, 0} for a
  // cell covered by another one's span.
  std::pair<int, int> headerSpan(int hrow, int col) const;
  // With a column: that column's header cells only; without: the whole header.
  void setHeaderStyle(std::optional<int> col, const HeaderStyle& style);
  HeaderStyle headerStyle(int col) const;
  void setRowHeaderVisible(bool visible);
  void setRowHeaderWidth(double chars);
  void setCornerText(const QString& text);
  void setRowNumberVisible(int row, bool visible);
  bool isRowNumberVisible(int row) const;
  // What the row header shows for a row: its number, or nothing.
  QString rowHeaderText(int row) const;

  // ---- content -----------------------------------------------------------
  // A number cell answers its value as plain text with full precision; a
  // cell with a formula its result ("" for an error).
  QString text(int row, int col) const;
  // Number and percent cells parse the text ("1,234" → 1234); empty text
  // empties the cell; text that is no number is kept as text (value 0). On a
  // formula cell the text is stored under the formula, which goes on showing.
  void setText(int row, int col, const QString& text, Source source = Source::Program) {
    setText(row, col, QStringView(text), source);
  }
  // The same from a view: a list writes texts it holds or has just made
  // without a string of their own (a code's digits).
  void setText(int row, int col, QStringView text, Source source = Source::Program);
  // Rows of texts written from `firstRow` on, each list from column 1 (a
  // shorter list leaves the rest of its row as it was, columns past the last
  // are dropped), as setText writes them, in one batch: how a list fills
  // its grid.
  void setRowTexts(int firstRow, const QList<QStringList>& rows);
  // Numbers written down one column from `firstRow` on (those past the last
  // row are dropped), as setValue writes them, with one change notice for
  // the block instead of one per cell and no reset of the whole grid: how a
  // running figure follows one change. Formula results that move are
  // reported as setValue reports them; cellChanged is not sent for the
  // numbers themselves.
  void setColumnValues(int col, int firstRow, std::span<const double> values);
  // The number at the start of the cell's text; a button cell is 0.
  double value(int row, int col) const;
  void setValue(int row, int col, double value, Source source = Source::Program);
  bool isChecked(int row, int col) const { return text(row, col) == QLatin1String("1"); }
  // The cell stores a text or a number.
  bool hasData(int row, int col) const;
  // The text as the cell shows it (number formats, percent, formula results).
  QString displayText(int row, int col) const;
  QString displayText(int row, int col, const CellStyle& style) const;

  // A formula on a column range holds for every row of the column, present
  // and future; on cells it is the cells' own and wins over the column's.
  // An empty text removes the formulas of the range: the cells show what
  // they store, even under a column formula.
  void setFormula(Range range, const QString& r1c1);
  QString formula(int row, int col) const;  // the effective one
  // Some column formula reads other rows than its own: its results move
  // with cells elsewhere and no notice tells of it.
  bool columnFormulasReadOtherRows() const;
  // Replaces the formulas of the range by the values they show.
  void freezeFormulas(Range range);

  // ---- formats (the most recent setting covering a cell wins) -------------
  void setKind(Range range, CellKind kind);
  CellKind kind(int row, int col) const;
  void setNumberFormat(Range range, const NumberFormat& format);
  NumberFormat numberFormat(int row, int col) const;
  void setMaxLength(Range range, int length);
  void setTextCase(Range range, TextCase textCase);
  void setItems(Range range, const QStringList& items);
  QStringList items(int row, int col) const;
  QStringList items(int itemsId) const;
  void setLocked(Range range, bool locked);
  bool isLocked(int row, int col) const;
  void setBackColor(Range range, Rgb color);
  std::optional<Rgb> backColor(int row, int col) const;
  void setForeColor(Range range, Rgb color);
  std::optional<Rgb> foreColor(int row, int col) const;
  void setBold(Range range, bool bold);
  bool isBold(int row, int col) const;
  void setFontSize(Range range, double points);
  double fontSize(int row, int col) const;  // effective, the grid's size included
  // Sets the horizontal and/or the vertical part, whichever the flags name.
  void setAlignment(Range range, Qt::Alignment alignment);
  CellStyle style(int row, int col) const;

  // ---- geometry ----------------------------------------------------------
  // Widths in characters, kept exactly as set (layout files round-trip).
  void setColumnWidth(int col, double chars);
  double columnWidth(int col) const;
  void setColumnHidden(int col, bool hidden);
  bool isColumnHidden(int col) const;
  void setRowHidden(int row, bool hidden);
  bool isRowHidden(int row) const;
  // Heights in points: row -1 sets the height of every row (and drops the
  // rows' own heights), row 0 the header rows' height.
  void setRowHeight(int row, double points);
  double rowHeight(int row) const;
  bool hasOwnRowHeight(int row) const;
  // Some row has a height of its own or is hidden; without one every row
  // shows at the grid's row height.
  bool anyRowGeometry() const { return m_rowsWithGeometry > 0; }
  void setMerge(int col, Merge merge);
  Merge merge(int col) const;
  // The rows of the merged cell shown at (row, col), within 1 … lastDataRow().
  std::pair<int, int> mergeRange(int row, int col) const;
  // The merged runs of a column that touch rows [row1, row2], each as its
  // first and last row; runs of one row are left out.
  std::vector<std::pair<int, int>> mergeRuns(int col, int row1, int row2) const;
  std::vector<int> visibleColumns() const;

  // ---- look --------------------------------------------------------------
  const Look& look() const { return m_look; }
  void setGridFontSize(double points);
  double gridFontSize() const { return m_look.fontSize; }
  void setAlternatingRowColors(bool on, Rgb odd = rgb(255, 255, 255),
                               Rgb even = rgb(245, 245, 245));
  void setSelectionColor(Rgb color);
  void setEmptyAreaColor(Rgb color);
  // The back colour a cell shows when it is not selected.
  Rgb shownBackColor(int row, const CellStyle& style) const;

  // ---- sorting -----------------------------------------------------------
  // Rows at the bottom that sorting leaves where they are (an entry row).
  void setPinnedBottomRows(int n) { m_pinnedBottom = qMax(0, n); }
  int pinnedBottomRows() const { return m_pinnedBottom; }
  // Sorts rows 1 … rows() − pinnedBottomRows() by a column, stably: number
  // cells by value (empty first), others by text as Korean readers order it.
  // Rows move whole; column formulas stay with their column; the active
  // cell follows its row.
  void sortRows(int col, Qt::SortOrder order = Qt::AscendingOrder);

  // ---- the active cell ---------------------------------------------------
  // Both 0 when the sheet has no rows or the corner (0, 0) was set; with rows
  // and no choice made, row 1 and the first visible column.
  int activeRow() const;
  int activeCol() const;
  void setActiveCell(int row, int col);
  int firstVisibleColumn() const;
  // The next visible row/column in a direction (+1/-1); 0 when none.
  int nextVisibleRow(int row, int step) const;
  int nextVisibleColumn(int col, int step) const;
  // Where Enter goes: the next visible unlocked cell to the right, then on
  // the following rows; {0, 0} past the last (first, going back) row.
  std::pair<int, int> nextUnlockedCell(int row, int col, bool forward) const;

  // ---- batches -----------------------------------------------------------
  // "Redraw off": no per-cell signals and no merge or formula work until the
  // last blocker ends; then one model reset and the formula notices. A cell
  // written inside costs no more than storing it: how every list fills its
  // grid.
  class UpdateBlocker {
   public:
    explicit UpdateBlocker(Sheet& sheet) : m_sheet(sheet) { m_sheet.beginBatch(); }
    ~UpdateBlocker() { m_sheet.endBatch(); }
    UpdateBlocker(const UpdateBlocker&) = delete;
    UpdateBlocker& operator=(const UpdateBlocker&) = delete;

   private:
    Sheet& m_sheet;
  };
  bool updatesBlocked() const { return m_batch > 0; }

  // Cells written back one after another where a reset would be too much
  // (a committed line shown again with its sums): each cell is stored at
  // once and reads back at once, but the notices wait for the last batch's
  // end: one change notice per run of cells in a row that hold something
  // else than before the batch (a cell written with what it held, or zeroed
  // and written back, repaints nothing), cellChanged once for every cell
  // written, then the formula results that moved, each worked out once.
  // Rows inserted or removed inside, or an UpdateBlocker, first report what
  // was written before them.
  class ChangeBatch {
   public:
    explicit ChangeBatch(Sheet& sheet) : m_sheet(sheet) { ++m_sheet.m_changeBatch; }
    ~ChangeBatch() {
      if (--m_sheet.m_changeBatch == 0) m_sheet.reportChanges();
    }
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

   private:
    Sheet& m_sheet;
  };

  // ---- item model --------------------------------------------------------
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // A cell's text or value changed. Program changes are not reported inside
  // a batch; formula results are reported once when it ends.
  void cellChanged(int row, int col, sheet::Source source);
  void activeCellAboutToChange();
  void activeCellChanged(int row, int col);
  // A column's width or hidden flag changed; 0: any column's.
  void columnGeometryChanged(int col);
  // A row's height, hidden flag or number changed; 0: any row's, the header
  // rows and the row header included.
  void rowGeometryChanged(int row);
  // Colours, fonts or the header look changed.
  void lookChanged();
  // A batch is about to begin (a view commits a running edit first), and the
  // last one has ended (after its reset and notices). Emptying the sheet,
  // inserting rows in bulk and sorting are batches of their own.
  void batchAboutToBegin();
  void batchEnded();

 private:
  class Evaluator;
  friend class Evaluator;
  struct ColumnInfo {
    double width = 9;
    bool hidden = false;
    Merge merge = Merge::None;
    QString id;
    std::shared_ptr<const Formula> formula;
  };
  struct CellFormula {
    std::shared_ptr<const Formula> formula;  // null: formulas removed here
    std::optional<double> notified;          // the result last reported
  };
  enum class CursorState { Default, None, Explicit };

  static quint64 key(quint32 slot, int col) { return (quint64(slot) << 32) | quint32(col); }
  bool validCell(int row, int col) const {
    return row >= 1 && row <= rows() && col >= 1 && col <= cols();
  }
  // Rows and columns of a range, clamped; false when it covers nothing.
  bool resolve(const Range& range, int& r1, int& c1, int& r2, int& c2) const;
  void setAttr(const Range& range, detail::Attr attr, double value);
  CellStyle styleFrom(const detail::Settings& s) const;
  int display(quint32 slot) const;

  // Both answer whether the cell holds anything else than before.
  bool storeText(int row, int col, QStringView text);
  bool storeValue(int row, int col, double value);
  void changed(int row, int col, Source source);
  // What a changed cell makes stale: the sums that read it and the merge
  // runs around it. Nothing while a list is being filled.
  void forgetAround(int row, int col) {
    if (!m_sums.empty()) dropSums(row, col);
    if (m_runsKnown) touchRuns(row, col);
  }
  void emitColumnGeometry(int col);
  void emitRowGeometry(int row);
  void emitLook();
  quint32 slotOrNone(int row) const {
    return row >= 1 && row <= rows() ? m_store.slot(row) : quint32(-1);
  }
  void cellsChanged(int r1, int c1, int r2, int c2);
  void structureChanged();
  void beginBatch();
  void endBatch();
  void beginRowChange(bool insert, int first, int last);
  void endRowChange(bool insert);

  // formulas (sheet_calc.cpp)
  const Formula* effectiveFormula(quint32 slot, int col) const;
  std::optional<double> formulaResult(int row, int col, const Formula& f) const;
  double blockSum(int r1, int c1, int r2, int c2) const;
  double storedValue(quint32 slot, int col) const;
  std::shared_ptr<const Formula> intern(const QString& text);
  void dropCellFormulas(quint32 slot);
  // Results of the formulas of a row that read only their own row, by column.
  std::vector<std::optional<double>> rowFormulaResults(int row) const;
  void notifyFormulas(int row, const std::vector<std::optional<double>>& before);
  // The formula cells whose results moved (see notifyFormulas), for each
  // row with its results before and for the formulas reading other rows.
  void formulasMoved(int row, const std::vector<std::optional<double>>& before,
                     std::vector<std::pair<int, int>>& moved) const;
  void globalFormulasMoved(std::vector<std::pair<int, int>>& moved);
  void reportMoved(std::vector<std::pair<int, int>>& moved);

  // A ChangeBatch's cell about to be written (sheet_calc.cpp): the cell's
  // content and its row's formula results are taken before the first write.
  struct KeptWrite;
  KeptWrite& noteWrite(int row, int col, Source source);
  void noteBlock(int r1, int c1, int r2, int c2);
  // A row's formula results from before its first write in the batches.
  bool rowResultsKept(int row) const;
  void keepRowResults(int row, std::vector<std::optional<double>> before);
  // Sends what the change batches kept back; nothing kept, nothing sent.
  void reportChanges();

  // merges (sheet_merge.cpp)
  // What is known of a merged column's runs, one bit per row each (bit r-1
  // = row r): whether the row's start bit is worked out, and whether the row
  // starts a run. Not valid: nothing is known.
  struct MergeRuns {
    std::vector<quint64> known, starts;
    int rows = 0;
    bool valid = false;
  };
  struct MergeKey;
  MergeKey mergeKey(int row, int col) const;
  MergeRuns& runsOf(int col) const;
  bool followsLeftRuns(int col) const;
  // Works out the start bits of rows row1 … row2 that are not known yet.
  void learnRuns(int col, int row1, int row2) const;
  int runStartAtOrBefore(int row, int col) const;
  int runStartAfter(int row, int col) const;  // rows() + 1 when none
  void touchRuns(int row, int col);
  void dropRuns();

  detail::CellStore m_store;
  detail::FormatStore m_formats;
  std::vector<ColumnInfo> m_columns;  // index col - 1
  std::vector<NumberFormat> m_numberFormats{NumberFormat{}};
  std::vector<QStringList> m_itemLists{QStringList{}};
  QHash<quint64, CellFormula> m_cellFormulas;
  QHash<QString, std::shared_ptr<const Formula>> m_formulaTexts;
  // Cells whose own formula reads other rows: the few whose results any
  // change may move (sums in a total row or a hidden column).
  mutable std::vector<quint64> m_globalFormulas;
  mutable bool m_globalFormulasDirty = true;
  bool m_anyButton = false;

  int m_headerRows = 1;
  std::vector<QStringList> m_headerTexts;  // [hrow][col - 1]
  QHash<quint64, std::pair<int, int>> m_headerSpans;
  QHash<int, HeaderStyle> m_columnHeaderStyles;
  Look m_look;
  int m_pinnedBottom = 0;

  // Rows with a height of their own or hidden.
  int m_rowsWithGeometry = 0;
  static bool ownGeometry(const detail::RowMeta& m) { return m.height >= 0 || m.hidden; }
  // Changes a row's meta, keeping the count of rows with geometry.
  template <typename Change>
  void changeRowMeta(int row, Change change) {
    detail::RowMeta& m = m_store.meta(m_store.slot(row));
    m_rowsWithGeometry -= ownGeometry(m);
    change(m);
    m_rowsWithGeometry += ownGeometry(m);
  }

  CursorState m_cursor = CursorState::Default;
  int m_activeRow = 0, m_activeCol = 0;

  int m_batch = 0;
  bool m_batchReset = false;

  // What change batches keep back until the last one ends.
  int m_changeBatch = 0;
  struct KeptWrite {
    int row, col;
    Source source;
    bool emptied;  // by clear(), which tells of its block itself
    // What the cell held before the batch.
    detail::Cell::Tag tag;
    double number;
    QString text;
  };
  std::vector<KeptWrite> m_keptWrites;
  std::vector<std::pair<int, std::vector<std::optional<double>>>> m_keptRows;
  struct KeptBlock {
    int r1, c1, r2, c2;
  };
  std::vector<KeptBlock> m_keptBlocks;
  bool m_keptFormulas = false;

  // Sums of blocks already added up. A block without formula cells stays
  // valid until a cell inside it changes; one with formulas (which may read
  // any cell) until anything changes.
  struct BlockSum {
    int r1, c1, r2, c2;
    double total;
    bool readsFormulas;
  };
  mutable std::vector<BlockSum> m_sums;
  // Row 0: every sum; else the sums that may read (row, col).
  void dropSums(int row = 0, int col = 0) const;
  mutable std::vector<quint64> m_evaluating;
  mutable bool m_cycle = false;
  mutable std::vector<quint32> m_displayOf;
  mutable bool m_displayValid = false;
  mutable std::vector<MergeRuns> m_runs;  // index col - 1
  // Some column's runs are worked out: a changed cell has bits to forget.
  mutable bool m_runsKnown = false;
};

}  // namespace sheet
