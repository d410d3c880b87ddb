/*
 * Reads what the slip panel shows about a customer: card fields, day sums of slips and
 * settlements, balance and credit state. Sums and balance cover one customer, or the session's
 * whole business place when the customer code is empty. balanceSource, balanceKey and balanceOf
 * are shared by ReadDaySums and ReadBalance so both compute the balance the same way. The file
 * also decides trade-stop and credit-limit cases and writes a customer's charge in its own write
 * action.
 */
#include "slips/trade/slip_panel.h"

#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/user_action.h"
#include "slips/trade/slip_state.h"

namespace slip {

CustomerPanel ReadCustomerPanel(const QString& ccode) {
  CustomerPanel p;
  // An empty code returns the default panel with `found` false, and no query runs.
  if (ccode.isEmpty()) return p;
  DbQuery row(QStringLiteral("SELECT compname, ceoname, telno1, hpno, charge, taxmode,"
                             " multypriceno, sale_dc, salestop, limitbaln"
                             " FROM customer WHERE code = ?"),
              {ccode});
  if (!row.next()) return p;
  p.found = true;
  p.compname = row.text(0);
  p.ceoname = row.text(1);
  p.telno1 = row.text(2);
  p.hpno = row.text(3);
  p.charge = row.text(4);
  p.taxmode = int(row.number(5));
  p.priceNo = int(row.number(6));
  p.saleDC = row.number(7);
  p.salestop = int(row.number(8));
  p.limit = row.number(9);
  return p;
}

QString PriceLevelText(int priceNo) {
  return priceNo == 0 ? QStringLiteral("기본단가")
                      : QString::number(priceNo) + QStringLiteral("번단가");
}

namespace {

// The customer's figures in ReadBalance's sense, or the place's.
QString balanceSource(bool one) {
  // One customer's row is chosen by code; otherwise every customer row of the place is summed by
  // `ocode`.
  return QStringLiteral(
             "SELECT SUM(curn_baln_buy) AS buy, SUM(curn_baln_sale) AS sale"
             " FROM customer") +
         (one ? QStringLiteral(" WHERE code = ?") : QStringLiteral(" WHERE ocode = ?"));
}

QVariant balanceKey(const QString& ccode) {
  // The key must match balanceSource's filter: the session's place number for an empty code, the
  // code otherwise.
  return ccode.isEmpty() ? QVariant(int(g_iOCode)) : QVariant(ccode);
}

// The balance from the two sums read at `column` (Null without a customer).
double balanceOf(int side, bool one, const DbQuery& row, int column) {
  // SUM over no rows is NULL, so an unknown customer gives a balance of 0.
  if (row.isNull(column)) return 0.0;
  const double buy = row.number(column);
  const double sale = row.number(column + 1);
  // For one customer on the sales side, sale 500 and buy 200 give 300. For the whole place, only
  // the side's own sum is returned, so 500.
  if (side == 1) return one ? sale - buy : sale;
  return one ? buy - sale : buy;
}

}  // namespace

DaySums ReadDaySums(int side, const QString& date, const QString& ccode, bool withBalance) {
  DaySums sums;
  const QString whose =
      ccode.isEmpty() ? QStringLiteral(" AND ocode = ?") : QStringLiteral(" AND ccode = ?");
  const QVariant who = ccode.isEmpty() ? QVariant(int(g_iOCode)) : QVariant(ccode);
  // The slips' and the settlements' sums (and the balance when asked) in
  // one statement: they are read again after every line saved.
  QString sql =
      QStringLiteral(
          "SELECT s.amount, s.dc, s.tax, s.total, r.amount, r.dc%4 FROM"
          " (SELECT SUM(amount) AS amount, SUM(dc) AS dc, SUM(tax) AS tax,"
          " SUM(total) AS total FROM %1 WHERE dealdate = ? AND tcode = 1%3)"
          " AS s,"
          " (SELECT SUM(amount) AS amount, SUM(dc) AS dc FROM %2"
          " WHERE dealdate = ?%3) AS r")
          .arg(SlipTable(side), side == 1 ? QStringLiteral("receive") : QStringLiteral("payment"),
               whose, withBalance ? QStringLiteral(", b.buy, b.sale") : QString());
  // Placeholders run in statement order: slip date and owner, settlement date and owner, then the
  // balance key appended after them.
  SqlParams params{date, who, date, who};
  if (withBalance) {
    sql += QStringLiteral(", (") + balanceSource(!ccode.isEmpty()) + QStringLiteral(") AS b");
    params << balanceKey(ccode);
  }
  DbQuery row(sql, params);
  if (!row.next()) return sums;
  // A NULL sum means the day has no ordinary lines, so `slips` stays false and the figures stay 0.
  if (!row.isNull(0)) {
    sums.slips = true;
    sums.supply = row.number(0);
    sums.dc = row.number(1);
    sums.vat = row.number(2);
    sums.total = row.number(3);
  }
  if (!row.isNull(4)) {
    sums.settled = true;
    sums.settledAmount = row.number(4);
    sums.settledDC = row.number(5);
  }
  // The balance columns come after the six sum columns, starting at index 6.
  if (withBalance) sums.balance = balanceOf(side, !ccode.isEmpty(), row, 6);
  return sums;
}

double ReadBalance(int side, const QString& ccode) {
  const bool one = !ccode.isEmpty();
  DbQuery row(balanceSource(one), {balanceKey(ccode)});
  // The sums make one row.
  if (!row.next()) return 0.0;
  return balanceOf(side, one, row, 0);
}

std::optional<CustomerCredit> ReadCustomerCredit(int side, const QString& ccode) {
  DbQuery row(QStringLiteral("SELECT compname, salestop, limitbaln, curn_baln_buy,"
                             " curn_baln_sale FROM customer WHERE code = ?"),
              {ccode});
  if (!row.next()) return std::nullopt;
  return CreditOf(side,
                  {row.text(0), int(row.number(1)), row.number(2), row.number(3), row.number(4)});
}

CustomerCredit CreditOf(int side, const PostedCustomer& customer) {
  CustomerCredit credit;
  credit.compname = customer.compname;
  credit.limit = customer.limit;
  // Only a positive limit is checked, and a `salestop` of 2 turns the check off.
  credit.watched = credit.limit > 0 && customer.salestop != 2;
  credit.balance = side == 1 ? customer.balanceSale - customer.balanceBuy
                             : customer.balanceBuy - customer.balanceSale;
  return credit;
}

QString CreditLimitHead(const QString& name, double limit) {
  return QStringLiteral("『") + name + QStringLiteral("』의『한도(") + FormatNum(limit, 0) +
         QStringLiteral(")』가 초과");
}

QString AdminMayGoOnText() { return QStringLiteral("환경설정에 의해 관리자는 처리가능합니다."); }

TradeStop CheckTradeStop(int salestop, const QString& userCode, int allowTStop) {
  // Only `salestop` 1 stops trade. User "00" goes on only when `allowTStop` is 1, so for example
  // salestop 1 with user "01" is Refused.
  if (salestop != 1) return TradeStop::None;
  return userCode == QLatin1String("00") && allowTStop == 1 ? TradeStop::AdminAllowed
                                                            : TradeStop::Refused;
}

QString TradeStopText(const QString& name) {
  return name + QStringLiteral("는『거래중지』업체입니다.");
}

QString TradeStopAdminText(const QString& name) {
  return JoinLines({name + QStringLiteral("는『거래중지』업체지만"), AdminMayGoOnText()});
}

QString ChangeChargeQuestion(const QString& customer, const QString& user) {
  return QStringLiteral("【") + customer + QStringLiteral("】에 대한 담당자를【") + user +
         QStringLiteral("】로 변경하시겠습니까?");
}

int ChangeCharge(const QString& ccode, const QString& userCode) {
  int changed = 0;
  const bool saved = RunWriteAction(
      {QStringLiteral("fbUser_FindComplete"), QStringLiteral("FrmSlip_sale"), ActionHolder::Form},
      [&] {
        changed = ExecOrThrow(QStringLiteral("UPDATE customer SET charge = ? WHERE code = ?"),
                              {userCode, ccode});
        return true;
      });
  // After the error box a failed write gives -1; 0 means no such customer.
  return saved ? changed : -1;
}

}  // namespace slip
