#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "business/pickers.h"
#include "common/ui/MasterGrid.h"
#include "common/ui/forms.h"

class CommandButton;
class FindFieldList;
class FrmFindFldList;
class HCLimit;
class MasterEditForm;
class QFrame;
class TextField;

// The picker of a master-data entity (FrmOffice_sel, FrmSHouse_sel,
// FrmLUser_sel, …): a modal dialog over the matches of a typed word, with
// the search box txtinput, its search-field selector (btnShowFindFld,
// Shift+F3), the row limiter and add / edit / choose / close on pnlTop, and
// the grid spList in pnlList.
//
// The protocol: the caller creates the picker and calls FindRecords(word);
// with exactly one match Result() holds it at once (code, U+0000, name)
// and the window is never shown; with several the caller shows it modally
// and reads Result() after it has closed (empty when the user closed it
// without choosing); then the caller deletes it. MasterPicker wraps a
// picker for SelectRecord and the find boxes.
//
// Adding opens the entity's editor in mode 1 with "계속 등록하기" shown but
// not ticked, editing in mode 2 on the active row, both centred below
// pnlTop; the editor calls back the concrete picker's
// `SyncUpdate<Entity>(QWidget* Frm, int eUpdateMode)`, which hands over to
// syncUpdate(): a new record is appended as the last row, unsorted.
class MasterPickForm : public DialogBase {
  Q_OBJECT

 public:
  struct Setup {
    QString name;             // "FrmOffice_sel"; also the selector's and limiter's key
    QString caption;          // "사업장(지점) 검색"
    int clientWidth = 10860;  // twips
    int clientHeight = 7620;
    QList<MasterColumn> columns;
    bool numericCode = true;
    // Adds the searchable fields, ticks the defaults and restores the
    // user's choices (the entity's setUpPickerFields).
    void (*searchFields)(FindFieldList& fields) = nullptr;
  };

  explicit MasterPickForm(Setup setup, QWidget* parent = nullptr);
  ~MasterPickForm() override;

  // Lists the matches of the word and returns their number; one is taken
  // into Result at once, several take the grid out of the tab order.
  // `argument` narrows the search of pickers that take one.
  Q_INVOKABLE virtual int FindRecords(const QString& sFWord, const QString& argument = QString());
  QString Result() const { return m_result; }
  // The matches of the search box's word.
  void Refresh_Sheet();

  void SearchFromBox();      // Enter in txtinput
  void ChooseRecord();       // btnSel, Enter or a double click in the grid
  void AddRecord();          // btnRecAdd, F2
  void EditRecord();         // btnRecEdit
  void ShowFieldSelector();  // btnShowFindFld, Shift+F3

  sheet::SpreadGrid* spList() const { return m_spList; }
  TextField* txtinput() const { return m_txtinput; }
  HCLimit* hclimit() const { return m_hclimit; }
  FrmFindFldList* fieldSelector() const { return m_selector; }
  QFrame* pnlTop() const { return m_pnlTop; }
  CommandButton* button(const QString& name) const;

 protected:
  // ---- the entity ------------------------------------------------------------
  // The rows (column 1 first) of the visible records matching the word in
  // the ticked fields; an empty word or no ticked field lists every one.
  virtual MasterRows pickRows(const FindFieldList& fields, const QString& word,
                              const RowLimit& limit) = 0;
  virtual QStringList rowFromEditor(const MasterEditForm& editor) = 0;
  virtual MasterEditForm* createEditor() = 0;
  // Whether the session may open this record for editing; a refusal has
  // told the user why. Every record by default.
  virtual bool mayEdit(const QString& code) {
    Q_UNUSED(code);
    return true;
  }

  // The callback's work; returns the row written (0 none).
  int syncUpdate(QWidget* editor, int eUpdateMode);
  const Setup& setup() const { return m_setup; }

  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildTopPanel();
  void focusGridWithRows();

  Setup m_setup;
  QString m_result;
  QFrame* m_pnlTop;
  QFrame* m_pnlList;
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
