// Saving the slip: the checks in their order, then the row with its
// postings as one user action.
#include <QCheckBox>

#include "business/closed_month.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "core/messages.h"
#include "core/user_action.h"
#include "masterdata/master_store.h"
#include "slips/receipts/receipt_store.h"
#include "slips/receipts/ui/FrmSlip_recv.h"

bool FrmSlip_recv::Save() {
  if (!passChecks()) return false;
  if (!RecSave()) return false;
  MyFloatMsg(SavedText());
  if (m_chkContinueAdd->isChecked())
    InitRecord(1, QString());
  else
    accept();
  return true;
}

bool FrmSlip_recv::passChecks() {
  // A date typed but not yet left is read first (its own message when it
  // is none).
  DateField* date = m_hdField[0];
  if (!date->commit()) return false;
  if (!date->date().isValid()) {
    MsgInfo(QStringLiteral("입금일자가 잘못 입력되었습니다."));
    date->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (!PassClosedMonth({m_sOrgDate, date->text()})) {
    date->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (CheckRequired(m_fbCust->nameBox(), QStringLiteral("거래처"))) return false;
  if (m_fbCust->code().isEmpty()) {
    MsgInfo(QStringLiteral("거래처 코드가 입력되지 않았습니다."), RequiredTitle());
    m_fbCust->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (m_htField[2]->value() == 0 && m_htField[3]->value() == 0) {
    MsgInfo(QStringLiteral("입금액이나 할인금액을 입력하세요."), RequiredTitle());
    m_htField[2]->setFocus(Qt::OtherFocusReason);
    return false;
  }
  switch (cashType()) {
    case kCashBill:
      if (CheckRequired(m_htField[6], QStringLiteral("어음번호"))) return false;
      // The number must have been looked up or its bill recorded.
      if (m_pnlNoteInfo[0]->caption().isEmpty()) {
        MsgInfo(QStringLiteral("어음정보가 입력되지 않았습니다."), RequiredTitle());
        m_htField[6]->setFocus(Qt::OtherFocusReason);
        return false;
      }
      break;
    case kCashCard:
      if (m_cmbCRCard->currentIndex() < 0) {
        MsgInfo(QStringLiteral("카드종류를 입력하세요."), RequiredTitle());
        m_cmbCRCard->setFocus(Qt::OtherFocusReason);
        return false;
      }
      if (!m_hdField[1]->commit()) return false;
      break;
    case kCashBank:
      if (m_cmbBBook->currentIndex() < 0) {
        MsgInfo(QStringLiteral("통장종류를 입력하세요."), RequiredTitle());
        m_cmbBBook->setFocus(Qt::OtherFocusReason);
        return false;
      }
      break;
    default:
      // Cash, and cheques, which may go without a number.
      break;
  }
  return true;
}

bool FrmSlip_recv::RecSave() {
  RecvRow row;
  row.dealdate = m_hdField[0]->text();
  row.ccode = m_fbCust->code();
  row.charge = m_fbUser->code();
  row.amount = m_htField[2]->value();
  row.dc = m_htField[3]->value();
  row.type = cashType();
  row.bigo = m_htField[13]->text();
  if (IsBillType(row.type)) {
    row.subcode = m_htField[6]->text();
  } else if (row.type == kCashCard || row.type == kCashBank) {
    const CodeCombo* combo = row.type == kCashCard ? m_cmbCRCard : m_cmbBBook;
    row.subcode = QString::number(combo->code().toLongLong());
    row.submemo = combo->currentText();
    row.fee = m_htField[4]->value();
    if (row.type == kCashCard) row.expiredate = m_hdField[1]->text();
  }

  RecvWrite outcome = RecvWrite::NoRow;
  const bool ran = RunUserAction(
      QStringLiteral("RecSave"), formName(),
      [&] {
        outcome =
            m_iSaveMode == 2 ? UpdateRecv(m_iBusiMode, m_nCode, row) : InsertRecv(m_iBusiMode, row);
      },
      ActionHolder::Form);
  // A failure has shown its one box and rolled everything back.
  if (!ran) return false;
  switch (outcome) {
    case RecvWrite::Done:
      return true;
    case RecvWrite::ClosedMonth:
      // Another workstation moved the stored row into a closed month.
      MsgInfo(ClosedMonthText());
      m_hdField[0]->setFocus(Qt::OtherFocusReason);
      return false;
    case RecvWrite::BadDate:
      MsgInfo(SaveFailedText());
      m_hdField[0]->setFocus(Qt::OtherFocusReason);
      return false;
    case RecvWrite::NoRow:
      MsgInfo(SaveFailedText());
      return false;
  }
  return false;
}
