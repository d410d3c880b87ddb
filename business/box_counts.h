#pragma once

#include <optional>

// A line's quantity counted in boxes (box management, g_nBoxUse): the slip
// editor, its lists and the transaction statements show it by one rule.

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
