/*
 * The shared base of the modal master-data editors. It builds the field array and its labels in
 * twips, sets each field's input rules, and wires the post-code lookup and the auto-code box. The
 * concrete constructor must add its fields first and then call loadForm; the opener calls
 * SetFormMode before showing the editor. m_mode gates the code-key and code-leaving handlers and
 * Save. Save goes through SaveRec, then calls the caller's callback by name, shows the notice, and
 * then either clears the fields for the next record or closes the dialog.
 */
#include "common/ui/MasterEditForm.h"

#include "common/auto_code.h"

#include <QCheckBox>
#include <QLabel>
#include <QShortcut>
#include <QStyle>

#include "business/in_use.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"
#include "common/ui/frmZipcode.h"
#include "core/messages.h"
#include "core/session.h"

namespace {

// Every measure here is in twips, and TwipsToPx turns it into pixels where a geometry is set; kGap
// is the space between a label panel and its field.
constexpr int kRowHeight = 315;  // twips of a field and its label
constexpr int kGap = 30;
// The base colour of every Number field (see setFieldRule).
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
      m_btnClose(
          new CommandButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this, 0, 0)) {
  // The design caption lasts only until SetFormMode, which gives modes 1 and 2 their own titles.
  setWindowTitle(m_setup.designCaption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToPx(m_setup.clientWidth), TwipsToPx(m_setup.clientHeight));

  m_chkAutoCode->setObjectName(QStringLiteral("chkAutoCode"));
  m_chkContinueAdd->setObjectName(QStringLiteral("chkContinueAdd"));
  // Hidden and unticked unless the opener (RunEditor) shows it.
  m_chkContinueAdd->setVisible(false);
  m_chkContinueAdd->setChecked(false);
  m_lblRequired->setObjectName(QStringLiteral("lblRequired"));
  // Runs after the texts are set, because the box and the note take their widths from sizeHint.
  placeBottomControls();

  connect(m_btnSave, &QPushButton::clicked, this, &MasterEditForm::Save);
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_chkAutoCode, &QCheckBox::toggled, this, &MasterEditForm::onAutoCodeToggled);
  auto* save = new QShortcut(QKeySequence(Qt::Key_F2), this);
  // WidgetWithChildrenShortcut lets F2 fire while the focus is in any field of the dialog.
  save->setContext(Qt::WidgetWithChildrenShortcut);
  connect(save, &QShortcut::activated, this, &MasterEditForm::Save);
}

void MasterEditForm::placeBottomControls() {
  const int w = m_setup.clientWidth;
  // The button row is 375 twips tall and ends 75 twips above the client bottom: a clientHeight of
  // 3000 puts its top at 2550.
  const int top = m_setup.clientHeight - 375 - 75;
  // Close sits 90 twips from the right edge, and Save 60 twips to its left: for w = 6000, Close
  // starts at 4785 and Save spans 3600–4725.
  m_btnClose->setGeometry(TwipsToPx(w - 90 - 1125), TwipsToPx(top), TwipsToPx(1125),
                          TwipsToPx(375));
  m_btnSave->setGeometry(TwipsToPx(w - 90 - 2 * 1125 - 60), TwipsToPx(top), TwipsToPx(1125),
                         TwipsToPx(375));
  // The box's width is in pixels from sizeHint, so the note is placed by adding pixels to
  // converted twips; a hidden box still keeps its room.
  const int boxWidth = m_chkContinueAdd->sizeHint().width();
  m_chkContinueAdd->setGeometry(TwipsToPx(90), TwipsToPx(top + 30), boxWidth, TwipsToPx(315));
  const int noteLeft = TwipsToPx(90) + boxWidth + TwipsToPx(150);
  m_lblRequired->setGeometry(noteLeft, TwipsToPx(top + 30), m_lblRequired->sizeHint().width(),
                             TwipsToPx(315));
}

TextField* MasterEditForm::addField(int index, int labelIndex, const QString& caption, int left,
                                    int top, int labelWidth, int fieldWidth) {
  // With labelIndex < 0 no panel is made, but the field is still shifted by labelWidth + kGap.
  if (labelIndex >= 0) {
    auto* label = new CaptionPanel(caption, this);
    label->setObjectName(QStringLiteral("pnlLabel(%1)").arg(labelIndex));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(labelWidth),
                       TwipsToPx(kRowHeight));
  }
  auto* field = new TextField(QStringLiteral("htField(%1)").arg(index), this);
  field->setIndex(index);
  field->setGeometry(TwipsToPx(left + labelWidth + kGap), TwipsToPx(top), TwipsToPx(fieldWidth),
                     TwipsToPx(kRowHeight));
  // A second field with the same index replaces the first in the array; arrangeTabOrder skips the
  // one replaced.
  m_fields.insert(index, field);
  // Only the code field gets the auto-code box, 60 twips to its right: left 100, labelWidth 1000
  // and fieldWidth 1500 put the field at 1130 and the box at 2690.
  if (index == m_setup.codeField) {
    m_chkAutoCode->setGeometry(TwipsToPx(left + labelWidth + kGap + fieldWidth + 60),
                               TwipsToPx(top), m_chkAutoCode->sizeHint().width(),
                               TwipsToPx(kRowHeight));
    connect(field, &TextField::KeyPress, this, [this](int, int& keyAscii) { onCodeKey(keyAscii); });
    connect(field, &TextField::Validate, this,
            [this](int, bool& cancel) { onCodeLeaving(cancel); });
  }
  return field;
}

void MasterEditForm::setFieldRule(int index, int maxLength, FieldKind kind) {
  TextField* field = htField(index);
  if (!field) return;
  // A maxLength of zero or less becomes 32767.
  field->setMaxLength(maxLength > 0 ? maxLength : 32767);
  switch (kind) {
    case FieldKind::Number: {
      field->setAcceptType(TextField::AcceptNumber);
      field->setImeMode(ImeAlpha);
      QPalette p = field->palette();
      p.setColor(QPalette::Base, kCodeBack);
      field->setPalette(p);
      break;
    }
    case FieldKind::Telephone:
      field->setAcceptType(TextField::AcceptTel);
      break;
    case FieldKind::Capitals:
      field->setUpperCase(true);
      field->setImeMode(ImeAlpha);
      break;
    case FieldKind::Password:
      field->setUpperCase(true);
      field->setEchoMode(QLineEdit::Password);
      field->setImeMode(ImeDisable);
      break;
    // Any other kind falls to Hangul in applyFieldRules.
    case FieldKind::Hangul:
      field->setImeMode(ImeHangul);
      break;
  }
}

void MasterEditForm::setUpAddress(int zipField, int addr1Field, int addr2Field, int nextField) {
  // The indices are stored even when there is no post-code field; in that case no button or
  // handler is made.
  m_zipField = zipField;
  m_addr1Field = addr1Field;
  m_addr2Field = addr2Field;
  m_nextField = nextField;
  TextField* zip = htField(zipField);
  if (!zip) return;
  m_btnZipcode = new CommandButton(this);
  m_btnZipcode->setObjectName(QStringLiteral("btnZipcode"));
  m_btnZipcode->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  m_btnZipcode->setToolTip(QStringLiteral("우편번호 검색"));
  // The button is a square as tall as the field, 2 px to its right.
  m_btnZipcode->setGeometry(zip->geometry().right() + 2, zip->y(), zip->height(), zip->height());
  connect(m_btnZipcode, &QPushButton::clicked, this, [this] { findAddress(); });
  // A new post code always leads to a new lookup of its address.
  connect(zip, &TextField::Change, this, [this] {
    if (TextField* addr1 = htField(m_addr1Field)) addr1->clear();
  });
  connect(zip, &TextField::KeyPress, this, [this](int, int& keyAscii) {
    // 13 is the Enter key code; setting it to 0 swallows the key.
    if (keyAscii != 13) return;
    keyAscii = 0;
    TextField* addr1 = htField(m_addr1Field);
    // The lookup runs only while the first address line is empty and a post code is typed;
    // otherwise Enter just moves on to nextField.
    if (addr1 && addr1->text().isEmpty() && !fieldText(m_zipField).isEmpty()) {
      findAddress();
      if (TextField* addr2 = htField(m_addr2Field)) addr2->setFocus(Qt::OtherFocusReason);
    } else if (TextField* next = htField(m_nextField)) {
      next->setFocus(Qt::OtherFocusReason);
    }
  });
}

void MasterEditForm::findAddress() {
  // The second address line is the focus target after a match.
  FindAddress(htField(m_zipField), htField(m_addr1Field), htField(m_addr2Field));
}

void MasterEditForm::loadForm() {
  SetFormLook(this, true);
  m_mode = kModeNone;
  // Read under the window's object name; the signal is blocked so that loadForm, not the toggled
  // slot, applies the value.
  const bool ticked = AutoCodeSetting(objectName());
  {
    const QSignalBlocker quiet(m_chkAutoCode);
    m_chkAutoCode->setChecked(ticked);
  }
  // The window is not yet visible here, so the setting is not written back and no focus is set;
  // this only locks the code field and clears it when ticked.
  onAutoCodeToggled(ticked);
  arrangeTabOrder();
  ClearFields();
}

void MasterEditForm::arrangeTabOrder() {
  // The fields in the order the concrete editor made them (row by row),
  // the auto-code box after the code and the post-code button after the
  // post code, then the continue box and the buttons.
  QList<QWidget*> order;
  // Walks the focus chain from the first widget after the dialog until it comes back round.
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    auto* field = qobject_cast<TextField*>(w);
    // Skips other widgets and fields that are no longer in the array.
    if (!field || htField(field->index()) != field) continue;
    order << field;
    if (field->index() == m_setup.codeField) order << m_chkAutoCode;
    if (field->index() == m_zipField && m_btnZipcode) order << m_btnZipcode;
  }
  order << m_chkContinueAdd << m_btnSave << m_btnClose;
  // Chains each neighbouring pair, so the order above becomes the Tab order.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
}

void MasterEditForm::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  focusFirstField();
}

QString MasterEditForm::fieldText(int index) const {
  const TextField* field = htField(index);
  return field ? field->text() : QString();
}

bool MasterEditForm::codeLocked() const {
  const TextField* code = htField(m_setup.codeField);
  // With no code field the code counts as locked, and focusFirstField goes to the name field.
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
  // Written only while shown, so loadForm's own call never saves the setting.
  if (isVisible()) SaveAutoCodeSetting(objectName(), ticked);
  // SetFormMode disables the box in edit mode, so the code field stays locked there.
  if (!m_chkAutoCode->isEnabled()) return;
  setCodeLocked(ticked);
  TextField* code = htField(m_setup.codeField);
  if (!code) return;
  // A ticked box empties the code, since the auto code is given at save time; unticking puts the
  // focus in the code field.
  if (ticked)
    code->clear();
  else if (isVisible())
    code->setFocus(Qt::OtherFocusReason);
}

void MasterEditForm::SetFormMode(int Mode, QWidget* Frm, const QString& param) {
  m_mode = Mode;
  // A null Frm keeps the earlier caller.
  if (Frm) m_caller = Frm;
  if (Mode == kModeNew) {
    setWindowTitle(m_setup.entity + QStringLiteral(" - 『신규입력』"));
    if (!param.isEmpty())
      if (TextField* field = htField(m_setup.paramField)) field->setText(param);
  } else if (Mode == kModeEdit) {
    setWindowTitle(m_setup.entity + QStringLiteral(" - 『수정』"));
    // The code is locked before DispRec, so the focus goes to the name field when the editor is
    // shown; DispRec's result is not checked.
    setCodeLocked(true);
    m_chkAutoCode->setEnabled(false);
    DispRec(param);
  }
}

void MasterEditForm::ClearFields() {
  for (TextField* field : std::as_const(m_fields)) field->clearField();
  if (isVisible()) focusFirstField();
}

void MasterEditForm::focusFirstField() {
  TextField* first = htField(codeLocked() ? m_setup.nameField : m_setup.codeField);
  if (first && first->isEnabled()) first->setFocus(Qt::OtherFocusReason);
}

void MasterEditForm::onCodeKey(int& keyAscii) {
  // In edit mode every key typed into the code field is swallowed with a message.
  if (m_mode != kModeEdit) return;
  keyAscii = 0;
  MsgInfo(QStringLiteral("코드는 수정할 수 없습니다."));
}

void MasterEditForm::onCodeLeaving(bool& cancel) {
  TextField* code = htField(m_setup.codeField);
  // Checks only a new record's code typed by hand into an editable field.
  if (m_mode != kModeNew || m_chkAutoCode->isChecked() || !code || code->isReadOnly()) return;
  QString typed = code->text();
  // codeOnLeave may complete the typed code; the text is written back when it changed, even when
  // leaving is refused.
  if (!codeOnLeave(typed)) cancel = true;
  if (typed != code->text()) code->setText(typed);
}

bool MasterEditForm::Save() {
  // In mode 0 nothing is saved.
  if (m_mode != kModeNew && m_mode != kModeEdit) return false;
  const Saved saved = SaveRec(m_chkAutoCode->isChecked());
  if (!saved.ok) {
    // After a refusal, a field named by SaveRec gets the focus through focusTarget, and only if it
    // is enabled.
    if (QWidget* target = saved.focusField >= 0 ? focusTarget(saved.focusField) : nullptr)
      if (target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Only a new record replaces AddedRec; an edit keeps the earlier value.
  if (m_mode == kModeNew) m_addedRec = saved.addedRec;
  // Late-bound, as the callers are windows of any entity; a caller without
  // the callback (a find box's window) is told nothing.
  const QByteArray callback = m_setup.callback.toLatin1();
  // The callback name gets the "(QWidget*,int)" signature for the lookup; with DirectConnection
  // the caller runs at once and reads the fields before they are cleared or the dialog closes.
  if (m_caller && m_caller->metaObject()->indexOfMethod(callback + "(QWidget*,int)") >= 0)
    QMetaObject::invokeMethod(m_caller.data(), callback.constData(), Qt::DirectConnection,
                              Q_ARG(QWidget*, this), Q_ARG(int, m_mode));
  MyFloatMsg(QStringLiteral("자료가 저장되었습니다."), 500, 1);
  // With the box ticked the mode stays new, and the emptied fields take the next record.
  if (m_chkContinueAdd->isChecked())
    ClearFields();
  else
    accept();
  return true;
}

void MasterEditForm::RunEditor(MasterEditForm* editor, int mode, QWidget* caller,
                               const QString& param, ContinueAdd box, QWidget* anchor) {
  if (!editor) return;
  // Deleting through the QPointer leaves an editor already destroyed while shown undeleted a
  // second time.
  QPointer<MasterEditForm> guard(editor);
  editor->SetFormMode(mode, caller, param);
  // Hidden leaves the box as constructed: hidden and unticked.
  if (box != ContinueAdd::Hidden) {
    editor->chkContinueAdd()->setVisible(true);
    editor->chkContinueAdd()->setChecked(box == ContinueAdd::Ticked);
  }
  PositionFormAt(editor, anchor, 2, 3);
  ShowModal(editor);
  delete guard.data();
}

void FindAddress(QLineEdit* post, QLineEdit* addr, QWidget* next) {
  // Without a post-code box or an address box nothing happens.
  if (!post || !addr) return;
  const QString word = post->text();
  QString code, address;
  if (!GetPostAddr(word, code, address, frmZipcode::runner(word))) {
    post->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The post code is set before the address, so that the emptying of the address on a post-code
  // change, as setUpAddress wires it, comes before the address is written.
  post->setText(code);
  addr->setText(address);
  if (next) next->setFocus(Qt::OtherFocusReason);
}

MasterRegisterEditor::MasterRegisterEditor(MasterEditForm* editor, const QString& param,
                                           QWidget* anchor, int alignment)
    : m_editor(editor), m_anchor(anchor), m_alignment(alignment) {
  // No caller is given, so Save calls no callback; AddedRec is how the result comes back.
  m_editor->SetFormMode(MasterEditForm::kModeNew, nullptr, param);
}

MasterRegisterEditor::~MasterRegisterEditor() = default;

void MasterRegisterEditor::showModal() {
  // The QPointer anchor is null once that widget is gone, and then the form is not placed.
  if (m_anchor) PositionFormAt(m_editor.get(), m_anchor, m_alignment, 3);
  ShowModal(m_editor.get());
}

QString MasterRegisterEditor::AddedRec() const { return m_editor->AddedRec(); }
