/*
 * Dialog that enters a new stock adjustment or changes a stored one, laid out by hand in twips.
 * The constructor builds the widgets, loads the warehouse list and the decimals, and connects F2
 * and the save button to Save. SetFormMode must come next: mode 1 shows the product it is given,
 * and mode 2 loads the stored row through DispRec. Save checks the date and the quantity and
 * builds an InvnEdit from the fields. It then inserts or updates inside RunUserAction, reports any
 * refusal, calls the opener back by name and accepts the dialog.
 */
#include "slips/samples/ui/FrmSlip_invn.h"

#include <QLabel>
#include <QShortcut>

#include "business/closed_month.h"
#include "business/lookups.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "masterdata/master_store.h"
#include "masterdata/ui/late_call.h"
#include "slips/samples/stock_adjustment.h"

namespace {

// The design, in twips.
constexpr int kWidth = 5400;
constexpr int kLeft = 120;
constexpr int kRowHeight = 315;
constexpr int kRowStep = 375;
constexpr int kLabelWidth = 1050;
// 120 + 1050 + 30 = 1200 twips, just right of the caption column.
constexpr int kFieldLeft = kLeft + kLabelWidth + 30;
// 5400 - 1200 - 120 = 4080 twips, so fields end one margin from the right edge.
constexpr int kFieldWidth = kWidth - kFieldLeft - kLeft;
constexpr int kNumberWidth = 1650;
constexpr int kButtonWidth = 1125;
constexpr int kButtonHeight = 375;
constexpr int kTop = 120;
// Buttons sit below the six rows 0 to 5 with a 75-twip gap: 120 + 6 * 375 + 75 = 2445.
constexpr int kButtonTop = kTop + 6 * kRowStep + 75;
// 2445 + 375 + 150 = 2970 twips in all.
constexpr int kHeight = kButtonTop + kButtonHeight + 150;

// Converts a rectangle given in twips to pixels; the height defaults to one field row.
QRect twips(int left, int top, int width, int height = kRowHeight) {
  return {TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height)};
}

// Row 0 starts at 120 twips, row 3 at 120 + 3 * 375 = 1245.
int rowTop(int row) { return kTop + row * kRowStep; }

CaptionPanel* caption(QWidget* parent, const QString& text, int row) {
  return FieldCaptionPanel(text, parent, {kLeft, rowTop(row), kLabelWidth, kRowHeight});
}

// The unit text goes right of a number field: left 1200 + 1650 + 60 = 2910, width 4080 - 1650 - 60
// = 2370.
QLabel* note(QWidget* parent, const QString& text, int row) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(
      twips(kFieldLeft + kNumberWidth + 60, rowTop(row), kFieldWidth - kNumberWidth - 60));
  return label;
}

}  // namespace

FrmSlip_invn::FrmSlip_invn(QWidget* parent) : DialogBase(QStringLiteral("FrmSlip_invn"), parent) {
  setWindowTitle(QStringLiteral("재고조정"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The widgets must exist before the loading steps below touch them.
  build();

  // Loading the dialog.
  SetFormLook(this, true);
  setFixedSize(TwipsToPx(kWidth), TwipsToPx(kHeight));
  m_hdField->setToday();
  m_hcmbSHouse->fill(FillSHouseCombo(false, 1, 3440));
  // The reason field takes at most 50 characters.
  m_htField[2]->setMaxLength(50);
  m_htField[0]->setDecimals(g_nQntDec);
  m_htField[1]->setDecimals(g_nPriDec);
  // Resets the adjustment code to 0 and the loaded date to empty; the date and warehouse keep what
  // was just set.
  ClearFields();

  auto* save = new QShortcut(QKeySequence(Qt::Key_F2), this);
  connect(save, &QShortcut::activated, this, &FrmSlip_invn::Save);
  connect(m_btnSave, &QPushButton::clicked, this, &FrmSlip_invn::Save);
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSlip_invn::build() {
  // Row 0 shows the product: its code in the caption column and its name and size across the field
  // column.
  for (int i = 0; i < 2; ++i) {
    m_lblPInfo[i] = new CaptionPanel(QString(), this);
    m_lblPInfo[i]->setObjectName(QStringLiteral("lblPInfo(%1)").arg(i));
    m_lblPInfo[i]->setBevel(CaptionPanel::BevelInset);
    m_lblPInfo[i]->setBackColor(Qt::white);
    m_lblPInfo[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  m_lblPInfo[0]->setGeometry(twips(kLeft, rowTop(0), kLabelWidth));
  m_lblPInfo[1]->setGeometry(twips(kFieldLeft, rowTop(0), kFieldWidth));

  caption(this, QStringLiteral("*조정일자"), 1);
  m_hdField = new DateField(QStringLiteral("hdField(0)"), this);
  m_hdField->setGeometry(twips(kFieldLeft, rowTop(1), 1500));

  caption(this, QStringLiteral("*처리창고"), 2);
  m_hcmbSHouse = new CodeCombo(QStringLiteral("hcmbSHouse"), this);
  m_hcmbSHouse->setGeometry(twips(kFieldLeft, rowTop(2), kFieldWidth));

  const char* captions[] = {"*조정수량", " 단    가", " 사    유"};
  for (int i = 0; i < 3; ++i) {
    caption(this, QString::fromUtf8(captions[i]), 3 + i);
    m_htField[i] = new TextField(QStringLiteral("htField(%1)").arg(i), this);
    m_htField[i]->setIndex(i);
    // Quantity and unit cost get the narrow number width; the reason spans the full field width.
    m_htField[i]->setGeometry(twips(kFieldLeft, rowTop(3 + i), i < 2 ? kNumberWidth : kFieldWidth));
  }
  for (int i : {0, 1}) {
    m_htField[i]->setAcceptType(TextField::AcceptNumber);
    m_htField[i]->setThousandSep(true);
    m_htField[i]->setAlignment(Qt::AlignRight);
  }
  // An adjustment takes stock out with a negative quantity.
  m_htField[0]->setAllowNegative(true);
  m_htField[2]->setImeMode(ImeHangul);
  note(this, QStringLiteral("(입출고량)"), 3);
  note(this, QStringLiteral("(원가)"), 4);

  m_btnSave = new CommandButton(QStringLiteral("btnSave"), QStringLiteral("저장 F2"), this,
                                kWidth - kLeft - 2 * kButtonWidth - 60, kButtonTop, kButtonWidth,
                                kButtonHeight);
  m_btnClose =
      new CommandButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this,
                        kWidth - kLeft - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);

  const QList<QWidget*> order = {m_hdField,    m_hcmbSHouse, m_htField[0], m_htField[1],
                                 m_htField[2], m_btnSave,    m_btnClose};
  // Starts at 1 so each widget is chained after the one before it.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
}

void FrmSlip_invn::ClearFields() {
  for (TextField* field : m_htField) field->clearField();
  m_code = 0;
  m_prevDate.clear();
}

// Any mode other than 1 or 2 only stores the mode and the opener. `m_opener` is a QPointer, so it
// turns null if the opener is destroyed.
void FrmSlip_invn::SetFormMode(int Mode, QWidget* Frm, const QString& param) {
  m_mode = Mode;
  m_opener = Frm;
  if (Mode == 1) {
    setWindowTitle(QStringLiteral("재고조정 - 『신규입력』"));
    m_lblPInfo[0]->setCaption(param);
    m_lblPInfo[1]->setCaption(GetName_Prod(param, true));
  } else if (Mode == 2) {
    setWindowTitle(QStringLiteral("재고조정 - 『수정』"));
    DispRec(param.toLongLong());
  }
}

// When the read fails or finds no row, the fields stay cleared and `m_code` stays 0.
void FrmSlip_invn::DispRec(qint64 code) {
  std::optional<InvnEdit> row;
  RunUserAction(
      QStringLiteral("DispRec"), objectName(), [&] { row = ReadInvnEdit(code); },
      ActionHolder::Form);
  if (!row) return;
  m_code = row->code;
  m_hdField->setText(row->dealdate);
  m_hcmbSHouse->selectCode(row->scode);
  m_htField[0]->setValue(row->qnt);
  m_htField[1]->setValue(row->price);
  m_htField[2]->setText(row->bigo);
  m_lblPInfo[0]->setCaption(row->pcode);
  m_lblPInfo[1]->setCaption(GetName_Prod(row->pcode, true));
  // Taken back from the field after setText, so it has the same form as the date Save compares it
  // with.
  m_prevDate = m_hdField->text();
}

bool FrmSlip_invn::Save() {
  // A date the field does not accept stops the save before any check.
  if (!m_hdField->commit()) return false;
  const QString date = m_hdField->text();
  // Both the date as loaded and the new date go through the closed-month check. The write
  // functions repeat the check against the stored row.
  if (!PassClosedMonth({m_prevDate, date})) {
    m_hdField->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (date.isEmpty()) {
    MsgInfo(RequiredFieldText(QStringLiteral("조정일자")), RequiredTitle());
    m_hdField->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Zero is no adjustment, whatever the decimals show.
  if (m_htField[0]->value() == 0) {
    MsgInfo(RequiredFieldText(QStringLiteral("조정수량")), RequiredTitle());
    m_htField[0]->setFocus(Qt::OtherFocusReason);
    return false;
  }

  // For a new adjustment `m_code` is 0. The product code in both modes comes from the caption in
  // row 0.
  InvnEdit row;
  row.code = m_code;
  row.dealdate = date;
  // The combo's code text becomes the warehouse number; text that is not a number gives 0.
  row.scode = m_hcmbSHouse->code().toInt();
  row.pcode = m_lblPInfo[0]->caption();
  row.qnt = m_htField[0]->value();
  row.price = m_htField[1]->value();
  row.bigo = m_htField[2]->text();
  AdjustWrite result = AdjustWrite::NoRow;
  // A failure inside the action ends the save here; only a returned result is reported below.
  if (!RunUserAction(
          QStringLiteral("SaveRec"), objectName(),
          [&] { result = m_mode == 1 ? InsertInvnEdit(row) : UpdateInvnEdit(row); },
          ActionHolder::Form))
    return false;
  // A month closed since the dialog's own check is reported, and the focus goes back to the date.
  if (result == AdjustWrite::ClosedMonth) {
    MsgInfo(ClosedMonthText());
    m_hdField->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // NoRow, ZeroQuantity and BadDate all get the same save-failed message.
  if (result != AdjustWrite::Done) {
    MsgInfo(SaveFailedText());
    return false;
  }
  // After an insert, `row.code` holds the new key; after an update it is unchanged.
  m_code = row.code;

  // The callback runs before accept, while the fields still hold what was saved.
  if (m_opener) CallByName(*m_opener, "SyncUpdateInvnEdit", static_cast<QWidget*>(this), m_mode);
  MyFloatMsg(SavedText());
  // Cleared so the opener is not called again.
  m_opener = nullptr;
  accept();
  return true;
}
