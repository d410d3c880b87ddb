#pragma once

#include <QString>
#include <optional>

#include "business/postings.h"

// What the slip editor shows above its grid: the chosen customer's panel,
// the day's sums with the customer's balance, and the two decisions taken
// when a customer is chosen (trade stop) or its person in charge changed.
namespace slip {

// The customer's row as the panel shows it.
struct CustomerPanel {
  bool found = false;
  QString compname;
  QString ceoname;
  QString telno1;
  QString hpno;
  QString charge;     // the person in charge (staff user code)
  int taxmode = 0;    // 0 tax free, 1 VAT included, 2 VAT added
  int priceNo = 0;    // multypriceno
  double saleDC = 0;  // the standing discount rate in percent
  int salestop = 0;   // 0 none, 1 trade stopped, 2 credit limit lifted for now
  double limit = 0;   // limitbaln; 0 none
};
// Nothing found for an empty code or a customer that is not there. A
// database failure reaches the caller.
CustomerPanel ReadCustomerPanel(const QString& ccode);
// The price level: "기본단가" for 0, else the number and "번단가".
QString PriceLevelText(int priceNo);

// One day's sums of the slip table of a side: the ordinary lines (`tcode`
// 1) and the receipts (sales) or payments (purchases) of the customer, or
// without one of the session's business place.
struct DaySums {
  bool slips = false;  // the slips' sums were there (not Null)
  double supply = 0, vat = 0, dc = 0, total = 0;
  bool settled = false;
  double settledAmount = 0, settledDC = 0;
  // Asked for with `withBalance`: ReadBalance's figure, read by the same
  // statement (the panel shows both after every line saved).
  std::optional<double> balance;
};
// Throws DbException, as ReadBalance does.
DaySums ReadDaySums(int side, const QString& date, const QString& ccode, bool withBalance = false);
// The customer's balance on the side: sales what it owes net of what is
// owed to it, purchases the reverse; without a customer the receivables
// (sales) or payables (purchases) of the place; 0 for a customer not there.
double ReadBalance(int side, const QString& ccode);

// The customer's credit on a side: its balance there (sales what it owes
// net of what is owed to it, purchases the reverse) against its limit.
// `watched` while a limit is set (a limit of 0 is none) and not lifted for
// the time being (trade-stop code 2). None for a customer that is not
// there. A database failure reaches the caller.
struct CustomerCredit {
  QString compname;
  double limit = 0;
  double balance = 0;
  bool watched = false;
};
std::optional<CustomerCredit> ReadCustomerCredit(int side, const QString& ccode);
// The same of the row a balance posting answered with.
CustomerCredit CreditOf(int side, const PostedCustomer& customer);
// "『name』의『한도(…)』가 초과": how each box about a passed limit begins.
QString CreditLimitHead(const QString& name, double limit);
// "환경설정에 의해 관리자는 처리가능합니다.": the administrator goes on by the settings.
QString AdminMayGoOnText();

// A customer chosen for a slip while its trade is stopped (salestop 1).
enum class TradeStop { None, Refused, AdminAllowed };
TradeStop CheckTradeStop(int salestop, const QString& userCode, int allowTStop);
QString TradeStopText(const QString& name);       // "…는『거래중지』업체입니다."
QString TradeStopAdminText(const QString& name);  // "…업체지만" / "환경설정에 의해 …"

// The question before the customer's person in charge is changed.
QString ChangeChargeQuestion(const QString& customer, const QString& user);
// Makes the user the customer's person in charge, in one transaction. The
// rows changed (0: no such customer), or -1 after the error box.
int ChangeCharge(const QString& ccode, const QString& userCode);

}  // namespace slip
