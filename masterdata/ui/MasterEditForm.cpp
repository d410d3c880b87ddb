/*
 * Serves as the base of the master-data editors. A concrete editor places its text fields with
 * addField, registers other inputs with addInput, applies the field rules and may add a post-code
 * lookup, and loadForm then reads the auto-code setting, sets the tab order and clears every
 * input. SetFormMode or applyFormMode puts the dialog into new or edit mode, and edit mode shows
 * the record through DispRec. Save runs SaveRec, calls the caller back by method name, shows the
 * saved note, and then either clears for another entry or closes. RunEditor and
 * MasterRegisterEditor each drive a whole modal session.
 */
#include "masterdata/ui/MasterEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QShortcut>
#include <QStyle>

#include "business/ui/ucFindBox.h"
#include "common/auto_code.h"
#include "common/numbers.h"
#include "common/post_address.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/form_look.h"
#include "common/ui/frmZipcode.h"
#include "core/messages.h"
#include "masterdata/ui/late_call.h"

namespace {

// Height in twips of every field and its caption; widths come from each FieldPlace.
constexpr int kRowHeight = 315;  // twips of a field and its label
constexpr int kGap = 30;
// Background of a numeric code field, set in applyFieldRules.
const QColor kCodeBack(255, 255, 192);

}  // namespace

MasterEditForm::MasterEditForm(Setup setup, QWidget* parent)
    : DialogBase(setup.name, parent),
      m_setup(std::move(setup)),
      m_chkAutoCode(new QCheckBox(QStringLiteral("자동(&A)"), this)),
      m_chkContinueAdd(new QCheckBox(QStringLiteral("계속 등록하기(&N)"), this)),
      m_lblRequired(new QLabel(QStringLiteral("『 *는 필수입력』"), this)),
      m_btnSave(
          new CommandButton(QStringLiteral("btnSave"), QStringLiteral("저장 F2  "), this, 0, 0)),
      m_btnClose(new CommandButton(QStringLiteral("btnClose"), CloseCaption(), this, 0, 0)) {
  // The design caption shows only until applyFormMode writes the entity with its mode.
  setWindowTitle(m_setup.designCaption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToPx(m_setup.clientWidth), TwipsToPx(m_setup.clientHeight));

  m_chkAutoCode->setObjectName(QStringLiteral("chkAutoCode"));
  // An editor whose records take their code from the database has no box.
  m_chkAutoCode->setVisible(m_setup.codeField >= 0);
  m_chkContinueAdd->setObjectName(QStringLiteral("chkContinueAdd"));
  // The continue box stays hidden and unticked unless RunEditor is asked to show it.
  m_chkContinueAdd->setVisible(false);
  m_chkContinueAdd->setChecked(false);
  m_lblRequired->setObjectName(QStringLiteral("lblRequired"));
  placeBottomControls();

  connect(m_btnSave, &QPushButton::clicked, this, &MasterEditForm::Save);
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_chkAutoCode, &QCheckBox::toggled, this, &MasterEditForm::onAutoCodeToggled);
  auto* save = new QShortcut(QKeySequence(Qt::Key_F2), this);
  // This context lets F2 fire while focus sits in any child of this dialog.
  save->setContext(Qt::WidgetWithChildrenShortcut);
  connect(save, &QShortcut::activated, this, &MasterEditForm::Save);
}

void MasterEditForm::placeBottomControls() {
  const int w = m_setup.clientWidth;
  // The bottom row keeps 75 twips under 375-twip buttons. Example: a width of 6000 and a height of
  // 4000 give top 3550, Close at x 4785, and Save at x 3600, ending 60 twips before Close.
  const int top = m_setup.clientHeight - 375 - 75;
  m_btnClose->setGeometry(TwipsToPx(w - 90 - 1125), TwipsToPx(top), TwipsToPx(1125),
                          TwipsToPx(375));
  m_btnSave->setGeometry(TwipsToPx(w - 90 - 2 * 1125 - 60), TwipsToPx(top), TwipsToPx(1125),
                         TwipsToPx(375));
  const int boxWidth = m_chkContinueAdd->sizeHint().width();
  m_chkContinueAdd->setGeometry(TwipsToPx(90), TwipsToPx(top + 30), boxWidth, TwipsToPx(315));
  // The box width is already in pixels from sizeHint, so only the twip offsets are converted
  // before they are added.
  const int noteLeft = TwipsToPx(90) + boxWidth + TwipsToPx(150);
  m_lblRequired->setGeometry(noteLeft, TwipsToPx(top + 30), m_lblRequired->sizeHint().width(),
                             TwipsToPx(315));
}

TextField* MasterEditForm::addField(const FieldPlace& place) {
  // A caption panel is drawn only for a visible field with a label index of 0 or more.
  if (place.label >= 0 && !place.hidden)
    FieldCaptionPanel(place.caption, this, {place.left, place.top, place.labelWidth, kRowHeight},
                      place.label);
  auto* field = new TextField(QStringLiteral("htField(%1)").arg(place.index), this);
  field->setIndex(place.index);
  const int fieldLeft = place.left + place.labelWidth + kGap;
  field->setGeometry(TwipsToPx(fieldLeft), TwipsToPx(place.top), TwipsToPx(place.width),
                     TwipsToPx(kRowHeight));
  // m_fields is keyed by index, so showRecord, fieldText and ClearFields reach hidden fields as
  // well.
  m_fields.insert(place.index, field);
  // A hidden field is never added to m_inputs and so never joins the tab order.
  if (place.hidden) {
    field->setVisible(false);
    return field;
  }
  // A field without a tab stop is skipped by Tab but still takes focus on a click.
  if (!place.tabStop) field->setFocusPolicy(Qt::ClickFocus);
  m_inputs << field;
  // Only the code field gets the auto box placed 60 twips to its right and the key and leave
  // checks.
  if (place.index == m_setup.codeField) {
    m_chkAutoCode->setGeometry(TwipsToPx(fieldLeft + place.width + 60), TwipsToPx(place.top),
                               m_chkAutoCode->sizeHint().width(), TwipsToPx(kRowHeight));
    connect(field, &TextField::KeyPress, this, [this](int, int& keyAscii) { onCodeKey(keyAscii); });
    connect(field, &TextField::Validate, this,
            [this](int, bool& cancel) { onCodeLeaving(cancel); });
  }
  return field;
}

void MasterEditForm::addFields(const QList<FieldPlace>& places) {
  for (const FieldPlace& place : places) addField(place);
}

TextField* MasterEditForm::addField(int index, int labelIndex, const QString& caption, int left,
                                    int top, int labelWidth, int fieldWidth) {
  return addField(FieldPlace{.index = index,
                             .label = labelIndex,
                             .caption = caption,
                             .left = left,
                             .top = top,
                             .labelWidth = labelWidth,
                             .width = fieldWidth});
}

void MasterEditForm::addInput(QWidget* input, OnClear onClear) {
  if (!input) return;
  m_inputs << input;
  // Inputs marked Keep keep their value through ClearFields.
  if (onClear == OnClear::Keep) m_keptInputs.insert(input);
}

void MasterEditForm::applyFieldRules(const QList<EditorField>& fields) {
  for (const EditorField& f : fields) {
    TextField* field = htField(f.index);
    if (!field) continue;
    // A limit of 0 or less means 32767 characters.
    field->setMaxLength(f.maxLength > 0 ? f.maxLength : 32767);
    switch (f.input) {
      case FieldInput::Number:
        // The limit bounds typing only: a number the program shows (an
        // automatic code past the typed digits) is shown whole.
        field->setMaxLength(32767);
        field->setTypedMaxLength(f.maxLength);
        field->setAcceptType(TextField::AcceptNumber);
        field->setImeMode(ImeAlpha);
        break;
      case FieldInput::Amount:
        field->setAcceptType(TextField::AcceptNumber);
        // The decimals are also kept in m_amountDecimals, which is how fieldText knows to format
        // this field's value.
        field->setDecimals(FieldDecimals(f));
        field->setThousandSep(true);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setImeMode(ImeAlpha);
        m_amountDecimals.insert(f.index, FieldDecimals(f));
        break;
      case FieldInput::Telephone:
        field->setAcceptType(TextField::AcceptTel);
        break;
      case FieldInput::Capitals:
        field->setUpperCase(true);
        field->setImeMode(ImeAlpha);
        break;
      case FieldInput::Password:
        field->setUpperCase(true);
        field->setEchoMode(QLineEdit::Password);
        field->setImeMode(ImeDisable);
        break;
      case FieldInput::Hangul:
        field->setImeMode(ImeHangul);
        break;
    }
    // Only a code field of the Number kind gets the tinted background.
    if (f.index == m_setup.codeField && f.input == FieldInput::Number) {
      QPalette p = field->palette();
      p.setColor(QPalette::Base, kCodeBack);
      field->setPalette(p);
    }
  }
}

// The field indexes are stored even when the post-code field is missing; only the lookup button
// depends on it.
void MasterEditForm::setUpAddress(int zipField, int addr1Field, int addr2Field, int nextField) {
  m_zipField = zipField;
  m_addr1Field = addr1Field;
  m_addr2Field = addr2Field;
  m_nextField = nextField;
  TextField* zip = htField(zipField);
  if (!zip) return;
  m_btnZipcode = new CommandButton(zip->parentWidget());
  m_btnZipcode->setObjectName(QStringLiteral("btnZipcode"));
  m_btnZipcode->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  m_btnZipcode->setToolTip(QStringLiteral("우편번호 검색"));
  // A square button as high as the post-code field, 2 px to its right.
  m_btnZipcode->setGeometry(zip->geometry().right() + 2, zip->y(), zip->height(), zip->height());
  connect(m_btnZipcode, &QPushButton::clicked, this, [this] { findAddress(); });
  // A new post code always leads to a new lookup of its address.
  connect(zip, &TextField::Change, this, [this] {
    if (TextField* addr1 = htField(m_addr1Field)) addr1->clear();
  });
  connect(zip, &TextField::KeyPress, this, [this](int, int& keyAscii) {
    // Only Enter (13) is handled, and it is swallowed. With the first address line empty and a
    // post code typed, the address is looked up; otherwise focus moves on to nextField.
    if (keyAscii != 13) return;
    keyAscii = 0;
    TextField* addr1 = htField(m_addr1Field);
    if (addr1 && addr1->text().isEmpty() && !fieldText(m_zipField).isEmpty()) {
      findAddress();
      if (TextField* addr2 = htField(m_addr2Field)) addr2->setFocus(Qt::OtherFocusReason);
    } else if (TextField* next = htField(m_nextField)) {
      next->setFocus(Qt::OtherFocusReason);
    }
  });
}

void MasterEditForm::findAddress() {
  FindAddress(htField(m_zipField), htField(m_addr1Field), htField(m_addr2Field));
}

QString MasterEditForm::autoCodeName() const {
  // Without its own name the auto-code setting is stored under the form's object name.
  return m_setup.autoCodeName.isEmpty() ? objectName() : m_setup.autoCodeName;
}

void MasterEditForm::loadForm() {
  SetFormLook(this, true);
  m_mode = kModeNone;
  if (m_setup.codeField >= 0) {
    // The box is set with its signals blocked and the toggle is then applied directly; the form is
    // still hidden at this point, so the setting is not written back.
    const bool ticked = AutoCodeSetting(autoCodeName());
    {
      const QSignalBlocker quiet(m_chkAutoCode);
      m_chkAutoCode->setChecked(ticked);
    }
    onAutoCodeToggled(ticked);
  }
  arrangeTabOrder();
  ClearFields();
}

void MasterEditForm::arrangeTabOrder() {
  // The inputs in the order the concrete editor added them (row by row),
  // the auto-code box after the code and the post-code button after the
  // post code, then the continue box and the buttons.
  QList<QWidget*> order;
  for (QWidget* input : std::as_const(m_inputs)) {
    if (!input) continue;
    order << input;
    auto* field = qobject_cast<TextField*>(input);
    // Only a TextField that is the registered field for its index pulls in the auto box or the
    // post-code button.
    if (!field || htField(field->index()) != field) continue;
    if (field->index() == m_setup.codeField) order << m_chkAutoCode;
    if (field->index() == m_zipField && m_btnZipcode) order << m_btnZipcode;
  }
  order << m_chkContinueAdd << m_btnSave << m_btnClose;
  // Links each widget to the next one, so the chain runs in exactly the order collected above.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
}

void MasterEditForm::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  focusFirstField();
}

QString MasterEditForm::fieldText(int index) const {
  const TextField* field = htField(index);
  if (!field) return QString();
  const auto amount = m_amountDecimals.constFind(index);
  // A text field is returned as shown; an amount field's value is formatted again with its own
  // decimals.
  if (amount == m_amountDecimals.cend()) return field->text();
  return FormatNum(field->value(), *amount, false, true);
}

void MasterEditForm::showRecord(const QList<EditorField>& fields, std::span<const QString> record) {
  for (const EditorField& f : fields) {
    TextField* field = htField(f.index);
    // Fields whose index lies outside the record are left as they are.
    if (!field || f.index < 0 || size_t(f.index) >= record.size()) continue;
    const QString& text = record[size_t(f.index)];
    if (f.input == FieldInput::Amount)
      field->setValue(TypedAmount(text));
    else
      field->setText(text);
  }
}

bool MasterEditForm::codeLocked() const {
  const TextField* code = htField(m_setup.codeField);
  // An editor without a code field counts as locked, so focusFirstField goes to nameField.
  return !code || code->isReadOnly();
}

void MasterEditForm::setCodeLocked(bool locked) {
  TextField* code = htField(m_setup.codeField);
  if (!code) return;
  code->setReadOnly(locked);
  // A locked code is out of the tab order, but a click still reaches it.
  code->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
}

void MasterEditForm::onAutoCodeToggled(bool ticked) {
  if (m_setup.codeField < 0) return;
  // The setting is saved only for the user's own clicks, since loadForm runs while the form is
  // hidden.
  if (isVisible()) SaveAutoCodeSetting(autoCodeName(), ticked);
  // Edit mode disables the box, so ticking it there changes neither the lock nor the code text.
  if (!m_chkAutoCode->isEnabled()) return;
  setCodeLocked(ticked);
  TextField* code = htField(m_setup.codeField);
  if (!code) return;
  // Ticking empties the code, which gets its number on save; unticking unlocks the code and puts
  // focus on it.
  if (ticked)
    code->clear();
  else if (isVisible())
    code->setFocus(Qt::OtherFocusReason);
}

void MasterEditForm::SetFormMode(int Mode, QWidget* Frm, const QString& param) {
  applyFormMode(Mode, QVariant(), Frm, param);
}

void MasterEditForm::SetFormMode(int Mode, int custtype, QWidget* Frm, const QString& param) {
  applyFormMode(Mode, custtype, Frm, param);
}

void MasterEditForm::SetFormMode(int Mode, const QString& classcode, QWidget* Frm,
                                 const QString& param) {
  applyFormMode(Mode, classcode, Frm, param);
}

void MasterEditForm::applyFormMode(int mode, const QVariant& preset, QWidget* caller,
                                   const QString& param) {
  m_mode = mode;
  m_preset = preset;
  // A null caller keeps the caller from an earlier call.
  if (caller) m_caller = caller;
  if (mode == kModeNew) {
    setWindowTitle(m_setup.entity + QStringLiteral(" - 『신규입력』"));
    // In new mode param pre-fills paramField; in edit mode it is the key passed to DispRec.
    if (!param.isEmpty())
      if (TextField* field = htField(m_setup.paramField)) field->setText(param);
  } else if (mode == kModeEdit) {
    setWindowTitle(m_setup.entity + QStringLiteral(" - 『수정』"));
    // The code is locked and the auto box disabled before DispRec, so the loaded code can't be
    // retyped.
    setCodeLocked(true);
    m_chkAutoCode->setEnabled(false);
    DispRec(param);
  }
  // Called for every mode, including one that is neither new nor edit, with the preset from the
  // overload used.
  afterFormMode(mode, preset);
}

void MasterEditForm::clearInput(QWidget* input) {
  // The first matching type wins, and TextField is tested first. A combo goes back to its first
  // item, or to none when it is empty, and a checkable button is unticked.
  if (auto* field = qobject_cast<TextField*>(input))
    field->clearField();
  else if (auto* combo = qobject_cast<QComboBox*>(input))
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
  else if (auto* date = qobject_cast<DateField*>(input))
    date->setText(QString());
  else if (auto* find = qobject_cast<ucFindBox*>(input))
    find->setText(QString());
  else if (auto* box = qobject_cast<QAbstractButton*>(input); box && box->isCheckable())
    box->setChecked(false);
}

void MasterEditForm::ClearFields() {
  for (TextField* field : std::as_const(m_fields)) field->clearField();
  // TextFields are skipped here because the loop above has already cleared them, hidden ones
  // included.
  for (QWidget* input : std::as_const(m_inputs))
    if (input && !qobject_cast<TextField*>(input) && !m_keptInputs.contains(input))
      clearInput(input);
  if (isVisible()) focusFirstField();
}

void MasterEditForm::focusFirstField() {
  // Focus goes to the name field when the code is locked (auto code or edit mode), otherwise to
  // the code field.
  TextField* first = htField(codeLocked() ? m_setup.nameField : m_setup.codeField);
  if (first && first->isEnabled()) first->setFocus(Qt::OtherFocusReason);
}

void MasterEditForm::onCodeKey(int& keyAscii) {
  // Every key typed into the code field in edit mode is swallowed with the message.
  if (m_mode == kModeEdit) {
    keyAscii = 0;
    MsgInfo(QStringLiteral("코드는 수정할 수 없습니다."));
  } else if (m_mode == kModeNew && codeLocked() && keyAscii != 0) {
    keyAscii = 0;
    if (!m_setup.autoCodeLockedText.isEmpty()) MsgInfo(m_setup.autoCodeLockedText);
  }
}

void MasterEditForm::onCodeLeaving(bool& cancel) {
  TextField* code = htField(m_setup.codeField);
  // The leave check runs only for a typed code in new mode with the auto box unticked.
  if (m_mode != kModeNew || m_chkAutoCode->isChecked() || !code || code->isReadOnly()) return;
  QString typed = code->text();
  if (!codeOnLeave(typed)) cancel = true;
  // codeOnLeave may rewrite the text, and the rewrite is written back even when leaving is
  // refused.
  if (typed != code->text()) code->setText(typed);
}

void MasterEditForm::callBack(QObject& caller, int mode) {
  // The caller's method named by m_setup.callback is invoked with this editor and the mode.
  CallByName(caller, m_setup.callback.toLatin1().constData(), static_cast<QWidget*>(this), mode);
}

bool MasterEditForm::Save() {
  // In any mode other than new or edit there is nothing to save.
  if (m_mode != kModeNew && m_mode != kModeEdit) return false;
  // The auto-code flag is passed only for an editor that has a code field.
  const Saved saved = SaveRec(m_setup.codeField >= 0 && m_chkAutoCode->isChecked());
  if (!saved.ok) {
    // A refusal moves focus to the field it names, through focusTarget, when that widget is
    // enabled.
    if (QWidget* target = saved.focusField >= 0 ? focusTarget(saved.focusField) : nullptr)
      if (target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // AddedRec changes only on a new record; an edit leaves the earlier value.
  if (m_mode == kModeNew) m_addedRec = saved.addedRec;
  // Without a caller (a find box registering a record) nobody is told;
  // the opener reads AddedRec afterwards.
  if (m_caller) callBack(*m_caller, m_mode);
  MyFloatMsg(SavedText(), 500, 1);
  // With the continue box ticked the mode stays new and the form is cleared for the next record.
  if (m_chkContinueAdd->isChecked())
    ClearFields();
  else
    accept();
  return true;
}

void MasterEditForm::RunEditor(MasterEditForm* editor, int mode, QWidget* caller,
                               const QString& param, ContinueAdd box, QWidget* anchor,
                               const QVariant& preset) {
  if (!editor) return;
  // The guard becomes null if the editor is destroyed during the modal run, and deleting null does
  // nothing.
  QPointer<MasterEditForm> guard(editor);
  editor->applyFormMode(mode, preset, caller, param);
  // Hidden leaves the box as loadForm set it; otherwise it is shown, and ticked only for Ticked.
  if (box != ContinueAdd::Hidden) {
    editor->chkContinueAdd()->setVisible(true);
    editor->chkContinueAdd()->setChecked(box == ContinueAdd::Ticked);
  }
  PositionFormAt(editor, anchor, 2, 3);
  ShowModal(editor);
  delete guard.data();
}

void FindAddress(QLineEdit* post, QLineEdit* addr, QWidget* next) {
  // The post code and address fields are required; next is optional.
  if (!post || !addr) return;
  const QString word = post->text();
  QString code, address;
  // On a failed lookup both fields stay unchanged and focus returns to the post code.
  if (!GetPostAddr(word, code, address, frmZipcode::runner(word))) {
    post->setFocus(Qt::OtherFocusReason);
    return;
  }
  post->setText(code);
  addr->setText(address);
  if (next) next->setFocus(Qt::OtherFocusReason);
}

MasterRegisterEditor::MasterRegisterEditor(MasterEditForm* editor, const QString& param,
                                           QWidget* anchor, int alignment, const QVariant& preset)
    : m_editor(editor), m_anchor(anchor), m_alignment(alignment) {
  // The preset's type selects the overload: an Int goes as custtype, any other valid value as a
  // string classcode, and an invalid one as no preset. No caller is passed, so Save calls nobody
  // back and the opener reads AddedRec.
  if (preset.typeId() == QMetaType::Int)
    m_editor->SetFormMode(MasterEditForm::kModeNew, preset.toInt(), nullptr, param);
  else if (preset.isValid())
    m_editor->SetFormMode(MasterEditForm::kModeNew, preset.toString(), nullptr, param);
  else
    m_editor->SetFormMode(MasterEditForm::kModeNew, nullptr, param);
}

MasterRegisterEditor::~MasterRegisterEditor() = default;

void MasterRegisterEditor::showModal() {
  // Without an anchor the editor shows wherever ShowModal puts it.
  if (m_anchor) PositionFormAt(m_editor.get(), m_anchor, m_alignment, 3);
  ShowModal(m_editor.get());
}

QString MasterRegisterEditor::AddedRec() const { return m_editor->AddedRec(); }
