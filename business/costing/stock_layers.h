#pragma once

#include <QString>
#include <vector>

// The cost layers of one product in one warehouse of one place, and the one
// walk that every user of stock layers shares: the cost of sales, the stock
// valuation and the month closing of stock (docs/costing.md).
//
// A layer is a quantity received on one date at one unit cost. Layers are
// kept in their order, the receipt date and then the order in which they
// were received (the base month's rows before the receipts), and each
// keeps the valuation's four quantities, so that after every step
// curqnt = preqnt + inqnt − outqnt.
namespace costing {

// The kinds of stock movement, the same code on both sides: a purchase
// makes a layer and a sales line takes from them, a move into a warehouse
// makes one and a move out takes, a positive adjustment makes one and a
// negative one takes, a production entry's output makes one and its
// components take.
enum class MoveKind { Trade = 1, Move = 2, Adjust = 3, Production = 4 };

// The receipt date of the layer a shortage is charged to when a product
// and warehouse have no layer at all.
inline const QString kShortageDate = QStringLiteral("0000-00-00");

// The decimals a quantity of the layers can hold: a typed quantity has at
// most three (수량소수점수 offers 0 to 3) and a component's consumption is a
// quantity times a unit quantity of up to three more (소요수량소수점수).
// Fixed rather than the decimals set now, which may be fewer than those of
// quantities stored under an earlier setting.
constexpr int kQuantityDecimals = 6;

// A quantity the layers work out (a remainder, a sum of outgoings), rounded
// at kQuantityDecimals: in binary 0.3 − 0.1 − 0.2 is −2.8e-17, and a layer
// used up must hold exactly 0 for the valuation, the stock status, the
// closing and the costing alike. The one rule for "empty" is then == 0.
double RoundQuantity(double qnt);

struct Layer {
  QString indate;     // "YYYY-MM-DD"; kShortageDate on a shortage layer
  double price = 0;   // unit cost
  double preqnt = 0;  // in stock at the start of the period
  double inqnt = 0;   // received inside the period
  double outqnt = 0;  // taken out inside the period
  double curqnt = 0;  // left at its end; negative on a return that found
                      // nothing to net against, on the last layer and on
                      // a shortage layer
  // Made by an outgoing that found no layer at all (dated kShortageDate
  // like the opening lot, which it is not), whatever a return made of it.
  bool shortage = false;
  bool operator==(const Layer&) const = default;
};

class LayerStack {
 public:
  // `periodStart`: the first day of the period ("YYYY-MM-DD"); what comes
  // before it is the period's opening.
  explicit LayerStack(QString periodStart) : m_periodStart(std::move(periodStart)) {}

  // A layer carried into the base month (invn_base), in the rows' order.
  void carry(const QString& indate, double qnt, double price);
  // A receipt, in the order of the receipts (date, kind, document code);
  // a negative one (a return to the supplier, a move or output taken back)
  // is a negative layer until netted.
  void receive(const QString& dealdate, double qnt, double price);

  // Puts the layers in their order and nets every negative layer against
  // the layers of the same price received on or before its date, latest
  // first. Whatever finds no such layer stays a negative layer at its own
  // price (a return larger than the stock it matches keeps its rest).
  // Called once, after the last receipt and before the first outgoing.
  void net();

  // Takes `qnt` (negative for a return) from the layers, oldest first: an
  // empty or negative layer is passed over unless it is the last, and what
  // the layers cannot cover drives the last one negative at its price. With
  // no layer at all a shortage layer at `shortagePrice` takes it. An outgoing
  // before the period lowers the layers' opening quantities, one inside it
  // counts as taken out. Answers the cost: each quantity taken × its layer's
  // price.
  double takeOut(double qnt, bool beforePeriod, double shortagePrice);

  const std::vector<Layer>& layers() const { return m_layers; }

 private:
  bool beforePeriod(const QString& date) const { return date < m_periodStart; }

  QString m_periodStart;
  std::vector<Layer> m_layers;
  // Layers before this one are empty or negative and are never taken from
  // again: outgoings pass them over, and a return goes to a later layer.
  size_t m_firstInUse = 0;
};

}  // namespace costing
