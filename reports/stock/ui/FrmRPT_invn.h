#pragma once

#include "reports/ui/ReportForm.h"

// "재고 현황": the stock of one place per product and warehouse over a
// period, valued first in, first out (reports/stock/stock_status.h). The
// view boxes regroup the layers of the query shown; "재고 수정" (or a
// double click on a line) opens the stock adjustment for a line of the
// by-price view, and the saved adjustment patches that line, its
// product's "[소 계]" and the total row at once; "수정 내역" opens the
// adjustment list.
class FrmRPT_invn : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_invn(QWidget* parent = nullptr);
  static Setup statusSetup();

  // The adjustment window's call after it saved (mode 1 a new one): the
  // line it was opened from, every row that sums it (its product's
  // "[소 계]" and the total row) take the adjustment, when its warehouse
  // and cost are the line's and its date is not after the period of the
  // listing shown.
  Q_INVOKABLE void SyncUpdateInvnEdit(QWidget* Frm, int eUpdateMode);

 private:
  void EditQnt();
  void EditList();
  // The "[소 계]" row that sums the line `row`; 0 when none does.
  int subtotalOf(int row) const;

  int m_editRow = 0;  // the line the adjustment window was opened from
};
