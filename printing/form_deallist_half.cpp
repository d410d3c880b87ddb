/*
 * Draws the blank half-page transaction statement twice on one sheet: the supplier's copy in red
 * on top, a black cut line, and the receiver's copy in blue below. Print_Form_DealList_A4Half
 * works out the upper origin in inches from the margin offsets. It calls the sub-routine once per
 * half with an origin, a colour and a copy label. The sub-routine draws the frames, seven light
 * row rules, the closing grid rules and all captions from shared tables, so both halves match
 * apart from colour and label.
 */
#include "printing/blank_forms.h"
#include "printing/form_drawing.h"
#include "printing/print_engine.h"

// The half-page statement, in inches from each half's origin (the top-left
// corner of its date box). Placed as below, text row r of the engine's grid
// lies r / 6 − 0.40875 inch below the upper origin, so rows 15 to 29 fall
// into the upper half's fifteen item rows and rows 50 to 64 into the lower
// half's.

namespace {

// The cut line lies between the upper frame's bottom (4.875) and the start of the lower half
// (5.84).
constexpr double kDealListCutLine = 5.3125;
// Example: row 50 lands at 50 / 6 − 0.40875 − 5.84 ≈ 2.085 inch into the lower half, just under
// its heading rule at 2.0625.
constexpr double kDealListLowerHalf = 5.84;
// The width of each half's frame, also used for the light rules and the cut line.
constexpr double kDealListHalfWidth = 7.25;

// clang-format off
constexpr FormRule kFrames[] = {
  {0,      0.34375, 7.25,   4.875,   5},   // outer frame
  {2.5625, -0.1025, 4.875,  0.28125, 5},   // title box
  {0,      0,       2.5,    0.34375, 5},   // date box
  {5.25,   0,       7.25,   0.34375, 5},   // acknowledgement box
  {5.75,   0,       5.75,   0.34375, 3},
  {0.1875, 0.34375, 0.1875, 1.65625, 3},
  {0.4375, 0,       0.4375, 1.65625, 3},
  {1.5625, 1.34375, 1.5625, 1.65625, 3},
  {1.75,   1.34375, 1.75,   1.65625, 3},
  {2.3125, 0.6875,  2.3125, 1.0,     3},
  {2.5,    0.6875,  2.5,    1.0,     3},
  {3.375,  0.34375, 3.375,  1.65625, 3},
  {3.5625, 0.34375, 3.5625, 4.57,    3},   // runs on between "단 위" and "수 량"
  {3.8125, 0.34375, 3.8125, 1.65625, 3},
  {5.0625, 1.34375, 5.0625, 1.65625, 3},
  {5.25,   1.34375, 5.25,   1.65625, 3},
  {5.6875, 0.6875,  5.6875, 1.0,     3},
  {5.875,  0.6875,  5.875,  1.0,     3},
  {0.1875, 0.6875,  3.375,  0.6875,  3},
  {0.1875, 1.0,     3.375,  1.0,     3},
  {0.1875, 1.34375, 3.375,  1.34375, 3},
  {0,      1.65625, 7.25,   1.65625, 5},
  {3.5625, 0.6875,  7.25,   0.6875,  3},
  {3.5625, 1.0,     7.25,   1.0,     3},
  {3.5625, 1.34375, 7.25,   1.34375, 3},
  {0,      2.0625,  7.25,   2.0625,  5},
};
// A rule at 4.57 ends the item area. Column rules run from the heading rule at 1.65625 down to it,
// and short rules split the totals row from 4.57 to 4.875 into label and value cells.
constexpr FormRule kGridEnd[] = {
  {0,      4.57,    7.25,   4.57,    3},
  {3.125,  1.65625, 3.125,  4.57,    3},
  {4.375,  1.65625, 4.375,  4.57,    3},
  {5.25,   1.65625, 5.25,   4.57,    3},
  {6.25,   1.65625, 6.25,   4.57,    3},
  {0.4375, 4.57,    0.4375, 4.875,   3},
  {1.75,   4.57,    1.75,   4.875,   3},
  {1.9375, 4.57,    1.9375, 4.875,   3},
  {3.125,  4.57,    3.125,  4.875,   3},
  {3.3125, 4.57,    3.3125, 4.875,   3},
  {4.5,    4.57,    4.5,    4.875,   3},
  {4.875,  4.57,    4.875,  4.875,   3},
  {5.875,  4.57,    5.875,  4.875,   3},
  {6.25,   4.57,    6.25,   4.875,   3},
};

// Bold 20 points at y −0.05, inside the title box, which rises from −0.1025 above the origin to
// below the frame's top at 0.34375.
constexpr FormCaption kTitle = {"거 래 명 세 표", 2.75, -0.05, 20, true};
// The copy labels stand above the origin at the top right. The longer receiver's label starts
// further left, at 5.75 instead of 6.125.
constexpr FormCaption kSupplierCopy = {"(공급자 보관용)", 6.125, -0.15625, 10, true};
constexpr FormCaption kReceiverCopy = {"(공급받는자 보관용)", 5.75, -0.15625, 10, true};
// Captions for both blocks, the column headings and the totals row, relative to the half's origin;
// the supplier's block is repeated 3.375 inch to the right for the receiver.
constexpr FormCaption kCaptions[] = {
  {"일자",            0.09375, 0.09375, 10, true},
  {"인수자",          5.28125, 0.09375, 10, true},
  {"공",              0.03125, 0.5625,  10, true},
  {"급",              0.03125, 0.9375,  10, true},
  {"자",              0.03125, 1.3125,  10, true},
  {"등록",            0.1975,  0.40625, 8,  false},
  {"번호",            0.1975,  0.5625,  8,  false},
  {"상호",            0.1975,  0.79375, 8,  false},
  {"주소",            0.1975,  1.10625, 8,  false},
  {"업태",            0.1975,  1.45,    8,  false},
  {"성",              2.34375, 0.73125, 8,  false},
  {"명",              2.34375, 0.8625,  8,  false},
  {"종",              1.59375, 1.3875,  8,  false},
  {"목",              1.59375, 1.51875, 8,  false},
  {"공",              3.40625, 0.5625,  10, true},
  {"급",              3.40625, 0.7375,  10, true},
  {"받",              3.40625, 0.9375,  10, true},
  {"는",              3.40625, 1.11875, 10, true},
  {"자",              3.40625, 1.3125,  10, true},
  {"등록",            3.5725,  0.40625, 8,  false},
  {"번호",            3.5725,  0.5625,  8,  false},
  {"상호",            3.5725,  0.79375, 8,  false},
  {"주소",            3.5725,  1.10625, 8,  false},
  {"업태",            3.5725,  1.45,    8,  false},
  {"성",              5.71875, 0.73125, 8,  false},
  {"명",              5.71875, 0.8625,  8,  false},
  {"종",              5.09375, 1.3875,  8,  false},
  {"목",              5.09375, 1.51875, 8,  false},
  {"품  목  (규  격)", 1.0,    1.78125, 10, true},
  {"단 위",           3.1625,  1.78125, 10, true},
  {"수 량",           3.78125, 1.78125, 10, true},
  {"단 가",           4.625,   1.78125, 10, true},
  {"금 액",           5.5625,  1.78125, 10, true},
  {"세 액",           6.5625,  1.78125, 10, true},
  {"공급",            0.0625,  4.60125, 10, true},
  {"가액",            0.0625,  4.72625, 10, true},
  {"세",              1.78125, 4.60125, 10, true},
  {"액",              1.78125, 4.72625, 10, true},
  {"합",              3.15625, 4.60125, 10, true},
  {"계",              3.15625, 4.72625, 10, true},
  {"전미수",          4.5,     4.71375, 8,  false},
  {"미수금",          5.875,   4.71375, 8,  false},
};
// clang-format on

void Print_Form_DealList_A4Half_Sub(PrintEngine& engine, FormOrigin at, quint32 color,
                                    bool supplierCopy) {
  DrawRules(engine, at, color, kFrames);
  // Seven light rules, each under two item rows.
  for (int k = 2; k <= 14; k += 2) {
    // Example: k = 2 gives 2.412 inch, just above row 17's top at 17 / 6 − 0.40875 ≈ 2.424, so
    // under rows 15 and 16; k = 14 gives 4.404, under rows 28 and 29.
    const double y = 2.08 + 0.166 * k;
    DrawRule(engine, at, color, {0, y, kDealListHalfWidth, y, 3});
  }
  DrawRules(engine, at, color, kGridEnd);
  DrawCaption(engine, at, color, kTitle);
  DrawCaption(engine, at, color, supplierCopy ? kSupplierCopy : kReceiverCopy);
  DrawCaptions(engine, at, color, kCaptions);
}

}  // namespace

void Print_Form_DealList_A4Half(PrintEngine& engine, double offsetX, double offsetY) {
  BeginForm(engine, kScaleInch);
  // With zero offsets the origin is (0.5, 0.40875), so text row 0 lies exactly 0.40875 inch above
  // it, on the printable edge.
  const FormOrigin upper{offsetX / 12 + 0.5, offsetY / 6 + 0.40875};
  Print_Form_DealList_A4Half_Sub(engine, upper, kFormRed, true);
  // The cut line is drawn only once, in black with a pen of 1, between the two copies.
  engine.PrnLineXY(upper.x, upper.y + kDealListCutLine, upper.x + kDealListHalfWidth,
                   upper.y + kDealListCutLine, 1, kBlack, 0, kDrawSolid);
  // The lower half keeps the same x and sits 5.84 inch below the upper origin.
  Print_Form_DealList_A4Half_Sub(engine, {upper.x, upper.y + kDealListLowerHalf}, kFormBlue, false);
  EndForm(engine);
}
