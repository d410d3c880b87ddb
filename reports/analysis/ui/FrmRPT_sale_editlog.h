#pragma once

#include "reports/ui/ReportForm.h"

class QLabel;

// "매출전표 수정/삭제 내역": the sales-slip edit log of one place or of
// all, a change's before and after rows together (the changed cells of the
// after row blue), a deleted line red. "삭제 F4" deletes the listed rows of
// the chosen place at once; rows logged after the listing stay.
class FrmRPT_sale_editlog : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_sale_editlog(QWidget* parent = nullptr);

  static Setup editLogSetup();
  // "삭제 F4".
  void DeleteListed();
  QLabel* countLabel() const { return m_lblCnt; }

 private:
  void showCount();

  QLabel* m_lblCnt = nullptr;
};
