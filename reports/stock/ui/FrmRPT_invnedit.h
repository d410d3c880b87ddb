#pragma once

#include "reports/ui/ReportForm.h"

// "재고조정 내역": the stock adjustments of the session's place in a period
// (reports/stock/adjustments.h). "삭제 F4" deletes the adjustment of the
// current line and takes its quantity, as stored, back out of the stock.
// Opened from the stock status's "수정 내역".
class FrmRPT_invnedit : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_invnedit(QWidget* parent = nullptr);
  static Setup adjustmentSetup();

  // btnRecDel and F4.
  void RecDelete();
};
