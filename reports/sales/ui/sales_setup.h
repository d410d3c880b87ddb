#pragma once

#include "reports/ui/ReportForm.h"

// What the sales and purchase analysis windows have alike: the two sides
// (captions and rights keys "<name>_S" and "<name>_B"), the find boxes of
// the filter strip, wide paper and the subtitle of the period with the
// customer, or else the person in charge, and the product where asked.
struct SalesSides {
  QString name;      // "FrmRPT_sale_date"
  QString sale;      // "일자별 매출현황"
  QString purchase;  // "일자별 매입현황"
};
ReportForm::Setup SalesSetup(const SalesSides& sides, bool productBox, bool productInSubtitle);

// The subtitle's pieces: ", 거래처: " the customer, or else ", 담당자: " the
// person; then ", 상품: " the product where asked.
QList<SubtitlePiece> SalesSubtitlePieces(bool product);

// Subtotals of `keyCol` labelled in `labelCol` over the sum columns;
// keyCol 0: none.
ReportForm::Subtotals SalesSubtotals(int keyCol, int labelCol, const QList<int>& sumCols);
