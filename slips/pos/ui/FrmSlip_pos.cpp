/*
 * The POS sales window: an entry box with +, -, ▲ and ▼ buttons, a line grid, and header fields
 * for the deal number, date, warehouse and customer. Everything works on m_deal. A customer or
 * date change on a saved deal goes through ChangeDealCust or ChangeDealDate, while on a new deal
 * it only sets the field. The window then redraws from m_deal, and showDealState locks input once
 * the deal is settled. A new deal with lines is stored only through askToSave, when a new deal is
 * started or the window closes. On first showing, the place's default customer is settled from an
 * option keyed by g_iOCode.
 */
#include "slips/pos/ui/FrmSlip_pos.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

#include "business/balances.h"
#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/line_grid.h"
#include "common/ui/main_services.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/session.h"
#include "core/system.h"
#include "core/user_action.h"
#include "masters/customers/ui/select_customer.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/pos/approval_journal.h"
#include "slips/pos/pos_store.h"

namespace {

// The height every header field shares, converted to pixels in buildTop.
constexpr int kPosFieldHeight = 330;  // twips

// One option per place: with g_iOCode 3 the name is "POS_CCODE_3", so each place keeps its own
// default customer.
QString defaultCustomerOption() { return QStringLiteral("POS_CCODE_") + QString::number(g_iOCode); }

}  // namespace

FrmSlip_pos::FrmSlip_pos(QWidget* parent)
    : GridWindow({.name = QLatin1String(kPosForm),
                  .caption = QStringLiteral("POS용 매출전표"),
                  .widthTwips = 12600,
                  .heightTwips = 8700,
                  .topTwips = 1700,
                  .layout = Layout::Kept},
                 parent),
      lblSaleNo(new QLabel(pnlTop())),
      hdDate(new DateField(QStringLiteral("hdDate"), pnlTop())),
      hcmbSHouse(new CodeCombo(QStringLiteral("hcmbSHouse"), pnlTop())),
      fbCust(new ucFindBox(QStringLiteral("fbCust"), pnlTop())),
      pnlBaln(ValuePanel(QStringLiteral("pnlBaln"), pnlTop(), QRect(), Qt::AlignRight)),
      pnlTot(ValuePanel(QStringLiteral("pnlTot"), pnlTop(), QRect(), Qt::AlignRight)),
      txtInput(new TextField(QStringLiteral("txtInput"), pnlTop())) {
  buildTop();
  addListGrid();
  // The buttons come after the grid in the tab order.
  for (const char* name :
       {"btnNew", "btnFindSlip", "btnDelRow", "btnPay", "btnOpenCD", "btnPrnRcpt", "btnClose"})
    if (CommandButton* b = button(QLatin1String(name))) b->raise();
  SetFormLook(this, true);
  fbCust->setFilterVal(QStringLiteral("1"));
  hdDate->setToday();
  hcmbSHouse->fill(FillSHouseCombo(false, 1, 2000));
  InitSheet();
  restoreLayout();

  addKey(QKeySequence(Qt::Key_F2), [this] { btnNew_Click(); });
  addKey(QKeySequence(Qt::Key_F3), [this] { btnFindSlip_Click(); });
  addKey(QKeySequence(Qt::Key_F4), [this] { btnDelRow_Click(); });
  addKey(QKeySequence(Qt::Key_F5), [this] { btnPay_Click(); });
  addKey(QKeySequence(Qt::Key_F9), [this] { btnOpenCD_Click(); });

  // Starting m_deal on the field's date lets dateLeft ignore a Change that leaves the date as it
  // was.
  m_deal.dealdate = hdDate->text();
  showDealState();
  showTotal();
}

FrmSlip_pos::~FrmSlip_pos() = default;

void FrmSlip_pos::buildTop() {
  const int fieldHeight = TwipsToPx(kPosFieldHeight);
  lblSaleNo->setObjectName(QStringLiteral("lblSaleNo"));
  lblSaleNo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lblSaleNo->setAlignment(Qt::AlignCenter);
  lblSaleNo->setFixedSize(TwipsToPx(1900), fieldHeight);
  hdDate->setFixedSize(TwipsToPx(1500), fieldHeight);
  hcmbSHouse->setFixedSize(TwipsToPx(1500), fieldHeight);
  fbCust->setFindType(FindCustomer);
  fbCust->setCodeShow(false);
  fbCust->setAutoTab(false);
  fbCust->setImeMode(ImeHangul);
  fbCust->setAddNew(true);
  fbCust->setFixedSize(TwipsToPx(2400), fieldHeight);
  pnlBaln->setFixedSize(TwipsToPx(1500), fieldHeight);
  pnlTot->setFixedHeight(TwipsToPx(600));
  pnlTot->setMinimumWidth(TwipsToPx(2700));
  QFont big = pnlTot->font();
  big.setPointSizeF(big.pointSizeF() * 2);
  big.setBold(true);
  pnlTot->setFont(big);
  txtInput->setFixedHeight(TwipsToPx(420));
  txtInput->setKeyNav(false);
  txtInput->setMaxBytes(60);
  QFont entry = txtInput->font();
  entry.setPointSizeF(entry.pointSizeF() * 1.4);
  txtInput->setFont(entry);
  // Lets eventFilter take Enter, +, - and the arrow keys before the box sees them.
  txtInput->installEventFilter(this);

  auto* deal = new QHBoxLayout;
  deal->setSpacing(TwipsToPx(60));
  const auto caption = [this](const QString& text) { return FieldCaption(text, pnlTop()); };
  deal->addWidget(caption(QStringLiteral("거래번호")));
  deal->addWidget(lblSaleNo);
  deal->addWidget(caption(QStringLiteral("거래일자:")));
  deal->addWidget(hdDate);
  deal->addWidget(caption(QStringLiteral("창고:")));
  deal->addWidget(hcmbSHouse);
  deal->addWidget(caption(QStringLiteral("고객명")));
  deal->addWidget(fbCust);
  CommandButton* custFind =
      StripButton(QStringLiteral("btnCustFind"), QStringLiteral("고객검색"), pnlTop(), 900);
  deal->addWidget(custFind);
  deal->addWidget(caption(QStringLiteral("전미수")));
  deal->addWidget(pnlBaln);
  deal->addStretch(1);

  auto* entryRow = new QHBoxLayout;
  entryRow->setSpacing(TwipsToPx(60));
  entryRow->addWidget(txtInput, 1);
  // The entry box's own keys as buttons; each gives the box the focus back.
  const std::pair<const char*, std::function<void()>> entryKeys[] = {
      {"btnPlus", [this] { ChangeQnt(1); }},
      {"btnMinus", [this] { ChangeQnt(-1); }},
      {"btnUp", [this] { moveCurrent(-1); }},
      {"btnDown", [this] { moveCurrent(1); }},
  };
  const QString entryCaptions[] = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("▲"),
                                   QStringLiteral("▼")};
  // i walks entryCaptions in step with entryKeys, so both arrays must keep the same order and
  // length.
  int i = 0;
  for (const auto& [name, action] : entryKeys) {
    CommandButton* b = StripButton(QLatin1String(name), entryCaptions[i++], pnlTop(), 450);
    b->setFixedHeight(TwipsToPx(420));
    entryRow->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, action] {
      action();
      txtInput->setFocus(Qt::OtherFocusReason);
    });
  }
  entryRow->addSpacing(TwipsToPx(120));
  entryRow->addWidget(caption(QStringLiteral("합계")));
  entryRow->addWidget(pnlTot);

  auto* commands = new QHBoxLayout;
  commands->setSpacing(TwipsToPx(45));
  AddStripButtons(commands, pnlTop(), this,
                  {{"btnNew", "신규 등록 F2", &FrmSlip_pos::btnNew_Click},
                   {"btnFindSlip", "전표 검색 F3", &FrmSlip_pos::btnFindSlip_Click},
                   {"btnDelRow", "한줄 삭제 F4", &FrmSlip_pos::btnDelRow_Click},
                   {"btnPay", "입  금 F5", &FrmSlip_pos::btnPay_Click},
                   {"btnOpenCD", "금전함 F9", &FrmSlip_pos::btnOpenCD_Click}});
  commands->addStretch(1);
  AddStripButtons(commands, pnlTop(), this,
                  {{"btnPrnRcpt", "영수증 재발행", &FrmSlip_pos::btnPrnRcpt_Click},
                   {"btnClose", "닫기 &C", &FrmSlip_pos::closeWindow}});
  // These lookups find the buttons AddStripButtons has just made, so they must stay after those
  // calls.
  for (const char* name : {"btnNew", "btnFindSlip", "btnDelRow", "btnPay", "btnOpenCD"})
    button(QLatin1String(name))->setFixedWidth(TwipsToPx(1250));
  button(QStringLiteral("btnPrnRcpt"))->setFixedWidth(TwipsToPx(1350));

  auto* outer = new QVBoxLayout(pnlTop());
  outer->setContentsMargins(TwipsToPx(90), TwipsToPx(60), TwipsToPx(90), TwipsToPx(60));
  outer->setSpacing(TwipsToPx(60));
  outer->addLayout(deal);
  outer->addLayout(entryRow);
  outer->addLayout(commands);

  connect(custFind, &QPushButton::clicked, this, &FrmSlip_pos::btnCustFind_Click);
  // A search that found nobody leaves the deal's customer as it is.
  connect(fbCust, &ucFindBox::FindComplete, this, [this](bool found) {
    if (found) customerChanged();
  });
  connect(hdDate, &DateField::Change, this, &FrmSlip_pos::dateLeft);
}

void FrmSlip_pos::firstShown() {
  settleDefaultCustomer();
  ShowLeftCardApprovals();
  txtInput->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_pos::focusWindow() { txtInput->setFocus(Qt::OtherFocusReason); }

// A stored code whose customer still exists is taken. A stored code whose customer is gone is told
// and cleared, and nothing is asked until the window opens again. With no code, Yes registers a
// new customer, No picks an existing one, and Cancel leaves the question for the next opening.
void FrmSlip_pos::settleDefaultCustomer() {
  const QString option = defaultCustomerOption();
  QString code = GetOption(option, QString());
  if (!code.isEmpty()) {
    if (CountRows(QStringLiteral("customer"), QStringLiteral("code = ?"), {code}) > 0) {
      takeCustomer(code);
    } else {
      MsgInfo(JoinLines({QStringLiteral("POS판매에 지정된 고객이 삭제 되었습니다."),
                         QStringLiteral("이창(POS창)을 닫고 다시 열어 재지정하시기 바랍니다.")}));
      SetOption(option, QString());
    }
    return;
  }
  const int answer = MsgYesNoCancel(JoinLines(
      {QStringLiteral("POS로 매출발생시 기본으로 사용될 고객명이 지정되어 있지 않습니다."),
       QString(), QStringLiteral("지금 신규로 등록하시겠습니까?"),
       QStringLiteral("아니면 등록된 고객중 선택하시겠습니까?"), QString(),
       QStringLiteral("[   예   ]: 고객 신규등록"),
       QStringLiteral("[아니오]: 이미 등록된 고객중 선택"),
       QStringLiteral("[ 취 소 ]: 다음에 지정")}));
  if (answer == vbYes) {
    std::unique_ptr<RegisterEditor> editor =
        CustomerRegisterEditor(QStringLiteral("POS판매"), 1, pnlTop(), 0);
    editor->showModal();
    // AddedRec's fields are separated by NUL characters, and the first is the code. It is empty
    // when nothing was added, and the early return below then takes no one.
    code = editor->AddedRec().section(QChar(0), 0, 0);
  } else if (answer == vbNo) {
    SelectCustomer(QString(), code, 1, MainPickerAnchor(pnlTop()), 2, false);
  } else {
    return;
  }
  if (code.isEmpty()) return;
  // The customer is taken only once the option holds it, so a failed store leaves the window
  // without a default.
  if (!SetOption(option, code)) return;
  takeCustomer(code);
}

void FrmSlip_pos::takeCustomer(const QString& code) {
  fbCust->FindName(code);
  customerChanged();
}

void FrmSlip_pos::btnCustFind_Click() {
  QString code;
  SelectCustomer(QString(), code, 1, MainPickerAnchor(pnlTop()), 2, false);
  // Picking nobody, or the customer already shown, changes nothing.
  if (code.isEmpty() || code == fbCust->code()) return;
  takeCustomer(code);
}

void FrmSlip_pos::customerChanged() {
  const QString code = fbCust->code();
  if (code.isEmpty()) return;
  if (code != m_deal.ccode) {
    // Only a new deal without lines takes the code directly. Any other deal is moved by
    // ChangeDealCust, which splits its rows again by the new customer's VAT rule.
    if (m_deal.isNew() && m_deal.lines.empty()) {
      m_deal.ccode = code;
    } else if (!ChangeDealCust(m_deal, code)) {
      // The deal stays with its customer, and the box says so.
      fbCust->FindName(m_deal.ccode);
    }
    // m_lines may not exist yet, and then the redraw starts from row 0.
    showDeal(m_lines ? spList()->activeRow() : 0);
  }
  // The balance is refreshed even when the code is unchanged, so a repeated search still updates
  // the panel.
  ShowPrevBalance();
}

void FrmSlip_pos::dateLeft() {
  const QString date = hdDate->text();
  if (date == m_deal.dealdate) return;
  // A new deal has nothing stored, so it only takes the date. A saved deal's rows and receipt are
  // moved by ChangeDealDate.
  if (m_deal.isNew()) {
    m_deal.dealdate = date;
    return;
  }
  if (!ChangeDealDate(m_deal, date)) {
    // Refused: the field shows the date the deal still has.
    const QSignalBlocker quiet(hdDate);
    hdDate->setText(m_deal.dealdate);
  }
}

void FrmSlip_pos::ShowPrevBalance() {
  const QString code = fbCust->code();
  if (code.isEmpty()) {
    pnlBaln->setCaption(QString());
    return;
  }
  double balance = 0;
  // If the action fails, the panel keeps its previous caption.
  if (!RunUserAction(
          QStringLiteral("ShowPrevBalance"), objectName(),
          [&] {
            balance = GetCustBalanceNow(code, 1);
            // A saved deal's lines are in the receivable already, and a paid
            // deal's receipts have taken what they took off it again.
            if (m_deal.isNew()) return;
            // A saved deal's total is already in the receivable, so it comes off to show the
            // balance before this deal. Balance 50,000 with an unpaid deal of 12,000 shows 38,000.
            // If that deal is paid with a 12,000 receipt, 50,000 − 12,000 + 12,000 shows 50,000.
            // Only receipts of this deal and this customer are added back.
            balance -= m_deal.total();
            if (m_deal.settled())
              balance += GetSQLValue(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM receive"
                                                    " WHERE deallistno = ? AND ccode = ?"),
                                     {m_deal.deallistno, code})
                             .toDouble();
          },
          ActionHolder::Form))
    return;
  // Whole units, with a trailing space to keep the right-aligned figure off the panel's edge.
  pnlBaln->setCaption(FormatNum(balance, 0) + QLatin1Char(' '));
}

void FrmSlip_pos::showDealState() {
  lblSaleNo->setText(m_deal.isNew() ? QStringLiteral("신규 등록중")
                                    : FormatDealNo(m_deal.deallistno));
  // A settled deal takes no payment, row deletion or quantity change, and only a settled deal can
  // reprint its receipt.
  const bool settled = m_deal.settled();
  for (const char* name : {"btnPay", "btnDelRow", "btnPlus", "btnMinus"})
    button(QLatin1String(name))->setEnabled(!settled);
  button(QStringLiteral("btnPrnRcpt"))->setEnabled(settled);
  txtInput->setEnabled(!settled);
  // The disabled box shows a fixed no-input notice; btnNew clears it for the next deal.
  if (settled) txtInput->setText(QStringLiteral("입력불가"));
}

bool FrmSlip_pos::askToSave(bool forClosing) {
  Q_UNUSED(forClosing);
  // Saved deals and new deals without lines need no question.
  if (!m_deal.isNew() || m_deal.lines.empty()) return true;
  const int answer = MsgYesNoCancel(JoinLines(
      {QStringLiteral("자료가 저장되지 않았습니다."), QStringLiteral("지금 저장하시겠습니까?"),
       QString(), QStringLiteral("※저장하지 않을 경우 입력한 자료는 사라집니다.")}));
  if (answer == vbCancel) return false;
  if (answer == vbNo) {
    // No drops the unsaved lines so that the caller can go on.
    m_deal.lines.clear();
    return true;
  }
  // Yes: a save that fails keeps the lines on screen, the window with them.
  m_deal.dealdate = hdDate->text();
  m_deal.ccode = fbCust->code();
  // The stock warnings wait until the grid is redrawn, so they appear after the line.
  HoldCommitBoxes warnings;
  const bool saved = SaveNewDeal(m_deal);
  // The grid is redrawn in either outcome, because a failed save leaves the deal new with its
  // lines.
  showDeal(spList()->activeRow());
  warnings.show();
  if (saved) MyFloatMsg(SavedText(), 500, 1);
  // A false result stops btnNew_Click or the closing, and the lines stay.
  return saved;
}

void FrmSlip_pos::btnNew_Click() {
  if (!askToSave(false)) return;
  // The fresh deal keeps the header's date and customer, so it needs no new choice.
  m_deal = PosDeal{};
  m_deal.dealdate = hdDate->text();
  m_deal.ccode = fbCust->code();
  m_lines->clear();
  showTotal();
  showDealState();
  txtInput->clear();
  ShowPrevBalance();
  if (isVisible()) txtInput->setFocus(Qt::OtherFocusReason);
}

bool FrmSlip_pos::queryUnload() {
  // The closing asks about unsaved lines before the base class's own checks.
  if (!askToSave(true)) return false;
  return GridWindow::queryUnload();
}

void FrmSlip_pos::btnOpenCD_Click() { OpenCashDrawer(); }

bool FrmSlip_pos::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtInput && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter hands the box's text to takeEntry and is never typed.
        takeEntry();
        return true;
      case Qt::Key_Plus:
      case Qt::Key_Minus:
        // Consumed, never typed; nothing while the buttons are off.
        if (button(QStringLiteral("btnPlus"))->isEnabled())
          ChangeQnt(key->key() == Qt::Key_Plus ? 1 : -1);
        return true;
      case Qt::Key_Up:
        // The arrows move the grid's current row while the focus stays in the box.
        moveCurrent(-1);
        return true;
      case Qt::Key_Down:
        moveCurrent(1);
        return true;
      default:
        break;
    }
  }
  return GridWindow::eventFilter(watched, event);
}
