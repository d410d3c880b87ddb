#pragma once

#include <QString>
#include <cstdint>
#include <random>
#include <vector>

// The shape of a generated business, shared by the generator and the
// posting benchmark: a seeded random source whose draws are the same on
// every machine (no library distributions), a skewed pick (few customers and
// products carry most lines), and invented Korean names.
namespace shape {

class Random {
 public:
  explicit Random(std::uint64_t seed) : m_engine(seed) {}
  std::uint64_t next() { return m_engine(); }
  // 0 … n − 1.
  int below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }
  int between(int low, int high) { return low + below(high - low + 1); }
  double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  bool chance(double p) { return unit() < p; }

 private:
  std::mt19937_64 m_engine;
};

// Picks index i of n with a weight of 1 / (i + 1)^s: with s near 1 the first
// few percent of the items get half of the picks.
class Skewed {
 public:
  Skewed(int n, double s);
  int pick(Random& random) const;
  int size() const { return int(m_cumulative.size()); }

 private:
  std::vector<double> m_cumulative;
};

QString companyName(Random& random, int serial);
QString personName(Random& random);
struct ProductName {
  QString name;
  QString norm;
  QString unit;
  bool taxFree;  // farm and fishery goods
};
ProductName productName(Random& random, int serial);
QString address(Random& random);
QString telephone(Random& random);

}  // namespace shape
