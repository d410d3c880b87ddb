#pragma once

#include <QString>
#include <optional>

#include "slips/pos/card_approval.h"
#include "slips/pos/pos_deal.h"
#include "slips/pos/pos_receipt.h"

class WriteEnd;
struct RecvRow;

// The settlement of a saved counter deal (입금 전표(POS용)), below its
// window: the amounts, the card approval or the cash receipt through the
// card terminal, the one receipt row, the drawer and the printed receipt.

inline const char* const kSettlementForm = "FrmSlip_posrecv";

// 거스름돈: what is handed back, never below 0.
double ChangeOf(double received, double due);
// What the receipt row records, and what a card or cash receipt is
// approved for: 입금액 − 거스름돈.
double RecordedAmount(double received, double due);

// The registration number of a cash receipt, asked until it is thirteen
// digits that pass IDNo_Check, the rejected entry offered again; none when
// the cashier leaves the box empty or cancels.
std::optional<QString> AskCashReceiptNumber();

// The settlement of one deal while its window is open. Card numbers and
// registration numbers live only here and are cleared once printed.
class PosSettlement {
 public:
  // `deal`: the saved deal to pay, as the counter shows it (its lines print
  // on the receipt). Reads the business place for the receipt's header and
  // says "공급자정보를 구할수 없습니다." when there is none.
  explicit PosSettlement(PosDeal deal);

  double due() const { return m_due; }
  double received() const { return m_received; }
  double change() const { return ChangeOf(m_received, m_due); }
  const QString& cardField() const { return m_cardField; }
  // While an approval waits to be recorded, or the terminal's answer to a
  // request is unknown, card and amount stay as they are: the payment at
  // the terminal is for them.
  // So do they while it is not known whether the receipt was stored.
  bool locked() const { return m_kept.has_value() || m_unknown || m_receiptUnknown; }
  // False, changing nothing, while locked.
  bool setReceived(double received);
  bool setCardField(const QString& text);
  bool setInstalment(const QString& months);

  // "확인": a card is approved first (or the kept approval taken); the
  // receipt row written; the drawer opened when its setting says so; the
  // card slip printed for a card.
  bool settle();
  // "간이    영수증": cash only, with the simple receipt.
  bool settleWithReceipt();
  // "현금    영수증": cash only, approved as a cash receipt for the
  // registration number asked, with the cash-receipt block.
  bool settleWithCashReceipt();
  // "취소": whether the window may close. After an approval that is not
  // recorded only when the cashier confirms twice; with an unknown answer,
  // or an approval whose receipt may or may not be stored, once.
  bool mayClose() const;

  bool Succ() const { return m_succ; }
  qint64 savecode() const { return m_savecode; }

 private:
  enum class Way { Plain, Receipt, CashReceipt };
  std::optional<QString> requestAmount(const QString& noTerminalText);
  bool approve(const CardRequest& request);
  void journal(const QString& amount);
  bool receiptAllowed();
  bool terminalReady(const QString& missingText) const;
  // Why nothing is settled when the amount recorded would be 0 or less.
  QString nothingToSettleText() const;
  bool clearUnknown();
  bool save(Way way);
  // True when the receipt is known to be stored, `code` its key.
  bool storeReceipt(const RecvRow& row, qint64* code);
  WriteEnd writeReceipt(RecvRow row, qint64* code);
  // The receipt of `row` (deal, approval number, means, amount) when the
  // database holds it; a read failure is thrown.
  std::optional<qint64> findReceipt(const RecvRow& row) const;
  void print(int kind);

  PosDeal m_deal;
  double m_due = 0;
  double m_received = 0;
  QString m_cardField;
  QString m_instalment = QStringLiteral("00");
  QString m_idNo;
  std::optional<ReceiptOffice> m_office;
  std::optional<CardAnswer> m_kept;  // approved, not yet recorded
  Way m_keptFor = Way::Plain;
  bool m_unknown = false;
  // The receipt's commit went without an answer, and the database could
  // not be asked since: the next save looks for it first.
  bool m_receiptUnknown = false;
  bool m_succ = false;
  qint64 m_savecode = 0;
};

// The texts of the settlement.
QString ApprovedNotRecordedText();
QString DealAlreadyPaidText();
QString NothingToApproveText();  // a card's amount of 0 or less
QString NothingReceivedText();   // cash of 0 or less
QString AmountTooLongText();
