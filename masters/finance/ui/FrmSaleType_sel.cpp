/*
 * Builds the sale-type picker from one Setup: a name column and a code column, with no search box
 * and no row limiter. Result holds the code and then the name. Rows come from SaleTypeRows,
 * filtered by the search word alone, with the row limit ignored.
 */
#include "masters/finance/ui/FrmSaleType_sel.h"

#include "masters/finance/saletype_lists.h"

FrmSaleType_sel::FrmSaleType_sel(QWidget* parent)
    : MasterPickForm(
          {
              .name = QStringLiteral("FrmSaleType_sel"),
              .caption = QStringLiteral("출고구분 선택"),
              .clientWidth = 2850,
              .clientHeight = 3390,
              .columns = {{QStringLiteral("구분"), 16.87},
                          {QStringLiteral("코드"), 5, ColumnKind::Text, 0, true}},
              .codeCol = 2,
              .resultColumns = {2, 1},
              .searchBox = false,
              .rowLimiter = false,
              .rows = [](const PickSearch& search,
                         const RowLimit&) { return SaleTypeRows(search.word); },
          },
          parent) {}
