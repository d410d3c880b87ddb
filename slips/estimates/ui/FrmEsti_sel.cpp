/*
 * Builds the estimate picker as a DocPickForm made from a caption, seven column specs and a row
 * source. The row source turns each estimate from ListEstimates into one text row whose cells
 * follow the columns' order. The amount is turned into text with NumberToText, the line count with
 * QString::number, and the code fills the seventh column, 견적서코드.
 */
#include "slips/estimates/ui/FrmEsti_sel.h"

#include "core/text.h"
#include "slips/estimates/estimate_store.h"

namespace {

// Runs the store's query once per report; a DbException from ListEstimates is not caught here and
// leaves this function.
MasterRows listedEstimates(const QString& from, const QString& to, const QString& ccode) {
  MasterRows rows;
  for (const estimate::ListedEstimate& e : estimate::ListEstimates(from, to, ccode))
    rows << QStringList{
        e.estidate,   e.compname, NumberToText(e.amount), QString::number(e.lines), e.title,
        e.derivedate, e.code};
  return rows;
}

}  // namespace

FrmEsti_sel::FrmEsti_sel(QWidget* parent)
    : DocPickForm({.name = QStringLiteral("FrmEsti_sel"),
                   .caption = QStringLiteral("견적서 검색"),
                   .columns = {{QStringLiteral("견적일자"), 10},
                               {QStringLiteral("거래처명"), 20},
                               {QStringLiteral("견적금액"), 12, ColumnKind::Amount},
                               {QStringLiteral("건수"), 5, ColumnKind::Integer},
                               {QStringLiteral("견적내용"), 28},
                               {QStringLiteral("납품예정일"), 10},
                               {QStringLiteral("견적서코드"), 12, ColumnKind::Text, 0, true}},
                   .rows = listedEstimates},
                  parent) {}
