#include "slips/pos/pos_settlement.h"

#include <cmath>

#include "business/closed_month.h"
#include "common/dates.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/system.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masters/finance/crcard_store.h"
#include "platform/interaction.h"
#include "slips/pos/approval_journal.h"
#include "slips/pos/pos_store.h"
#include "slips/pos/pos_store_rows.h"
#include "slips/receipts/receipt_store.h"

namespace {

bool hasCard(const QString& field) { return !field.trimmed().isEmpty(); }

const QString kSaveReceipt = QStringLiteral("SaveReceipt");

// Why the deal's receipt cannot be recorded; none when it can. Asked before
// the terminal is (an approval for a receipt that is then refused charges
// the customer for nothing) and again in the save, under the writers' lock,
// for what changed in between. Inside a transaction InClosedMonth reads the
// stored closed month itself.
std::optional<QString> receiptRefusal(const std::optional<StoredDeal>& stored,
                                      const PosDeal& deal) {
  if (!stored) return DealNotFoundText(deal.deallistno);
  if (stored->paid) return DealAlreadyPaidText();
  if (stored->ccode != deal.ccode || stored->dealdate != deal.dealdate) return DealChangedText();
  if (!IsValidDate(stored->dealdate)) return NoSuchDateText();
  if (InClosedMonth(stored->dealdate)) return ClosedMonthText();
  return std::nullopt;
}

QString cardOnlyText(const char* receiptKind) {
  return JoinLines(
      {QStringLiteral("카드결제는 %1을 발행 할 수 없습니다.").arg(QString::fromUtf8(receiptKind)),
       QStringLiteral("[확인]버튼을 누르시면 신용카드 영수증이 발급됩니다.")});
}

}  // namespace

double ChangeOf(double received, double due) { return received - due >= 0 ? received - due : 0; }

double RecordedAmount(double received, double due) { return received - ChangeOf(received, due); }

std::optional<QString> AskCashReceiptNumber() {
  const QString example = QStringLiteral("('-'없이 입력하세요. 예: 8001011234560).)");
  QString prompt = QStringLiteral("주민등록번호를 넣어주세요.");
  QString value;
  for (;;) {
    if (!Seam().inputBox(JoinLines({prompt, example}), QStringLiteral("현금영수증"), &value) ||
        value.isEmpty())
      return std::nullopt;
    if (value.size() == 13 && IDNo_Check(value)) return value;
    prompt = QStringLiteral("입력된 주민등록번호 형식이 잘못되었습니다. 다시 넣어주세요.");
  }
}

PosSettlement::PosSettlement(PosDeal deal)
    : m_deal(std::move(deal)), m_due(m_deal.total()), m_received(m_due) {
  m_office = ReadReceiptOffice();
  if (!m_office) MsgInfo(QStringLiteral("공급자정보를 구할수 없습니다."));
}

bool PosSettlement::setReceived(double received) {
  if (locked() || !std::isfinite(received) || received < 0 || received >= 1e12) return false;
  m_received = received;
  return true;
}

bool PosSettlement::setCardField(const QString& text) {
  if (locked()) return false;
  m_cardField = text;
  return true;
}

bool PosSettlement::setInstalment(const QString& months) {
  if (locked()) return false;
  m_instalment = months;
  return true;
}

// A card asks the terminal for an approval; cash, a cash receipt too, is
// what the cashier typed as handed over.
QString PosSettlement::nothingToSettleText() const {
  return hasCard(m_cardField) ? NothingToApproveText() : NothingReceivedText();
}

bool PosSettlement::terminalReady(const QString& missingText) const {
  if (ReadSetting(Setting::PosTerminalNo).trimmed().isEmpty()) {
    MsgInfo(missingText);
    return false;
  }
  if (!CardTerminalInstalled()) {
    MsgInfo(CardNotInstalledText());
    return false;
  }
  return true;
}

// After a request whose answer never came, a new one only once the cashier
// has seen at the terminal that it was not approved (or has cancelled it
// there): the counter offers no card cancellation of its own.
bool PosSettlement::clearUnknown() {
  if (!m_unknown) return true;
  if (MsgYesNo(JoinLines({CardUnknownText(), QString(),
                          QStringLiteral("단말기에서 이전 결제가 승인되지 않았거나 취소된 것을"
                                         " 확인하셨습니까?"),
                          QStringLiteral("[예]를 누르면 승인을 다시 요청합니다.")}),
               QString(), false) != vbYes)
    return false;
  m_unknown = false;
  return true;
}

bool PosSettlement::approve(const CardRequest& request) {
  const CardApproval approval = CardApprove(request);
  switch (approval.outcome) {
    case CardOutcome::Approved:
      m_kept = approval.answer;
      journal(request.amount);
      return true;
    case CardOutcome::Refused:
      MsgInfo(CardRefusedText());
      return false;
    case CardOutcome::NotInstalled:
      MsgInfo(CardNotInstalledText());
      return false;
    case CardOutcome::Unknown:
      m_unknown = true;
      MsgInfo(CardUnknownText());
      return false;
  }
  return false;
}

// The card is charged now, while its receipt may wait for the writers'
// lock: this workstation keeps the approval until the receipt is stored.
void PosSettlement::journal(const QString& amount) {
  const JournaledApproval approval{m_deal.deallistno, amount, m_kept->approvalNo,
                                   Seam().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
  if (!JournalApproval(approval)) MsgWarn(ApprovalNotJournaledText(approval));
}

bool PosSettlement::receiptAllowed() {
  std::optional<QString> refusal;
  if (!RunUserAction(
          kSaveReceipt, QLatin1String(kSettlementForm),
          [&] {
            FollowStoredClosedMonth();
            refusal = receiptRefusal(ReadStoredDeal(m_deal.deallistno), m_deal);
          },
          ActionHolder::Form))
    return false;
  if (!refusal) return true;
  MsgInfo(*refusal);
  return false;
}

// What a new request asks for, once the terminal is set up, the amount
// fits its field, the receipt can be recorded and no earlier request waits
// for its answer; none after the message that says why not.
std::optional<QString> PosSettlement::requestAmount(const QString& noTerminalText) {
  if (!terminalReady(noTerminalText)) return std::nullopt;
  const double amount = RecordedAmount(m_received, m_due);
  if (amount <= 0) {
    MsgInfo(nothingToSettleText());
    return std::nullopt;
  }
  std::optional<QString> text = CardAmountText(amount);
  if (!text) {
    MsgInfo(AmountTooLongText());
    return std::nullopt;
  }
  if (!receiptAllowed() || !clearUnknown()) return std::nullopt;
  return text;
}

bool PosSettlement::settle() {
  // A kept approval is recorded the way it was asked for, or not at all.
  if (m_kept && m_keptFor != Way::Plain) {
    MsgInfo(ApprovedNotRecordedText());
    return false;
  }
  if (hasCard(m_cardField)) {
    if (!m_kept) {
      const std::optional<QString> amount = requestAmount(
          QStringLiteral("단말기 번호가 설정되어 있지 않아 신용카드승인을 할 수 없습니다."));
      if (!amount) return false;
      m_keptFor = Way::Plain;
      if (!approve({QLatin1String(kCardApproval), ReadSetting(Setting::PosTerminalNo),
                    EntryModeOf(m_cardField), m_cardField, *amount, m_instalment}))
        return false;
    }
  }
  if (!save(Way::Plain)) return false;
  if (ReadSetting(Setting::PosOpenCashDrawer) == QLatin1String("1")) OpenCashDrawer();
  if (hasCard(m_cardField)) print(3);
  return true;
}

bool PosSettlement::settleWithReceipt() {
  if (hasCard(m_cardField)) {
    MsgInfo(cardOnlyText("간이 영수증"));
    return false;
  }
  if (m_kept) {
    MsgInfo(ApprovedNotRecordedText());
    return false;
  }
  if (!save(Way::Receipt)) return false;
  print(1);
  return true;
}

bool PosSettlement::settleWithCashReceipt() {
  if (hasCard(m_cardField)) {
    MsgInfo(cardOnlyText("현금 영수증"));
    return false;
  }
  if (!m_kept) {
    const std::optional<QString> amount = requestAmount(
        QStringLiteral("단말기 번호가 설정되어 있지 않아 현금영수증을 발행할 수 없습니다."));
    if (!amount) return false;
    const std::optional<QString> idNo = AskCashReceiptNumber();
    if (!idNo) return false;
    m_idNo = *idNo;
    m_keptFor = Way::CashReceipt;
    if (!approve({QLatin1String(kCashReceipt), ReadSetting(Setting::PosTerminalNo),
                  QStringLiteral("@"), m_idNo, *amount, QStringLiteral("00")})) {
      m_idNo.clear();
      return false;
    }
  } else if (m_keptFor != Way::CashReceipt) {
    MsgInfo(ApprovedNotRecordedText());
    return false;
  }
  if (!save(Way::CashReceipt)) return false;
  print(2);
  return true;
}

bool PosSettlement::save(Way way) {
  const bool card = way == Way::Plain && hasCard(m_cardField);
  if (card && !m_kept) return false;
  RecvRow row;
  row.amount = RecordedAmount(m_received, m_due);
  // Nothing handed over is no payment, in cash as by card.
  if (row.amount <= 0) {
    MsgInfo(nothingToSettleText());
    return false;
  }
  row.type = card ? kCashCard : kCashMoney;
  row.charge = g_sUCode;
  row.bigo = m_kept ? m_kept->approvalNo : QString();
  row.deallistno = m_deal.deallistno;
  qint64 code = 0;
  if (!storeReceipt(row, &code)) {
    // Not known to be lost is not lost: the approval stays for the same
    // button, which looks for the receipt first.
    if (m_kept && !m_receiptUnknown) MsgWarn(ApprovedNotRecordedText());
    return false;
  }
  if (m_kept) ClearJournaledApproval(m_deal.deallistno, row.bigo);
  m_succ = true;
  m_savecode = code;
  return true;
}

bool PosSettlement::storeReceipt(const RecvRow& row, qint64* code) {
  bool stored = false;
  RunUserAction(
      kSaveReceipt, QLatin1String(kSettlementForm),
      [&] {
        if (m_receiptUnknown) {
          std::optional<qint64> found;
          try {
            found = findReceipt(row);
          } catch (const DbException& e) {
            throw DbOutcomeUnknown(e.info());
          }
          m_receiptUnknown = false;
          if (found) {
            *code = *found;
            stored = true;
            return;
          }
        }
        try {
          stored = RunWriteAction(ActionBox::PassOn(), [&] { return writeReceipt(row, code); });
        } catch (const DbOutcomeUnknown& lost) {
          // The commit went and its answer did not come back: the receipt
          // may stand, and only the database can tell.
          std::optional<qint64> found;
          try {
            found = findReceipt(row);
          } catch (const DbException&) {
            m_receiptUnknown = true;
            throw lost;
          }
          if (!found) {
            MsgInfo(SaveFailedText());
            return;
          }
          *code = *found;
          stored = true;
        }
      },
      ActionHolder::Form);
  return stored;
}

WriteEnd PosSettlement::writeReceipt(RecvRow row, qint64* code) {
  // The receipt follows the deal as stored, and a deal is paid once.
  const std::optional<StoredDeal> stored = ReadStoredDeal(m_deal.deallistno);
  if (const std::optional<QString> refusal = receiptRefusal(stored, m_deal))
    return WriteEnd::Refused(*refusal);
  row.dealdate = stored->dealdate;
  row.ccode = stored->ccode;
  if (row.type == kCashCard) {
    const QString name = m_kept->company.trimmed();
    if (!name.isEmpty()) {
      const CardCompany company = FindOrAddCardCompany(name);
      row.fee = CardFee(row.amount, company.fee);
      row.subcode = QString::number(company.code);
      row.submemo = company.name;
    }
  }
  switch (InsertRecv(1, row, code)) {
    case RecvWrite::Done:
      return true;
    case RecvWrite::ClosedMonth:
      return WriteEnd::Refused(ClosedMonthText());
    case RecvWrite::BadDate:
      return WriteEnd::Refused(NoSuchDateText());
    case RecvWrite::NoRow:
      break;
  }
  return WriteEnd::Refused(SaveFailedText());
}

// Read under the writers' lock: a commit still on its way from a lost
// connection has ended by then, one way or the other.
std::optional<qint64> PosSettlement::findReceipt(const RecvRow& row) const {
  std::optional<qint64> found;
  RunWriteAction(ActionBox::PassOn(), [&]() -> WriteEnd {
    DbQuery q(QStringLiteral("SELECT code FROM receive WHERE deallistno = ? AND bigo = ?"
                             " AND type = ? AND amount = ? AND ocode = ?"),
              {row.deallistno, row.bigo, row.type, row.amount, int(g_iOCode)});
    if (q.next()) found = qint64(q.number(0));
    return false;
  });
  return found;
}

void PosSettlement::print(int kind) {
  PosReceipt r;
  r.kind = kind;
  r.office = m_office;
  r.userName = g_sUName;
  r.saleTime = ReceiptTimeNow();
  r.dealNo = FormatDealNo(m_deal.deallistno);
  r.lines = m_deal.lines;
  r.due = m_due;
  r.received = m_received;
  r.change = change();
  const double recorded = RecordedAmount(m_received, m_due);
  if (kind == 3 && m_kept)
    r.card = LeadingNumber(m_kept->amount);
  else
    r.cash = recorded;
  r.idNo = m_idNo;
  if (m_kept) r.answer = *m_kept;
  r.instalment = m_instalment;
  PrnRcpt(r);
  // What identifies the customer's card or person leaves with the paper.
  m_cardField.clear();
  m_idNo.clear();
  m_kept.reset();
}

bool PosSettlement::mayClose() const {
  if (m_kept && m_receiptUnknown)
    return MsgYesNo(OutcomeUnknownMessage(JoinLines(
                        {QStringLiteral("전표 검색으로 이 거래의 입금 자료를 확인하시고,"),
                         QStringLiteral("없으면 단말기에서 승인을 취소하셔야 합니다."), QString(),
                         QStringLiteral("그래도 닫으시겠습니까?")})),
                    QString(), false) == vbYes;
  if (m_kept) {
    const QString warning =
        JoinLines({ApprovedNotRecordedText(), QString(),
                   QStringLiteral("창을 닫으면 승인된 결제가 입금 자료 없이 남습니다."),
                   QStringLiteral("단말기에서 승인을 취소하셔야 합니다."), QString(),
                   QStringLiteral("그래도 닫으시겠습니까?")});
    return MsgYesNo(warning, QString(), false) == vbYes &&
           MsgYesNo(QStringLiteral("승인된 결제를 기록하지 않고 닫습니다. 정말로 닫으시겠습니까?"),
                    QString(), false) == vbYes;
  }
  if (m_unknown)
    return MsgYesNo(
               JoinLines({CardUnknownText(), QString(), QStringLiteral("그래도 닫으시겠습니까?")}),
               QString(), false) == vbYes;
  return true;
}

QString ApprovedNotRecordedText() {
  return JoinLines({QStringLiteral("승인은 되었으나 입금 자료를 저장하지 못했습니다."),
                    QStringLiteral("같은 버튼을 다시 누르면 다시 승인받지 않고 저장만 합니다.")});
}
QString DealAlreadyPaidText() { return QStringLiteral("이미 입금 처리된 거래입니다."); }
QString NothingToApproveText() { return QStringLiteral("승인받을 금액이 없습니다."); }
QString NothingReceivedText() { return QStringLiteral("입금액을 입력하세요."); }
QString AmountTooLongText() {
  return QStringLiteral("승인 금액이 8자리를 넘어 카드 단말기로 보낼 수 없습니다.");
}
