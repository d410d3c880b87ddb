#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "business/pickers.h"
#include "common/ui/form_look.h"
#include "masterdata/master_lists.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/MasterGrid.h"
#include "masterdata/ui/PickDialog.h"

class CommandButton;
class FrmFindFldList;
class HCLimit;
class QFrame;
class QHBoxLayout;
class TextField;

// The picker of a master-data entity (FrmOffice_sel, FrmSHouse_sel,
// FrmLUser_sel, …): a modal dialog over the matches of a typed word, with
// the search box txtinput, its search-field selector (btnShowFindFld,
// Shift+F3), the row limiter and add / edit / choose / close on pnlTop, and
// the grid spList in pnlList.
//
// The protocol: the caller creates the picker and calls FindRecords(word,
// argument); with exactly one match Result() holds it at once and the
// window is never shown; with several the caller shows it modally and
// reads Result() after it has closed (empty when the user closed it
// without choosing); then the caller deletes it. MasterPicker wraps a
// picker for SelectRecord and the find boxes.
//
// A picker is declared by its Setup: the look, the columns its Result is
// made of and their separator (code, U+0000, name by default; the account
// pickers join with a blank), a mark column where several rows may be
// chosen, and its data: the rows of a search, the grid row of a saved
// record, the editor (none: the picker only chooses), the delete (where a
// picker deletes). The concrete picker adds its editor's callback by name
// (`SyncUpdate<Entity>(QWidget* Frm, int eUpdateMode)` handing over to
// syncUpdate(): a new record is appended as the last row, unsorted).
//
// Adding opens the editor in mode 1 with "계속 등록하기" shown (ticked where
// the Setup says so), editing in mode 2 on the active row, both centred
// below pnlTop.
class MasterPickForm : public PickDialog {
  Q_OBJECT

 public:
  struct Setup {
    QString name{};           // "FrmOffice_sel"; also the selector's and limiter's key
    QString caption{};        // "사업장(지점) 검색"
    int clientWidth = 10860;  // twips
    int clientHeight = 7620;
    QList<MasterColumn> columns{};
    int codeCol = 1;  // the column a change reads its code from
    bool numericCode = true;
    // Result: the texts of these columns of the chosen row, joined.
    QList<int> resultColumns{1, 2};
    QString resultSeparator{QChar(0)};
    // A picker that takes several rows: its Mark column, and what joins
    // the results of the marked rows. 0: one row only.
    int markCol = 0;
    QString rowsSeparator{};
    // Moving past the last row with the keyboard wraps to the first, and
    // before the first to the last.
    bool wrapRows = false;
    // Told when the user chooses while no row is active.
    QString chooseRowText{QStringLiteral("리스트에서 자료를 선택하세요.")};
    bool searchBox = true;  // txtinput with its field selector (F3, Shift+F3)
    bool rowLimiter = true;
    // The searchable fields in the selector's order, each ticked unless the
    // user chose otherwise (the entity's pickerFields()); the user's
    // choices are remembered under the picker's name.
    QList<SelectorField> searchFields{};
    // ---- the data ----
    // The rows (column 1 first) of the records matching the word in the
    // ticked fields; an empty word or no ticked field lists every one. May
    // throw DbException: the list shows the error box and stays empty.
    std::function<GridRows(const PickSearch&, const RowLimit&)> rows{};
    std::function<QStringList(const MasterEditForm&)> rowFromEditor{};
    EditorMaker editor{};  // empty: the picker only chooses
    // "계속 등록하기" of the editor opened to add: shown, or shown and ticked.
    MasterEditForm::ContinueAdd addContinue = MasterEditForm::ContinueAdd::Shown;
    // Whether the session may open this record for editing; a refusal has
    // told the user why. Empty: every record.
    std::function<bool(const QString& code)> mayEdit{};
    // A picker that deletes ("삭제 F4", F4): the question (empty: as the
    // lists ask) and the delete, every refusal told.
    std::function<bool(const QString& code)> confirmDelete{};
    std::function<bool(const QString& code)> remove{};
  };

  explicit MasterPickForm(Setup setup, QWidget* parent = nullptr);
  ~MasterPickForm() override;

  // Lists the matches of the word and returns their number; one is taken
  // into Result at once, several take the grid out of the tab order.
  // `argument` narrows the search of pickers that take one.
  Q_INVOKABLE virtual int FindRecords(const QString& sFWord, const QString& argument = QString());
  QString Result() const { return m_result; }
  // The matches of the search box's word. A picker that lists otherwise
  // (by a class chosen beside the grid) fills the grid itself.
  virtual void Refresh_Sheet();

  void SearchFromBox();      // Enter in txtinput
  void ChooseRecord();       // btnSel, Enter or a double click in the grid
  void AddRecord();          // btnRecAdd, F2
  void EditRecord();         // btnRecEdit
  void DeleteRecord();       // btnRecDel, F4
  void ShowFieldSelector();  // btnShowFindFld, Shift+F3

  sheet::SpreadGrid* spList() const { return m_spList; }
  TextField* txtinput() const { return m_txtinput; }
  HCLimit* hclimit() const { return m_hclimit; }
  FrmFindFldList* fieldSelector() const { return m_selector; }
  QFrame* pnlTop() const { return m_pnlTop; }
  QFrame* pnlList() const { return m_pnlList; }
  CommandButton* button(const QString& name) const;
  // What the caller handed FindRecords besides the word.
  QString argument() const { return m_argument; }

 protected:
  // ---- room for what a picker has of its own ---------------------------------
  void addTopControl(QWidget* control, StripPlace place);
  // Places what pnlList holds (a class list beside the grid); the grid
  // fills it by default.
  virtual void layoutList();

  // ---- the data, from the Setup unless a picker has its own ------------------
  virtual GridRows pickRows(const PickSearch& search, const RowLimit& limit);
  virtual QStringList rowFromEditor(const MasterEditForm& editor);
  virtual MasterEditForm* createEditor();
  virtual bool mayEdit(const QString& code);
  // Whether a record may be added now; a refusal has told the user why.
  virtual bool mayAdd() { return true; }
  // The result of one row: the Setup's columns joined by its separator.
  virtual QString resultOf(int row) const;
  // Runs after each listing has filled the grid (the look of some rows).
  virtual void afterRefresh() {}
  // What the editor is opened with besides the mode (a customer's side).
  virtual QVariant editorPreset(int mode) const {
    Q_UNUSED(mode);
    return QVariant();
  }

  // The callback's work; returns the row written (0 none).
  int syncUpdate(QWidget* editor, int eUpdateMode);
  // The same for a row the picker made itself (a callback of values).
  int syncRow(const QStringList& row, int eUpdateMode);
  const Setup& setup() const { return m_setup; }
  void setResult(const QString& result) { m_result = result; }
  // Whether the last listing ended in the error box: FindRecords answers -1
  // and the search box says nothing more. A picker that lists by itself
  // keeps it.
  bool readFailed() const { return m_readFailed; }
  void setReadFailed(bool failed) { m_readFailed = failed; }
  // Whether the marked rows are the choice: a picker whose callers decide
  // if several rows may be chosen turns its marks off for the others (the
  // active row is then the choice, whatever is marked). On by default.
  void setMarking(bool on) { m_marking = on; }
  bool marking() const { return m_marking && m_setup.markCol > 0; }

  void showEvent(QShowEvent* event) override;

 private:
  void buildTopPanel();
  void toggleMark(int row);

  Setup m_setup;
  QString m_result;
  QString m_argument;
  bool m_marking = true;
  bool m_readFailed = false;  // the last listing ended in the error box
  QFrame* m_pnlTop;
  QFrame* m_pnlList;
  QHBoxLayout* m_topRow = nullptr;
  TextField* m_txtinput;
  HCLimit* m_hclimit;
  FrmFindFldList* m_selector;
  sheet::SpreadGrid* m_spList;
};

// A picker created for one search of the find-or-create protocol
// (SelectRecord, the find boxes): shown below the caller's control with its
// horizontal alignment (PositionFormAt), deleted with this object.
class MasterPicker : public PickerWindow {
 public:
  MasterPicker(MasterPickForm* form, QWidget* anchor, int alignment);
  ~MasterPicker() override;
  int FindRecords(const QString& word, const QString& argument) override;
  void showModal() override;
  QString Result() const override;
  MasterPickForm* form() const { return m_form.get(); }

 private:
  std::unique_ptr<MasterPickForm> m_form;
  QPointer<QWidget> m_anchor;
  int m_alignment;
};
