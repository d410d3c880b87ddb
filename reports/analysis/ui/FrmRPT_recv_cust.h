#pragma once

#include "reports/ui/ReportForm.h"

// "입금현황" and "출금현황": the receipts or payments of a period with
// their settlement means, by customer name, customer code or date, closed
// per customer or per day by subtotals. The three key columns trade
// places with the order, headers and widths travelling with them; the
// merge settings stay on the grid columns the window loaded with.
class FrmRPT_recv_cust : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_recv_cust(QWidget* parent = nullptr);

  static Setup receiptSetup();

 private:
  // The widths of the key columns moved with their contents when the
  // order switches between the layouts by customer and by date.
  void followOrder(int order);

  bool m_byDate = false;  // the layout the key columns stand in
};
