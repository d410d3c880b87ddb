/*
 * Builds and runs the modal payment dialog for one counter deal. The constructor lays out the
 * amount fields, the card panel, the drawer box and the buttons. It then fills them from a
 * PosSettlement made from the deal, with m_showing raised so the fill counts as no edit. Edits to
 * the received amount, the card number and the instalments go through the settlement, which may
 * refuse them; a refused amount or card number is written back from the settlement. Each finishing
 * button asks the settlement to settle one way, and finished() then either accepts the dialog or
 * re-applies showLock(), while queryUnload lets it close only after success or when the settlement
 * allows it.
 */
#include "slips/pos/ui/FrmSlip_posrecv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_look.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "platform/interaction.h"

namespace {

constexpr int kRecvFieldHeight = 330;  // twips

// Makes a right-aligned whole-number amount field with thousands separators, 2000 by 330 twips;
// with typed false it is disabled, which is how the due and change fields are made.
TextField* amountField(const QString& name, QWidget* parent, bool typed) {
  auto* f = new TextField(name, parent);
  f->setAcceptType(1);
  f->setThousandSep(true);
  f->setDecimals(0);
  f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  f->setFixedSize(TwipsToPx(2000), TwipsToPx(kRecvFieldHeight));
  f->setKeyNav(false);
  // 받을금액 and 거스름돈 are worked out, never typed: disabled and grey.
  f->setEnabled(typed);
  return f;
}

}  // namespace

// The fields are created here with the dialog as parent; build() then places them, and moves the
// card number and instalment fields into the card frame.
FrmSlip_posrecv::FrmSlip_posrecv(const PosDeal& deal, QWidget* parent)
    : DialogBase(QLatin1String(kSettlementForm), parent),
      m_settlement(deal),
      m_htReceived(amountField(QStringLiteral("htField(0)"), this, true)),
      m_htCard(new TextField(QStringLiteral("htField(1)"), this)),
      m_htDue(amountField(QStringLiteral("htField(2)"), this, false)),
      m_htChange(amountField(QStringLiteral("htField(3)"), this, false)),
      m_cmbCardDiv(new QComboBox(this)),
      m_chkOpenCashDrawer(new QCheckBox(QStringLiteral("계산시 금전함 자동으로 열기"), this)) {
  setWindowTitle(QStringLiteral("입금 전표(POS용)"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  build();
  SetFormLook(this, true);

  // Load: the amounts as the counter hands them over, no card, "00", the
  // drawer box as this workstation keeps it (not stored again).
  m_showing = true;
  m_htDue->setValue(m_settlement.due());
  m_htReceived->setValue(m_settlement.received());
  m_htChange->setValue(0);
  m_htCard->clear();
  m_cmbCardDiv->setCurrentIndex(0);
  m_chkOpenCashDrawer->setChecked(ReadSetting(Setting::PosOpenCashDrawer) == QLatin1String("1"));
  m_showing = false;

  connect(m_htReceived, &QLineEdit::textChanged, this, [this] { receivedEdited(); });
  connect(m_htCard, &QLineEdit::textChanged, this, [this] { cardEdited(); });
  // Changes made while m_showing is set are ignored; an instalment the settlement refuses only
  // re-applies showLock, so the combo keeps showing the refused choice.
  connect(m_cmbCardDiv, &QComboBox::currentTextChanged, this, [this](const QString& months) {
    if (!m_showing && !m_settlement.setInstalment(months)) showLock();
  });
  // Only a click while the dialog is visible stores the drawer choice, as "1" or "0".
  connect(m_chkOpenCashDrawer, &QCheckBox::clicked, this, [this](bool ticked) {
    if (isVisible())
      WriteSetting(Setting::PosOpenCashDrawer, ticked ? QStringLiteral("1") : QStringLiteral("0"));
  });
}

FrmSlip_posrecv::~FrmSlip_posrecv() = default;

// Stacks the three amount rows, the sunken card panel, the drawer row with the terminal button, a
// stretch and the button strip, in a dialog fixed at 6300 by 4000 twips.
void FrmSlip_posrecv::build() {
  const auto caption = [this](const QString& text) {
    QLabel* label = FieldCaption(text, this);
    label->setMinimumWidth(TwipsToPx(1000));
    return label;
  };
  auto* amounts = new QGridLayout;
  amounts->setHorizontalSpacing(TwipsToPx(90));
  amounts->setVerticalSpacing(TwipsToPx(60));
  amounts->addWidget(caption(QStringLiteral("*입 금 액")), 0, 0);
  amounts->addWidget(m_htReceived, 0, 1);
  amounts->addWidget(caption(QStringLiteral("받을금액")), 1, 0);
  amounts->addWidget(m_htDue, 1, 1);
  amounts->addWidget(caption(QStringLiteral("거스름돈")), 2, 0);
  amounts->addWidget(m_htChange, 2, 1);
  amounts->setColumnStretch(2, 1);

  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("pnlCard"));
  card->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* cardRows = new QGridLayout(card);
  cardRows->setContentsMargins(TwipsToPx(90), TwipsToPx(60), TwipsToPx(90), TwipsToPx(60));
  cardRows->setHorizontalSpacing(TwipsToPx(90));
  cardRows->addWidget(new QLabel(QStringLiteral("- 카드 결제시"), card), 0, 0, 1, 2);
  cardRows->addWidget(caption(QStringLiteral("카드번호")), 1, 0);
  m_htCard->setParent(card);
  m_htCard->setFixedSize(TwipsToPx(3200), TwipsToPx(kRecvFieldHeight));
  m_htCard->setKeyNav(false);
  cardRows->addWidget(m_htCard, 1, 1);
  cardRows->addWidget(caption(QStringLiteral("할부개월")), 2, 0);
  m_cmbCardDiv->setParent(card);
  m_cmbCardDiv->setObjectName(QStringLiteral("cmbCardDiv"));
  // Instalment months as two-digit text; the constructor selects index 0, "00".
  m_cmbCardDiv->addItems({QStringLiteral("00"), QStringLiteral("02"), QStringLiteral("03"),
                          QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                          QStringLiteral("12"), QStringLiteral("24"), QStringLiteral("36")});
  m_cmbCardDiv->setFixedSize(TwipsToPx(900), TwipsToPx(kRecvFieldHeight));
  cardRows->addWidget(m_cmbCardDiv, 2, 1, Qt::AlignLeft);

  m_chkOpenCashDrawer->setObjectName(QStringLiteral("chkOpenCashDrawer"));

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(TwipsToPx(45));
  AddStripButtons(buttons, this, this,
                  {{"btnOK", "확인", &FrmSlip_posrecv::btnOK_Click},
                   {"btnRcpt", "간이    영수증", &FrmSlip_posrecv::btnRcpt_Click},
                   {"btnCashRcpt", "현금    영수증", &FrmSlip_posrecv::btnCashRcpt_Click}});
  CommandButton* close = StripButton(QStringLiteral("btnClose"), QStringLiteral("취소"), this);
  buttons->addWidget(close);
  // 취소 calls reject directly; the other three buttons run their settle handlers.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  for (const char* name : {"btnRcpt", "btnCashRcpt"})
    button(QLatin1String(name))->setFixedWidth(TwipsToPx(1300));

  auto* terminal = new QHBoxLayout;
  terminal->addWidget(m_chkOpenCashDrawer);
  terminal->addStretch(1);
  CommandButton* termNo =
      StripButton(QStringLiteral("btnTermNo"), QStringLiteral("단말기No 설정"), this, 1400);
  terminal->addWidget(termNo);
  connect(termNo, &QPushButton::clicked, this, &FrmSlip_posrecv::btnTermNo_Click);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(TwipsToPx(150), TwipsToPx(120), TwipsToPx(150), TwipsToPx(120));
  outer->setSpacing(TwipsToPx(90));
  outer->addLayout(amounts);
  outer->addWidget(card);
  outer->addLayout(terminal);
  outer->addStretch(1);
  outer->addLayout(buttons);
  setFixedSize(TwipsToPx(6300), TwipsToPx(4000));
}

// Any index other than 0 to 3 gives nullptr.
TextField* FrmSlip_posrecv::htField(int index) const {
  switch (index) {
    case 0:
      return m_htReceived;
    case 1:
      return m_htCard;
    case 2:
      return m_htDue;
    case 3:
      return m_htChange;
    default:
      return nullptr;
  }
}

// Looks the button up by object name among the dialog's children, so it finds the strip buttons
// and btnClose alike.
CommandButton* FrmSlip_posrecv::button(const QString& name) const {
  return findChild<CommandButton*>(name);
}

// Each time the dialog appears the lock state is applied, and the received amount is focused and
// fully selected so the first keystroke replaces it.
void FrmSlip_posrecv::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  showLock();
  m_htReceived->setFocus(Qt::OtherFocusReason);
  m_htReceived->selectAll();
}

// A refused amount is replaced by the settlement's current one under m_showing, so the rewrite
// does not re-enter this handler. The change field is recomputed only while visible, from whatever
// amount the settlement now holds.
void FrmSlip_posrecv::receivedEdited() {
  if (m_showing) return;
  if (!m_settlement.setReceived(m_htReceived->value())) {
    // Bound by the terminal's answer, or not an amount: what stands comes back.
    m_showing = true;
    m_htReceived->setValue(m_settlement.received());
    m_showing = false;
  }
  if (isVisible()) m_htChange->setValue(m_settlement.change());
}

// showLock runs after every card edit, accepted or refused, because whether the card field is
// blank decides the receipt buttons.
void FrmSlip_posrecv::cardEdited() {
  if (m_showing) return;
  if (!m_settlement.setCardField(m_htCard->text())) {
    m_showing = true;
    m_htCard->setText(m_settlement.cardField());
    m_showing = false;
  }
  showLock();
}

// While locked, the received amount, card number and instalments are all disabled. A card field
// that is blank after trimming counts as cash, e.g. "   ", and then both receipt buttons are
// enabled.
void FrmSlip_posrecv::showLock() {
  const bool locked = m_settlement.locked();
  m_htReceived->setEnabled(!locked);
  m_htCard->setEnabled(!locked);
  m_cmbCardDiv->setEnabled(!locked);
  // A receipt of its own only for cash.
  const bool cash = m_settlement.cardField().trimmed().isEmpty();
  button(QStringLiteral("btnRcpt"))->setEnabled(cash);
  button(QStringLiteral("btnCashRcpt"))->setEnabled(cash);
}

void FrmSlip_posrecv::finished() {
  if (m_settlement.Succ()) {
    accept();
    return;
  }
  showLock();
}

// Only this way runs under the busy cursor; the two receipt ways call the settlement directly.
void FrmSlip_posrecv::btnOK_Click() {
  {
    BusyCursor busy;
    m_settlement.settle();
  }
  finished();
}

void FrmSlip_posrecv::btnRcpt_Click() {
  m_settlement.settleWithReceipt();
  finished();
}

void FrmSlip_posrecv::btnCashRcpt_Click() {
  m_settlement.settleWithCashReceipt();
  finished();
}

// Asks for the terminal number with the stored one as the default answer; a cancel or an empty
// answer keeps the stored value, and otherwise the answer is saved after rpad with spaces to 8.
void FrmSlip_posrecv::btnTermNo_Click() {
  QString number = ReadSetting(Setting::PosTerminalNo);
  if (!Seam().inputBox(QStringLiteral("승인에 사용될 단말기 번호를 입력하세요."),
                       QStringLiteral("단말기번호 부여"), &number) ||
      number.isEmpty())
    return;
  WriteSetting(Setting::PosTerminalNo, rpad(number, 8, QStringLiteral(" ")));
}

// The settlement decides: a successful settlement always allows closing, otherwise mayClose()
// does.
bool FrmSlip_posrecv::queryUnload() { return m_settlement.Succ() || m_settlement.mayClose(); }
