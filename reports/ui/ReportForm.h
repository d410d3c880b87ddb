#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/ui/DateRange.h"
#include "common/ui/GridWindow.h"
#include "platform/sheet_types.h"
#include "reports/report_rows.h"

class CodeCombo;
class DateField;
class QAbstractButton;
class QPainter;
class QRect;
class TextField;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLayout;
struct LookupList;
class ucFindBox;
namespace sheet {
class Sheet;
}

// The report window: a Setup of values on the grid window frame plus a
// query of the report's area (docs/report-windows.md). The frame builds
// the strips (the period hmDate, find boxes, combos, option groups, the
// buttons "조회 F5", "인쇄 F7", "엑셀 F8", "닫기 &C"), the grid and, where
// the report has one, the info strip or the filter strip; it remembers the
// option groups in their settings keys, lists the query's rows with the
// total row, keeps the total row last through a user sort, prints with the
// subtitle of the listing shown and empties the report's scratch tables as
// it closes.
//
// Keys: F3 the first filter (the period, or the control the Setup names),
// F5 the query, F7 print, F8 export; the window sees them before its
// controls and, as the Setup says, keeps them or lets the focused control
// have them too.
//
// A query that fails shows the one error box and leaves the grid empty,
// without the notice "검색된 결과가 없습니다." that an empty result gets.
class ReportForm : public GridWindow {
  Q_OBJECT

 public:
  // What a change of a filter does once the window is shown.
  enum class OnChange {
    Nothing,
    Empty,  // the grid is emptied and waits for the next query
    Query,  // a full query (the scratch tables built again)
    // The rows of the build shown listed again, when the period and every
    // other filter still are those of the build shown; otherwise (or with
    // an empty grid) a full query.
    Relist,
  };
  // One trade side of a two-sided report (InitForm).
  struct Side {
    int busimode = 1;
    QString caption{};    // "미수금 현황"
    QString rightsKey{};  // "FrmRPT_baln_S", asked with the caption as its title
    QList<std::pair<int, QString>> headers{};  // column headers of this side
    // The kind of list the menu row asks for on this side (the special
    // prices 0, the special discounts 1): InitForm takes the side whose
    // side and kind both match.
    int kind = 0;
  };
  struct Find {
    QString name{};           // "fbCust"
    QString caption{};        // "거래처:"
    int kind = 0;             // FindKind
    QString filter{};         // FilterVal set at load ("2": every side)
    bool sideFilter = false;  // FilterVal is the side InitForm tells
    // After the box's FindComplete; Empty empties the grid even while the
    // window is hidden.
    OnChange onChange = OnChange::Nothing;
    int widthTwips = 2100;
  };
  // Percent: the ratio of the column's formula with one decimal and "%"
  // (0.253 shows "25.3 %"), blank where the formula divides by 0.
  enum class ColumnType { Text, Integer, Quantity, Price, Amount, Percent };
  // Subtotal rows "[소 계]" after each run of equal keys (none: keyCol 0),
  // with the sums of sumCols; a run of one row gets none unless
  // singleRowGroups says so.
  struct Subtotals {
    int keyCol = 0;
    int labelCol = 0;
    QList<int> sumCols{};
    // At most two columns repeated from the run's last row (a closing
    // balance).
    QList<int> carryCols{};
    bool writeKey = false;    // the key column of the subtotal row shows the key
    int keyCompanionCol = 0;  // with writeKey: this column of the run's last row too
    bool singleRowGroups = false;
  };
  enum class TotalRow {
    None,        // no total row
    ColumnSums,  // "[합 계]" in the label column, sums of the sum columns
    Own,         // the query's own row of kind Total, kept last
    // "[합 계]" with the sums of the sum columns and the cells the query's
    // row of kind Total fills (a carry total, closing balances).
    SumsAndOwn,
  };
  // What one choice of an option group makes of the grid (a mode): each
  // value given here applies, the rest stays as the Setup has it. Headers,
  // columns and types change at the choice (also as the window loads);
  // subtotals, the total row and the title belong to the listing made
  // with that choice.
  struct Layout {
    QList<std::pair<int, QString>> headers{};
    QList<int> shown{};  // of the group's traded columns, those this choice shows
    QList<std::pair<int, ColumnType>> types{};
    std::optional<ColumnType> trailingType{};  // of the trailing columns
    std::optional<Subtotals> subtotals{};      // keyCol 0: none
    std::optional<TotalRow> totalRow{};
    QString title{};  // on paper; "%1" stands for the caption; empty: as the Setup says
  };
  // An option group: one caption a check box, several a row of option
  // buttons named name(0), name(1) … in a panel of their own.
  struct Option {
    QString name{};  // "chkAll", "optSUMType"
    QStringList captions{};
    QString key{};  // remembered under "Config" of the program's settings; empty: not remembered
    int defaultValue = 0;
    OnChange onChange = OnChange::Query;
    // In the filter strip beside the find boxes (BottomPanel::Filters)
    // rather than in the top strip.
    bool filterStrip = false;
    // Per choice, what it makes of the grid; none: the grid stays.
    QList<Layout> layouts{};
    // The columns the layouts show or hide, and the columns whose width
    // they take when shown and give back when hidden (in equal shares):
    // together these keep their width in every mode.
    QList<int> traded{};
    QList<int> widthCols{};
  };
  struct Combo {
    QString name{};     // "hcmbSHouse"
    QString caption{};  // "창고:"
    std::function<LookupList()> fill{};
    int widthTwips = 1800;
    OnChange onChange = OnChange::Nothing;
    // The chosen position remembered under "Config" (a mode combo):
    // restored silently at load, written at each change while the window
    // is shown, before onChange acts. Empty: not remembered.
    QString key{};
    // The user may type into it: the filter's text is the typed text, its
    // code the chosen entry's only while the text is that entry's.
    bool editable = false;
  };
  // Paints a cell of a painted column from its row as the grid shows it
  // now (a sort moves the row, the painter follows).
  using CellPainter = std::function<void(QPainter&, const QRect&, const sheet::Sheet&, int row)>;
  struct Column {
    QString header{};
    double width = 10;  // the grid's character units
    ColumnType type = ColumnType::Text;
    bool hidden = false;
    sheet::Merge merge = sheet::Merge::None;
    bool bold = false;
    // A row formula (R1C1, "RC3+RC4-RC5") that every row of the column
    // computes, the subtotal and total rows included.
    QString formula{};
    // Open to typing on the data rows of an otherwise locked grid, tinted:
    // a figure the user tries out (an order quantity), which the column
    // formulas and the sums follow at once and nothing ever saves.
    bool editable = false;
    // Drawn by the window (on screen and by the grid print); its cells
    // hold nothing, so a spreadsheet shows the column empty.
    CellPainter paint{};
  };
  // A text field whose text the filter hands the query under its name.
  struct TextFilter {
    QString name{};     // "HCTxtDetail"
    QString caption{};  // "내역:"
    int widthTwips = 1800;
  };
  // Columns after the Setup's own, made anew from the filter before each
  // query (a column per month of the period): new ones `width` wide,
  // those that stood already keeping theirs.
  struct Trailing {
    std::function<QStringList(const ReportFilter&)> headers{};  // none: no trailing columns
    double width = 10;
    ColumnType type = ColumnType::Amount;
    // A column of the Setup's whose every row sums its trailing cells
    // ("SUM(RC5:RC16)"); 0: none.
    int sumCol = 0;
    bool totalSums = true;  // the total row sums each trailing column
  };
  struct Totals {
    TotalRow row = TotalRow::ColumnSums;
    int labelCol = 1;
    QList<int> sumCols{};
    // An empty result shows the total row alone (beside the notice); with
    // the query's own cells only when the query gave its Total row.
    bool onEmpty = false;
    QList<int> rightAligned{};  // cells of the total row shown right-aligned
  };
  // A grid the window never shows and prints on a button and key of its
  // own (the order sheet): filled as the user asks for the paper from the
  // grid as it stands, typed figures included, then printed with its own
  // title, orientation and margins.
  struct PrintedGrid {
    QString button{};   // "btnPrint(1)", in the second strip when that names it
    QString caption{};  // "발주서 F6   "
    int key = 0;        // Qt::Key_F6
    GridWindow::Print print{};
    // Names the listing shown; its one day is the date hcDate holds at the
    // print (the date written on the paper, not a filter of the listing).
    Subtitle subtitle{};
    std::function<ReportRows(const ReportForm&)> rows{};
  };
  // A grid beside spList (spList(1), spList(2) …), listed by the same
  // query: its columns (row formulas included) and its total row of sums;
  // or, with `printed`, a hidden grid that only prints.
  struct Grid {
    QList<Column> columns{};
    Totals totals{};
    std::optional<PrintedGrid> printed{};
  };
  enum class BottomPanel {
    None,
    Filters,  // the find boxes in a strip under the top strip
    Info,     // the customer info strip at the bottom
  };
  // A panel of the info strip: pnlInfo(i) after its label, filled from a
  // hidden column of the current row.
  struct InfoPanel {
    QString label{};  // "비고:"
    int col = 0;
    bool leadingSpace = false;
    int widthTwips = 3000;
  };
  // ---- the stock reports' additions -------------------------------------
  // A group header over columns firstCol..lastCol in the first of two
  // header rows; a column under no group shows its header over both rows.
  struct HeaderGroup {
    int firstCol = 0;
    int lastCol = 0;
    QString text{};
  };
  // The second strip pnlBottom under the top strip's combos: the period
  // (period), and the find boxes, option groups, the window's own buttons
  // and the frame's buttons ("btnPrint", "btnExcel") that `controls`
  // names, in the order they are made.
  struct SecondStrip {
    bool period = false;
    QStringList controls{};
    bool used() const { return period || !controls.isEmpty(); }
  };
  enum class LoadOrder {
    ControlsFirst,  // filters and period, then the grid and the layout file
    SheetFirst,     // the grid and the layout file, then the filters and period
  };
  struct Setup {
    QString name{};     // "FrmRPT_baln"
    QString caption{};  // the design caption
    QList<Side> sides{};
    int widthTwips = 15300;
    int heightTwips = 9195;
    // ---- filters --------------------------------------------------------
    bool period = true;
    QString periodCaption = QStringLiteral("기간:");
    // The period's box chkTerm, captioned periodCaption, in place of the
    // caption: ticked at load; unticked, the filter carries no period.
    bool periodBox = false;
    DateRange::Preset periodPreset = DateRange::PresetCurrentMonth;
    QList<Find> finds{};
    QList<Combo> combos{};
    QList<Option> options{};
    // The option group an opener's preset filter chooses in (FormPreset);
    // empty: the report takes no filter from an opener.
    QString presetFilter{};
    BottomPanel bottom = BottomPanel::None;
    QList<InfoPanel> info{};
    QString f3{};  // the control F3 goes to; empty: the period
    // A double click on a data row (not on a subtotal or the total row)
    // presses this button of the window's own (addButton).
    QString rowButton{};
    LoadOrder loadOrder = LoadOrder::ControlsFirst;
    bool showAtLoad = false;  // the window shows itself at the end of loading
    bool keysPassOn = false;  // F3 … F8 reach the focused control too
    // ---- the grid -------------------------------------------------------
    QList<Column> columns{};
    Trailing trailing{};
    int cursorCol = 1;  // the column of the current cell after a listing
    bool headerSort = false;
    Totals totals{};
    Subtotals subtotals{};
    // ---- print ----------------------------------------------------------
    GridWindow::Print print{};
    Subtitle subtitle{};  // names the listing shown, not the controls at print time
    // A report whose paper is documents of its own (the tax-invoice totals
    // tables) prints them from the filters as they stand, instead of the
    // grid; empty: "인쇄 F7" prints the grid.
    std::function<void(const ReportFilter&)> printDocuments{};
    // ---- the query ------------------------------------------------------
    // A text that refuses the query before anything changes (the grid
    // stays as it is); empty: the query runs.
    std::function<QString(const ReportFilter&)> refusal{};
    QStringList scratchTables{};  // emptied as the window closes
    // Fills the scratch tables the rows are read from; none: rows alone.
    std::function<void(const ReportFilter&)> build{};
    // A build that may run long shows the progress window under this
    // title; empty: none.
    QString buildProgress{};
    std::function<ReportRows(const ReportFilter&)> rows{};
    // For a query that leaves out rows it found by a rule of its own (the
    // bill states): whether the last one found any. Rows found and none
    // listed get no "검색된 결과가 없습니다.". Empty: nothing listed is
    // nothing found.
    std::function<bool()> foundAny{};
    // ---- the stock reports' additions -----------------------------------
    SecondStrip second{};
    // Two header rows when not empty (printed as shown).
    QList<HeaderGroup> headerGroups{};
    // ---- one day, more grids, fixed windows, typed and named filters -----
    // A single date hcDate ("일자:") in place of the period (period false):
    // the filter's start and end date both are that day; F3 goes to it.
    bool oneDay = false;                              // today at load
    QString oneDayCaption = QStringLiteral("일자:");  // in the second strip when it names "hcDate"
    // Grids beside spList, laid out top to bottom gridsPerColumn at a time,
    // then the next column; each column as wide as its grids' columns.
    QList<Grid> grids{};
    int gridsPerColumn = 1;
    // Left free under the grids for the window's own panel (its sums).
    int gridsFooterTwips = 0;
    // With grids: the rows of spList and then of each further grid, from
    // one query (in place of rows).
    std::function<std::vector<ReportRows>(const ReportFilter&)> gridRows{};
    // Off: no button, and the key does nothing.
    bool printable = true;
    bool exportable = true;
    GridWindow::Layout layout = GridWindow::Layout::Kept;
    bool fixedSize = false;     // a fixed border, no maximise button
    QList<TextFilter> texts{};  // after the find boxes and combos
    // printDocuments takes the filter of the listing shown rather than the
    // controls as they stand (nothing listed yet: nothing to print).
    bool printShown = false;
  };
  // What an opener hands a report after InitForm: the customer, the period
  // and the options it chooses. An option without a key acts as a click;
  // a remembered one is only chosen, its key left as the user set it (an
  // opener that wants a listing calls QueryList once after the preset).
  struct Preset {
    std::optional<FilterChoice> customer{};
    std::optional<std::pair<QString, QString>> period{};  // start, end
    QHash<QString, int> options{};
    // Find boxes and combos chosen by name (a combo by its code).
    QHash<QString, FilterChoice> choices{};
    // Values of the opener's that the query reads from the filter's
    // choices by name (a kind, a sub-account); they stay for the window.
    QHash<QString, QString> values{};
  };

  explicit ReportForm(Setup setup, QWidget* parent = nullptr);
  ~ReportForm() override;

  // The side (0 purchase, 1 sale) and the kind of list: caption, the
  // side's headers, the customer box's filter, from the side whose side and
  // kind match. Another pair changes nothing. No query.
  void InitForm(int busimode, int kind = 0) override;
  void applyPreset(const Preset& preset);
  // An opener's customer, period and filter (in Setup::presetFilter); a
  // report has no automatic mode.
  bool takePreset(const FormPreset& preset) override;
  int busimode() const { return m_busimode; }

  // The query as btnQuery runs it (a full build); the grid takes the focus
  // when it has rows.
  void QueryList();
  // Lists anew; with relistOnly the scratch tables of the build shown are
  // listed again instead of built.
  void Refresh_Sheet(bool relistOnly = false);
  // "인쇄 F7": the report's documents, or the grid.
  void PrintReport();
  // The filters as the controls hold them now.
  ReportFilter currentFilter() const;
  // The filters of the listing shown (what its print names).
  const ReportFilter& shownFilter() const { return m_shown; }
  // The rows of a kind, in grid order.
  QList<int> rowsOf(RowKind kind) const;
  RowKind rowKind(int row) const;

  DateRange* hmDate() const { return m_hmDate; }
  ucFindBox* findBox(const QString& name) const;
  QAbstractButton* optionButton(const QString& name, int index = 0) const;
  QCheckBox* chkTerm() const { return m_chkTerm; }  // null without a period box
  QLabel* infoPanel(int index) const;
  DateField* hcDate() const { return m_hcDate; }  // null without a one-day filter
  // spList for 0, the Setup's further grids after it; null beyond.
  sheet::SpreadGrid* grid(int index) const;
  TextField* textFilter(const QString& name) const { return m_texts.value(name); }
  CodeCombo* combo(const QString& name) const { return m_combos.value(name); }
  // "엑셀 F8": every grid after one question.
  void ExportReport();
  // The printed grid `index` (as grid() counts) filled and on paper.
  void PrintGrid(int index);

  // The customer info strip for a row; empty on a total row or none.
  void ShowCustInfo(int row);
  void ClearCustInfo();

 protected:
  // A button of the window's own beside the frame's, before "조회 F5".
  QAbstractButton* addButton(const QString& name, const QString& caption,
                             std::function<void()> action);
  // A key of the window's own, kept or passed on as the frame's keys are.
  void addReportKey(int key, std::function<void()> action);
  const Setup& setup() const { return m_setup; }

  QString printSubtitle() const override;
  QString printTitle() const override;
  bool queryUnload() override;
  void layoutList() override;
  bool event(QEvent* event) override;

 private:
  class KeyPreview;
  void buildStrips();
  void buildFilters(QHBoxLayout* row, QWidget* strip);
  void buildOptions(QHBoxLayout* row, QWidget* strip, bool filterStrip);
  void buildInfoStrip();
  void loadControls();
  void InitSheet();
  void restoreOptions();
  void optionClicked(const Option& option, int index);
  // The option as a choice shows it; its layout applied.
  void selectOption(const Option& option, int index);
  int chosen(const Option& option) const;
  // The layout of a choice on the grid: headers, traded columns, types.
  void applyLayout(const Option& option, int index);
  // The width a column keeps in the layout file: the one it has with
  // every traded column as the design shows it.
  double keptWidth(int col) const;
  void saveTradedWidths(int col);
  // What the listing made with these options has of the layouts.
  Totals totalsOf(const ReportFilter& f) const;
  Subtotals subtotalsOf(const ReportFilter& f) const;
  // The trailing columns for the filter, the kinds' column after them.
  void setTrailing(const ReportFilter& f);
  void typeColumn(int col, ColumnType type);
  void typePercentColumn(int col);
  int fixedCols() const { return int(m_setup.columns.size()); }
  // `control`: the option, combo or find box whose change it is.
  void changed(OnChange action, const QString& control);
  bool sameBuild(const ReportFilter& f, const QString& except) const;
  void rowDoubleClicked(int row);
  void emptyGrid();
  bool runBuild(const ReportFilter& f);
  void fill(const ReportRows& rows, const Totals& totals, const Subtotals& subtotals);
  void addTotalRow();
  void markRows(int from, RowKind kind);
  void focusF3();
  void fillRow(int row, const ReportRow& data);
  // A row's cells into columns 1 to `lastCol` of a sheet: numbers as values,
  // everything else as its text, empty cells left empty.
  static void putCells(sheet::Sheet& s, int row, const QVariantList& cells, int lastCol);
  // The frame's additions for one day, grids, switches and typed filters.
  void buildDay(QHBoxLayout* row, QWidget* strip);
  void buildTexts(QHBoxLayout* row, QWidget* strip);
  void buildGrids();
  void dropSwitchedOff();
  void paintColumns(sheet::SpreadGrid& grid, const QList<Column>& columns);
  void fillGrids(const std::vector<ReportRows>& rows);
  void applyValues(const Preset& preset);
  void addFilters(ReportFilter& f) const;
  bool listed() const { return m_listed; }
  void focusFirstGrid();
  // ---- printed grids (ReportForm_print.cpp) ------------------------------
  void buildPrintedGrids();
  bool printedOnly(int index) const;  // as grid() counts

  // ---- the stock reports' additions (ReportForm_stock.cpp) ---------------
  // Whether a control named in the second strip is made in `row`.
  bool standsIn(const QString& name, const QLayout* row) const;
  void buildSecondStrip();
  // The frame's buttons the second strip names, moved there.
  void placeFrameButtons();
  void restoreCombos();
  void rememberCombo(const QString& name);
  void designStockColumns();
  void insertSubtotals(const Subtotals& sub, bool totalRow);

  Setup m_setup;
  int m_busimode = -1;
  int m_kind = 0;                          // of the side InitForm took
  QHBoxLayout* m_secondRow = nullptr;      // in pnlBottom, with SecondStrip
  QHBoxLayout* m_secondButtons = nullptr;  // the window's own buttons there

  DateRange* m_hmDate = nullptr;
  QCheckBox* m_chkTerm = nullptr;
  QHBoxLayout* m_topRow = nullptr;
  QWidget* m_firstButton = nullptr;
  QHash<QString, ucFindBox*> m_finds;
  QHash<QString, CodeCombo*> m_combos;
  QHash<QString, QList<QAbstractButton*>> m_options;
  QList<QLabel*> m_info;
  int m_kindCol = 0;  // the hidden column that keeps each row's kind through a sort
  ReportFilter m_shown;
  bool m_building = false;
  KeyPreview* m_keys = nullptr;
  DateField* m_hcDate = nullptr;
  QList<sheet::SpreadGrid*> m_grids;  // the further grids
  QHash<QString, TextField*> m_texts;
  QHash<QString, QString> m_values;
  bool m_listed = false;  // a listing was made (the filter shown is one)
};
