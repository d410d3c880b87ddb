#include "business/costing/stock_layers.h"

#include <algorithm>

#include "common/numbers.h"

namespace costing {

double RoundQuantity(double qnt) {
  const double rounded = RoundHalf(qnt, kQuantityDecimals);
  return rounded == 0 ? 0.0 : rounded;  // no −0 in the tables
}

void LayerStack::carry(const QString& indate, double qnt, double price) {
  Layer layer;
  layer.indate = indate;
  layer.price = price;
  layer.preqnt = RoundQuantity(qnt);
  layer.curqnt = layer.preqnt;
  m_layers.push_back(layer);
}

void LayerStack::receive(const QString& dealdate, double qnt, double price) {
  Layer layer;
  layer.indate = dealdate;
  layer.price = price;
  layer.curqnt = RoundQuantity(qnt);
  (beforePeriod(dealdate) ? layer.preqnt : layer.inqnt) = layer.curqnt;
  m_layers.push_back(layer);
}

void LayerStack::net() {
  // The base month's rows came first, then the receipts in their order:
  // sorted by date alone they keep that order within a date.
  std::stable_sort(m_layers.begin(), m_layers.end(),
                   [](const Layer& a, const Layer& b) { return a.indate < b.indate; });
  m_firstInUse = 0;
  for (size_t n = 0; n < m_layers.size(); ++n) {
    if (m_layers[n].curqnt >= 0) continue;
    const QString indate = m_layers[n].indate;
    const double price = m_layers[n].price;
    // Where its quantity lies: a carried row and an earlier receipt in the
    // opening, a receipt of the period in the period.
    const bool before = m_layers[n].preqnt != 0;
    double need = -m_layers[n].curqnt;
    bool matched = false;
    // Layers of a later date come after it; those of its date may stand
    // after it too (a purchase on the day of its return).
    for (size_t i = m_layers.size(); i-- > 0 && need != 0;) {
      Layer& layer = m_layers[i];
      if (i == n || layer.indate > indate || layer.price != price || layer.curqnt <= 0) continue;
      matched = true;
      const double take = need <= layer.curqnt ? need : layer.curqnt;
      double& part = before ? layer.preqnt : layer.inqnt;
      part = RoundQuantity(part - take);
      layer.curqnt = RoundQuantity(layer.curqnt - take);
      need = RoundQuantity(need - take);
    }
    if (!matched) continue;
    Layer& returned = m_layers[n];
    const double rest = RoundQuantity(-need);
    returned.preqnt = before ? rest : 0;
    returned.inqnt = before ? 0 : rest;
    returned.curqnt = rest;
  }
}

double LayerStack::takeOut(double qnt, bool beforePeriod, double shortagePrice) {
  if (m_layers.empty()) {
    Layer shortage;
    shortage.indate = kShortageDate;
    shortage.price = shortagePrice;
    shortage.shortage = true;
    m_layers.push_back(shortage);
  }
  qnt = RoundQuantity(qnt);
  double amount = 0;
  const size_t last = m_layers.size() - 1;
  for (size_t i = m_firstInUse; i <= last; ++i) {
    Layer& layer = m_layers[i];
    if (layer.curqnt <= 0 && i != last) {
      if (i == m_firstInUse) ++m_firstInUse;
      continue;
    }
    const double take = (qnt <= layer.curqnt || i == last) ? qnt : layer.curqnt;
    layer.curqnt = RoundQuantity(layer.curqnt - take);
    if (beforePeriod)
      layer.preqnt = RoundQuantity(layer.preqnt - take);
    else
      layer.outqnt = RoundQuantity(layer.outqnt + take);
    amount += take * layer.price;
    qnt = RoundQuantity(qnt - take);
    if (qnt == 0) break;
  }
  return amount;
}

}  // namespace costing
