// The details of the settlement means: the card's fee and settlement date,
// a card or bank book registered on the spot, and the bill or cheque with
// its bill record.
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/main_services.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/text.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masters/finance/billnote_store.h"
#include "masters/finance/crcard_store.h"
#include "masters/finance/ui/FrmBBook_save.h"
#include "masters/finance/ui/FrmBNote_save.h"
#include "masters/finance/ui/FrmCRCard_save.h"
#include "masters/finance/ui/finance_select.h"
#include "platform/interaction.h"
#include "slips/receipts/receipt_store.h"
#include "slips/receipts/ui/FrmSlip_recv.h"

// Acts only on receipts with a card chosen. It reads the card's terms by the combo's code and
// fills the fee field (4) from the amount field (2) and the card's fee, showing the rate beside
// it. When the card settles after a number of days, for example 3, the label reads "(3일후)" and the
// settlement date field (1) is set from today by that many days. A card with no terms changes
// nothing, and a database error shows the form's error box under the name cmbCRCard_Validate.
void FrmSlip_recv::offerCardTerms() {
  // What the card company keeps and when it pays are offered on receipts;
  // a payment by card is typed as the statement says.
  if (m_iBusiMode != 1 || m_cmbCRCard->currentIndex() < 0) return;
  try {
    const CardTerms terms = ReadCardTerms(m_cmbCRCard->code().toLongLong());
    if (!terms.found) return;
    m_htField[4]->setValue(CardFee(m_htField[2]->value(), terms.fee));
    m_label1[4]->setText(QLatin1Char('(') + NumberToText(terms.fee) + QStringLiteral("%)"));
    if (terms.setday > 0) {
      m_label1[5]->setText(QLatin1Char('(') + QString::number(terms.setday) +
                           QStringLiteral("일후)"));
      m_hdField[1]->setDate(CardSettlementDate(Seam().now().date(), terms.setday));
    } else {
      m_label1[5]->clear();
    }
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("cmbCRCard_Validate"), formName());
  }
}

// The combo that DesignByCashType left visible decides whether a card or a bank-book editor opens,
// in new mode with its own continue-add hidden and placed by the main panel. The editor reports a
// save through SyncUpdateCRCard or SyncUpdateBBook, and focus then returns to that combo.
void FrmSlip_recv::newCardOrBankBook() {
  const bool card = m_cmbCRCard->isVisible();
  MasterEditForm* editor =
      card ? static_cast<MasterEditForm*>(new FrmCRCard_save(this)) : new FrmBBook_save(this);
  MasterEditForm::RunEditor(editor, MasterEditForm::kModeNew, this, QString(),
                            MasterEditForm::ContinueAdd::Hidden, m_pnlMain);
  (card ? m_cmbCRCard : m_cmbBBook)->setFocus(Qt::OtherFocusReason);
}

// Appends the new card by the name and code in the editor's fields and selects it as the last
// item. The update mode is not used, and a caller that is not a MasterEditForm changes nothing.
void FrmSlip_recv::SyncUpdateCRCard(QWidget* Frm, int eUpdateMode) {
  Q_UNUSED(eUpdateMode);
  const auto* editor = qobject_cast<MasterEditForm*>(Frm);
  if (!editor) return;
  m_cmbCRCard->addCodeItem(editor->htField(kCardName)->text(),
                           editor->htField(kCardCode)->text().toLongLong());
  m_cmbCRCard->setCurrentIndex(m_cmbCRCard->count() - 1);
}

void FrmSlip_recv::SyncUpdateBBook(QWidget* Frm, int eUpdateMode) {
  Q_UNUSED(eUpdateMode);
  const auto* editor = qobject_cast<MasterEditForm*>(Frm);
  if (!editor) return;
  // As the combo shows every bank book: bank, holder, (account number).
  const QString text = editor->htField(2)->text() + QLatin1Char(' ') + editor->htField(3)->text() +
                       QLatin1Char('(') + editor->htField(1)->text() + QLatin1Char(')');
  // The bank book's code is taken from the editor's field 0 and becomes the item's data, as
  // RecSave later reads it back through code().
  m_cmbBBook->addCodeItem(text, editor->htField(0)->text().toLongLong());
  m_cmbBBook->setCurrentIndex(m_cmbBBook->count() - 1);
}

void FrmSlip_recv::onBillNumberKey(int& keyAscii) {
  if (keyAscii != 13) return;
  // Enter looks the bill up instead of moving on.
  keyAscii = 0;
  lookUpBill();
}

void FrmSlip_recv::lookUpBill() {
  // A filled first note panel means a bill is already attached, so the number is not looked up
  // again.
  if (!m_pnlNoteInfo[0]->caption().isEmpty()) return;
  const QString typed = m_htField[6]->text();
  QString number;
  QString fields;
  try {
    // The picker returns the chosen number through number and the bill's fields joined by NUL
    // characters. An empty number means nothing was picked.
    fields = SelectBillNote(typed, number, MainPickerAnchor(this), 2);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("SelectBillNote"), formName());
    return;
  }
  if (!number.isEmpty()) {
    m_htField[6]->setText(number);
    // Face value, publisher, due date, remarks.
    const QStringList f = fields.split(QChar(0));
    // The due date and the publisher come back in the other order from showNoteInfo's parameters,
    // hence f[2] before f[1].
    showNoteInfo(LeadingNumber(f.value(0)), f.value(2), f.value(1), f.value(3));
    m_btnSave->setFocus(Qt::OtherFocusReason);
    return;
  }
  QStringList lines;
  // With nothing typed, only the question about registering a new bill is asked, without the
  // not-found line.
  if (!typed.isEmpty())
    lines << QStringLiteral("『") + typed + QStringLiteral("』와 동일한 어음을 찾을 수 없습니다.")
          << QString();
  lines << QStringLiteral("어음을 신규등록하시겠습니까?");
  if (MsgYesNo(JoinLines(lines)) != vbYes) return;
  NewBillNote();
}

void FrmSlip_recv::NewBillNote() {
  // The bill is recorded against the slip's partner, so without a partner code the editor is not
  // opened.
  if (m_fbCust->code().isEmpty()) {
    MsgInfo(QStringLiteral("먼저 거래처를 선택해 주세요."));
    m_fbCust->setFocus(Qt::OtherFocusReason);
    return;
  }
  {
    // The bill is recorded with this slip's partner, date and side, of the
    // kind the means names (bill, current-account or household cheque).
    FrmBNote_save editor(this);
    editor.SetFormMode(MasterEditForm::kModeNew, this, QString());
    editor.htField(kBNoteNumber)->setText(m_htField[6]->text());
    editor.htField(kBNoteAmount)->setValue(m_htField[2]->value());
    editor.m_sCCode = m_fbCust->code();
    editor.m_sDealDate = m_hdField[0]->text();
    editor.optNoteSubType(m_iBusiMode)->setChecked(true);
    // The editor's kind codes run one below the slip's means codes.
    editor.cboType()->selectCode(cashType() - 1);
    PositionFormAt(&editor, m_pnlMain, 2, 3);
    ShowModal(&editor);
  }
  // The editor's save calls SyncUpdateBNote, which fills the note panels. A filled first panel
  // therefore means a bill was recorded, and focus moves on to save.
  if (m_pnlNoteInfo[0]->caption().isEmpty())
    m_htField[6]->setFocus(Qt::OtherFocusReason);
  else
    m_btnSave->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_recv::editBill() {
  // Opens the bill shown in field 6 for editing. InitRecord enables this button only for stored
  // slips.
  MasterEditForm::RunEditor(new FrmBNote_save(this), MasterEditForm::kModeEdit, this,
                            m_htField[6]->text(), MasterEditForm::ContinueAdd::Hidden, m_pnlMain);
  m_btnSave->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_recv::SyncUpdateBNote(QWidget* Frm, int eUpdateMode) {
  Q_UNUSED(eUpdateMode);
  const auto* editor = qobject_cast<FrmBNote_save*>(Frm);
  if (!editor) return;
  m_htField[6]->setText(editor->htField(kBNoteNumber)->text());
  // The editor's first date field is passed as the bill's due date.
  showNoteInfo(editor->htField(kBNoteAmount)->value(), editor->hdField(0)->text(),
               editor->htField(kBNoteIssuer)->text(), editor->htField(kBNoteMemo)->text());
}

void FrmSlip_recv::DispNoteInfo() {
  try {
    const BillInfo bill = ReadBillInfo(m_htField[6]->text());
    // A number with no bill record leaves the panels as they were.
    if (bill.found) showNoteInfo(bill.amount, bill.expiredate, bill.publisher, bill.bigo);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispNoteInfo"), formName());
  }
}

void FrmSlip_recv::showNoteInfo(double amount, const QString& expiredate, const QString& publisher,
                                const QString& bigo) {
  // The amount's caption is never empty, so after any call the first panel is the mark that
  // lookUpBill, NewBillNote and passChecks test.
  m_pnlNoteInfo[0]->setCaption(FormatNum(amount, 0) + QLatin1Char(' '));
  m_pnlNoteInfo[1]->setCaption(expiredate);
  m_pnlNoteInfo[2]->setCaption(QLatin1Char(' ') + publisher);
  m_pnlNoteInfo[3]->setCaption(QLatin1Char(' ') + bigo);
}

void FrmSlip_recv::ClearNoteInfo() {
  // Emptying the first panel as well removes the mark, so the next lookup or save needs a bill
  // again.
  for (CaptionPanel* panel : m_pnlNoteInfo) panel->setCaption(QString());
}
