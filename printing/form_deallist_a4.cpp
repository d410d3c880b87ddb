/*
 * Draws the blank full-page transaction statement in blue: the date and title boxes, the outer
 * frame, the supplier and receiver blocks with their captions, the column heading band, the item
 * columns, the totals area and an optional footer. DealList_Form_A4Type turns the margin offsets
 * into a centimetre origin and draws every table relative to it, between BeginForm and EndForm.
 * Only the twenty item rules are drawn in inches, so that they fall on the text grid the data is
 * printed on later.
 */
#include "core/session.h"
#include "printing/blank_forms.h"
#include "printing/form_drawing.h"
#include "printing/print_engine.h"

// The full-page statement, in centimetres from its origin (the top-left
// corner of the date box). The frame runs from y 0.9 to 25.5, 18.5 wide.

namespace {

// clang-format off
constexpr FormRule kTopBoxes[] = {
  {0,   0, 6.3,  0.9, 2},   // date box
  {6.5, 0, 12.0, 0.8, 1},   // title box
};
// The date label sits in the left cell of the date box (0 to 1.3); the bold 18-point title sits
// inside the title box, which runs from y 0 to 0.8.
constexpr FormCaption kTopCaptions[] = {
  {"일자",            0.25, 0.3, 11, false},
  {"거 래 명 세 표",  7.0,  0.1, 18, true},
};
// Drawn as a rectangle outline from (0, 0.9) to (18.5, 25.5) with a pen of 3, the heaviest on the
// form.
constexpr FormRule kFrame = {0, 0.9, 18.5, 25.5, 3};

// The supplier's block (x 0 to 8.5) and the receiver's (8.5 to 18.5).
constexpr FormRule kBlockRules[] = {
  {0.6,  0.9,  0.6,  4.3, 1},
  {1.3,  0,    1.3,  4.3, 1},   // also divides the date box
  {4.0,  3.45, 4.0,  4.3, 1},
  {4.5,  3.45, 4.5,  4.3, 1},
  {5.9,  1.8,  5.9,  2.6, 1},
  {6.4,  1.8,  6.4,  2.6, 1},
  {8.5,  0.9,  8.5,  4.3, 1},
  {9.0,  0.9,  9.0,  4.3, 1},
  {9.7,  0.9,  9.7,  4.3, 1},
  {12.8, 3.45, 12.8, 4.3, 1},
  {13.3, 3.45, 13.3, 4.3, 1},
  {14.3, 1.8,  14.3, 2.6, 1},
  {14.8, 1.8,  14.8, 2.6, 1},
  {0.6,  1.8,  8.5,  1.8,  1},
  {0.6,  2.6,  8.5,  2.6,  1},
  {0.6,  3.45, 8.5,  3.45, 1},
  {9.0,  1.8,  18.5, 1.8,  1},
  {9.0,  2.6,  18.5, 2.6,  1},
  {9.0,  3.45, 18.5, 3.45, 1},
};
// The stacked single characters fill the supplier's narrow label column (x 0 to 0.6); the two-line
// and short labels sit in the cells the block rules make.
constexpr FormCaption kSupplierCaptions[] = {
  {"공",   0.15, 1.4,  10, false},
  {"급",   0.15, 2.4,  10, false},
  {"자",   0.15, 3.4,  10, false},
  {"등록", 0.65, 1.0,  9,  false},
  {"번호", 0.65, 1.4,  9,  false},
  {"상호", 0.65, 2.05, 9,  false},
  {"주소", 0.65, 2.9,  9,  false},
  {"업태", 0.65, 3.7,  9,  false},
  {"성",   6.0,  1.85, 9,  false},
  {"명",   6.0,  2.25, 9,  false},
  {"종",   4.1,  3.55, 9,  false},
  {"목",   4.1,  3.95, 9,  false},
};
// The receiver's stacked characters fill the column from 8.5 to 9.0, five of them where the
// supplier has three.
constexpr FormCaption kReceiverCaptions[] = {
  {"공",   8.6,   1.4,  10, false},
  {"급",   8.6,   1.9,  10, false},
  {"받",   8.6,   2.4,  10, false},
  {"는",   8.6,   2.9,  10, false},
  {"자",   8.6,   3.4,  10, false},
  {"등록", 9.05,  1.0,  9,  false},
  {"번호", 9.05,  1.4,  9,  false},
  {"상호", 9.05,  2.05, 9,  false},
  {"주소", 9.05,  2.9,  9,  false},
  {"업태", 9.05,  3.7,  9,  false},
  {"성",   14.4,  1.85, 9,  false},
  {"명",   14.4,  2.25, 9,  false},
  {"종",   12.87, 3.55, 9,  false},
  {"목",   12.87, 3.95, 9,  false},
};

// A heavier rule at 4.3 closes both blocks and opens the column heading band.
constexpr FormRule kBlocksEnd = {0, 4.3, 18.5, 4.3, 2};
constexpr FormCaption kColumnCaptions[] = {
  {"단위",   8.1,  4.6, 11, false},
  {"수  량", 9.5,  4.6, 11, false},
  {"단  가", 11.6, 4.6, 11, false},
  {"금  액", 14.2, 4.6, 11, false},
  {"세  액", 16.7, 4.6, 11, false},
};
// The heading band runs from 4.3 to 5.35.
constexpr FormRule kCaptionBandEnd = {0, 5.35, 18.5, 5.35, 2};

// These column rules run from the top of the heading band down to 23.15, where the totals area
// begins.
constexpr FormRule kItemColumns[] = {
  {8.0,  4.3, 8.0,  23.15, 1},
  {9.0,  4.3, 9.0,  23.15, 1},
  {11.2, 4.3, 11.2, 23.15, 1},
  {13.3, 4.3, 13.3, 23.15, 1},
  {16.0, 4.3, 16.0, 23.15, 1},
};

// The rule at 1.2 separates the remarks label from 23.15 down. The other vertical rules divide the
// totals row from 24.6 to 25.5 into alternating narrow label cells and wide value cells.
constexpr FormRule kTotalsRules[] = {
  {1.2,   23.15, 1.2,   25.5, 1},
  {4.3,   24.6,  4.3,   25.5, 1},
  {4.8,   24.6,  4.8,   25.5, 1},
  {7.6,   24.6,  7.6,   25.5, 1},
  {8.1,   24.6,  8.1,   25.5, 1},
  {11.1,  24.6,  11.1,  25.5, 1},
  {12.1,  24.6,  12.1,  25.5, 1},
  {14.7,  24.6,  14.7,  25.5, 1},
  {15.75, 24.6,  15.75, 25.5, 1},
  {0,     23.15, 18.5,  23.15, 1},
  {0,     24.6,  18.5,  24.6, 1},
};
constexpr FormCaption kDealListTotalsCaptions[] = {
  {"비",     0.45,  23.2, 10, false},
  {"고",     0.45,  23.9, 10, false},
  {"공급",   0.25,  24.7, 10, false},
  {"가액",   0.25,  25.1, 10, false},
  {"세",     4.4,   24.7, 10, false},
  {"액",     4.4,   25.1, 10, false},
  {"합",     7.7,   24.7, 10, false},
  {"계",     7.7,   25.1, 10, false},
  {"미수금", 11.15, 24.9, 8,  false},
  {"인수자", 14.75, 24.9, 9,  false},
};
// clang-format on

constexpr double kFooterY = 25.6;

// Twenty item rules, placed in inches on the rows of the text grid that
// the statement's lines are printed on (0.02 inch above rows 20, 22, … 58),
// and starting 0.31 inch from the printable edge.
void drawItemRules(PrintEngine& engine, double offsetX, double offsetY) {
  // These rules are placed in inches, then the scale is set back to centimetres, which every table
  // drawn after them assumes.
  engine.Target().setScaleMode(kScaleInch);
  // offsetX is in twelfths of an inch. The 0.31 inch roughly matches the 0.8 cm that the
  // centimetre origin adds across.
  const double x = offsetX / 12 + 0.31;
  for (int i = 0; i <= 19; ++i) {
    // With offsetY 0, the first rule lies at 20 / 6 − 0.02 ≈ 3.313 inch and the last (row 58) at ≈
    // 9.647 inch. An offsetY of 3 moves them all down half an inch.
    const double y = (offsetY + 20 + 2 * i) / 6 - 0.02;
    // Each rule is 7.28 inch long, drawn with a pen of 1 in the form's blue.
    engine.PrnLineXY(x, y, x + 7.28, y, 1, kFormBlue, 0, kDrawSolid);
  }
  engine.Target().setScaleMode(kScaleCentimetre);
}

void drawDealListFooter(PrintEngine& engine, FormOrigin at) {
  // Returns before any footer text when the switch reads "1".
  if (!FormFooterWanted(Setting::DealListA4FooterOff)) return;
  // The program name stands at the footer's left, just below the frame's bottom at 25.5.
  DrawText(engine, at, kFormBlue, g_sAppName, 0.2, kFooterY, 11, false);
  const QString tel = PaperEnquiryTel();
  // The enquiry line is drawn only when a telephone number is set.
  if (!tel.isEmpty()) {
    DrawText(engine, at, kFormBlue, QStringLiteral("프로그램.용지문의:다스트로(") + tel + u')',
             13.0, kFooterY, 9, false);
  } else {
    // The statement's lines printed after the form keep the size the form
    // ends with, 9 points regular, also when the enquiry line is left out.
    engine.Target().setFontSize(9);
  }
}

}  // namespace

void DealList_Form_A4Type(PrintEngine& engine, double offsetX, double offsetY, bool barcodeHeader) {
  BeginForm(engine, kScaleCentimetre);
  // Example: offsetX 12 and offsetY 6 (one inch each) give an origin of 2.54 + 0.8 = 3.34 cm
  // across and 2.54 + 2.2 = 4.74 cm down.
  const FormOrigin at{offsetX / 12 * 2.54 + 0.8, offsetY / 6 * 2.54 + 2.2};

  DrawRules(engine, at, kFormBlue, kTopBoxes);
  DrawCaptions(engine, at, kFormBlue, kTopCaptions);
  DrawRule(engine, at, kFormBlue, kFrame);
  DrawRules(engine, at, kFormBlue, kBlockRules);
  DrawCaptions(engine, at, kFormBlue, kSupplierCaptions);
  DrawCaptions(engine, at, kFormBlue, kReceiverCaptions);

  DrawRule(engine, at, kFormBlue, kBlocksEnd);
  // The first column's heading names barcodes or dates, depending on what the statement's lines
  // will print there.
  DrawText(engine, at, kFormBlue,
           barcodeHeader ? QStringLiteral("바코드No      품  목  /  규  격")
                         : QStringLiteral("일자      품  목  /  규  격"),
           0.9, 4.6, 11, false);
  DrawCaptions(engine, at, kFormBlue, kColumnCaptions);
  DrawRule(engine, at, kFormBlue, kCaptionBandEnd);

  drawItemRules(engine, offsetX, offsetY);
  DrawRules(engine, at, kFormBlue, kItemColumns);
  DrawRules(engine, at, kFormBlue, kTotalsRules);
  DrawCaptions(engine, at, kFormBlue, kDealListTotalsCaptions);
  drawDealListFooter(engine, at);
  // Resets colour, caption height and scale for the grid printing that follows; the footer's last
  // font size stays in effect.
  EndForm(engine);
}
