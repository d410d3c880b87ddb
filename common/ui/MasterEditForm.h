#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>

#include "business/pickers.h"
#include "common/ui/TextField.h"
#include "common/ui/forms.h"

class CaptionPanel;
class CommandButton;
class QCheckBox;
class QLabel;
class QLineEdit;

// The editor of a master-data entity (FrmOffice_save, FrmSHouse_save,
// FrmLUser_save, …): a modal dialog over one record, opened by a list, a
// picker or a find box.
//
// The opener creates it, calls SetFormMode(mode, caller, param), may show
// and tick chkContinueAdd, places and shows it modally (RunEditor does all
// of this). After every save the editor calls, by name, the caller's
// callback `<Setup::callback>(QWidget* Frm, int eUpdateMode)` (1 added,
// 2 changed) with itself as Frm; the caller reads the saved record straight
// from the editor's field array (htField, by index) during the call. A new
// record's code, U+0000 and name stay in AddedRec for the opener.
//
// A concrete editor adds its fields in its constructor (addField,
// applyFieldRules, setUpAddress), then calls loadForm(), and implements
// DispRec and SaveRec over its entity's store.
class MasterEditForm : public DialogBase {
  Q_OBJECT

 public:
  enum Mode { kModeNone = 0, kModeNew = 1, kModeEdit = 2 };

  struct Setup {
    QString name;           // "FrmOffice_save"; also the auto-code key's prefix
    QString designCaption;  // shown until SetFormMode: "사업장(지점) 추가, 수정"
    QString entity;         // "사업장(지점)": "… - 『신규입력』", "… - 『수정』"
    QString callback;       // "SyncUpdateBPlace"
    int clientWidth = 0;    // twips
    int clientHeight = 0;
    int codeField = 0;
    int nameField = 1;   // has the focus when the code field is locked
    int paramField = 1;  // a new record's param is put here
  };

  explicit MasterEditForm(Setup setup, QWidget* parent = nullptr);

  // Mode 1 new record (a non-empty param fills the param field), 2 the
  // record whose code is param. `Frm`, when given, is called back after
  // each save.
  Q_INVOKABLE void SetFormMode(int Mode, QWidget* Frm, const QString& param);
  // Code, U+0000 and name of the record added last; empty when none.
  QString AddedRec() const { return m_addedRec; }
  int mode() const { return m_mode; }

  // The field array; null for an index the editor does not use.
  TextField* htField(int index) const { return m_fields.value(index); }
  QString fieldText(int index) const;
  // The field texts by index into a record of the entity's store (any type
  // with a default constructor and operator[](int)).
  template <typename Record>
  Record fieldRecord() const {
    Record record;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
      record[it.key()] = it.value()->text();
    return record;
  }

  QCheckBox* chkAutoCode() const { return m_chkAutoCode; }
  QCheckBox* chkContinueAdd() const { return m_chkContinueAdd; }
  CommandButton* btnSave() const { return m_btnSave; }
  CommandButton* btnClose() const { return m_btnClose; }
  CommandButton* btnZipcode() const { return m_btnZipcode; }

  // Number fields "0", every other field empty; the focus to the first
  // field the user types into.
  void ClearFields();
  // btnSave and F2: the store's checks and save, the callback, the notice,
  // then the next record (continue box ticked) or closing. True when saved.
  bool Save();

  enum class ContinueAdd { Hidden, Shown, Ticked };
  // How lists and pickers open their editor: SetFormMode, the continue
  // box, centred just below `anchor`, modal; deleted afterwards.
  static void RunEditor(MasterEditForm* editor, int mode, QWidget* caller, const QString& param,
                        ContinueAdd box, QWidget* anchor);

 protected:
  // ---- building, in the concrete constructor --------------------------------
  // A field of the array and its label panel pnlLabel(labelIndex) (none
  // when labelIndex < 0) on one row; places in twips. The code field gets
  // the auto-code box to its right.
  TextField* addField(int index, int labelIndex, const QString& caption, int left, int top,
                      int labelWidth, int fieldWidth);
  // Input limit (characters) and kind of each field from the store's list
  // of fields (items with index, maxLength and input: Hangul, Number,
  // Telephone, Capitals, Password).
  template <typename Fields>
  void applyFieldRules(const Fields& fields) {
    for (const auto& f : fields) {
      using Kind = decltype(f.input);
      const FieldKind kind = f.input == Kind::Number      ? FieldKind::Number
                             : f.input == Kind::Telephone ? FieldKind::Telephone
                             : f.input == Kind::Capitals  ? FieldKind::Capitals
                             : f.input == Kind::Password  ? FieldKind::Password
                                                          : FieldKind::Hangul;
      setFieldRule(f.index, f.maxLength, kind);
    }
  }
  // The post-code behaviour: a change of the post code empties the first
  // address line; Enter in it looks the address up while that line is
  // empty (then the second line has the focus), else moves to `nextField`;
  // btnZipcode, beside the post code, looks it up.
  void setUpAddress(int zipField, int addr1Field, int addr2Field, int nextField);
  // The loading steps after the fields exist: the auto-code box from the
  // workstation's settings, then ClearFields.
  void loadForm();
  // Shows a record in the fields, in the order of the store's list (the
  // post code before the first address line it empties).
  template <typename Fields, typename Record>
  void showRecord(const Fields& fields, const Record& record) {
    for (const auto& f : fields)
      if (TextField* field = htField(f.index)) field->setText(record[f.index]);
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

  bool codeLocked() const;
  const Setup& setup() const { return m_setup; }

  void showEvent(QShowEvent* event) override;

 private:
  enum class FieldKind { Hangul, Number, Telephone, Capitals, Password };
  void setFieldRule(int index, int maxLength, FieldKind kind);
  void setCodeLocked(bool locked);
  void onAutoCodeToggled(bool ticked);
  void onCodeKey(int& keyAscii);
  void onCodeLeaving(bool& cancel);
  void findAddress();
  void placeBottomControls();
  void arrangeTabOrder();
  void focusFirstField();

  Setup m_setup;
  int m_mode = kModeNone;
  QPointer<QWidget> m_caller;
  QString m_addedRec;
  QHash<int, TextField*> m_fields;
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
  // Takes the editor; `param` as SetFormMode's.
  MasterRegisterEditor(MasterEditForm* editor, const QString& param, QWidget* anchor,
                       int alignment);
  ~MasterRegisterEditor() override;
  void showModal() override;
  QString AddedRec() const override;

 private:
  std::unique_ptr<MasterEditForm> m_editor;
  QPointer<QWidget> m_anchor;
  int m_alignment;
};
