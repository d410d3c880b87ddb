#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Receipts from customers (`receive`, side 1) and payments to suppliers
// (`payment`, side 0): one row per settlement, posted at once to the
// partner's running balance of its side. Every writer of these tables goes
// through the three actions below, so that for every customer the running
// receivable (payable) stays the opening balance plus its sales (purchases)
// minus the amount and discount of its receipts (payments).
//
// Each action is one transaction (a savepoint inside a caller's, so that the
// point of sale can save a sale and its receipt as one action): it reads the
// stored row by its code, writes the row, posts the balances and follows the
// bill, and throws DbException after rolling all of it back when a statement
// fails. A refusal found inside (no such row, a closed month) writes nothing
// and is answered for the caller to tell once the transaction has ended.

// The settlement means of a row (`type`).
enum CashType {
  kCashMoney = 1,      // 현금
  kCashBill = 2,       // 어음
  kCashCheque = 3,     // 당좌 (current-account cheque)
  kCashHousehold = 4,  // 가계 (household cheque)
  kCashCard = 5,       // 카드
  kCashBank = 6,       // 통장
};

// Bills and cheques name a `billnote` row by their number in `subcode`.
inline bool IsBillType(int type) { return type >= kCashBill && type <= kCashHousehold; }

// "payment" for side 0, "receive" for side 1.
QString RecvTable(int side);

// A row as it is written. What the detail columns hold depends on the means:
//   cash   nothing;
//   bills  subcode = submemo = the bill or cheque number;
//   card   expiredate the settlement date, fee, subcode the card code as
//          decimal text, submemo the card name;
//   bank   fee, subcode the bank-book code, submemo the bank-book text.
// The writers clear what the means does not use and cut a card's or bank
// book's label to 30 bytes of the Korean code page.
struct RecvRow {
  qint64 code = 0;  // given by the database; read back, never written
  int ocode = 0;    // the session's place at the insert; never changed
  QString dealdate;
  QString ccode;
  double amount = 0;
  double dc = 0;  // discount: settled without money
  int type = kCashMoney;
  QString expiredate;
  double fee = 0;  // kept by the card company or bank; no balance sees it
  QString subcode;
  QString submemo;
  QString charge;  // staff user in charge, may be empty
  QString bigo;
  QString regucode;    // the user who inserted it; never changed
  QString deallistno;  // the point-of-sale deal it settles; empty from the slip

  // What the row takes off the partner's balance.
  double weight() const { return amount + dc; }
};

enum class RecvWrite {
  Done,
  NoRow,        // the row is not (or no longer) there: nothing written
  ClosedMonth,  // a date tested lies in a closed month: nothing written
  BadDate,      // the row's date is no day of the calendar: nothing written
};

// The stored row; none when no row has the code. A database failure
// reaches the caller (DbException).
std::optional<RecvRow> ReadRecv(int side, qint64 code);

// A new row under the session's place and user; the partner's balance
// falls by amount + discount. Refused when its date is no date
// ("YYYY-MM-DD" of a day that exists) or lies in a closed month.
// `code`, when given, receives the row's key.
RecvWrite InsertRecv(int side, const RecvRow& row, qint64* code = nullptr);

// Changes the stored row `code` to the row's date, partner, amount,
// discount, staff user and memo, and for a card or bank row its details;
// its means, bill number, place, user and deal number stay. Posted against
// the row as stored: its weight taken back from the stored partner and the
// new weight put on the new one (only the difference when the partner
// stays). A bill row (means 2) moved to another date takes its bill along
// when the bill still carries the stored date. Refused when the new date
// is no date, or when the stored date, then the new date, lies in a closed
// month.
RecvWrite UpdateRecv(int side, qint64 code, const RecvRow& row);

// Deletes the stored row `code` and gives its weight back to its partner;
// the bill of a bill row (means 2) goes with the last bill or cheque row
// that names it. Refused when the stored date lies in a closed month.
RecvWrite DeleteRecv(int side, qint64 code);

// One row of the receipt or payment list.
struct RecvListRow {
  qint64 code = 0;
  QString dealdate;
  QString ccode;
  QString compname;
  double amount = 0;
  double dc = 0;
  int type = 0;
  QString submemo;
  QString subcode;
};

// The rows of the session's place dated from `fromDate` to `toDate`, of one
// partner or, with `ccode` empty, of all, by date, partner name and code.
// Throws DbException.
QList<RecvListRow> ListRecv(int side, const QString& fromDate, const QString& toDate,
                            const QString& ccode);

// The partner as the slip shows it. A database failure reaches the caller.
struct SlipPartner {
  bool found = false;
  QString compname;
  double balnBuy = 0;   // curn_baln_buy, the running payable
  double balnSale = 0;  // curn_baln_sale, the running receivable
  QString charge;

  // What is owed on the side, less what is owed the other way for a
  // partner on both sides: receivable − payable on the receipt side,
  // payable − receivable on the payment side.
  double net(int side) const { return side == 0 ? balnBuy - balnSale : balnSale - balnBuy; }
};
SlipPartner ReadSlipPartner(const QString& ccode);

// The bill or cheque of a number as the slip's bill panel shows it.
struct BillInfo {
  bool found = false;
  double amount = 0;
  QString expiredate;
  QString publisher;
  QString bigo;
};
BillInfo ReadBillInfo(const QString& number);

// What a card costs and when the card company pays, offered on a receipt
// by card.
struct CardTerms {
  bool found = false;
  double fee = 0;  // percent
  int setday = 0;  // days until the card company pays
};
CardTerms ReadCardTerms(qint64 cardCode);

// The fee a card company keeps of `amount` at `feePercent`: its whole
// number, cut towards zero.
double CardFee(double amount, double feePercent);
// The day the card company pays for a receipt taken `today`: `setday` days
// later, moved on to Monday from a Saturday or a Sunday.
QDate CardSettlementDate(const QDate& today, int setday);
