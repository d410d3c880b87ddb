#include "business/box_counts.h"

#include <QtGlobal>
#include <cmath>

BoxSplit SplitIntoBoxes(double qnt, double pack) {
  const auto q = qint64(std::nearbyint(qnt));
  const auto k = qint64(std::nearbyint(pack));
  const qint64 wholeBoxes = q / k;  // the pieces left over are the remainder
  return {double(wholeBoxes), double(q % k)};
}

ShownBoxes ShowBoxes(const BoxedLine& line, int boxUse, bool boxInput) {
  if (boxUse != 1 || line.pack <= 1) return {std::nullopt, line.qnt};
  if (boxInput) return {line.storedBoxes, line.storedPieces};
  const BoxSplit split = SplitIntoBoxes(line.qnt, line.pack);
  return {split.boxes, split.pieces};
}
