#include "core/session.h"
#include "printing/blank_forms.h"
#include "printing/form_drawing.h"
#include "printing/print_engine.h"

// The tax invoice on plain A4: the same half twice, in inches from each
// half's frame corner. A half is 6.8125 wide and 4.81 high; its footer
// stands right under the frame.

namespace {

constexpr double kTaxBillHalfWidth = 6.8125;
constexpr double kTaxBillLowerHalf = 5.813;
constexpr double kTaxBillCutLine = 5.5;
// Where the amount digits' frame, and the rule under their names, end.
constexpr double kDigitsEndTax = 5.0;
constexpr double kDigitsEndTaxFree = 3.347;

// clang-format off
constexpr FormRule kFramesAndBlocks[] = {
  {0,      0,      6.8125, 4.81,   5},   // frame of the half
  {0.188,  0.5,    3.3125, 1.1875, 5},   // supplier's number and name rows
  {3.5,    0.5,    6.8125, 0.855,  5},   // receiver's number row
};
// The digits' thick frame (its right edge by form) comes between these and
// the party block.
constexpr FormRule kBookAndParties[] = {
  {5.7505, 0,      5.7505, 0.5,    3},
  {6.2815, 0,      6.2815, 0.25,   3},
  {5.7505, 0.25,   6.8125, 0.25,   3},
  {0,      0.5,    6.8125, 1.8125, 3},
  {0.188,  0.5,    0.188,  1.8125, 3},
  {0.875,  0.5,    0.875,  1.8125, 3},
  {3.3125, 0.5,    3.3125, 1.8125, 3},
  {3.5,    0.5,    3.5,    1.8125, 3},
  {4.1875, 0.5,    4.1875, 1.8125, 3},
  {1.9375, 1.5,    1.9375, 1.8125, 3},
  {2.125,  1.5,    2.125,  1.8125, 3},
  {2.3125, 0.855,  2.3125, 1.1875, 3},
  {2.5,    0.855,  2.5,    1.1875, 3},
  {5.3125, 1.5,    5.3125, 1.8125, 3},
  {5.5,    1.5,    5.5,    1.8125, 3},
  {5.6875, 0.855,  5.6875, 1.1875, 3},
  {5.875,  0.855,  5.875,  1.1875, 3},
  {0.188,  0.855,  3.3125, 1.5,    3},   // supplier: under the number and the address
  {3.5,    1.1875, 6.8125, 1.5,    3},   // receiver: under the name and the address
  {0,      2,      6.8125, 2.5,    3},   // under the amount captions and values
};
constexpr FormRule kDateCells[] = {
  {0.4,    2,      0.74,   2.5,    3},
  {1.04,   1.8125, 1.04,   2.5,    3},
  {1.5,    2,      1.5,    2.5,    3},
};
constexpr FormRule kItemsAndTotals[] = {
  {0.4375, 2.5,    2.5,    4.32,   3},
  {2.875,  2.5,    3.5,    4.32,   3},
  {4.5,    2.5,    5.625,  4.32,   3},
  {1.0625, 4.32,   2.0625, 4.81,   3},
  {3.125,  4.32,   4.1875, 4.81,   3},
  {5.25,   4.32,   5.25,   4.81,   3},
  {0,      4.5,    5.25,   4.5,    3},
};

constexpr FormCaption kTitleBand[] = {
  {"보  관  용",          3.385, 0.25,   10, true},
  {"책 번 호",            5.14,  0.0625, 10, true},
  {"일련번호",            5.14,  0.3,    10, true},
  {"권",                  6.1,   0.0625, 10, true},
  {"호",                  6.62,  0.0625, 10, true},
  {"(별지 제11호 서식)",  0.1,   0.35,   9,  true},
};
constexpr FormCaption kSupplierSide[] = {
  {"공", 0.03, 0.7, 10, true},
  {"급", 0.03, 1.1, 10, true},
  {"자", 0.03, 1.5, 10, true},
};
constexpr FormCaption kReceiverSide[] = {
  {"공", 3.34, 0.7, 10, true},
  {"급", 3.34, 0.9, 10, true},
  {"받", 3.34, 1.1, 10, true},
  {"는", 3.34, 1.3, 10, true},
  {"자", 3.34, 1.5, 10, true},
};
// The party captions at the supplier's x; the receiver's stand at rx.
struct PartyCaption {
  const char* text;
  double y, x, rx;
  short size;
};
constexpr PartyCaption kPartyCaptions[] = {
  {"등록번호", 0.6,  0.24, 3.55, 10},
  {"상    호", 0.87, 0.24, 3.55, 10},
  {"(법인명)", 1.02, 0.24, 3.55, 10},
  {"사 업 장", 1.23, 0.24, 3.55, 10},
  {"주    소", 1.35, 0.24, 3.55, 10},
  {"업    태", 1.58, 0.24, 3.55, 10},
  {"성",       0.87, 2.35, 5.72, 10},
  {"명",       1.02, 2.35, 5.72, 10},
  {"(인)",     0.97, 3.08, 6.58, 8},
  {"종",       1.52, 1.97, 5.34, 10},
  {"목",       1.66, 1.97, 5.34, 10},
};
constexpr FormCaption kDateCaptions[] = {
  {"년",     0.125, 2.03, 10, true},
  {"월",     0.5,   2.03, 10, true},
  {"일",     0.84,  2.03, 10, true},
  {"공란수", 1.06,  2.03, 10, true},
};
constexpr FormCaption kItemCaptions[] = {
  {"월일",              0.08, 2.52, 10, true},
  {"품  목  / 규  격",  0.86, 2.52, 10, true},
  {"단위",              2.54, 2.52, 10, true},
  {"수  량",            2.96, 2.52, 10, true},
  {"단    가",          3.7,  2.52, 10, true},
  {"공 급 가 액",       4.67, 2.52, 10, true},
};
constexpr FormCaption kTaxBillTotalsCaptions[] = {
  {"합 계 금 액",           0.11, 4.345, 10, true},
  {"현    금",              1.28, 4.345, 10, true},
  {"수    표",              2.31, 4.345, 10, true},
  {"어    음",              3.37, 4.345, 10, true},
  {"외상미수금",            4.35, 4.345, 10, true},
  {"이 금액을        함.",  5.3,  4.48,  10, true},
};
// clang-format on

// The texts that differ between the tax invoice and the tax-free form.
struct Variant {
  const char* title;
  const char* amountCaption;  // over the tax amount's digits, or the remarks' first half
  const char* remarksCaption;
  const char* lastColumn;
  const char* digitNames;
  int digitRules;
  double digitsEnd;
};
constexpr Variant kTaxInvoice = {
    .title = "세 금 계 산 서(      )",
    .amountCaption = "세      액",
    .remarksCaption = "비      고",
    .lastColumn = "세    액",
    .digitNames = "백십억천백십만천백십일십억천백십만천백십일",
    .digitRules = 20,
    .digitsEnd = kDigitsEndTax,
};
constexpr Variant kTaxFree = {
    .title = "계    산    서(      )",
    .amountCaption = "        비",
    .remarksCaption = "      고",
    .lastColumn = "비    고",
    .digitNames = "백십억천백십만천백십일",
    .digitRules = 10,
    .digitsEnd = kDigitsEndTaxFree,
};

void drawRules(PrintEngine& engine, FormOrigin at, quint32 color, const Variant& v) {
  DrawRules(engine, at, color, kFramesAndBlocks);
  DrawRule(engine, at, color, {0, 1.8125, v.digitsEnd, 2.5, 5});
  DrawRules(engine, at, color, kBookAndParties);
  DrawRule(engine, at, color, {0, 2.1875, v.digitsEnd, 2.1875, 3});
  DrawRules(engine, at, color, kDateCells);
  // The digit cells; on the tax invoice the rule between the supply amount
  // and the tax amount also parts their captions.
  for (int i = 1; i <= v.digitRules; ++i) {
    const double x = 1.51 + i * 0.167;
    DrawRule(engine, at, color, {x, i == 11 ? 1.8125 : 2, x, 2.5, 3});
  }
  // The item rows, as three boxes whose tops and bottoms make the rules.
  for (int i = 0; i <= 4; i += 2)
    DrawRule(engine, at, color, {0, 2.67 + i * 0.33, kTaxBillHalfWidth, 2.67 + (i + 1) * 0.33, 3});
  DrawRules(engine, at, color, kItemsAndTotals);
}

void drawCaptions(PrintEngine& engine, FormOrigin at, quint32 color, const Variant& v,
                  bool supplierCopy) {
  DrawText(engine, at, color, QString::fromUtf8(v.title), 1.5, 0.125, 18, true);
  DrawText(engine, at, color,
           supplierCopy ? QStringLiteral("공  급  자") : QStringLiteral("공급받는자"), 3.39, 0.125,
           10, true);
  DrawCaptions(engine, at, color, kTitleBand);
  DrawCaptions(engine, at, color, kSupplierSide);
  for (const PartyCaption& c : kPartyCaptions)
    DrawText(engine, at, color, QString::fromUtf8(c.text), c.x, c.y, c.size, true);
  DrawCaptions(engine, at, color, kReceiverSide);
  for (const PartyCaption& c : kPartyCaptions)
    DrawText(engine, at, color, QString::fromUtf8(c.text), c.rx, c.y, c.size, true);
  DrawText(engine, at, color, QStringLiteral("작    성"), 0.25, 1.84, 10, true);
  DrawText(engine, at, color, QStringLiteral("공  급  가  액"), 1.66, 1.84, 10, true);
  DrawText(engine, at, color, QString::fromUtf8(v.amountCaption), 3.8, 1.84, 10, true);
  DrawText(engine, at, color, QString::fromUtf8(v.remarksCaption), 5.5, 1.84, 10, true);
  DrawCaptions(engine, at, color, kDateCaptions);
  const QString digits = QString::fromUtf8(v.digitNames);
  for (qsizetype i = 0; i < digits.size(); ++i)
    DrawText(engine, at, color, digits.mid(i, 1), 1.52 + double(i) * 0.167, 2.03, 10, true);
  DrawCaptions(engine, at, color, kItemCaptions);
  DrawText(engine, at, color, QString::fromUtf8(v.lastColumn), 5.92, 2.52, 10, true);
  DrawCaptions(engine, at, color, kTaxBillTotalsCaptions);
}

void drawTaxBillFooter(PrintEngine& engine, FormOrigin at, quint32 color) {
  if (!FormFooterWanted(Setting::TaxBillFooterOff)) return;
  DrawText(engine, at, color, g_sAppName, 0.125, 4.81, 8, false);
  const QString tel = PaperEnquiryTel(), web = PaperEnquiryWeb();
  if (tel.isEmpty() && web.isEmpty()) return;
  DrawText(engine, at, color,
           QStringLiteral("프로그램.용지문의:") + tel + (web.isEmpty() ? QString() : u' ' + web), 3,
           4.81, 8, false);
}

void drawHalf(PrintEngine& engine, FormOrigin at, quint32 color, bool supplierCopy,
              const Variant& v) {
  drawRules(engine, at, color, v);
  drawCaptions(engine, at, color, v, supplierCopy);
  drawTaxBillFooter(engine, at, color);
}

}  // namespace

void Print_Form_TaxBill(PrintEngine& engine, double offsetX, double offsetY, short taxFree) {
  BeginForm(engine, kScaleInch);
  const FormOrigin upper{offsetX / 12 + 0.625, offsetY / 6 + 0.1875};
  const Variant& v = taxFree != 0 ? kTaxFree : kTaxInvoice;
  drawHalf(engine, upper, kFormRed, true, v);
  engine.PrnLineXY(upper.x, upper.y + kTaxBillCutLine, upper.x + kTaxBillHalfWidth,
                   upper.y + kTaxBillCutLine, 1, kBlack, 0, kDrawDashed);
  drawHalf(engine, {upper.x, upper.y + kTaxBillLowerHalf}, kFormBlue, false, v);
  EndForm(engine);
}
