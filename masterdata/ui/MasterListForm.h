#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

#include "common/ui/GridWindow.h"
#include "common/ui/form_look.h"
#include "masterdata/master_lists.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/MasterGrid.h"

class CodeCombo;
class CommandButton;
class HCLimit;
class QFrame;
class QHBoxLayout;
class QLabel;
class TextField;

// The list window of a master-data entity (FrmOffice_admin,
// FrmSHouse_admin, FrmLUser_admin, …): a child window of the main window
// with the row limiter, the record count and print / export / help / close
// on the top strip (pnlTop), the search field, match mode, search word and
// query / add / edit / delete on the second strip (pnlBottom), and the grid
// spList in pnlList. Its place, size and column widths are kept in its
// layout file.
//
// A list window is declared by its Setup: the look (caption, size,
// columns, search keys, print), the strips it has, and its data: the rows
// of a search, the record count, the grid row of a saved record, the
// editor, the delete. The concrete window adds only its editor's callback
// by name (`SyncUpdate<Entity>(QWidget* Frm, int eUpdateMode)`, a
// Q_INVOKABLE that hands over to syncUpdate(): mode 1 appends a row and
// counts again, mode 2 rewrites the active row) and what is its own
// (tabs, a second grid) through the virtual hooks and the strips' room for
// extra controls.
//
// Adding opens the editor in mode 1 with "계속 등록하기" shown and ticked,
// centred below pnlBottom; editing opens it in mode 2 on the active row's
// code, centred below pnlTop. Opened from the menu, the grid has the focus
// (the search word while nothing is listed), or the search word when the
// Setup says so.
//
// Keys (the window sees them before its controls): F2 add, F3 the search
// word (Shift+F3 the search field, Ctrl+F3 the match mode), F4 delete, F5
// the list again, F7 print, F8 export; Enter in the search word queries;
// Enter or a double click in the grid edits; the right mouse button opens
// the grid menu. F2 and F4 act only while their buttons are enabled.
class MasterListForm : public GridWindow {
  Q_OBJECT

 public:
  using Print = GridWindow::Print;  // its title: "사업장 목록"
  enum class OpenFocus { Grid, Search };
  struct Setup {
    QString name{};     // "FrmOffice_admin"
    QString caption{};  // "사업장(지점) 관리"
    int widthTwips = 11085;
    int heightTwips = 9075;
    QList<MasterColumn> columns{};
    QList<FindKey> findKeys{};
    int defaultFindKey = 1;
    int activeCol = 2;  // the column the active cell takes after a refresh
    int codeCol = 1;    // the column a record's code is read from
    bool numericCode = true;
    Print print{};
    bool searchControls = true;  // search field, match mode and word on pnlBottom
    bool rowLimiter = true;
    bool recordCount = true;  // "전체 자료수" on pnlTop
    OpenFocus openFocus = OpenFocus::Grid;
    // Opened on an empty list, the editor comes up at once for a first
    // record, as "추가 F2" opens it.
    bool addWhenEmpty = false;
    // False: a list whose grid is typed into (the opening stock): no add
    // or edit button, F2 opens nothing, and Enter or a double click in the
    // grid are the grid's own.
    bool editButtons = true;
    // ---- the data ----
    // The grid rows (column 1 first) of a search: the chosen field's
    // columns, the typed word (empty: every record), the match mode. May
    // throw DbException: the list shows the error box and stays empty.
    std::function<GridRows(const ListSearch&, const RowLimit&)> rows{};
    std::function<int()> count{};  // "전체 자료수"
    // The grid row of the record the editor has just saved, from its fields.
    std::function<QStringList(const MasterEditForm&)> rowFromEditor{};
    EditorMaker editor{};
    // Before a delete: the refusals of records never deleted, the question.
    // Empty: "먼저 그리드에서 삭제할 자료를 선택하세요." without a row, else
    // the question.
    std::function<bool(const QString& code)> confirmDelete{};
    // The delete with its checks, every refusal told; true when deleted.
    // Empty: the list deletes nothing and shows no delete button.
    std::function<bool(const QString& code)> remove{};
  };

  explicit MasterListForm(Setup setup, QWidget* parent = nullptr);

  // The records for the search into the grid; the active row stays when it
  // still exists, else row 1. None found in the shown window: the notice.
  void Refresh_Sheet();
  // "전체 자료수": every record of the table, whatever the grid shows.
  virtual void ShowRecCount();
  // The active row's code; empty when there is no row (a numeric code of 0
  // counts as none).
  QString GetSelCode() const;

  void QueryList();     // btnQuery: the list, then the grid has the focus
  void AddRecord();     // btnRecAdd
  void EditRecord();    // btnRecEdit
  void DeleteRecord();  // btnRecDel

  CodeCombo* cmbFindKey() const { return m_cmbFindKey; }
  CodeCombo* cmbFindOP() const { return m_cmbFindOP; }
  TextField* htName() const { return m_htName; }
  HCLimit* hclimit() const { return m_hclimit; }
  QLabel* lblRecCount() const { return m_lblRecCount; }

 protected:
  // ---- room for what a list has of its own -----------------------------------
  void addTopControl(QWidget* control, StripPlace place);
  void addSearchControl(QWidget* control, StripPlace place);
  // What pnlList holds is placed by layoutList (GridWindow); the grid
  // fills it by default.

  // ---- the data, from the Setup unless a window has its own ------------------
  virtual GridRows listRows(const ListSearch& search, const RowLimit& limit);
  // The same rows handed over one at a time as they are read, which is how
  // the grid is filled; listRows' rows by default, a list that reads them
  // forward hands each over as it comes.
  virtual void eachListRow(const ListSearch& search, const RowLimit& limit,
                           const GridRowSink& each);
  virtual int recordCount();
  virtual QStringList rowFromEditor(const MasterEditForm& editor);
  virtual MasterEditForm* createEditor();
  virtual bool confirmDelete(const QString& code);
  virtual bool DeleteRec(const QString& code);
  // What the editor is opened with besides the mode (SetFormMode's trade
  // side or class code); nothing by default.
  virtual QVariant editorPreset(int mode) const {
    Q_UNUSED(mode);
    return QVariant();
  }
  // The print's subtitle (a tab's caption) is printSubtitle (GridWindow);
  // empty by default.

  // The callback's work; returns the row written (0 none).
  int syncUpdate(QWidget* editor, int eUpdateMode);
  // The same for a row the window made itself (a callback of values).
  int syncRow(const QStringList& row, int eUpdateMode);
  const Setup& setup() const { return m_setup; }
  // The focus as the window opens: the grid, or the search word.
  void focusOnOpen();

  void firstShown() override;
  void focusWindow() override;

 private:
  void buildTopStrip();
  void buildSearchStrip();
  void FillFindKeyCombo();
  void focusGrid();

  Setup m_setup;
  QHBoxLayout* m_topRow = nullptr;
  QHBoxLayout* m_searchRow = nullptr;
  HCLimit* m_hclimit;
  QLabel* m_lblRecCount;
  CodeCombo* m_cmbFindKey;
  CodeCombo* m_cmbFindOP;
  TextField* m_htName;
};
