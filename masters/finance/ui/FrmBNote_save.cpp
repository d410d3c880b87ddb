/*
 * Bill and cheque editor. Typed fields hold the number, face value, issuer, endorser and memo; a
 * kind combo, two date fields, an editable bank combo and two part options are laid out by hand.
 * DispRec copies a BillNoteStore record into all of them, and SaveRec gathers them back with the
 * opener-set m_sCCode and m_sDealDate and saves. In edit mode afterFormMode locks the number and
 * the part; the number's key and validate handlers keep that lock and refuse a taken number in new
 * mode.
 */
#include "masters/finance/ui/FrmBNote_save.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "business/lookups.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "masters/finance/billnote_store.h"

namespace {

// Label and field columns, in twips.
constexpr int kBNoteLeft = 90;
constexpr int kBNoteLabel = 1050;
// The left half's field column: label start, label width and a 30-twip gap, 90 + 1050 + 30 = 1170.
constexpr int kBNoteField = kBNoteLeft + kBNoteLabel + 30;
constexpr int kBNoteRight = 3840;
// The same for the right half: 3840 + 1050 + 30 = 4920.
constexpr int kRightField = kBNoteRight + kBNoteLabel + 30;
constexpr int kHalf = 2550;
constexpr int kBNoteRows[] = {135, 510, 885, 1260, 1635, 2010};
constexpr int kRowHeight = 315;
const QColor kNumberBack(255, 255, 192);

// Every caption shares the label width and the row height.
void label(QWidget* parent, int index, const QString& caption, int left, int top) {
  FieldCaptionPanel(caption, parent, {left, top, kBNoteLabel, kRowHeight}, index);
}

// Converts twip geometry to pixels, always one row high.
void place(QWidget* w, int left, int top, int width) {
  w->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(kRowHeight));
}

}  // namespace

FrmBNote_save::FrmBNote_save(QWidget* parent)
    : MasterEditForm({.name = QString::fromLatin1(kBNoteForm),
                      .designCaption = QStringLiteral("어음(수표) 추가, 수정"),
                      .entity = QStringLiteral("어음(수표)"),
                      .callback = QStringLiteral("SyncUpdateBNote"),
                      .clientWidth = 7560,
                      .clientHeight = 3000,
                      // A bill's number is typed, never given: no code box.
                      .codeField = -1,
                      .nameField = kBNoteNumber,
                      .paramField = -1},
                     parent),
      m_cmbBank(new CodeCombo(QStringLiteral("cmbBank"), this)),
      m_cboType(new CodeCombo(QStringLiteral("cboType"), this)) {
  // clang-format off
  addFields({{kBNoteNumber, 0, QStringLiteral("*어음번호"), kBNoteLeft, kBNoteRows[0], kBNoteLabel, kHalf}});
  // clang-format on
  place(m_cboType, kBNoteRight, kBNoteRows[0], 1200);
  m_cboType->fill(FillBillTypeCombo(false));
  // The kind keeps its choice on clear, like the dates, bank and part below.
  addInput(m_cboType, OnClear::Keep);
  addFields({{kBNoteAmount, 1, QStringLiteral("*액 면 가"), kBNoteLeft, kBNoteRows[1], kBNoteLabel,
              kHalf}});

  const char* dateCaptions[] = {"*만기일자", "*발행일자"};
  const int dateLefts[] = {kBNoteLeft, kBNoteRight};
  for (int i = 0; i < 2; ++i) {
    label(this, 2 + i, QString::fromUtf8(dateCaptions[i]), dateLefts[i], kBNoteRows[2]);
    m_hdField[i] = new DateField(QStringLiteral("hdField(%1)").arg(i), this);
    place(m_hdField[i], dateLefts[i] + kBNoteLabel + 30, kBNoteRows[2], 1500);
    // Both dates start at today and stay as they are for the next bill.
    m_hdField[i]->setToday();
    addInput(m_hdField[i], OnClear::Keep);
  }

  label(this, 4, QStringLiteral(" 지급은행"), kBNoteLeft, kBNoteRows[3]);
  // The bank is typed; Enter and Right move on, Left back.
  m_cmbBank->setEditable(true);
  m_cmbBank->setInsertPolicy(QComboBox::NoInsert);
  place(m_cmbBank, kBNoteField, kBNoteRows[3], kHalf);
  addInput(m_cmbBank, OnClear::Keep);
  // clang-format off
  addFields({
      {kBNoteIssuer,   5, QStringLiteral(" 발 행 인"), kBNoteRight, kBNoteRows[3], kBNoteLabel, kHalf},
      {kBNoteEndorser, 6, QStringLiteral(" 배 서 인"), kBNoteLeft,  kBNoteRows[4], kBNoteLabel, kHalf},
      {kBNoteMemo,     7, QStringLiteral(" 메    모"), kBNoteLeft,  kBNoteRows[5], kBNoteLabel, kRightField + kHalf - kBNoteField},
  });
  // clang-format on

  const char* parts[] = {"발행(지급어음)  &P", "수취(받을어음)  &R"};
  // Each option sits 1800 twips right of the previous one, in the endorser's row.
  for (int i = 0; i < 2; ++i) {
    m_optNoteSubType[i] = new QRadioButton(QString::fromUtf8(parts[i]), this);
    m_optNoteSubType[i]->setObjectName(QStringLiteral("optNoteSubType(%1)").arg(i));
    place(m_optNoteSubType[i], kBNoteRight + i * 1800, kBNoteRows[4], 1750);
    addInput(m_optNoteSubType[i], OnClear::Keep);
  }
  // Received is the default part for a new bill.
  m_optNoteSubType[1]->setChecked(true);

  applyFieldRules(BillNoteStore::fields());
  TextField* number = htField(kBNoteNumber);
  QPalette p = number->palette();
  p.setColor(QPalette::Base, kNumberBack);
  number->setPalette(p);
  number->setImeMode(ImeAlpha);
  // The key handler swallows typing in edit mode; the validate handler refuses to leave a number
  // already recorded when adding.
  connect(number, &TextField::KeyPress, this,
          [this](int, int& keyAscii) { onNumberKey(keyAscii); });
  connect(number, &TextField::Validate, this,
          [this](int, bool& cancel) { onNumberLeaving(cancel); });
  loadForm();
}

DateField* FrmBNote_save::hdField(int index) const {
  return index >= 0 && index < 2 ? m_hdField[index] : nullptr;
}

QRadioButton* FrmBNote_save::optNoteSubType(int index) const {
  return index >= 0 && index < 2 ? m_optNoteSubType[index] : nullptr;
}

void FrmBNote_save::ClearFields() {
  m_cmbBank->setEditText(QString());
  MasterEditForm::ClearFields();
}

void FrmBNote_save::focusFirstField() {
  TextField* number = htField(kBNoteNumber);
  // In edit mode the number is read-only, so the focus starts on the face value.
  TextField* first = number->isReadOnly() ? htField(kBNoteAmount) : number;
  first->setFocus(Qt::OtherFocusReason);
}

void FrmBNote_save::afterFormMode(int mode, const QVariant& preset) {
  Q_UNUSED(preset);
  if (mode != kModeEdit) return;
  TextField* number = htField(kBNoteNumber);
  // Read-only with click-only focus keeps the number visible but off the tab path.
  number->setReadOnly(true);
  number->setFocusPolicy(Qt::ClickFocus);
  // The part is the bill's from its recording on: shown, never changed.
  for (QRadioButton* option : m_optNoteSubType) option->setEnabled(false);
}

void FrmBNote_save::onNumberKey(int& keyAscii) {
  // Setting keyAscii to 0 cancels the key; a key that is already zero shows no message.
  if (mode() != kModeEdit || keyAscii == 0) return;
  keyAscii = 0;
  MsgInfo(QStringLiteral("어음번호는 수정할 수 없습니다."));
}

void FrmBNote_save::onNumberLeaving(bool& cancel) {
  const QString number = htField(kBNoteNumber)->text();
  // Only a new, non-empty number is checked; setting cancel refuses to leave the field while
  // numberIsFree reports the number taken.
  if (mode() != kModeNew || number.isEmpty()) return;
  if (!BillNoteStore::numberIsFree(number)) cancel = true;
}

bool FrmBNote_save::DispRec(const QString& code) {
  BillNoteRecord record;
  if (!BillNoteStore::load(code, record)) return false;
  showRecord(BillNoteStore::fields(), record);
  // The bank is set as edit text, so a bank that is not in the list still shows.
  m_cmbBank->setEditText(record[kBNoteBank]);
  m_hdField[0]->setText(record[kBNoteDueDate]);
  m_hdField[1]->setText(record[kBNoteIssueDate]);
  // The stored kind text becomes a number for the combo, e.g. "2" becomes 2, 당좌.
  m_cboType->selectCode(QVariant(TypedNumber(record[kBNoteType])));
  const qint64 part = TypedNumber(record[kBNotePart]);
  // A part other than 0 or 1 leaves the options as they were.
  if (part == 0 || part == 1) m_optNoteSubType[part]->setChecked(true);
  return true;
}

MasterEditForm::Saved FrmBNote_save::SaveRec(bool autoCode) {
  Q_UNUSED(autoCode);
  auto record = fieldRecord<BillNoteRecord>();
  record[kBNoteBank] = m_cmbBank->currentText();
  record[kBNoteDueDate] = m_hdField[0]->text();
  record[kBNoteIssueDate] = m_hdField[1]->text();
  const QVariant type = m_cboType->code();
  // With no kind chosen, the bill is saved as 1, 어음.
  record[kBNoteType] = type.isValid() ? type.toString() : QStringLiteral("1");
  // With neither option checked, the part falls back to "0", issued.
  record[kBNotePart] = m_optNoteSubType[0]->isChecked()   ? QStringLiteral("0")
                       : m_optNoteSubType[1]->isChecked() ? QStringLiteral("1")
                                                          : QStringLiteral("0");
  // Both are empty unless the opener set them after SetFormMode.
  record[kBNoteCustomer] = m_sCCode;
  record[kBNoteDealDate] = m_sDealDate;
  const SaveResult result = BillNoteStore::save(record, EditorMode(mode()));
  // Shows the record again as the save left it.
  if (result.ok) showRecord(BillNoteStore::fields(), record);
  return {result.ok, result.focusField, QString()};
}
