#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>
#include <span>

#include "business/pickers.h"
#include "common/ui/TextField.h"
#include "common/ui/forms.h"
#include "masterdata/master_fields.h"

class CaptionPanel;
class CommandButton;
class QCheckBox;
class QLabel;
class QLineEdit;

// The editor of a master-data entity (FrmOffice_save, FrmSHouse_save,
// FrmLUser_save, …): a modal dialog over one record, opened by a list, a
// picker or a find box.
//
// The opener creates it, calls SetFormMode(mode, caller, param) (or the
// variant with a preset: the trade side of a customer, the class code of a
// product), may show and tick chkContinueAdd, places and shows it modally
// (RunEditor does all of this). After every save the editor calls back its
// caller by name: by default `<Setup::callback>(QWidget* Frm, int
// eUpdateMode)` (1 added, 2 changed) with itself as Frm, the caller reading
// the saved record from the editor's field array (htField, by index) during
// the call; an editor whose callers take values instead overrides
// callBack. A new record's code, U+0000 and name stay in AddedRec.
//
// A concrete editor adds its fields in its constructor (addFields with a
// table of FieldPlace, applyFieldRules with its store's fields, addInput for
// combos, dates, find boxes and check boxes in their place in the tab
// order, setUpAddress), then calls loadForm(), and implements DispRec and
// SaveRec over its entity's store.
class MasterEditForm : public DialogBase {
  Q_OBJECT

 public:
  enum Mode { kModeNone = 0, kModeNew = 1, kModeEdit = 2 };

  struct Setup {
    QString name{};           // "FrmOffice_save"
    QString designCaption{};  // shown until SetFormMode: "사업장(지점) 추가, 수정"
    QString entity{};     // "사업장(지점)": "… - 『신규입력』", "… - 『수정』"
    QString callback{};   // "SyncUpdateBPlace"
    int clientWidth = 0;  // twips
    int clientHeight = 0;
    int codeField = 0;   // -1: no code field and no auto-code box (a code the database gives)
    int nameField = 1;   // has the focus when the code field is locked
    int paramField = 1;  // a new record's param is put here
    // The auto-code box is remembered per workstation under this name and
    // "_AutoCode" ("NewCust" keeps "NewCust_AutoCode"); empty: `name`.
    QString autoCodeName{};
    // Told when a key is typed into the code field the auto code has
    // locked in a new record ("자동에 체크된 경우 코드는 입력할 수 없습니다.");
    // empty: the key is taken silently.
    QString autoCodeLockedText{};
  };

  // One field of the array with its label panel pnlLabel(label) on one row;
  // places in twips.
  struct FieldPlace {
    int index = 0;
    int label = -1;  // the label panel's index; -1 none
    QString caption{};
    int left = 0;
    int top = 0;
    int labelWidth = 0;
    int width = 0;
    bool hidden = false;  // in the array (its text read by callers), never shown
    bool tabStop = true;  // false: reached by the mouse only
  };

  explicit MasterEditForm(Setup setup, QWidget* parent = nullptr);

  // Mode 1 new record (a non-empty param fills the param field), 2 the
  // record whose code is param. `Frm`, when given, is called back after
  // each save.
  Q_INVOKABLE void SetFormMode(int Mode, QWidget* Frm, const QString& param);
  // The same with the trade side a new customer starts on, or the class a
  // new product belongs to; afterFormMode gets it.
  Q_INVOKABLE void SetFormMode(int Mode, int custtype, QWidget* Frm, const QString& param);
  Q_INVOKABLE void SetFormMode(int Mode, const QString& classcode, QWidget* Frm,
                               const QString& param);
  // Code, U+0000 and name of the record added last; empty when none.
  QString AddedRec() const { return m_addedRec; }
  int mode() const { return m_mode; }
  // What the opener handed SetFormMode besides the mode: a trade side
  // (int), a class code (text); invalid when nothing.
  QVariant preset() const { return m_preset; }

  // The field array; null for an index the editor does not use.
  TextField* htField(int index) const { return m_fields.value(index); }
  // The field's text as it is stored: an amount as its plain number.
  QString fieldText(int index) const;
  // The field texts by index into a record of the entity's store
  // (FieldRecord<N>, or any type with a default constructor and
  // operator[](int)).
  template <typename Record>
  Record fieldRecord() const {
    Record record;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
      record[it.key()] = fieldText(it.key());
    return record;
  }

  QCheckBox* chkAutoCode() const { return m_chkAutoCode; }
  QCheckBox* chkContinueAdd() const { return m_chkContinueAdd; }
  CommandButton* btnSave() const { return m_btnSave; }
  CommandButton* btnClose() const { return m_btnClose; }
  CommandButton* btnZipcode() const { return m_btnZipcode; }

  // Every field emptied (number and amount fields "0"), every input added
  // to be cleared cleared (a combo to its first entry, a date and a find
  // box emptied, a check box unticked); the focus to the first input the
  // user types into. An editor that keeps more overrides it.
  virtual void ClearFields();
  // btnSave and F2: the store's checks and save, the callback, the notice,
  // then the next record (continue box ticked) or closing. True when saved.
  bool Save();

  enum class ContinueAdd { Hidden, Shown, Ticked };
  // How lists and pickers open their editor: SetFormMode (with the preset
  // when valid), the continue box, centred just below `anchor`, modal;
  // deleted afterwards.
  static void RunEditor(MasterEditForm* editor, int mode, QWidget* caller, const QString& param,
                        ContinueAdd box, QWidget* anchor, const QVariant& preset = QVariant());

 protected:
  // ---- building, in the concrete constructor --------------------------------
  TextField* addField(const FieldPlace& place);
  void addFields(const QList<FieldPlace>& places);
  // A field and its label on one row, places in twips (addField of a
  // FieldPlace without its switches).
  TextField* addField(int index, int labelIndex, const QString& caption, int left, int top,
                      int labelWidth, int fieldWidth);
  // An input besides the field array (a combo, a date, a find box, a check
  // box) in its place in the tab order, after what was added before it;
  // ClearFields clears it unless it is to keep its state.
  enum class OnClear { Clear, Keep };
  void addInput(QWidget* input, OnClear onClear = OnClear::Clear);
  // Input limit (characters) and kind of each field from the store's list
  // of fields.
  void applyFieldRules(const QList<EditorField>& fields);
  // The post-code behaviour: a change of the post code empties the first
  // address line; Enter in it looks the address up while that line is
  // empty (then the second line has the focus), else moves to `nextField`;
  // btnZipcode, beside the post code, looks it up.
  void setUpAddress(int zipField, int addr1Field, int addr2Field, int nextField);
  // The loading steps after the fields exist: the tab order, the auto-code
  // box from the workstation's settings, then ClearFields.
  void loadForm();
  // Shows a record in the fields, in the order of the store's list (the
  // post code before the first address line it empties); amounts with
  // their separators.
  void showRecord(const QList<EditorField>& fields, std::span<const QString> record);
  template <int N>
  void showRecord(const QList<EditorField>& fields, const FieldRecord<N>& record) {
    showRecord(fields, record.texts());
  }

  // ---- the entity ------------------------------------------------------------
  // Shows the record of the code; false (fields left as they are) when
  // there is none.
  virtual bool DispRec(const QString& code) = 0;
  struct Saved {
    bool ok = false;
    int focusField = -1;  // after a refusal, the field to put the focus in
    QString addedRec;     // a new record: code, U+0000, name
  };
  // Checks and stores the fields (a new record with the auto code when
  // `autoCode`); the messages have been shown. On success the fields show
  // the record as stored (a new record's code included).
  virtual Saved SaveRec(bool autoCode) = 0;
  // Leaving the code field of a new record typed by hand: false keeps the
  // focus there (the message shown); the code may be completed.
  virtual bool codeOnLeave(QString& typedCode) {
    Q_UNUSED(typedCode);
    return true;
  }
  // The field the focus goes to after a refusal the store could not name.
  virtual QWidget* focusTarget(int field) const { return htField(field); }
  // Runs at the end of every SetFormMode, the record of an edit shown: the
  // editor applies what the preset decides (the trade-side rule).
  virtual void afterFormMode(int mode, const QVariant& preset) {
    Q_UNUSED(mode);
    Q_UNUSED(preset);
  }
  // Tells the caller about a save (mode 1 added, 2 changed), by name:
  // `<Setup::callback>(QWidget*, int)` unless the editor hands values.
  virtual void callBack(QObject& caller, int mode);
  // The focus to the first input the user types into: the code field, or
  // the name when the code is locked.
  virtual void focusFirstField();

  bool codeLocked() const;
  const Setup& setup() const { return m_setup; }
  QWidget* caller() const { return m_caller; }
  static void clearInput(QWidget* input);

  void showEvent(QShowEvent* event) override;

 private:
  void applyFormMode(int mode, const QVariant& preset, QWidget* caller, const QString& param);
  void setCodeLocked(bool locked);
  void onAutoCodeToggled(bool ticked);
  void onCodeKey(int& keyAscii);
  void onCodeLeaving(bool& cancel);
  void findAddress();
  void placeBottomControls();
  void arrangeTabOrder();
  QString autoCodeName() const;

  Setup m_setup;
  int m_mode = kModeNone;
  QVariant m_preset;
  QPointer<QWidget> m_caller;
  QString m_addedRec;
  QHash<int, TextField*> m_fields;
  QHash<int, int> m_amountDecimals;   // amount fields: index → decimals
  QList<QPointer<QWidget>> m_inputs;  // in tab order
  QSet<QWidget*> m_keptInputs;
  int m_zipField = -1, m_addr1Field = -1, m_addr2Field = -1, m_nextField = -1;
  QCheckBox* m_chkAutoCode;
  QCheckBox* m_chkContinueAdd;
  QLabel* m_lblRequired;
  CommandButton* m_btnSave;
  CommandButton* m_btnClose;
  CommandButton* m_btnZipcode = nullptr;
};

// FindAddress: the post-code lookup for the text of the post-code box. A
// match (one at once, or the one chosen in the post-code window) fills the
// post code and the address and moves the focus to `next`; otherwise the
// post-code box keeps the focus.
void FindAddress(QLineEdit* post, QLineEdit* addr, QWidget* next);

// An editor opened in new mode with a typed word and no caller, as the
// find-or-create functions register a record (SelectCharge and the like).
class MasterRegisterEditor : public RegisterEditor {
 public:
  // Takes the editor; `param` and `preset` as SetFormMode's (a customer
  // find box hands its trade side).
  MasterRegisterEditor(MasterEditForm* editor, const QString& param, QWidget* anchor, int alignment,
                       const QVariant& preset = QVariant());
  ~MasterRegisterEditor() override;
  void showModal() override;
  QString AddedRec() const override;

 private:
  std::unique_ptr<MasterEditForm> m_editor;
  QPointer<QWidget> m_anchor;
  int m_alignment;
};

// A factory of an entity's editor for the lists and pickers that open it.
using EditorMaker = std::function<MasterEditForm*(QWidget* parent)>;
template <typename Editor>
EditorMaker EditorOf() {
  return [](QWidget* parent) -> MasterEditForm* { return new Editor(parent); };
}

// The grid row of a saved record read from an editor's field array, for
// the lists and pickers of an entity whose row is made from its record.
template <typename Record>
std::function<QStringList(const MasterEditForm&)> RowOfFields(QStringList (*row)(const Record&)) {
  return [row](const MasterEditForm& editor) { return row(editor.fieldRecord<Record>()); };
}
