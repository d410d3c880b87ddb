/*
 * Turns order lines into buy or sale slip rows. DeliverOrderLine delivers one line with the state
 * and quantity chosen in a dialog. DeliverOpenLines delivers every open line of an order whole,
 * each line in its own write action. Both reread the line inside the write and claim it through
 * MarkDelivered, which matches only an undelivered line. They post through PostDeliveryRow, which
 * numbers the row, splits its VAT, inserts it and moves the customer's balance and the stock. A
 * refusal from any step ends that line's write.
 */
#include "slips/orders/order_posting.h"

#include <cmath>
#include <optional>

#include "business/closed_month.h"
#include "business/postings.h"
#include "business/progress.h"
#include "business/vat.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "platform/interaction.h"
#include "slips/orders/order_store.h"

namespace orders {

namespace {

// Side 0 is the buy table. Any other side, as m.part reads it, is sale.
QString tableOf(int side) { return side == 0 ? QStringLiteral("buy") : QStringLiteral("sale"); }

QString noDateText() {
  return QStringLiteral("납품일자가 입력되지 않았습니다.\r\n납품일로 매출처리가 됩니다.");
}

// 완납 takes a line whose quantity went out whole or beyond; 취소, 보관 and
// 연기 one with a rest, as the dialog offers them.
bool stateFitsRest(int delType, double rest) {
  // Example: 10 ordered and 12 delivered leaves a rest of -2, which only state 1 takes. 7
  // delivered leaves a rest of 3, which state 2, 3 or 4 takes. A state outside 1 to 4 fits no
  // rest.
  if (delType == 1) return rest <= 0;
  return (delType == 2 || delType == 3 || delType == 4) && rest > 0;
}

QString deliveryStateText() { return QStringLiteral("선택할 수 없는 납품상태입니다."); }

// What refuses a delivery before anything is read: the dialog's own
// values, checked as the dialog checks them.
std::optional<QString> deliveryInputRefusal(const LineDelivery& d) {
  // These are checked before the write starts. The postponed date matters only for state 4.
  if (!IsValidDate(d.date)) return InvalidDateText();
  if (d.delType < 1 || d.delType > 4) return deliveryStateText();
  if (d.delType == 4 && !IsValidDate(d.postponed)) return InvalidDateText();
  return std::nullopt;
}

}  // namespace

// A whole delivery, found by exact equality, prices the ordered total rounded to whole units. A
// partial one is price × delivered, unrounded: for example, 2 of 3 at 333.5 gives 667.
double DeliveredAmount(double ordered, double price, double delivered) {
  return ordered == delivered ? RoundHalf(ordered * price, 0) : price * delivered;
}

QString DeliveryQuantityRefusal(double delivered) {
  // Nothing delivered cancels, keeps or postpones the whole line, and more
  // than ordered goes out as 완납: the state must fit the rest. Below zero
  // is no delivery at all.
  if (delivered >= 0) return QString();
  return QStringLiteral("납품수량은 0보다 작을 수 없습니다.");
}

// vatMode 1 treats the amount as VAT-included: 11000 splits into supply RoundHalf(11000/1.1) =
// 10000 and VAT 1000, and the total stays 11000. vatMode 2 adds a tenth on top, rounded by
// RoundHalf for vatRule 1, RoundUp for 2, and truncation otherwise: 12345 with rule 3 gives VAT
// 1234 and total 13579. Any other mode leaves no VAT.
DeliverySplit SplitDelivery(int vatMode, double amount, int amountDecimals, int vatRule) {
  DeliverySplit s{.supply = amount, .vat = 0, .total = amount};
  if (vatMode == 1) {
    s.supply = RoundHalf(amount / 1.1, amountDecimals);
    s.vat = amount - s.supply;
  } else if (vatMode == 2) {
    const double tenth = amount * 0.1;
    s.vat = vatRule == 1   ? RoundHalf(tenth, 0)
            : vatRule == 2 ? RoundUp(tenth, 0)
                           : std::trunc(tenth);
    s.total = s.supply + s.vat;
  }
  return s;
}

QString PostDeliveryRow(const DeliveryRow& row) {
  const QString table = tableOf(row.side);
  // An empty code means no number was given. Nothing is written, and the callers report it as a
  // number overflow.
  QString code = GetNextDocCodeQuiet(table, QStringLiteral("code"), row.date);
  if (code.isEmpty()) return code;
  const DeliverySplit split =
      SplitDelivery(GetVATType(row.ccode, row.pcode), row.amount, g_nAmtDec, g_nVATRound);
  const QString charge =
      GetSQLValue(QStringLiteral("SELECT charge FROM customer WHERE code = ?"), {row.ccode})
          .toString();
  ExecOrThrow(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, pname, pnorm, qnt,"
                             " price, amount, tax, dc, total, dealdate, charge, regucode, tcode)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 1)")
                  .arg(table),
              {code, int(g_iOCode), row.ccode, row.scode, row.pcode, row.pname, row.pnorm, row.qnt,
               row.price, split.supply, split.vat, split.total, row.date, charge, g_sUCode});
  // The balance moves only for a nonzero total, and the stock only for a nonzero quantity. The buy
  // side adds stock at the row's storehouse; the sale side takes it away.
  if (split.total != 0) UpdateCustBalance(row.ccode, split.total, row.side);
  if (row.qnt != 0)
    UpdateRealStock(row.pcode, row.side == 0 ? row.qnt : -row.qnt, row.scode, g_iOCode);
  return code;
}

// The deltype = 0 condition lets only the first of two racing deliveries claim the line. The
// second updates no row and gets false.
bool MarkDelivered(int ordno, int seq, int delType, double delQnt) {
  return ExecOrThrow(QStringLiteral("UPDATE ordbook_d SET deltype = ?, delqnt = ?"
                                    " WHERE ordno = ? AND seq = ? AND deltype = 0"),
                     {delType, delQnt, ordno, seq}) > 0;
}

QString AlreadyDeliveredText() { return QStringLiteral("이미 납품 처리되었습니다."); }

// found stays false when the order or its line is missing. The customer is joined with a LEFT
// JOIN, so a line whose customer is gone still reads.
OrderLineView ReadOrderLineView(int ordno, int seq) {
  DbQuery r(QStringLiteral("SELECT c.compname, m.ccode, m.orddate, m.deldate, d.pcode, d.pname,"
                           " d.pnorm, d.ordqnt, d.price, d.bigo, d.deltype, m.part"
                           " FROM ordbook_m AS m INNER JOIN ordbook_d AS d ON d.ordno = m.ordno"
                           " LEFT JOIN customer AS c ON c.code = m.ccode"
                           " WHERE m.ordno = ? AND d.seq = ?"),
            {ordno, seq});
  OrderLineView v;
  if (!r.next()) return v;
  v = {.found = true,
       .compname = r.text(0),
       .ccode = r.text(1),
       .orddate = r.text(2),
       .deldate = r.text(3),
       .pcode = r.text(4),
       .pname = r.text(5),
       .pnorm = r.text(6),
       .ordqnt = r.number(7),
       .price = r.number(8),
       .bigo = r.text(9),
       .delType = int(r.number(10)),
       .side = int(r.number(11))};
  return v;
}

bool DeliverOrderLine(const LineDelivery& d) {
  if (const auto refusal = deliveryInputRefusal(d)) {
    MsgInfo(*refusal);
    return false;
  }
  return RunWriteAction(
      {QStringLiteral("btnOK_Click"), QStringLiteral("FrmSlip_ordsub"), ActionHolder::Form},
      [&]() -> WriteEnd {
        const OrderLineView l = ReadOrderLineView(d.ordno, d.seq);
        if (!l.found) return WriteEnd::Refused(QStringLiteral("납품처리도중 오류가 발생했습니다."));
        if (InClosedMonth(d.date)) return WriteEnd::Refused(ClosedMonthText());
        // Another workstation delivered it since the dialog showed it.
        if (l.delType != 0) return WriteEnd::Refused(AlreadyDeliveredText());
        // Against the line as stored: its quantity may have changed since.
        const QString refusal = DeliveryQuantityRefusal(d.qnt);
        if (!refusal.isEmpty()) return WriteEnd::Refused(refusal);
        const double rest = l.ordqnt - d.qnt;
        if (!stateFitsRest(d.delType, rest)) return WriteEnd::Refused(deliveryStateText());
        if (CountRows(QStringLiteral("storehouse"), QStringLiteral("code = ?"), {d.scode}) == 0)
          return WriteEnd::Refused(QStringLiteral("선택할 수 없는 입출창고입니다."));
        // The line is claimed before anything is posted. A line taken by another workstation
        // between the read and here is therefore refused before a slip row exists.
        if (!MarkDelivered(d.ordno, d.seq, d.delType, d.qnt))
          return WriteEnd::Refused(AlreadyDeliveredText());
        // States 3 and 4 carry the rest into a new order line, and state 4 also carries its
        // postponed date. A result of 0 refuses the whole delivery.
        if ((d.delType == 3 || d.delType == 4) &&
            CreateRemainderOrder(d.ordno, d.seq, l.side, d.delType, rest,
                                 d.delType == 4 ? d.postponed : QString()) == 0)
          return WriteEnd::Refused(QStringLiteral("납품처리도중 오류가 발생했습니다."));
        // Nothing delivered leaves no slip row: the line is only cancelled,
        // kept or postponed whole.
        if (d.qnt == 0) return true;
        const double amount = DeliveredAmount(l.ordqnt, l.price, d.qnt);
        const QString code = PostDeliveryRow({.side = l.side,
                                              .date = d.date,
                                              .ccode = l.ccode,
                                              .pcode = l.pcode,
                                              .pname = l.pname,
                                              .pnorm = l.pnorm,
                                              .qnt = d.qnt,
                                              .price = l.price,
                                              .amount = amount,
                                              .scode = d.scode});
        if (code.isEmpty()) return WriteEnd::Refused(NumberOverflowText());
        return true;
      });
}

// Returns the seqs delivered, in order. The list stays empty when the date is missing or invalid,
// the read fails, nothing is open, the month is closed or the user declines.
QList<int> DeliverOpenLines(int ordno, const QString& date, ProgressSink* progress) {
  QList<int> delivered;
  const QString day = date.trimmed();
  if (day.isEmpty()) {
    MsgInfo(noDateText());
    return delivered;
  }
  if (!IsValidDate(day)) {
    MsgInfo(InvalidDateText());
    return delivered;
  }
  QList<int> open;
  QStringList names;
  // The open lines are read once up front. names runs parallel to open and labels the failures.
  if (!RunUserAction(
          QStringLiteral("btnBatchSale_Click"), QStringLiteral("FrmSlip_ord"),
          [&] {
            DbQuery r(QStringLiteral("SELECT seq, pname FROM ordbook_d WHERE ordno = ?"
                                     " AND deltype = 0 ORDER BY seq"),
                      {ordno});
            while (r.next()) {
              open << int(r.number(0));
              names << r.text(1);
            }
          },
          ActionHolder::Form))
    return delivered;
  if (open.isEmpty()) {
    MsgInfo(QStringLiteral("주문내역중 미납인 자료가 없습니다."));
    return delivered;
  }
  if (!PassClosedMonth({day})) return delivered;
  if (MsgYesNo(QStringLiteral("미납상태인 모든 내역을 한꺼번에 완납처리(매입/매출로 넘김) "
                              "하시겠습니까?")) != vbYes)
    return delivered;

  QStringList failed;
  QString firstError;
  {
    ProgressRun run(progress, QStringLiteral("일괄완납 처리중..."), int(open.size()));
    for (int i = 0; i < open.size(); ++i) {
      const int seq = open.at(i);
      QString why;
      // A failure is kept for the closing box instead of a box per line.
      const ActionBox collect([&why](const ErrInfo& e) {
        why = QStringLiteral("Error %1 (%2)").arg(e.number).arg(e.description);
      });
      bool gone = false;
      // Each line is its own write, so a failed line leaves the lines before it delivered.
      const bool done = RunWriteAction(collect, [&]() -> WriteEnd {
        const OrderLineView l = ReadOrderLineView(ordno, seq);
        // Delivered meanwhile on another workstation: nothing to do here.
        if (!l.found || l.delType != 0) {
          gone = true;
          return false;
        }
        const QString code =
            PostDeliveryRow({.side = l.side,
                             .date = day,
                             .ccode = l.ccode,
                             .pcode = l.pcode,
                             .pname = l.pname,
                             .pnorm = l.pnorm,
                             .qnt = l.ordqnt,
                             .price = l.price,
                             .amount = DeliveredAmount(l.ordqnt, l.price, l.ordqnt),
                             .scode = 1});
        if (code.isEmpty()) {
          why = NumberOverflowText();
          return false;
        }
        // Unlike DeliverOrderLine, this posts the row before the claim. A claim that then fails
        // ends the write as a line already gone, not as a failure.
        if (!MarkDelivered(ordno, seq, 1, l.ordqnt)) {
          gone = true;
          return false;
        }
        return true;
      });
      if (done) {
        delivered << seq;
      } else if (!gone) {
        // A failure reads, for example, "3. name". Only the first failure's reason is kept for the
        // closing box.
        failed << QStringLiteral("%1. %2").arg(seq).arg(names.at(i));
        if (firstError.isEmpty()) firstError = why;
      }
      run.step();
    }
  }
  if (!failed.isEmpty()) {
    QString text = QStringLiteral("다음 주문내역은 납품처리되지 않았습니다.\r\n") +
                   failed.join(QStringLiteral("\r\n"));
    if (!firstError.isEmpty()) text += QStringLiteral("\r\n\r\n") + firstError;
    MsgInfo(text);
  }
  return delivered;
}

}  // namespace orders
