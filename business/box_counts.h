#pragma once

#include <QString>
#include <optional>

// A line's quantity counted in boxes (box management, g_nBoxUse): the slip
// editor, its lists, the transaction statements and the stock moves show
// it and take typed counts by one rule.

// A quantity in whole boxes of `pack` pieces and the pieces left over, in
// whole numbers as the conversion always made them: halves to even,
// division toward zero, the remainder with the quantity's sign.
struct BoxSplit {
  double boxes = 0;
  double pieces = 0;
};
BoxSplit SplitIntoBoxes(double qnt, double pack);

// The box and piece columns of a line: with box management and more than
// one piece per box, the counts as typed (박스직접입력, `boxInput`) or the
// quantity split into boxes; otherwise no boxes and the whole quantity as
// pieces.
struct ShownBoxes {
  std::optional<double> boxes;
  double pieces = 0;
};
struct BoxedLine {
  double qnt = 0;
  double pack = 1;  // pieces per box
  double storedBoxes = 0, storedPieces = 0;
};
ShownBoxes ShowBoxes(const BoxedLine& line, int boxUse, bool boxInput);

// A typed box or piece count of a line counted in boxes: the quantity it
// makes, and the counts as the grid then shows them. With more than one
// piece per box and the counts not typed directly, whole boxes are carried
// out of the pieces (whole numbers as SplitIntoBoxes makes them).
struct BoxCount {
  double boxes = 0;
  double pieces = 0;
  double qnt = 0;
};
BoxCount CountBoxes(double boxes, double pieces, double pack, bool boxInput);

// A box count typed for a product without more than one piece per box:
// "내품수량이 관리되지 않는 품목입니다." / "상품관리창에서 내품수량을 입력 후,
// 전표창을 다시 여세요."
QString NoPackText();
