#include "slips/pos/pos_settlement.h"

#include <cmath>

#include "business/closed_month.h"
#include "common/dates.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/system.h"
#include "core/user_action.h"
#include "masters/finance/crcard_store.h"
#include "platform/interaction.h"
#include "slips/pos/pos_store.h"
#include "slips/pos/pos_store_rows.h"
#include "slips/receipts/receipt_store.h"

namespace {

bool hasCard(const QString& field) { return !field.trimmed().isEmpty(); }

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

// What a new request asks for, once the terminal is set up, the amount
// fits its field and no earlier request waits for its answer; none after
// the message that says why not.
std::optional<QString> PosSettlement::requestAmount(const QString& noTerminalText) {
  if (!terminalReady(noTerminalText)) return std::nullopt;
  const double amount = RecordedAmount(m_received, m_due);
  if (amount <= 0) {
    MsgInfo(NothingToApproveText());
    return std::nullopt;
  }
  std::optional<QString> text = CardAmountText(amount);
  if (!text) {
    MsgInfo(AmountTooLongText());
    return std::nullopt;
  }
  if (!clearUnknown()) return std::nullopt;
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
  const double amount = RecordedAmount(m_received, m_due);
  qint64 code = 0;
  const bool saved = RunWriteAction(
      {QStringLiteral("SaveReceipt"), QLatin1String(kSettlementForm), ActionHolder::Form},
      [&]() -> WriteEnd {
        // The receipt follows the deal as stored, and a deal is paid once.
        const std::optional<StoredDeal> stored = ReadStoredDeal(m_deal.deallistno);
        if (!stored) return WriteEnd::Refused(DealNotFoundText(m_deal.deallistno));
        if (stored->paid) return WriteEnd::Refused(DealAlreadyPaidText());
        if (stored->ccode != m_deal.ccode || stored->dealdate != m_deal.dealdate)
          return WriteEnd::Refused(DealChangedText());
        RecvRow row;
        row.dealdate = stored->dealdate;
        row.ccode = stored->ccode;
        row.amount = amount;
        row.type = card ? kCashCard : kCashMoney;
        if (card) {
          const QString name = m_kept->company.trimmed();
          if (!name.isEmpty()) {
            const CardCompany company = FindOrAddCardCompany(name);
            row.fee = CardFee(amount, company.fee);
            row.subcode = QString::number(company.code);
            row.submemo = company.name;
          }
        }
        row.charge = g_sUCode;
        row.bigo = m_kept ? m_kept->approvalNo : QString();
        row.deallistno = m_deal.deallistno;
        switch (InsertRecv(1, row, &code)) {
          case RecvWrite::Done:
            return true;
          case RecvWrite::ClosedMonth:
            return WriteEnd::Refused(ClosedMonthText());
          case RecvWrite::BadDate:
            return WriteEnd::Refused(NotADateText(row.dealdate));
          case RecvWrite::NoRow:
            break;
        }
        return WriteEnd::Refused(SaveFailedText());
      });
  if (!saved) {
    if (m_kept) MsgWarn(ApprovedNotRecordedText());
    return false;
  }
  m_succ = true;
  m_savecode = code;
  return true;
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
QString AmountTooLongText() {
  return QStringLiteral("승인 금액이 8자리를 넘어 카드 단말기로 보낼 수 없습니다.");
}
