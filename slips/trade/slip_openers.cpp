/*
 * Maps each slip command and side to the window design name, the menu right key and its title to
 * open. The right key and title differ between sales and purchases where both sides have a window.
 */
#include "slips/trade/slip_openers.h"

namespace slip {

std::optional<SlipOpener> SlipOpenerFor(SlipCommand command, int side) {
  // Any side other than 1 is treated as purchases.
  const bool sales = side == 1;
  switch (command) {
    case SlipCommand::Pay:
      return sales ? SlipOpener{QStringLiteral("FrmSlip_recv"), QStringLiteral("FrmSlip_recv_S"),
                                QStringLiteral("입금전표")}
                   : SlipOpener{QStringLiteral("FrmSlip_recv"), QStringLiteral("FrmSlip_recv_B"),
                                QStringLiteral("출금전표")};
    case SlipCommand::DateReport:
      return sales ? SlipOpener{QStringLiteral("FrmRPT_sale_date"),
                                QStringLiteral("FrmRPT_sale_date_S"),
                                QStringLiteral("일자별 매출현황")}
                   : SlipOpener{QStringLiteral("FrmRPT_sale_date"),
                                QStringLiteral("FrmRPT_sale_date_B"),
                                QStringLiteral("일자별 매입현황")};
    case SlipCommand::Samples:
      return SlipOpener{QStringLiteral("FrmSlip_samp"), QStringLiteral("FrmSlip_samp"),
                        QStringLiteral("샘플출고 관리")};
    case SlipCommand::Statement:
      // The purchase side has no statement window, so none is returned.
      if (!sales) return std::nullopt;
      return SlipOpener{QStringLiteral("FrmPrn_sale"), QStringLiteral("FrmPrn_Sale"),
                        QStringLiteral("거래명세표 발행")};
    case SlipCommand::TaxInvoice:
      return sales ? SlipOpener{QStringLiteral("FrmPrn_tax"), QStringLiteral("FrmPrn_tax"),
                                QStringLiteral("세금계산서 발행")}
                   : SlipOpener{QStringLiteral("FrmTax_buy"), QStringLiteral("FrmTax_buy"),
                                QStringLiteral("매입계산서 관리")};
    case SlipCommand::OrderBook:
      // The order book and the customer memo ask for no right and are the same on both sides.
      return SlipOpener{QStringLiteral("FrmSlip_ord"), QString(), QString()};
    case SlipCommand::CustMemo:
      return SlipOpener{QStringLiteral("FrmCust_memo"), QString(), QString()};
  }
  // This is reached only for a command value outside the enumeration.
  return std::nullopt;
}

}  // namespace slip
