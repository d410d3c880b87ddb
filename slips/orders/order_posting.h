#pragma once

#include <QString>
#include <QStringList>

class ProgressSink;

// Delivering order lines into slips: a purchase order's line becomes a
// `buy` row (goods received), a sales order's line a `sale` row (goods
// delivered), with the customer's balance and the warehouse stock posted
// as for a line typed into the slip, and the line marked with its delivery
// state. One delivered line is one transaction: the row, its postings and
// the marking stand or fall together, so that a line is never left 미납
// with its goods already posted (a retry would post them twice).
//
// What is written is read from the stored order inside that transaction,
// never from a window: the customer, product, quantity and price of a line
// are the order's as it stands.
namespace orders {

// The supply amount, VAT and total of a delivered amount by the line's VAT
// mode (0 none, 1 included, 2 added). The amount itself is not rounded
// first; the included VAT is what the rounded supply leaves of it, the
// added VAT a tenth of it brought to whole won by the VAT rule (0 cut
// toward zero, 1 rounded half away, 2 rounded up).
struct DeliverySplit {
  double supply = 0;
  double vat = 0;
  double total = 0;
};
DeliverySplit SplitDelivery(int vatMode, double amount, int amountDecimals, int vatRule);

// One slip row of a delivery.
struct DeliveryRow {
  int side = 1;  // 0 `buy`, 1 `sale`
  QString date;  // the row's date "YYYY-MM-DD"
  QString ccode;
  QString pcode;
  QString pname;
  QString pnorm;
  double qnt = 0;
  double price = 0;
  double amount = 0;  // before the VAT split
  int scode = 1;      // the warehouse
};
// Inside the caller's transaction: writes the row under a new document
// code of its date, posts the total to the customer's balance and the
// quantity to the stock of the session's place (nothing for "000000").
// The new row's code; empty when the day's codes of the user are used up
// (nothing written: the caller refuses with NumberOverflowText()). Throws
// DbException.
QString PostDeliveryRow(const DeliveryRow& row);

// Inside the caller's transaction: the line's delivery state and delivered
// quantity, only while the line is still 미납. False when it is not (gone,
// or delivered meanwhile): nothing changed. Throws DbException.
bool MarkDelivered(int ordno, int seq, int delType, double delQnt);

// "이미 납품 처리되었습니다."
QString AlreadyDeliveredText();

// One line of an order with its header: what the delivery dialog shows
// and what a delivery writes.
struct OrderLineView {
  bool found = false;
  QString compname;
  QString ccode;
  QString orddate;
  QString deldate;  // the order's; empty when none is set
  QString pcode;
  QString pname;
  QString pnorm;
  double ordqnt = 0;
  double price = 0;
  QString bigo;
  int delType = 0;
  int side = 1;  // the order's trade side
};
// As stored now, with the customer's name. Throws DbException.
OrderLineView ReadOrderLineView(int ordno, int seq);

// What the delivery dialog decided for one line: the quantity delivered on
// `date` into warehouse `scode`, and the line's new state (1 완납, 2 취소,
// 3 보관, 4 연기; for 연기 the date the rest is postponed to).
struct LineDelivery {
  int ordno = 0;
  int seq = 0;
  QString date = {};
  double qnt = 0;
  int scode = 1;
  int delType = 1;
  QString postponed = {};
};

// The amount a delivery posts before its VAT split: delivered whole, the
// line's amount in whole won as the order and the dialog show it; partly
// delivered, the price of what went out, unrounded.
double DeliveredAmount(double ordered, double price, double delivered);

// Why `delivered` cannot go out of a line: a quantity below 0. Empty when
// it can; whether the line's rest allows the chosen state is asked apart.
QString DeliveryQuantityRefusal(double delivered);

// The delivery of one line in one transaction: the line marked, for 보관
// and 연기 the remainder order opened for what is left, and the slip row
// with its postings. The trade side, customer, product and price are the
// stored order's. Refused, with nothing written, for a date that is no
// date (also the postponement date of 연기), a quantity below 0
// (DeliveryQuantityRefusal), a state the stored line's rest does not allow
// (완납 with a rest; 취소, 보관 or 연기 with nothing left), a
// warehouse that is not registered, a line delivered meanwhile
// ("이미 납품 처리되었습니다."), a line that is gone, or a date in a closed
// month; a failure rolls everything back and shows the one box. True when
// committed.
bool DeliverOrderLine(const LineDelivery& d);

// The batch "일괄완납" of the order editor: every line of the order that is
// still 미납 delivered in full on `date` into warehouse 1, at the amount
// the dialog gives a whole delivery (DeliveredAmount). Refused with its
// message, nothing written, for an empty date (the two-line message about
// the delivery date), a date that is no date, an order with no open line
// ("주문내역중 미납인 자료가 없습니다."), and a date in a closed month; then
// asked once whether to go on. Each line is its own transaction; a line that fails is rolled back
// whole, stays 미납, and the batch goes on with the next. At the end one
// box names the lines not delivered. Returns the lines (seq) delivered.
QList<int> DeliverOpenLines(int ordno, const QString& date, ProgressSink* progress);

}  // namespace orders
