#pragma once

#include "business/lookups.h"
#include "reports/stock/stock_status.h"
#include "reports/ui/ReportForm.h"

// The filters the stock reports share: the product box, then place,
// warehouse and class, each emptying the list when it changes unless told.
namespace stock {

inline ReportForm::Find ProductFilter() {
  return {.name = kProductBox,
          .caption = QStringLiteral("상  품:"),
          .kind = FindProduct,
          .onChange = ReportForm::OnChange::Empty};
}

inline ReportForm::Combo PlaceFilter() {
  return {.name = kPlaceCombo,
          .caption = QStringLiteral("사업장:"),
          .fill = [] { return FillOfficeCombo(false); },
          .onChange = ReportForm::OnChange::Empty};
}

// `selected`: the warehouse chosen at load (0 "전체").
inline ReportForm::Combo WarehouseFilter(
    int selected, ReportForm::OnChange change = ReportForm::OnChange::Empty) {
  return {.name = kWarehouseCombo,
          .caption = QStringLiteral("창고:"),
          .fill = [selected] { return FillSHouseCombo(true, selected, 3440); },
          .onChange = change};
}

// `firstClass`: the first class chosen at load when there is one, else "전체".
inline ReportForm::Combo ClassFilter(bool firstClass,
                                     ReportForm::OnChange change = ReportForm::OnChange::Empty) {
  return {.name = kClassCombo,
          .caption = QStringLiteral("대분류:"),
          .fill =
              [firstClass] {
                LookupList list = FillPClassCombo(true, 0);
                if (firstClass && list.count() > 1) list.selected = 1;
                return list;
              },
          .onChange = change};
}

}  // namespace stock
