/*
 * Configures the deal picker's six columns and feeds it from ListPosDeals. Each listed deal
 * becomes one row of date, formatted deal number, customer name, total, line count and the raw
 * deal number.
 */
#include "slips/pos/ui/FrmSlip_possel.h"

#include "core/text.h"
#include "slips/pos/pos_deal.h"
#include "slips/pos/pos_deal_list.h"

namespace {

// The last column holds the unformatted deallistno, the value handed back as the chosen deal.
MasterRows listedPosDeals(const QString& from, const QString& to, const QString& ccode) {
  MasterRows rows;
  for (const PosDealRow& d : ListPosDeals(from, to, ccode))
    rows << QStringList{d.dealdate,
                        FormatDealNo(d.deallistno),
                        d.compname,
                        NumberToText(d.total),
                        QString::number(d.lines),
                        d.deallistno};
  return rows;
}

}  // namespace

FrmSlip_possel::FrmSlip_possel(QWidget* parent)
    : DocPickForm({.name = QStringLiteral("FrmSlip_possel"),
                   .caption = QStringLiteral("판매자료 검색"),
                   .columns = {{QStringLiteral("판매일자"), 10},
                               {QStringLiteral("거래번호"), 15},
                               {QStringLiteral("거래처명"), 22},
                               {QStringLiteral("합계금액"), 13, ColumnKind::Amount},
                               {QStringLiteral("건수"), 6, ColumnKind::Integer},
                               {QStringLiteral("PKEY"), 12, ColumnKind::Text, 0, true}},
                   .rows = listedPosDeals},
                  parent) {}
