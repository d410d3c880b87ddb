#pragma once

#include <QString>

#include "main_window_start.h"
#include "reports/ui/ReportForm.h"

// A small business for the stock reports ("today" is 2026-12-12). Two
// places (1 본점, 2 지점) and two warehouses (1 본창고, 2 제2창고).
// November is closed: its closing left December's month rows, so a
// December period starts from them:
// - 볼펜 P001 (문구): 10 at 1000 received 2026-10-05 and 5 at 1200 on
//   2026-11-10, in place 1, 본창고;
// - 공책 P002 (문구, "A4"): 20 at 500 in 본창고, and a shortage of 2 in
//   제2창고 (a negative layer of "0000-00-00");
// - 합판 M001 (원자재): 50 at 300 in 본창고.
// December, place 1: 볼펜 bought 10 at 1100 from 가나상사 (3rd), sold 12 to
// it (5th), 3 moved to place 2 (6th), +2 adjusted into 제2창고 at 1000
// (9th); 공책 bought 10 at 550 (2nd), 4 moved to 제2창고 (7th), −1
// adjusted (8th), 2 sold to a customer since removed (11th); 책상 F001
// made 2 at 700 from 4 합판 (10th); 포장비 P003, not kept in stock, bought
// 5 at 100 (4th). Place 2 bought 1 볼펜 at 900 (4th).
class StockWindowTest : public MenuWindowTest<ReportForm> {
 protected:
  void SetUp() override;

  // "mnuStock": the stock status.
  ReportForm* openMenu(const QString& item, const QString& form);
  // F5 over the period.
  void query(const QString& start, const QString& end);
  void tick(const QString& box, bool on);
  void choose(const QString& combo, int code);
  // The grid's column as shown, rows joined by "/".
  QString column(int col) const;
};

inline const QString kDec1 = QStringLiteral("2026-12-01");
inline const QString kDec31 = QStringLiteral("2026-12-31");
