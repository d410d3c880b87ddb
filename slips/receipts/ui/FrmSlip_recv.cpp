/*
 * Builds the receipt and payment slip dialog: a main panel with date, partner, means, amount and
 * discount, staff user, memo and three balance panels, and below it a detail panel holding two
 * sub-panels of the same size, one for a bill or cheque and one for a card or bank book. Every
 * position is a design value in twips converted to pixels, and controls are registered under their
 * design index in m_pnlLabel, m_htField and m_label1 so that other code reaches them by that
 * index. connectEvents wires the buttons, F2, the change handlers guarded by m_loading and the
 * focus-out handling of two combos; the constructor fills the combos before connecting, so filling
 * runs none of the handlers.
 */
#include "slips/receipts/ui/FrmSlip_recv.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QShortcut>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "core/session_options.h"

namespace {

// The design, in twips.
constexpr int kWidth = 7380;
// Rows are spaced 375 twips apart (kRows), so each 315-twip row leaves a 60-twip gap below it.
constexpr int kRowHeight = 315;
constexpr int kLeft = 120;
constexpr int kLabelWidth = 1050;
// 120 + 1050 + 30 = 1200 twips: fields start 30 twips to the right of their caption.
constexpr int kFieldLeft = kLeft + kLabelWidth + 30;
constexpr int kRows[] = {150, 525, 900, 1275, 1650, 2025};
constexpr int kButtonTop = 2490;
constexpr int kButtonHeight = 375;
// 2490 + 375 + 150 = 3015 twips: the main panel ends 150 twips below the buttons.
constexpr int kMainHeight = kButtonTop + kButtonHeight + 150;
constexpr int kBalanceLabelLeft = 4080;
constexpr int kBalanceLeft = 5040;
// 7380 − 5040 − 180 = 2160 twips, ending 180 twips short of the right edge, like the partner and
// memo fields.
constexpr int kBalanceWidth = kWidth - kBalanceLeft - 180;
constexpr int kDetailInset = 135;
// The sub-panels sit 135 twips inside the detail panel on each side: 7380 − 270 = 7110 wide, and
// the detail panel is 1590 + 270 = 1860 high.
constexpr int kSubWidth = kWidth - 2 * kDetailInset;
constexpr int kSubRows[] = {0, 420, 810, 1200};
constexpr int kSubHeight = 1590;
constexpr int kDetailHeight = kSubHeight + 2 * kDetailInset;
// Inside a sub-panel the captions start at 90, so the fields start at 90 + 1050 + 30 = 1170.
constexpr int kSubFieldLeft = 90 + kLabelWidth + 30;
constexpr int kComboWidth = 3300;

QRect designRect(int left, int top, int width, int height = kRowHeight) {
  return {TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height)};
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, int left,
                    int top) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  // The width follows the caption's size hint; only the height is the design row.
  box->setGeometry(TwipsToPx(left), TwipsToPx(top), box->sizeHint().width(), TwipsToPx(kRowHeight));
  return box;
}

}  // namespace

FrmSlip_recv::FrmSlip_recv(QWidget* parent) : DialogBase(formName(), parent) {
  setWindowTitle(QStringLiteral("입출금 전표"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  buildMain();
  buildDetail();

  // Loading the window.
  SetFormLook(this, true);
  // 3015 + 1860 = 4875 twips: the height with the detail panel below the main one, kept in
  // m_nDesignHeight; the width is the full 7380.
  m_nDesignHeight = TwipsToPx(kMainHeight + kDetailHeight);
  setFixedSize(TwipsToPx(kWidth), m_nDesignHeight);
  m_iSaveMode = 0;
  // A new slip starts dated today.
  m_hdField[0]->setToday();
  // Filled before connectEvents, so these fills raise no change handler.
  m_cmbCashType->fill(FillPayTypeCombo(false));
  m_cmbCRCard->fill(FillCRCardCombo(false, -1));
  m_cmbBBook->fill(FillBankBookCombo(false, -1));
  // The memo takes at most 50 characters; the bill number gets 20 in buildDetail.
  m_htField[13]->setMaxLength(50);
  connectEvents();
  // Cleared last: the Change and combo handlers ignore every change made while m_loading is set.
  m_loading = false;
}

CaptionPanel* FrmSlip_recv::addLabel(QWidget* parent, int index, const QString& caption, int left,
                                     int top, int width) {
  // The index keys the panel in m_pnlLabel; each index is used once in this file.
  CaptionPanel* panel = FieldCaptionPanel(caption, parent, {left, top, width, kRowHeight}, index);
  m_pnlLabel.insert(index, panel);
  return panel;
}

TextField* FrmSlip_recv::addField(QWidget* parent, int index, int left, int top, int width) {
  // The object name carries the index, e.g. field 13 is named htField(13).
  auto* field = new TextField(QStringLiteral("htField(%1)").arg(index), parent);
  field->setIndex(index);
  field->setGeometry(designRect(left, top, width));
  m_htField.insert(index, field);
  return field;
}

QLabel* FrmSlip_recv::addLabel1(QWidget* parent, int index, const QString& text, int left, int top,
                                int width) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("Label1(%1)").arg(index));
  label->setGeometry(designRect(left, top, width));
  m_label1.insert(index, label);
  return label;
}

void FrmSlip_recv::buildMain() {
  m_pnlMain = new QFrame(this);
  m_pnlMain->setObjectName(QStringLiteral("pnlMain"));
  m_pnlMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_pnlMain->setGeometry(designRect(0, 0, kWidth, kMainHeight));
  QWidget* p = m_pnlMain;

  addLabel(p, 0, QStringLiteral("*입금일자"), kLeft, kRows[0], kLabelWidth);
  m_hdField[0] = new DateField(QStringLiteral("hdField(0)"), p);
  m_hdField[0]->setGeometry(designRect(kFieldLeft, kRows[0], 1500));
  addLabel1(p, 0, QStringLiteral("결제방법:"), 3060, kRows[0], 900);
  m_label1[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_cmbCashType = new CodeCombo(QStringLiteral("cmbCashType"), p);
  m_cmbCashType->setGeometry(designRect(4020, kRows[0], 1200));
  m_cmbCashType->setDropOnFocus(true);
  m_chkCashTypeFix =
      checkBox(p, QStringLiteral("chkCashTypeFix"), QStringLiteral("고정"), 5300, kRows[0]);

  addLabel(p, 1, QStringLiteral("*거 래 처"), kLeft, kRows[1], kLabelWidth);
  m_fbCust = new ucFindBox(QStringLiteral("fbCust"), p);
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setGeometry(
      designRect(kFieldLeft, kRows[1], kWidth - kFieldLeft - 180, kRowHeight + 30));

  addLabel(p, 5, QStringLiteral("*입 금 액"), kLeft, kRows[2], kLabelWidth);
  addLabel(p, 6, QStringLiteral(" 할인금액"), kLeft, kRows[3], kLabelWidth);
  // The index doubles as the row: field 2 (amount) lies on kRows[2] and field 3 (discount) on
  // kRows[3]. Both accept negative numbers and use the session's g_nAmtDec decimals.
  for (int index : {2, 3}) {
    TextField* f = addField(p, index, kFieldLeft, kRows[index], 1750);
    f->setAcceptType(TextField::AcceptNumber);
    f->setThousandSep(true);
    f->setDecimals(g_nAmtDec);
    f->setAllowNegative(true);
  }
  m_chkSkipAmt = checkBox(p, QStringLiteral("chkSkipAmt"), QStringLiteral("건너뜀"),
                          kFieldLeft + 1800, kRows[2]);
  m_chkSkipDC = checkBox(p, QStringLiteral("chkSkipDC"), QStringLiteral("건너뜀"),
                         kFieldLeft + 1800, kRows[3]);
  // As designed: the discount is skipped until the user asks for it.
  m_chkSkipDC->setChecked(true);
  // Click focus only, so Tab passes over the discount while its skip box starts checked.
  m_htField[3]->setFocusPolicy(Qt::ClickFocus);

  addLabel(p, 2, QStringLiteral(" 담 당 자"), kLeft, kRows[4], kLabelWidth);
  m_fbUser = new ucFindBox(QStringLiteral("fbUser"), p);
  m_fbUser->setFindType(FindStaff);
  m_fbUser->setGeometry(designRect(kFieldLeft, kRows[4], 2760, kRowHeight + 30));

  addLabel(p, 14, QStringLiteral(" 메    모"), kLeft, kRows[5], kLabelWidth);
  addField(p, 13, kFieldLeft, kRows[5], kWidth - kFieldLeft - 180);

  // Three value panels beside rows 2 to 4; their label indexes run 1, 3, 2, so the m_label1 keys
  // do not follow the row order.
  const char* balanceLabels[] = {"전 미 수:", "입금합계:", "현 미 수:"};
  const int balanceLabelIndex[] = {1, 3, 2};
  CaptionPanel** balancePanels[] = {&m_pnlPrevBaln, &m_pnlTotal, &m_pnlCurBaln};
  const char* balanceNames[] = {"pnlPrevBaln", "pnlTotal", "pnlCurBaln"};
  for (int i = 0; i < 3; ++i) {
    QLabel* label = addLabel1(p, balanceLabelIndex[i], QString::fromUtf8(balanceLabels[i]),
                              kBalanceLabelLeft, kRows[2 + i], 930);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *balancePanels[i] =
        ValuePanel(QLatin1String(balanceNames[i]), p,
                   {kBalanceLeft, kRows[2 + i], kBalanceWidth, kRowHeight}, Qt::AlignRight);
  }
  // The current balance panel alone is shown in bold.
  QFont bold = m_pnlCurBaln->font();
  bold.setBold(true);
  m_pnlCurBaln->setFont(bold);

  m_chkContinueAdd = checkBox(p, QStringLiteral("chkContinueAdd"),
                              QStringLiteral("계속 등록하기(&N)"), kLeft, kButtonTop + 30);
  // Hidden and unchecked from the start, yet kept in the tab chain, which passes over hidden
  // widgets.
  m_chkContinueAdd->setVisible(false);
  m_chkContinueAdd->setChecked(false);
  m_btnSave = new CommandButton(QStringLiteral("btnSave"), QStringLiteral("저장 F2  "), p, 2040,
                                kButtonTop, 1200, kButtonHeight);
  m_btnListRecv =
      new CommandButton(QStringLiteral("btnListRecv"), QStringLiteral("입금검색(&F)    "), p, 3270,
                        kButtonTop, 1350, kButtonHeight);
  m_btnNewRecv = new CommandButton(QStringLiteral("btnNewRecv"), QStringLiteral("새전표(&E)    "),
                                   p, 4650, kButtonTop, 1350, kButtonHeight);
  m_btnClose = new CommandButton(QStringLiteral("btnClose"), CloseCaption(), p, 6030, kButtonTop,
                                 1170, kButtonHeight);
}

void FrmSlip_recv::buildDetail() {
  m_pnlDetail = new QFrame(this);
  m_pnlDetail->setObjectName(QStringLiteral("pnlDetail"));
  m_pnlDetail->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_pnlDetail->setGeometry(designRect(0, kMainHeight, kWidth, kDetailHeight));

  // Sub-panel 2 holds bills and cheques, sub-panel 5 cards and bank books.
  for (int index : {2, 5}) {
    auto* sub = new QFrame(m_pnlDetail);
    sub->setObjectName(QStringLiteral("pnlDetailSub(%1)").arg(index));
    // Both lie at the same place; the means shows one of them.
    sub->setGeometry(designRect(kDetailInset, kDetailInset, kSubWidth, kSubHeight));
    m_pnlDetailSub[index] = sub;
  }

  // Bills and cheques.
  QWidget* bill = m_pnlDetailSub[2];
  addLabel(bill, 3, QStringLiteral(" 어음(수표) 상세정보"), 0, kSubRows[0], kSubWidth);
  addLabel(bill, 8, QStringLiteral("*어음번호"), 90, kSubRows[1], kLabelWidth);
  TextField* number = addField(bill, 6, kSubFieldLeft, kSubRows[1], 2400);
  number->setMaxLength(20);
  m_bntEditBNote =
      new CommandButton(QStringLiteral("bntEditBNote"), QStringLiteral("어음 정보수정      "), bill,
                        kSubFieldLeft + 2460, kSubRows[1] - 30, 1800, kRowHeight + 60);
  // The four value panels m_pnlNoteInfo[0..3] show face value, due date, issuer and memo, two to a
  // row at 90 and 3600 twips, each starting 930 twips to the right of its label.
  const struct {
    int label;
    const char* caption;
    int left;
    int row;
    Qt::Alignment alignment;
  } notes[] = {{6, "액 면 가:", 90, 2, Qt::AlignRight},
               {8, "만기일자:", 3600, 2, Qt::AlignHCenter},
               {9, "발 행 인:", 90, 3, Qt::AlignLeft},
               {7, "메    모:", 3600, 3, Qt::AlignLeft}};
  for (int i = 0; i < 4; ++i) {
    const auto& n = notes[i];
    addLabel1(bill, n.label, QString::fromUtf8(n.caption), n.left, kSubRows[n.row], 900);
    m_pnlNoteInfo[i] = ValuePanel(QStringLiteral("pnlNoteInfo(%1)").arg(i), bill,
                                  {n.left + 930, kSubRows[n.row], 2400, kRowHeight}, n.alignment);
  }

  // Card or bank book.
  QWidget* card = m_pnlDetailSub[5];
  addLabel(card, 7, QStringLiteral("신용카드 상세정보"), 0, kSubRows[0], kSubWidth);
  addLabel(card, 4, QStringLiteral("*카드종류"), 90, kSubRows[1], kLabelWidth);
  m_cmbCRCard = new CodeCombo(QStringLiteral("cmbCRCard"), card);
  m_cmbBBook = new CodeCombo(QStringLiteral("cmbBBook"), card);
  // The card and bank-book combos share one rectangle and both open their list on focus.
  for (CodeCombo* combo : {m_cmbCRCard, m_cmbBBook}) {
    combo->setGeometry(designRect(kSubFieldLeft, kSubRows[1], kComboWidth));
    combo->setDropOnFocus(true);
  }
  m_btnNewCRcard =
      new CommandButton(QStringLiteral("btnNewCRcard"), QStringLiteral("Ne&w"), card,
                        kSubFieldLeft + kComboWidth + 30, kSubRows[1], 750, kRowHeight);
  addLabel(card, 9, QStringLiteral(" 수 수 료"), 90, kSubRows[2], kLabelWidth);
  TextField* fee = addField(card, 4, kSubFieldLeft, kSubRows[2], 1500);
  fee->setAcceptType(TextField::AcceptNumber);
  fee->setThousandSep(true);
  fee->setDecimals(g_nAmtDec);
  // Beside the fee and the settlement date, these labels start at zero percent and zero days.
  addLabel1(card, 4, QStringLiteral("(0%)"), kSubFieldLeft + 1560, kSubRows[2], 1200);
  addLabel(card, 10, QStringLiteral(" 결제일자"), 90, kSubRows[3], kLabelWidth);
  m_hdField[1] = new DateField(QStringLiteral("hdField(1)"), card);
  m_hdField[1]->setGeometry(designRect(kSubFieldLeft, kSubRows[3], 1500));
  addLabel1(card, 5, QStringLiteral("(0일후)"), kSubFieldLeft + 1560, kSubRows[3], 1200);
}

void FrmSlip_recv::connectEvents() {
  auto* save = new QShortcut(QKeySequence(Qt::Key_F2), this);
  connect(save, &QShortcut::activated, this, &FrmSlip_recv::Save);
  connect(m_btnSave, &QPushButton::clicked, this, &FrmSlip_recv::Save);
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_btnNewRecv, &QPushButton::clicked, this, [this] { InitRecord(1, QString()); });
  connect(m_btnListRecv, &QPushButton::clicked, this, &FrmSlip_recv::openList);
  connect(m_btnNewCRcard, &QPushButton::clicked, this, &FrmSlip_recv::newCardOrBankBook);
  connect(m_bntEditBNote, &QPushButton::clicked, this, &FrmSlip_recv::editBill);

  // Only a successful partner search calls DispCustBaln, with the chosen code.
  connect(m_fbCust, &ucFindBox::FindComplete, this, [this](bool succ) {
    if (succ) DispCustBaln(m_fbCust->code());
  });
  // Edits of the amount or the discount call CalcTotal, except while m_loading is set.
  for (int index : {2, 3})
    connect(m_htField[index], &TextField::Change, this, [this](int) {
      if (!m_loading) CalcTotal();
    });
  // Any edit of the bill number calls ClearNoteInfo, except while loading.
  connect(m_htField[6], &TextField::Change, this, [this](int) {
    if (!m_loading) ClearNoteInfo();
  });
  connect(m_htField[6], &TextField::KeyPress, this,
          [this](int, int& keyAscii) { onBillNumberKey(keyAscii); });
  // The means combo runs DesignByCashType on a change and again, through eventFilter, when focus
  // leaves it.
  connect(m_cmbCashType, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_loading) DesignByCashType();
  });
  // The filter acts only on focus-out events of these two combos.
  m_cmbCashType->installEventFilter(this);
  m_cmbCRCard->installEventFilter(this);
  // All three boxes report through one handler, which is told the box that changed.
  for (QCheckBox* box : {m_chkCashTypeFix, m_chkSkipAmt, m_chkSkipDC})
    connect(box, &QCheckBox::toggled, this,
            [this, box](bool ticked) { onRememberedBox(box, ticked); });

  // Typing order: date, partner, means, amounts, staff user, memo, the
  // means' details, then save; the remembered boxes come last.
  const QList<QWidget*> order = {m_hdField[0],   m_fbCust,     m_cmbCashType,    m_htField[2],
                                 m_htField[3],   m_fbUser,     m_htField[13],    m_htField[6],
                                 m_bntEditBNote, m_cmbCRCard,  m_cmbBBook,       m_btnNewCRcard,
                                 m_htField[4],   m_hdField[1], m_chkContinueAdd, m_btnSave,
                                 m_btnListRecv,  m_btnNewRecv, m_btnClose,       m_chkCashTypeFix,
                                 m_chkSkipAmt,   m_chkSkipDC};
  // Chains the 22 widgets pairwise, so each one is the tab stop after the one before it in the
  // list.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
}

bool FrmSlip_recv::eventFilter(QObject* watched, QEvent* event) {
  // Leaving a combo for another field (not for its own list) settles it.
  if (event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    if (watched == m_cmbCashType) DesignByCashType();
    if (watched == m_cmbCRCard) offerCardTerms();
  }
  // The event is passed on and never consumed, so the combo still handles its own focus change.
  return DialogBase::eventFilter(watched, event);
}

void FrmSlip_recv::showEvent(QShowEvent* event) {
  // Focus goes to the first of partner name, amount and staff user whose focus policy still
  // includes Tab.
  DialogBase::showEvent(event);
  // The partner first, unless the opener gave one.
  if (m_fbCust->nameBox()->focusPolicy() & Qt::TabFocus)
    m_fbCust->setFocus(Qt::OtherFocusReason);
  else if (m_htField[2]->focusPolicy() & Qt::TabFocus)
    m_htField[2]->setFocus(Qt::OtherFocusReason);
  else
    m_fbUser->setFocus(Qt::OtherFocusReason);
}
