#pragma once

#include <QList>
#include <QString>

#include "common/ui/MasterGrid.h"
#include "common/ui/forms.h"

class CodeCombo;
class CommandButton;
class HCLimit;
class MasterEditForm;
class QFrame;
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
// Adding opens the entity's editor in mode 1 with "계속 등록하기" shown and
// ticked, centred below pnlBottom; editing opens it in mode 2 on the active
// row's code, centred below pnlTop. The editor calls back the concrete
// window's `SyncUpdate<Entity>(QWidget* Frm, int eUpdateMode)`, a
// Q_INVOKABLE that hands over to syncUpdate(): mode 1 appends a row (and
// counts again), mode 2 rewrites the active row.
//
// Keys (the window sees them before its controls): F2 add, F3 the search
// word (Shift+F3 the search field, Ctrl+F3 the match mode), F4 delete, F5
// the list again, F7 print, F8 export; Enter in the search word queries;
// Enter or a double click in the grid edits; the right mouse button opens
// the grid menu. F2 and F4 act only while their buttons are enabled.
class MasterListForm : public FormBase {
  Q_OBJECT

 public:
  struct FindKey {
    QString caption;
    QString columns;  // the column expression handed to the search condition
  };
  struct Setup {
    QString name;     // "FrmOffice_admin"
    QString caption;  // "사업장(지점) 관리"
    int widthTwips = 11085;
    int heightTwips = 9075;
    QList<MasterColumn> columns;
    QList<FindKey> findKeys;
    int defaultFindKey = 1;
    int activeCol = 2;  // the column the active cell takes after a refresh
    bool numericCode = true;
    QString printTitle;  // "사업장 목록"
  };

  explicit MasterListForm(Setup setup, QWidget* parent = nullptr);

  // The records for the search into the grid; the active row stays when it
  // still exists, else row 1. None found in the shown window: the notice.
  void Refresh_Sheet();
  // "전체 자료수": every record of the table, whatever the grid shows.
  void ShowRecCount();
  // The active row's code; empty when there is no row (a numeric code of 0
  // counts as none).
  QString GetSelCode() const;

  void QueryList();     // btnQuery: the list, then the grid has the focus
  void AddRecord();     // btnRecAdd
  void EditRecord();    // btnRecEdit
  void DeleteRecord();  // btnRecDel
  void PrintList();     // btnPrint
  void ExportList();    // btnExcel

  sheet::SpreadGrid* spList() const { return m_spList; }
  CodeCombo* cmbFindKey() const { return m_cmbFindKey; }
  CodeCombo* cmbFindOP() const { return m_cmbFindOP; }
  TextField* htName() const { return m_htName; }
  HCLimit* hclimit() const { return m_hclimit; }
  QLabel* lblRecCount() const { return m_lblRecCount; }
  QFrame* pnlTop() const { return m_pnlTop; }
  QFrame* pnlBottom() const { return m_pnlBottom; }
  QFrame* pnlList() const { return m_pnlList; }
  CommandButton* button(const QString& name) const;

 protected:
  // ---- the entity ------------------------------------------------------------
  // The grid rows (column 1 first) for the search: the chosen field's
  // columns, the typed word (empty: every record), the match mode text.
  virtual MasterRows listRows(const QString& columns, const QString& word, const QString& matchMode,
                              const RowLimit& limit) = 0;
  virtual int recordCount() = 0;
  // The grid row of the record the editor has just saved, from its fields.
  virtual QStringList rowFromEditor(const MasterEditForm& editor) = 0;
  virtual MasterEditForm* createEditor() = 0;
  // Before a delete: the message when there is no row (empty code), the
  // refusals of records never deleted, the question. True to go on.
  virtual bool confirmDelete(const QString& code) = 0;
  // The delete with its checks; every refusal told. True when deleted.
  virtual bool DeleteRec(const QString& code) = 0;

  // The callback's work; returns the row written (0 none).
  int syncUpdate(QWidget* editor, int eUpdateMode);
  // Places what pnlList holds; the grid fills it by default.
  virtual void layoutList();
  const Setup& setup() const { return m_setup; }

  bool queryUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildTopStrip();
  void buildSearchStrip();
  void FillFindKeyCombo();
  void addKey(const QKeySequence& key, void (MasterListForm::*action)());
  void closeWindow();
  void focusGrid();

  Setup m_setup;
  bool m_opened = false;
  QFrame* m_pnlTop;
  QFrame* m_pnlBottom;
  QFrame* m_pnlList;
  HCLimit* m_hclimit;
  QLabel* m_lblRecCount;
  CodeCombo* m_cmbFindKey;
  CodeCombo* m_cmbFindOP;
  TextField* m_htName;
  sheet::SpreadGrid* m_spList;
};
