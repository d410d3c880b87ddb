/*
 * Converts a line's quantity between plain pieces and boxes plus leftover pieces; ShowBoxes and
 * CountBoxes both split through SplitIntoBoxes, so shown and typed counts agree.
 */
#include "business/box_counts.h"

#include <QtGlobal>
#include <cmath>

#include "core/messages.h"

BoxSplit SplitIntoBoxes(double qnt, double pack) {
  const auto q = qint64(std::nearbyint(qnt));
  const auto k = qint64(std::nearbyint(pack));
  // Example: qnt 25, pack 12 gives 2 boxes and 1 piece; qnt -25 gives -2 and -1, as integer
  // division truncates toward zero.
  const qint64 wholeBoxes = q / k;  // the pieces left over are the remainder
  return {double(wholeBoxes), double(q % k)};
}

ShownBoxes ShowBoxes(const BoxedLine& line, int boxUse, bool boxInput) {
  if (boxUse != 1 || line.pack <= 1) return {std::nullopt, line.qnt};
  if (boxInput) return {line.storedBoxes, line.storedPieces};
  const BoxSplit split = SplitIntoBoxes(line.qnt, line.pack);
  return {split.boxes, split.pieces};
}

BoxCount CountBoxes(double boxes, double pieces, double pack, bool boxInput) {
  BoxCount c{boxes, pieces, pieces};
  if (pack <= 1) return c;
  // Example: 1 box and 14 pieces, pack 12, become 2 boxes and 2 pieces, qnt 26.
  if (!boxInput && std::abs(pieces) >= pack) {
    const BoxSplit carried = SplitIntoBoxes(pieces, pack);
    c.boxes = boxes + carried.boxes;
    c.pieces = carried.pieces;
  }
  c.qnt = c.boxes * pack + c.pieces;
  return c;
}

QString NoPackText() {
  return JoinLines({QStringLiteral("내품수량이 관리되지 않는 품목입니다."),
                    QStringLiteral("상품관리창에서 내품수량을 입력 후, 전표창을 다시 여세요.")});
}
