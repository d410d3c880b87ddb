#pragma once

#include "reports/ui/ReportForm.h"

// "거래 분석 그래프": sales or purchases of a period, quantities or amounts,
// summed by day, month, year, day of the month, weekday, customer, product
// or person in charge (reports/funds/trade_chart.h), each row with a red
// bar in its "그래프" column scaled to the largest positive sum. The user
// may sort by a column header; the bars stay with their rows. Neither
// print nor export.
class FrmRPT_graph : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_graph(QWidget* parent = nullptr);

 private:
  Setup chartSetup();
  void paintBar(QPainter& painter, const QRect& rect, const sheet::Sheet& sheet, int row) const;
  void sumHeader();

  double m_scale = 0;  // the largest positive sum of the last listing
};
