/*
 * Moves a stored counter deal to another customer or date, and loads a stored deal. Each move runs
 * as one write action. It checks closed months and that rows exist, rewrites every sale row of the
 * deal at the session's place, then moves the deal's receipts through the receipt store. A refused
 * receipt ends the whole move, and the in-memory deal changes only after the action succeeds. A
 * new deal changes only in memory.
 */
#include <QMap>

#include "business/closed_month.h"
#include "business/postings.h"
#include "business/vat.h"
#include "common/dates.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/user_action.h"
#include "slips/pos/pos_deal_list.h"
#include "slips/pos/pos_store.h"
#include "slips/pos/pos_store_rows.h"
#include "slips/receipts/receipt_store.h"

// The writes that move a whole stored deal (customer, date) and its load.

namespace {

// Names the procedure on the counter's form, for the write actions and for the load's error
// report.
ActionBox dealMoveBox(const char* procedure) {
  return {QLatin1String(procedure), QLatin1String(kPosForm), ActionHolder::Form};
}

// Each receipt of the deal moved as `change` says, through the receipt
// store, which posts it; a refusal of the store's is the whole move's.
std::optional<WriteEnd> moveReceipts(const QString& deallistno,
                                     const std::function<void(RecvRow&)>& change) {
  // The codes are read in full first, so the updates below run without an open query over receive.
  std::vector<qint64> codes;
  DbQuery q(QStringLiteral("SELECT code FROM receive WHERE deallistno = ? ORDER BY code"),
            {deallistno});
  while (q.next()) codes.push_back(qint64(q.number(0)));
  for (const qint64 code : codes) {
    // A receipt listed a moment ago that can no longer be read refuses the move as a failed save.
    std::optional<RecvRow> row = ReadRecv(1, code);
    if (!row) return WriteEnd::Refused(SaveFailedText());
    change(*row);
    switch (UpdateRecv(1, code, *row)) {
      case RecvWrite::Done:
        break;
      case RecvWrite::ClosedMonth:
        return WriteEnd::Refused(ClosedMonthText());
      case RecvWrite::BadDate:
        return WriteEnd::Refused(NoSuchDateText());
      case RecvWrite::NoRow:
        return WriteEnd::Refused(SaveFailedText());
    }
  }
  // No value means every receipt was moved; the callers return a refusal as the action's end.
  return std::nullopt;
}

// A row of the deal as it is written again for another customer.
struct Resplit {
  QString code;
  double amount = 0;
  double tax = 0;
  double total = 0;
};

}  // namespace

bool ChangeDealCust(PosDeal& deal, const QString& ccode) {
  if (ccode.isEmpty()) {
    MsgInfo(NoCustomerText());
    return false;
  }
  // The same customer counts as done, with nothing written.
  if (ccode == deal.ccode) return true;
  if (deal.isNew()) {
    // The lines are priced for the customer they will be stored under.
    std::vector<PosLine> lines = deal.lines;
    const bool read = RunUserAction(
        QStringLiteral("ChangeDealCust"), QLatin1String(kPosForm),
        [&] {
          for (PosLine& line : lines) {
            line.vatType = GetVATType(ccode, line.pcode);
            SetLineQnt(line, line.qnt);
          }
        },
        ActionHolder::Form);
    if (!read) return false;
    deal.lines = std::move(lines);
    deal.ccode = ccode;
    return true;
  }

  std::vector<Resplit> written;
  const bool done = RunWriteAction(dealMoveBox("ChangeDealCust"), [&]() -> WriteEnd {
    // Cleared on entry, so written holds only the rows of this run of the body.
    written.clear();
    // The new customer is checked inside the write, so one removed meanwhile refuses the move.
    if (CountRows(QStringLiteral("customer"), QStringLiteral("code = ?"), {ccode}) == 0)
      return WriteEnd::Refused(CustomerGoneText());
    // Every stored row, split again by the new customer's VAT rule and
    // posted from what it holds: the rows another workstation added too.
    QMap<QString, double> taken;  // per stored customer
    double given = 0;
    DbQuery rows(QStringLiteral("SELECT s.code, s.ccode, s.qnt, s.price, s.dc, s.total,"
                                " s.dealdate, ") +
                     VatTypeOfRow() +
                     QStringLiteral(", (SELECT COUNT(*) FROM receive AS r"
                                    " WHERE r.deallistno = s.deallistno)"
                                    " FROM sale AS s LEFT JOIN product_m AS p ON p.code = s.pcode"
                                    " WHERE s.deallistno = ? AND s.ocode = ? ORDER BY s.code"),
                 {ccode, deal.deallistno, int(g_iOCode)});
    while (rows.next()) {
      if (InClosedMonth(rows.text(6))) return WriteEnd::Refused(ClosedMonthText());
      Resplit r;
      r.code = rows.text(0);
      // Column 7 is the row's VAT mode for the new customer: the first parameter binds to
      // VatTypeOfRow's placeholder, then come deal and place.
      const int vatType = int(rows.number(7));
      const double dc = rows.number(4);
      const double stored = rows.number(5);
      // For example, a stored total of 10500 with discount 500 splits 11000 as one unit at mode 1
      // (or 0 for mode 0), and the total stays 10500.
      if (rows.number(8) > 0) {
        // Paid: the row keeps the total that was paid, so that the new
        // customer owes nothing more for a sale paid in full; the rule
        // splits what supply and VAT came to (the total and its discount)
        // into the two.
        SplitSupplyVAT(vatType == 0 ? 0 : 1, 1, stored + dc, r.amount, r.tax);
        r.total = stored;
      } else {
        // An unpaid row is priced again from its quantity and price under the new mode, less its
        // own discount.
        SplitSupplyVAT(vatType, rows.number(2), rows.number(3), r.amount, r.tax);
        r.total = r.amount + r.tax - dc;
      }
      // Totals are summed per customer each row was stored under, which covers rows another
      // workstation added for someone else.
      taken[rows.text(1)] += stored;
      given += r.total;
      written.push_back(r);
    }
    // A deal with no rows at this place is reported as not found rather than moved.
    if (written.empty()) return WriteEnd::Refused(DealNotFoundText(deal.deallistno));
    for (const Resplit& r : written)
      ExecOrThrow(QStringLiteral("UPDATE sale SET ccode = ?, amount = ?, tax = ?, total = ?"
                                 " WHERE code = ?"),
                  {ccode, r.amount, r.tax, r.total, r.code});
    // Each earlier customer's balance loses what its rows held, and the new customer gains the
    // totals just written.
    for (auto it = taken.cbegin(); it != taken.cend(); ++it)
      UpdateCustBalance(it.key(), -it.value(), 1);
    UpdateCustBalance(ccode, given, 1);
    if (auto refused = moveReceipts(deal.deallistno, [&ccode](RecvRow& row) { row.ccode = ccode; }))
      return *refused;
    return true;
  });
  if (!done) return false;
  deal.ccode = ccode;
  // Only lines whose code was rewritten take new amounts.
  for (PosLine& line : deal.lines)
    for (const Resplit& r : written)
      if (r.code == line.code) {
        line.amount = r.amount;
        line.tax = r.tax;
      }
  return true;
}

bool ChangeDealDate(PosDeal& deal, const QString& dealdate) {
  if (!IsValidDate(dealdate)) {
    MsgInfo(NoSuchDateText());
    return false;
  }
  // A new deal has nothing stored, so its date changes in memory only.
  if (deal.isNew() || dealdate == deal.dealdate) {
    deal.dealdate = dealdate;
    return true;
  }
  const bool done = RunWriteAction(dealMoveBox("ChangeDealDate"), [&]() -> WriteEnd {
    bool any = false;
    DbQuery dates(QStringLiteral("SELECT DISTINCT dealdate FROM sale"
                                 " WHERE deallistno = ? AND ocode = ?"),
                  {deal.deallistno, int(g_iOCode)});
    // Every date the deal's lines carry must lie in an open month, and so must the target.
    while (dates.next()) {
      any = true;
      if (InClosedMonth(dates.text(0))) return WriteEnd::Refused(ClosedMonthText());
    }
    if (!any) return WriteEnd::Refused(DealNotFoundText(deal.deallistno));
    if (InClosedMonth(dealdate)) return WriteEnd::Refused(ClosedMonthText());
    // Line codes and the deal number keep the date they were drawn on.
    if (ExecOrThrow(QStringLiteral("UPDATE sale SET dealdate = ? WHERE deallistno = ?"
                                   " AND ocode = ?"),
                    {dealdate, deal.deallistno, int(g_iOCode)}) == 0)
      return WriteEnd::Refused(SaveFailedText());
    // The receipts follow the deal to the new date through the receipt store.
    if (auto refused =
            moveReceipts(deal.deallistno, [&dealdate](RecvRow& row) { row.dealdate = dealdate; }))
      return *refused;
    return true;
  });
  if (done) deal.dealdate = dealdate;
  return done;
}

std::optional<PosDeal> DispMaster(const QString& deallistno) {
  // A deal without the counter's mark is not loaded.
  if (!PreparePosDealMark(dealMoveBox("DispMaster"))) return std::nullopt;
  PosDeal deal;
  try {
    DbQuery rows(
        QStringLiteral(
            "SELECT s.dealdate, s.scode, s.ccode, c.compname, p.bcode, p.name, p.norm, s.qnt,"
            " s.price, s.amount, s.tax, s.dc, s.pcode, s.code,"
            " CASE WHEN s.pcode <> '000000' AND p.taxmode = 0 THEN 0 ELSE c.taxmode END,"
            " (SELECT MIN(r.code) FROM receive AS r WHERE r.deallistno = s.deallistno)"
            " FROM sale AS s, product_m AS p, customer AS c, posdeal AS d"
            " WHERE s.pcode = p.code AND s.ccode = c.code AND d.deallistno = s.deallistno"
            " AND s.deallistno = ? AND s.ocode = ? ORDER BY s.code"),
        {deallistno, int(g_iOCode)});
    while (rows.next()) {
      // The deal's number, date, customer and receipt come from the first row in line-code order.
      if (deal.lines.empty()) {
        deal.deallistno = deallistno;
        deal.dealdate = rows.text(0);
        deal.ccode = rows.text(2);
        deal.compname = rows.text(3);
        // The deal's lowest receipt code, which settled() reads.
        deal.recvCode = qint64(rows.number(15));
      }
      PosLine line;
      line.scode = int(rows.number(1));
      line.bcode = rows.text(4);
      line.pname = rows.text(5);
      line.pnorm = rows.text(6);
      line.qnt = rows.number(7);
      line.price = rows.number(8);
      line.amount = rows.number(9);
      line.tax = rows.number(10);
      line.dc = rows.number(11);
      line.pcode = rows.text(12);
      line.code = rows.text(13);
      // Mode 0 when the product's taxmode is 0, except for product "000000", which takes the
      // customer's taxmode like every other product.
      line.vatType = int(rows.number(14));
      deal.lines.push_back(line);
    }
  } catch (const DbException& e) {
    // A database failure is shown on the counter's form and loads nothing.
    ShowFormError(e.info(), QStringLiteral("DispMaster"), QLatin1String(kPosForm));
    return std::nullopt;
  }
  // The inner joins drop lines whose product or customer is gone; with none left the deal is
  // reported as not found.
  if (deal.lines.empty()) {
    MsgInfo(DealNotFoundText(deallistno));
    return std::nullopt;
  }
  return deal;
}
