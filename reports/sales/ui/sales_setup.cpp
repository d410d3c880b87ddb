/*
 * Builds what every sales and purchase analysis window starts from: a Setup with its two sides,
 * the customer and person-in-charge find boxes, wide paper and a period subtitle. Helpers for the
 * subtitle pieces and the subtotals go with it. Windows then change single fields of the returned
 * Setup.
 */
#include "reports/sales/ui/sales_setup.h"

#include "business/ui/ucFindBox.h"
#include "reports/sales/sales_query.h"

ReportForm::Setup SalesSetup(const SalesSides& sides, bool productBox, bool productInSubtitle) {
  // busimode 1 is the sale side and 0 the purchase side, matching SlipTable's 0 for the buy table.
  // The rights keys are the window name with "_S" or "_B", and only the customer box sets
  // sideFilter.
  ReportForm::Setup s{
      .name = sides.name,
      .caption = sides.sale,
      .sides = {{.busimode = 1, .caption = sides.sale, .rightsKey = sides.name + "_S"},
                {.busimode = 0, .caption = sides.purchase, .rightsKey = sides.name + "_B"}},
      .finds = {{.name = Sales::kCustomerBox,
                 .caption = QStringLiteral("거래처:"),
                 .kind = FindCustomer,
                 .sideFilter = true},
                {.name = Sales::kUserBox, .caption = QStringLiteral("담당자:"), .kind = FindStaff}},
      .bottom = ReportForm::BottomPanel::Filters,
      .print = {.orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 검색기간: "),
                   .pieces = SalesSubtitlePieces(productInSubtitle)},
  };
  // When asked for, the product box is appended after the customer and person boxes.
  if (productBox)
    s.finds << ReportForm::Find{
        .name = Sales::kProductBox, .caption = QStringLiteral("상품:"), .kind = FindProduct};
  return s;
}

QList<SubtitlePiece> SalesSubtitlePieces(bool product) {
  // One piece holds two alternatives, the customer or else the person in charge, while the product
  // gets a piece of its own.
  QList<SubtitlePiece> pieces{{{{QStringLiteral(", 거래처: "), ChoiceText(Sales::kCustomerBox)},
                                {QStringLiteral(", 담당자: "), ChoiceText(Sales::kUserBox)}}}};
  if (product)
    pieces << SubtitlePiece{{{QStringLiteral(", 상품: "), ChoiceText(Sales::kProductBox)}}};
  return pieces;
}

ReportForm::Subtotals SalesSubtotals(int keyCol, int labelCol, const QList<int>& sumCols) {
  // Column enums start at 1, so keyCol 0 names no column and gives an empty Subtotals, meaning
  // none.
  if (keyCol == 0) return {};
  return {.keyCol = keyCol, .labelCol = labelCol, .sumCols = sumCols};
}
