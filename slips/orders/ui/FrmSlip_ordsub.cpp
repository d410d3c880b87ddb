/*
 * Runs the delivery dialog for one order line. The constructor lays out nine read-only fields, the
 * quantity and warehouse inputs, and the choice of what happens to the rest. DispRec loads the
 * line and fills the quantity with the full ordered amount. Each finished edit of the quantity
 * recomputes the rest and which of the four options are allowed. OK checks the quantity, the
 * postponement date and the closed month, then posts through DeliverOrderLine, sets the result
 * text and accepts. DispRec must find a line before OK, or OK refuses with an error message.
 */
#include "slips/orders/ui/FrmSlip_ordsub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "business/closed_month.h"
#include "business/lookups.h"
#include "common/numbers.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "platform/interaction.h"
#include "slips/orders/order_posting.h"

namespace {

// clang-format off
const char* const kCaptions[] = {
    "거래처명:", "주문일자:", "납품일자:", "상 품 명:", "수    량:",
    "단    가:", "금    액:", "비    고:", "규    격:",
};
// clang-format on
const char* const kOptions[] = {"완납", "취소", "보관", "연기"};

// The rest label and the check in btnOK_Click both use this formatter, so their texts can be
// compared as strings.
QString quantityText(double value) { return FormatNum(value, g_nQntDec, true, true); }

}  // namespace

FrmSlip_ordsub::FrmSlip_ordsub(QWidget* parent)
    : DialogBase(QStringLiteral("FrmSlip_ordsub"), parent),
      m_txtDelQnt(new TextField(QStringLiteral("hcTxtDelQnt"), this)),
      m_cmbSHouse(new CodeCombo(QStringLiteral("hcmbSHouse"), this)),
      m_lblRemaind(new QLabel(this)),
      m_hdDate(new DateField(QStringLiteral("hdDate"), this)) {
  setWindowTitle(QStringLiteral("납품처리"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(TwipsToPx(150), TwipsToPx(120), TwipsToPx(150), TwipsToPx(120));

  auto* info = new QGroupBox(QStringLiteral("주문정보"), this);
  info->setObjectName(QStringLiteral("fraInfo"));
  auto* infoGrid = new QGridLayout(info);
  // Label i shows caption i and, in DispRec, texts[i]. The product name (3) and remark (7) get
  // wider labels, and the three figures (4 to 6) are right-aligned.
  for (int i = 0; i < 9; ++i) {
    auto* value = new QLabel(info);
    value->setObjectName(QStringLiteral("lblField(%1)").arg(i));
    value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    value->setMinimumWidth(TwipsToPx(i == 3 || i == 7 ? 4500 : 1800));
    if (i >= 4 && i <= 6) value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblField << value;
  }
  // Two columns: the order and the product on the left, the figures on
  // the right; the name and the remark across.
  const int place[9][3] = {{0, 0, 3}, {1, 0, 1}, {1, 2, 1}, {2, 0, 3}, {4, 0, 1},
                           {4, 2, 1}, {5, 2, 1}, {6, 0, 3}, {3, 0, 1}};
  // Each place row holds {grid row, caption column, value span}. The value goes one column right
  // of its caption. Example: 단가 is {4, 2, 1}, so its caption is at row 4 column 2 and its value at
  // column 3.
  for (int i = 0; i < 9; ++i) {
    infoGrid->addWidget(FieldCaption(QString::fromUtf8(kCaptions[i]), info), place[i][0],
                        place[i][1] * 1);
    infoGrid->addWidget(m_lblField.at(i), place[i][0], place[i][1] + 1, 1, place[i][2]);
  }
  page->addWidget(info);

  auto* inputs = new QGridLayout;
  m_txtDelQnt->setAcceptType(TextField::AcceptNumber);
  m_txtDelQnt->setThousandSep(true);
  m_txtDelQnt->setDecimals(g_nQntDec);
  m_txtDelQnt->setFixedWidth(TwipsToPx(1800));
  m_cmbSHouse->fill(FillSHouseCombo(false, 1, 2000));
  m_cmbSHouse->setFixedWidth(TwipsToPx(1800));
  inputs->addWidget(FieldCaption(QStringLiteral("*납품수량:"), this), 0, 0);
  inputs->addWidget(m_txtDelQnt, 0, 1);
  inputs->addWidget(FieldCaption(QStringLiteral("*입출창고:"), this), 0, 2);
  inputs->addWidget(m_cmbSHouse, 0, 3);
  inputs->setColumnStretch(4, 1);
  page->addLayout(inputs);

  auto* rest = new QGroupBox(QStringLiteral("잔여수량에 대한 처리"), this);
  rest->setObjectName(QStringLiteral("fraRest"));
  auto* restGrid = new QGridLayout(rest);
  auto* options = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(kOptions[i]), rest);
    option->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    options->addWidget(option);
    // toggled fires for the option turned off as well, so only the one turned on calls
    // optionChosen.
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (on) optionChosen();
    });
    // Enter on an option moves on, as Tab does, instead of confirming.
    option->installEventFilter(this);
    m_option << option;
  }
  options->addStretch(1);
  restGrid->addLayout(options, 0, 0, 1, 4);
  m_lblRemaind->setObjectName(QStringLiteral("lblRemaind"));
  m_lblRemaind->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_lblRemaind->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_lblRemaind->setMinimumWidth(TwipsToPx(1500));
  restGrid->addWidget(FieldCaption(QStringLiteral("*잔여수량:"), rest), 1, 0);
  restGrid->addWidget(m_lblRemaind, 1, 1);
  restGrid->addWidget(FieldCaption(QStringLiteral("*연기일자:"), rest), 1, 2);
  m_hdDate->setFixedWidth(TwipsToPx(1800));
  restGrid->addWidget(m_hdDate, 1, 3);
  restGrid->setColumnStretch(4, 1);
  page->addWidget(rest);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  CommandButton* ok = StripButton(QStringLiteral("btnOK"), QStringLiteral("확인 &O"), this);
  CommandButton* close = StripButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this);
  buttons->addWidget(ok);
  buttons->addWidget(close);
  page->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &FrmSlip_ordsub::btnOK_Click);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_txtDelQnt, &QLineEdit::editingFinished, this, &FrmSlip_ordsub::quantityLeft);
  // Nothing is delivered below zero: the minus is refused aloud, as the
  // order's number cells refuse what is no number.
  connect(m_txtDelQnt, &TextField::KeyPress, this, [](int, int& key) {
    // The handler gets the key by reference; setting it to 0 drops the keystroke.
    if (key != '-') return;
    key = 0;
    MsgInfo(NumberInputText());
  });

  SetFormLook(this, true);
  m_hdDate->setText(Seam().today().toString(QStringLiteral("yyyy-MM-dd")));
  m_lblRemaind->setText(quantityText(0));
  // Before any quantity is known, only 완납 is allowed and the postponement date is off.
  m_option.at(0)->setChecked(true);
  for (int i = 1; i < 4; ++i) m_option.at(i)->setEnabled(false);
  optionChosen();
  // The size is fixed from the finished layout's hint.
  setFixedSize(sizeHint());
}

// Only the four options install this filter. When sendTabForKey has handled Return or Enter,
// returning true stops the key from reaching the dialog.
bool FrmSlip_ordsub::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      sendTabForKey(static_cast<QKeyEvent*>(event), {Qt::Key_Return, Qt::Key_Enter}, {}))
    return true;
  return DialogBase::eventFilter(watched, event);
}

void FrmSlip_ordsub::DispRec(int ordno, int seq) {
  // Clearing first means a line not found leaves the window empty, not showing a previous line.
  for (QLabel* label : m_lblField) label->clear();
  m_txtDelQnt->clear();
  orders::OrderLineView v;
  if (!RunUserAction(
          QStringLiteral("DispRec"), objectName(),
          [&] { v = orders::ReadOrderLineView(ordno, seq); }, ActionHolder::Form) ||
      !v.found)
    return;
  m_ordNo = ordno;
  m_seq = seq;
  m_ordqnt = v.ordqnt;
  // A blank delivery date becomes today. This date is both shown and posted, and it is the one
  // checked against the closed month.
  m_deliveryDate =
      v.deldate.isEmpty() ? Seam().today().toString(QStringLiteral("yyyy-MM-dd")) : v.deldate;
  const QString texts[9] = {v.compname,
                            v.orddate,
                            m_deliveryDate,
                            v.pname,
                            quantityText(v.ordqnt),
                            FormatNum(v.price, g_nPriDec, true, true),
                            FormatNum(RoundHalf(v.ordqnt * v.price, 0), 0, true, true),
                            v.bigo,
                            v.pnorm};
  for (int i = 0; i < 9; ++i) m_lblField.at(i)->setText(texts[i]);
  // This fills the quantity with the whole order, but the rest label and options are not refreshed
  // here. btnOK_Click catches that before posting.
  m_txtDelQnt->setValue(v.ordqnt);
}

// Example: 10 ordered and 3 typed leaves 7.
double FrmSlip_ordsub::remainder() const { return m_ordqnt - m_txtDelQnt->value(); }

void FrmSlip_ordsub::quantityLeft() {
  const double rest = remainder();
  m_lblRemaind->setText(quantityText(rest));
  // With a rest, 취소 is picked and 완납 is disabled; with none, 완납 is forced. E.g. 10 ordered and 3
  // typed picks 취소.
  const bool open = rest > 0;
  m_option.at(open ? 1 : 0)->setChecked(true);
  m_option.at(0)->setEnabled(!open);
  for (int i = 1; i < 4; ++i) m_option.at(i)->setEnabled(open);
  // Called directly as well, because setChecked on an option already checked emits no toggled
  // signal.
  optionChosen();
}

// 연기 is option 3, which is state 4.
void FrmSlip_ordsub::optionChosen() { m_hdDate->setEnabled(chosenState() == 4); }

// Option i gives state i + 1 (완납 1, 취소 2, 보관 3, 연기 4). With none checked, the state is 1.
int FrmSlip_ordsub::chosenState() const {
  for (int i = 0; i < m_option.size(); ++i)
    if (m_option.at(i)->isChecked()) return i + 1;
  return 1;
}

void FrmSlip_ordsub::btnOK_Click() {
  if (m_ordNo == 0) {
    MsgInfo(QStringLiteral("납품처리도중 오류가 발생했습니다."));
    return;
  }
  // A quantity typed and confirmed without leaving its field still counts.
  if (m_lblRemaind->text() != quantityText(remainder())) quantityLeft();
  const QString refusal = orders::DeliveryQuantityRefusal(m_txtDelQnt->value());
  if (!refusal.isEmpty()) {
    MsgInfo(refusal);
    m_txtDelQnt->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The checks run in this order: quantity, then the postponement date for 연기, then the closed
  // month, then the posting. Any failure returns with the dialog still open.
  const int state = chosenState();
  if (state == 4 && CheckRequired(m_hdDate, QStringLiteral("연기일자"))) return;
  if (!PassClosedMonth({m_deliveryDate})) return;
  // The rest is taken before the posting, from the quantity typed.
  const double rest = remainder();
  if (!orders::DeliverOrderLine({.ordno = m_ordNo,
                                 .seq = m_seq,
                                 .date = m_deliveryDate,
                                 .qnt = m_txtDelQnt->value(),
                                 .scode = m_cmbSHouse->code().toInt(),
                                 .delType = state,
                                 .postponed = m_hdDate->text()}))
    return;
  MyFloatMsg(QStringLiteral("납품이 정상적으로 처리되었습니다."), 500, 1);
  m_result = QString::number(state) + QLatin1Char(' ') + FormatNum(rest, g_nQntDec, false, true);
  accept();
}
