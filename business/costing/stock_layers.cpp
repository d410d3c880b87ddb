#include "business/costing/stock_layers.h"

#include <algorithm>

namespace costing {

void LayerStack::carry(const QString& indate, double qnt, double price) {
  Layer layer;
  layer.indate = indate;
  layer.price = price;
  layer.preqnt = qnt;
  layer.curqnt = qnt;
  m_layers.push_back(layer);
}

void LayerStack::receive(const QString& dealdate, double qnt, double price) {
  Layer layer;
  layer.indate = dealdate;
  layer.price = price;
  (beforePeriod(dealdate) ? layer.preqnt : layer.inqnt) = qnt;
  layer.curqnt = qnt;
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
      (before ? layer.preqnt : layer.inqnt) -= take;
      layer.curqnt -= take;
      need -= take;
    }
    if (!matched) continue;
    Layer& returned = m_layers[n];
    returned.preqnt = before ? -need : 0;
    returned.inqnt = before ? 0 : -need;
    returned.curqnt = -need;
  }
}

double LayerStack::takeOut(double qnt, bool beforePeriod, double shortagePrice) {
  if (m_layers.empty()) {
    Layer shortage;
    shortage.indate = kShortageDate;
    shortage.price = shortagePrice;
    m_layers.push_back(shortage);
  }
  double amount = 0;
  const size_t last = m_layers.size() - 1;
  for (size_t i = m_firstInUse; i <= last; ++i) {
    Layer& layer = m_layers[i];
    if (layer.curqnt <= 0 && i != last) {
      if (i == m_firstInUse) ++m_firstInUse;
      continue;
    }
    const double take = (qnt <= layer.curqnt || i == last) ? qnt : layer.curqnt;
    layer.curqnt -= take;
    if (beforePeriod)
      layer.preqnt -= take;
    else
      layer.outqnt += take;
    amount += take * layer.price;
    qnt -= take;
    if (qnt == 0) break;
  }
  return amount;
}

}  // namespace costing
