#pragma once

#include <QString>
#include <memory>
#include <optional>

class DbQuery;

// The balance and stock postings, and the rows they post to. Postings are
// differences: a changed line posts its change, a deleted line the negated
// values; a sale lowers stock (the caller passes a negative quantity) and
// raises the customer's receivable, a purchase raises stock and the
// supplier's payable, receipts and payments pass negative differences.
//
// Every posting joins the caller's transaction (DbTransaction with
// Failure::Throw; see core/user_action.h) and throws DbException when it
// cannot write, so that the user action rolls back its row with every
// posting and shows one box.

// The customer's row as a balance posting left it: what a credit-limit check
// reads right after posting.
struct PostedCustomer {
  QString compname;
  int salestop = 0;
  double limit = 0;  // limitbaln
  double balanceBuy = 0;
  double balanceSale = 0;
};

// Adds `diff` to the customer's running payable (side 0) or receivable (any
// other side). Nothing for 0. A customer that is not there is a failure: the
// posting would otherwise be lost. With `after`, the same statement answers
// with the customer's row as it left it (left untouched for 0).
void UpdateCustBalance(const QString& ccode, double diff, int side,
                       PostedCustomer* after = nullptr);

// Adds `diff` to the live stock of the product in warehouse `scode` of
// business place `ocode`: a stored line posts to the place it was saved
// under, a new line to the session's place. Nothing for 0 or the
// unregistered item "000000". A missing stock row is created with the
// difference. After a decrease, the stock warning the setting
// 적정재고부족알림 asks for is shown once the caller's transaction has
// committed (dropped when it rolls back). With `stockAfter`, the same
// statement answers with the stock the posting left (left untouched when
// nothing is posted).
void UpdateRealStock(const QString& pcode, double diff, int scode, int ocode,
                     double* stockAfter = nullptr);

// A posting sent ahead of its answer (DbQuery::Sent): on the server it goes
// with the statements after it, the commit among them, in one flight, and
// its answer is read when asked for. It joins the caller's transaction as
// the postings above do, and its failure fails the transaction with the
// posting's own error (thrown by the next statement that waits for the
// server, by read(), or by the commit).

// A balance posting sent ahead: read() gives the customer's row as the
// posting left it (nothing for a posting of 0). A customer that is not
// there is the failure UpdateCustBalance throws, found by read(): read it
// before the commit.
class SentBalance {
 public:
  PostedCustomer read() const;

 private:
  friend SentBalance SendCustBalance(const QString&, double, int);
  friend SentBalance SendLineCustBalance(const QString&, const QString&, double, int);
  std::shared_ptr<DbQuery> m_row;
  QString m_ccode;
  QString m_slipTable;
  QString m_lineCode;
};

// UpdateCustBalance's posting, sent ahead.
SentBalance SendCustBalance(const QString& ccode, double diff, int side);
// The same to the customer of the stored slip line `lineCode` of
// `slipTable` (sale or buy) as the transaction holds it: sent with the
// line's own UPDATE, before the line's answer is read.
SentBalance SendLineCustBalance(const QString& slipTable, const QString& lineCode, double diff,
                                int side);

// A stock posting sent ahead: stockLeft() gives the stock it left once its
// flight is back (after the commit it is). The stock warning is shown after
// the commit, as UpdateRealStock's.
class SentStock {
 public:
  struct Answer;
  double stockLeft() const;

 private:
  friend std::optional<SentStock> SendRealStock(const QString&, double, int, int);
  std::shared_ptr<Answer> m_answer;
};

// UpdateRealStock's posting, sent ahead; none when nothing is posted (0 or
// the unregistered item).
std::optional<SentStock> SendRealStock(const QString& pcode, double diff, int scode, int ocode);

// The balances a customer carries into a month ("000000" the opening row).
// An empty month is the current month (yyyyMM).
void InsertCustBase(const QString& ccode, double balnBuy, double balnSale,
                    const QString& yyyymm = QString());

// One stock cost layer of `invn_base`: month (yyyyMM, "000000" the opening
// layer), receipt date, unit price and quantity of a product in a warehouse
// of a business place. An opening layer that is already there is kept as
// it is, so that seeding the rows of a product, place or warehouse again
// never fails on them.
void InsertBaseStock(const QString& pcode, int ocode, int scode, const QString& yyyymm,
                     const QString& indate, double price, double qnt);

// The live-stock row of `invn_real` with quantity 0; a row that is already
// there keeps its quantity.
void InsertRealStock(const QString& pcode, int ocode, int scode);
