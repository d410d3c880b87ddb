// The month's reports read as a bookkeeper reads them after the closing,
// and again after a restore: each opened from its menu item, listed with
// F5, its figures taken from the grid as shown and held against the books
// and the stored figures.
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/DateField.h"
#include "core/database.h"
#include "core/text.h"
#include "reports/stock/stock_status.h"
#include "reports/ui/ReportForm.h"
#include "slips/trade/slip_state.h"
#include "whole_day_fixture.h"

namespace {

// The number a cell shows (an empty one is 0); no number without the row.
double shownIn(const sheet::SpreadGrid* grid, int row, int col) {
  if (row < 1) return qQNaN();
  return CellNumber(grid->sheet().displayText(row, col));
}

QString shownTextIn(const sheet::SpreadGrid* grid, int row, int col) {
  return grid->sheet().displayText(row, col).trimmed();
}

// The first row whose cell in the column reads `label`; 0 when none.
int rowLabelled(const sheet::SpreadGrid* grid, const QString& label, int col) {
  for (int r = 1; r <= grid->sheet().rows(); ++r)
    if (shownTextIn(grid, r, col) == label) return r;
  return 0;
}

using Figures = std::initializer_list<std::pair<const char*, double>>;

// A line for `out` when the figure shown differs from any of the others.
void holdShown(QStringList& out, const QString& window, const QString& row, double shown,
               Figures others) {
  QStringList against;
  bool differs = false;
  for (const auto& [name, figure] : others) {
    differs = differs || figure != shown;
    against << QStringLiteral("%1 %2").arg(QLatin1String(name), NumberToText(figure));
  }
  if (differs)
    out << QStringLiteral("%1, %2: shows %3, %4")
               .arg(window, row, NumberToText(shown), against.join(QStringLiteral(", ")));
}

double storedNumber(const QString& sql, const SqlParams& params = {}) {
  return GetSQLValue(sql, params).toDouble();
}

// One trade side's balances: where the books keep them, where the
// customer row and the next month's carry store them, and the columns
// that show them in the reports listing both sides.
struct BalanceSide {
  const char* name;
  std::map<QString, double> DayBooks::*kept;
  const char* stored;
  const char* carried;
  const char* balnMenu;
  const char* ledgerMenu;
  int salebuyCol;          // FrmRPT_salebuy_sum: 매입잔액 or 매출잔액
  const char* daySide;     // FrmRPT_dailysum: the grid of the side,
  const char* dayColumns;  // the columns that make the balance
  int dayTotalPanel;       // and the pnlSum of " 총  미수:" or " 총  미불:"
};

const BalanceSide kBalanceSides[] = {
    {"receivable", &DayBooks::receivable, "curn_baln_sale", "baln_sale", "mnuNonDeposite",
     "mnuSLedger", 10, "spList(1)", "매출금액 - D/C금액 - 수금합계", 5},
    {"payable", &DayBooks::payable, "curn_baln_buy", "baln_buy", "mnuNonPay", "mnuBLedger", 6,
     "spList", "매입금액 - D/C금액 - 지불합계", 2},
};

}  // namespace

ReportForm* WholeDayTest::listed(QStringList& out, const char* menu, const char* form,
                                 const std::function<void(ReportForm*)>& choose) {
  auto* report = qobject_cast<ReportForm*>(open(menu, form));
  if (!report) {
    out << QStringLiteral("%1: the menu item %2 opened no report")
               .arg(QLatin1String(form), QLatin1String(menu));
    return nullptr;
  }
  if (report->hmDate()) {
    report->hmDate()->setStartDate(QStringLiteral("2026-12-01"));
    report->hmDate()->setEndDate(QStringLiteral("2026-12-31"));
  }
  if (report->hcDate()) report->hcDate()->setText(QStringLiteral("2026-12-12"));
  if (choose) choose(report);
  WindowDriver::press(report, Qt::Key_F5);
  for (const QString& said : seam.boxTexts())
    out << QStringLiteral("%1: the listing said \"%2\"").arg(QLatin1String(form), said);
  seam.boxes.clear();
  return report;
}

void WholeDayTest::balancesAgree(QStringList& out, const QString& when) {
  const auto name = [](const QString& code) {
    return GetSQLValue(QStringLiteral("SELECT compname FROM customer WHERE code = ?"), {code})
        .toString();
  };
  // What a window shows per customer code on one side; a customer it
  // leaves out shows nothing owed.
  const auto hold = [&](const BalanceSide& side, const QString& window,
                        const std::map<QString, double>& shown) {
    for (const auto& [code, balance] : books.*side.kept) {
      const auto at = shown.find(code);
      holdShown(out, window, QStringLiteral("%1 %2 %3").arg(code, name(code), side.name),
                at == shown.end() ? 0 : at->second,
                {{"the books", balance},
                 {"stored", storedNumber(QStringLiteral("SELECT %1 FROM customer WHERE code = ?")
                                             .arg(QLatin1String(side.stored)),
                                         {code})},
                 {"carried into 2027-01",
                  storedNumber(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM cust_base"
                                              " WHERE yyyymm = '202701' AND ccode = ?")
                                   .arg(QLatin1String(side.carried)),
                               {code})}});
    }
  };

  for (const BalanceSide& side : kBalanceSides) {
    // 잔액 per customer row in December; January's 전기이월, which the
    // window takes from the carry, the same.
    const auto byCustomer = [](const sheet::SpreadGrid* g, int col) {
      std::map<QString, double> shown;
      for (int row = 1; row <= g->sheet().rows(); ++row)
        if (!shownTextIn(g, row, 1).isEmpty()) shown[shownTextIn(g, row, 1)] = shownIn(g, row, col);
      return shown;
    };
    if (ReportForm* r = listed(out, side.balnMenu, "FrmRPT_baln")) {
      hold(side, QStringLiteral("FrmRPT_baln (%1)").arg(r->windowTitle()),
           byCustomer(r->grid(0), 10));
      WindowDriver::shot(r, QStringLiteral("whole_day_%1_baln_%2").arg(when, side.name));
      close();
    }
    const auto january = [](ReportForm* r) {
      r->hmDate()->setStartDate(QStringLiteral("2027-01-01"));
      r->hmDate()->setEndDate(QStringLiteral("2027-01-31"));
    };
    if (ReportForm* r = listed(out, side.balnMenu, "FrmRPT_baln", january)) {
      hold(side, QStringLiteral("FrmRPT_baln (%1, 2027-01 전기이월)").arg(r->windowTitle()),
           byCustomer(r->grid(0), 4));
      close();
    }
    // The running 잔액 on each customer's last line (a customer alone in
    // the listing gets no "[소 계]").
    if (ReportForm* r = listed(out, side.ledgerMenu, "FrmRPT_ledger")) {
      std::map<QString, double> shown;
      const sheet::SpreadGrid* g = r->grid(0);
      for (int row = 1; row <= g->sheet().rows(); ++row)
        if (!shownTextIn(g, row, 1).isEmpty()) shown[shownTextIn(g, row, 1)] = shownIn(g, row, 12);
      hold(side, QStringLiteral("FrmRPT_ledger (%1)").arg(r->windowTitle()), shown);
      WindowDriver::shot(r, QStringLiteral("whole_day_%1_ledger_%2").arg(when, side.name));
      close();
    }
  }

  if (ReportForm* r = listed(out, "mnuBuySaleSum", "FrmRPT_salebuy_sum")) {
    const sheet::SpreadGrid* g = r->grid(0);
    for (const BalanceSide& side : kBalanceSides) {
      std::map<QString, double> shown;
      for (int row = 1; row <= g->sheet().rows(); ++row)
        shown[shownTextIn(g, row, 1)] = shownIn(g, row, side.salebuyCol);
      hold(side, QStringLiteral("FrmRPT_salebuy_sum"), shown);
    }
    WindowDriver::shot(r, QStringLiteral("whole_day_%1_salebuy_sum").arg(when));
    close();
  }

  // The story's day is the first the books hold: its slips less their
  // discounts and the money are each customer's balance, and the day's
  // totals in the panels under the grids the sum of them.
  if (ReportForm* r = listed(out, "mnuDay", "FrmRPT_dailysum")) {
    for (const BalanceSide& side : kBalanceSides) {
      std::map<QString, double> shown;
      const auto* g = r->findChild<sheet::SpreadGrid*>(QLatin1String(side.daySide));
      double total = 0;
      for (const auto& [code, balance] : books.*side.kept) {
        const int row = rowLabelled(g, name(code), 1);
        if (row) shown[code] = shownIn(g, row, 2) - shownIn(g, row, 3) - shownIn(g, row, 9);
        total += balance;
      }
      hold(side, QStringLiteral("FrmRPT_dailysum (%1)").arg(QString::fromUtf8(side.dayColumns)),
           shown);
      const auto* panel =
          r->findChild<QLabel*>(QStringLiteral("pnlSum(%1)").arg(side.dayTotalPanel));
      holdShown(out, QStringLiteral("FrmRPT_dailysum"),
                QStringLiteral("pnlSum(%1), the %2 of all").arg(side.dayTotalPanel).arg(side.name),
                CellNumber(panel->text()), {{"the books", total}});
    }
    WindowDriver::shot(r, QStringLiteral("whole_day_%1_dailysum").arg(when));
    close();
  }
}

void WholeDayTest::stockAgrees(QStringList& out, const QString& when) {
  const auto hold = [&](const QString& window,
                        const std::map<std::pair<QString, int>, double>& shown) {
    for (const auto& [at, quantity] : books.stock) {
      const auto it = shown.find(at);
      holdShown(out, window, QStringLiteral("%1 in warehouse %2").arg(at.first).arg(at.second),
                it == shown.end() ? 0 : it->second,
                {{"the books", quantity},
                 {"stored", storedNumber(QStringLiteral("SELECT qnt FROM invn_real WHERE ocode = 1"
                                                        " AND scode = ? AND pcode = ?"),
                                         {at.second, at.first})}});
    }
  };
  // "전체" has no code.
  const auto warehouse = [](ReportForm* r, int code) {
    CodeCombo* houses = r->combo(stock::kWarehouseCombo);
    houses->setCurrentIndex(code ? houses->findData(code)
                                 : houses->findText(QStringLiteral("전체")));
  };

  // 현재고 per product and warehouse, every warehouse listed.
  if (ReportForm* r = listed(out, "mnuStock", "FrmRPT_invn",
                             [&](ReportForm* report) { warehouse(report, 0); })) {
    std::map<std::pair<QString, int>, double> shown;
    const sheet::SpreadGrid* g = r->grid(0);
    for (int row = 1; row <= g->sheet().rows(); ++row)
      if (!shownTextIn(g, row, 3).isEmpty())
        shown[{shownTextIn(g, row, 3), int(shownIn(g, row, 6))}] = shownIn(g, row, 11);
    hold(QStringLiteral("FrmRPT_invn"), shown);
    WindowDriver::shot(r, QStringLiteral("whole_day_%1_invn").arg(when));
    close();
  }

  // The running 현재고 on each product's last line, one warehouse at a
  // time (a product alone in the listing gets no "[소 계]").
  {
    std::map<std::pair<QString, int>, double> shown;
    for (int house : {1, 2}) {
      ReportForm* r = listed(out, "mnuSubulList", "FrmRPT_invnIO",
                             [&](ReportForm* report) { warehouse(report, house); });
      if (!r) break;
      const sheet::SpreadGrid* g = r->grid(0);
      for (int row = 1; row <= g->sheet().rows(); ++row) {
        const QString code = shownTextIn(g, row, 1);
        if (!code.isEmpty() && code != QStringLiteral("[합 계]"))
          shown[{code, house}] = shownIn(g, row, 8);
      }
      WindowDriver::shot(r, QStringLiteral("whole_day_%1_invnIO_%2").arg(when).arg(house));
      close();
    }
    hold(QStringLiteral("FrmRPT_invnIO"), shown);
  }

  // The stock under the slip's grid, on each of 한빛상사's lines of the day.
  if (!open("mnuSlip2", "FrmSlip_sale")) {
    out << QStringLiteral("FrmSlip_sale: the menu item opened no slip");
    return;
  }
  chooseCustomer(QStringLiteral("한빛"));
  WindowDriver::press(window, Qt::Key_F2, Qt::ControlModifier);
  window->findChild<QCalendarWidget*>(QStringLiteral("MonthView1"))
      ->setSelectedDate(QDate(2026, 12, 12));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  const auto* label = window->findChild<QLabel*>(QStringLiteral("lblJego"));
  int lines = 0;
  for (int row = 1; row < rows(); ++row) {
    const QString product = grid()->sheet().text(row, slip::kColPCode);
    if (product.isEmpty()) continue;
    ++lines;
    clickCell(row, slip::kColPName);
    const std::pair<QString, int> at{product,
                                     int(CellNumber(grid()->sheet().text(row, slip::kColSHouse)))};
    holdShown(out, QStringLiteral("FrmSlip_sale lblJego"),
              QStringLiteral("line %1, %2 in warehouse %3").arg(row).arg(at.first).arg(at.second),
              CellNumber(label->text()),
              {{"the books", books.stock.count(at) ? books.stock.at(at) : 0},
               {"stored", storedNumber(QStringLiteral("SELECT qnt FROM invn_real WHERE ocode = 1"
                                                      " AND scode = ? AND pcode = ?"),
                                       {at.second, at.first})}});
  }
  if (lines != 3)
    out << QStringLiteral("FrmSlip_sale: 한빛상사's lines of 2026-12-12: %1, the books 3")
               .arg(lines);
  WindowDriver::shot(window, QStringLiteral("whole_day_%1_slip_stock").arg(when));
  close();
}

void WholeDayTest::salesAgree(QStringList& out, const QString& when) {
  const double storedSales =
      storedNumber(QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM sale WHERE ocode = 1"
                                  " AND dealdate BETWEEN '2026-12-01' AND '2026-12-31'"));
  const double storedSupply =
      storedNumber(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM sale WHERE ocode = 1"
                                  " AND dealdate BETWEEN '2026-12-01' AND '2026-12-31'"));
  const double storedCost =
      storedNumber(QStringLiteral("SELECT COALESCE(SUM(cost), 0) FROM sale WHERE ocode = 1"
                                  " AND dealdate BETWEEN '2026-12-01' AND '2026-12-31'"));
  const QString total = QStringLiteral("[합 계]");

  // The total row's 공급가액 and 합계액.
  const struct {
    const char* menu;
    const char* form;
    int labelCol;
  } lists[] = {{"mnuSaleRPT_dtl", "FrmRPT_sale_date", 1},
               {"mnuSaleRPT_cust", "FrmRPT_sale_cust", 2},
               {"mnuSaleRPT_prod", "FrmRPT_sale_prod", 2}};
  for (const auto& l : lists) {
    ReportForm* r = listed(out, l.menu, l.form);
    if (!r) continue;
    const sheet::SpreadGrid* g = r->grid(0);
    const int row = rowLabelled(g, total, l.labelCol);
    holdShown(out, QLatin1String(l.form), QStringLiteral("[합 계] 공급가액"), shownIn(g, row, 9),
              {{"the books", books.supply}, {"stored", storedSupply}});
    holdShown(out, QLatin1String(l.form), QStringLiteral("[합 계] 합계액"), shownIn(g, row, 12),
              {{"the books", books.sales}, {"stored", storedSales}});
    WindowDriver::shot(r, QStringLiteral("whole_day_%1_%2").arg(when, QLatin1String(l.form)));
    close();
  }

  // The month's pivot sums the supply amounts; summed up, its one row is
  // the whole business.
  if (ReportForm* r = listed(out, "mnuSaleRPT_mon", "FrmRPT_sale_month")) {
    const sheet::SpreadGrid* g = r->grid(0);
    const int row = rowLabelled(g, QStringLiteral("합계"), 2);
    holdShown(out, QStringLiteral("FrmRPT_sale_month"), QStringLiteral("합계, 2026-12"),
              shownIn(g, row, 5), {{"the books", books.supply}, {"stored", storedSupply}});
    WindowDriver::shot(r, QStringLiteral("whole_day_%1_sale_month").arg(when));
    close();
  }

  if (ReportForm* r = listed(out, "mnuDay", "FrmRPT_dailysum")) {
    const sheet::SpreadGrid* g = r->grid(1);
    holdShown(out, QStringLiteral("FrmRPT_dailysum"), QStringLiteral("spList(1) [합 계] 매출금액"),
              shownIn(g, rowLabelled(g, total, 1), 2),
              {{"the books", books.sales}, {"stored", storedSales}});
    close();
  }

  // Sales less the cost of sales the costing wrote.
  if (ReportForm* r = listed(out, "mnuProfit", "FrmRPT_profit")) {
    const sheet::SpreadGrid* g = r->grid(0);
    const int row = rowLabelled(g, total, 1);
    holdShown(out, QStringLiteral("FrmRPT_profit"), QStringLiteral("[합 계] 판매금액"),
              shownIn(g, row, 8), {{"the books", books.sales}, {"stored", storedSales}});
    holdShown(out, QStringLiteral("FrmRPT_profit"), QStringLiteral("[합 계] 판매원가"),
              shownIn(g, row, 7), {{"the books", books.costOfSales}, {"stored", storedCost}});
    holdShown(
        out, QStringLiteral("FrmRPT_profit"), QStringLiteral("[합 계] 판매이익"),
        shownIn(g, row, 9),
        {{"the books", books.sales - books.costOfSales}, {"stored", storedSales - storedCost}});
    WindowDriver::shot(r, QStringLiteral("whole_day_%1_profit").arg(when));
    close();
  }
}

QString WholeDayTest::reportsDisagreement(const QString& when) {
  QStringList out;
  balancesAgree(out, when);
  stockAgrees(out, when);
  salesAgree(out, when);
  return out.join(QLatin1Char('\n'));
}
