// The slip's record: the modes, showing a stored row, the partner's
// balances, the means' design and the remembered choices.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/main_services.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/settings_store.h"
#include "slips/receipts/receipt_store.h"
#include "slips/receipts/ui/FrmRecv_sel.h"
#include "slips/receipts/ui/FrmSlip_recv.h"

namespace {

// "#,##0 ": the balance panels' numbers, a blank off the right edge.
QString balanceText(double value) { return FormatNum(value, 0) + QLatin1Char(' '); }

// Switching off keeps click focus but takes the widget out of the Tab order.
void setTabStop(QWidget* w, bool on) { w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

}  // namespace

// For example, the receipt side with "_SkipAmt" gives "FrmSlip_recv1_SkipAmt", so each side keeps
// its own choices.
QString FrmSlip_recv::settingKey(const char* suffix) const {
  return formName() + QString::number(m_iBusiMode) + QLatin1String(suffix);
}

void FrmSlip_recv::SetFormMode(int mode, int side, const QString& param) {
  // Any side other than 0 is treated as a receipt. The partner finder is filtered to that side.
  m_iBusiMode = side == 0 ? 0 : 1;
  m_fbCust->setFilterVal(QString::number(m_iBusiMode));
  auto remembered = [this](const char* suffix, const char* defaultValue) {
    return GetSetting(g_sAppName, QStringLiteral("Config"), settingKey(suffix),
                      QLatin1String(defaultValue));
  };
  // These ticks come while the window is still hidden, so onRememberedBox applies them without
  // writing them back. The defaults are: means not fixed, fixed means 1, amount not skipped,
  // discount skipped.
  m_chkCashTypeFix->setChecked(remembered("_CashTypeFix", "0") == QLatin1String("1"));
  // Only new slips take the fixed means. A stored slip gets its means from its row in DispRec,
  // which also designs the panels then.
  if (mode != 2 && m_chkCashTypeFix->isChecked())
    m_cmbCashType->selectCode(remembered("_CashTypeFixedItem", "1").toInt());
  if (mode != 2) DesignByCashType();
  m_chkSkipAmt->setChecked(remembered("_SkipAmt", "0") == QLatin1String("1"));
  m_chkSkipDC->setChecked(remembered("_SkipDC", "1") == QLatin1String("1"));

  const bool payment = m_iBusiMode == 0;
  m_sSideWord = payment ? QStringLiteral("출금") : QStringLiteral("입금");
  m_pnlLabel[5]->setCaption(payment ? QStringLiteral("*출 금 액") : QStringLiteral("*입 금 액"));
  m_label1[1]->setText(payment ? QStringLiteral("전 미 불:") : QStringLiteral("전 미 수:"));
  m_label1[2]->setText(payment ? QStringLiteral("현 미 불:") : QStringLiteral("현 미 수:"));
  // A payment by card is settled as the user types it: no days offered.
  if (payment)
    m_label1[5]->setVisible(false);
  else
    m_label1[5]->clear();
  m_pnlLabel[0]->setCaption(QLatin1Char('*') + m_sSideWord + QStringLiteral("일자"));
  m_label1[3]->setText(m_sSideWord + QStringLiteral("합계:"));
  m_btnListRecv->setText(m_sSideWord + QStringLiteral("검색(&F)    "));
  InitRecord(mode, param);
}

// Mode 2 locks the means and the bill number, since the stored postings depend on them. It also
// enables the new-slip and edit-bill buttons. In mode 1 a non-empty param is a partner code: its
// balance is shown and the partner name box leaves the Tab order.
void FrmSlip_recv::InitRecord(int saveMode, const QString& param) {
  ClearFields();
  m_iSaveMode = saveMode;
  setTabStop(m_fbCust->nameBox(), true);
  const bool stored = saveMode == 2;
  setWindowTitle(m_sSideWord +
                 (stored ? QStringLiteral("전표 - 『수정』") : QStringLiteral("전표 - 『등록』")));
  m_btnNewRecv->setEnabled(stored);
  // The means can change only on a new slip whose means is not fixed.
  m_cmbCashType->setEnabled(!stored && !m_chkCashTypeFix->isChecked());
  m_htField[6]->setEnabled(!stored);
  m_bntEditBNote->setEnabled(stored);
  if (stored) {
    DispRec(param.toLongLong());
  } else if (!param.isEmpty()) {
    DispCustBaln(param);
    setTabStop(m_fbCust->nameBox(), false);
  }
}

void FrmSlip_recv::ClearFields() {
  // Amount, discount and fee use clearField, while the bill number and the memo are plain text
  // fields.
  for (int index : {2, 3, 4}) m_htField[index]->clearField();
  for (int index : {6, 13}) m_htField[index]->clear();
  m_nCode = 0;
  for (ucFindBox* box : {m_fbCust, m_fbUser}) {
    box->setText(QString());
    box->setCode(QString());
  }
  m_dPrevBaln = m_dTotal = 0;
  for (CaptionPanel* panel : {m_pnlPrevBaln, m_pnlTotal, m_pnlCurBaln})
    panel->setCaption(QStringLiteral("0 "));
  m_sOrgDate.clear();
  ClearNoteInfo();
  // Focus is moved only when shown: SetFormMode runs this before the window appears.
  if (isVisible()) m_fbCust->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_recv::DispRec(qint64 code) {
  try {
    const std::optional<RecvRow> row = ReadRecv(m_iBusiMode, code);
    if (!row) return;
    m_nCode = code;
    m_hdField[0]->setText(row->dealdate);
    // The stored date is kept so that the save can refuse a move out of a closed month as well as
    // into one.
    m_sOrgDate = m_hdField[0]->text();
    m_cmbCashType->selectCode(row->type);
    DesignByCashType();
    if (IsBillType(row->type)) {
      m_htField[6]->setText(row->subcode);
      DispNoteInfo();
    } else if (row->type == kCashCard || row->type == kCashBank) {
      // A card or bank book hidden since is no choice any more: the save
      // asks for one.
      CodeCombo* combo = row->type == kCashCard ? m_cmbCRCard : m_cmbBBook;
      // When the stored card or bank book's code is not among the combo's items, the selection is
      // cleared.
      if (FindCmbItemData(combo, row->subcode.toLongLong(), true) < 0) combo->setCurrentIndex(-1);
      m_htField[4]->setValue(row->fee);
      if (row->type == kCashCard) m_hdField[1]->setText(row->expiredate);
    }
    // The total is set before DispCustBaln, because in mode 2 the previous balance adds it back.
    m_dTotal = row->weight();
    m_pnlTotal->setCaption(balanceText(m_dTotal));
    m_htField[2]->setValue(row->amount);
    m_htField[3]->setValue(row->dc);
    m_htField[13]->setText(row->bigo);
    DispCustBaln(row->ccode);
    // The row's own staff user, not the partner's.
    m_fbUser->FindName(row->charge);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispRec"), formName());
  }
}

void FrmSlip_recv::DispCustBaln(const QString& ccode) {
  double net = 0;
  try {
    const SlipPartner partner = ReadSlipPartner(ccode);
    if (partner.found) {
      m_fbCust->setText(partner.compname);
      m_fbCust->setCode(ccode);
      net = partner.net(m_iBusiMode);
      m_fbUser->FindName(partner.charge);
    }
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispCustBaln"), formName());
  }
  // For example, a stored slip totalling 30,000 against a partner net of 20,000 shows a previous
  // balance of 50,000 and a current one of 20,000. A partner that is not found counts as a net of
  // 0 and leaves the name empty.
  if (m_iSaveMode == 2) {
    // The stored slip is inside the balance already.
    m_dPrevBaln = m_dTotal + net;
    m_pnlPrevBaln->setCaption(balanceText(m_dPrevBaln));
  } else {
    // The whole balance is offered as the amount.
    m_dPrevBaln = net;
    m_pnlPrevBaln->setCaption(balanceText(m_dPrevBaln));
    m_htField[2]->setValue(net);
  }
  ShowCurBaln(m_dTotal);
}

void FrmSlip_recv::CalcTotal() {
  // For example, an amount of 45,000 plus a discount of 5,000 gives a total of 50,000. Against a
  // previous balance of 50,000 the current balance shows 0.
  m_dTotal = m_htField[2]->value() + m_htField[3]->value();
  m_pnlTotal->setCaption(balanceText(m_dTotal));
  ShowCurBaln(m_dTotal);
}

void FrmSlip_recv::ShowCurBaln(double total) {
  m_pnlCurBaln->setCaption(balanceText(m_dPrevBaln - total));
}

int FrmSlip_recv::cashType() const { return m_cmbCashType->code().toInt(); }

// Bill types show the bill panel (sub 2), cards and bank books the account panel (sub 5), and
// every other sub panel is hidden. With no panel to show, the detail area is disabled and the
// window is cut to its top. The early return skips this when it is already done.
void FrmSlip_recv::DesignByCashType() {
  const int type = cashType();
  QFrame* shown = nullptr;
  if (IsBillType(type)) shown = m_pnlDetailSub[2];
  if (type == kCashCard || type == kCashBank) shown = m_pnlDetailSub[5];
  // The panel that stays is never hidden on the way: the focus may be
  // about to enter it.
  for (QFrame* sub : m_pnlDetailSub)
    if (sub && sub != shown) sub->setVisible(false);
  if (!shown) {
    if (!m_pnlDetail->isEnabled()) return;
    m_pnlDetail->setEnabled(false);
    // Cash needs no details: the window ends above them.
    setFixedHeight(m_pnlDetail->y());
    return;
  }
  if (type == kCashCard || type == kCashBank) {
    const bool card = type == kCashCard;
    m_pnlLabel[7]->setCaption(card ? QStringLiteral("신용카드 상세정보")
                                   : QStringLiteral("통장 상세정보"));
    m_pnlLabel[4]->setCaption(card ? QStringLiteral("*카드종류") : QStringLiteral("*통장종류"));
    m_cmbCRCard->setVisible(card);
    m_cmbBBook->setVisible(!card);
    const QWidget* combo = card ? m_cmbCRCard : m_cmbBBook;
    // The new-card button follows whichever combo is visible, 30 twips to its right and on its
    // row.
    m_btnNewCRcard->move(combo->geometry().right() + 1 + TwipsToPx(30), combo->y());
    m_label1[4]->setVisible(card);
    m_pnlLabel[10]->setVisible(card);
    m_hdField[1]->setVisible(card);
    // The days label is shown only for cards on receipts.
    m_label1[5]->setVisible(card && m_iBusiMode != 0);
  }
  m_pnlDetail->setEnabled(true);
  shown->setVisible(true);
  setFixedHeight(m_nDesignHeight);
}

void FrmSlip_recv::onRememberedBox(QCheckBox* box, bool ticked) {
  const QString value = ticked ? QStringLiteral("1") : QStringLiteral("0");
  // Set from the settings while the window is still hidden: nothing to
  // write back.
  const bool write = isVisible();
  auto store = [&](const char* suffix, const QString& v) {
    if (write) SaveSetting(g_sAppName, QStringLiteral("Config"), settingKey(suffix), v);
  };
  if (box == m_chkCashTypeFix) {
    // Ticking the fix locks the means of a new slip and stores the current means as the fixed one,
    // which SetFormMode selects next time.
    if (m_iSaveMode != 2) m_cmbCashType->setEnabled(!ticked);
    store("_CashTypeFix", value);
    if (ticked) store("_CashTypeFixedItem", QString::number(cashType()));
  } else if (box == m_chkSkipAmt) {
    // Skip ticks take the amount or the discount field out of the Tab order, but they stay
    // clickable.
    setTabStop(m_htField[2], !ticked);
    store("_SkipAmt", value);
  } else if (box == m_chkSkipDC) {
    setTabStop(m_htField[3], !ticked);
    store("_SkipDC", value);
  }
}

void FrmSlip_recv::openList() {
  qint64 chosen = -1;
  {
    FrmRecv_sel list(this);
    // The list opens for this side on the slip's date, as both from and to, and for its partner.
    list.FindRecords(m_iBusiMode, m_hdField[0]->text(), m_hdField[0]->text(), m_fbCust->code(),
                     m_fbCust->text());
    PositionFormAt(&list, MainPickerAnchor(this), 2, 3);
    ShowModal(&list);
    chosen = list.Result();
  }
  // A result of -1 means nothing was chosen.
  if (chosen != -1) {
    InitRecord(2, QString::number(chosen));
  } else if (m_iSaveMode == 2) {
    // The slip shown may just have been deleted in the list.
    InitRecord(1, QString());
  } else {
    m_btnListRecv->setFocus(Qt::OtherFocusReason);
  }
}
