#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>

#include "main_window_start.h"

class ReportForm;

// What a bookkeeper keeps in mind through the day, to hold against what
// the program stored and, later, against what its reports show.
struct DayBooks {
  // By customer code: curn_baln_sale and curn_baln_buy.
  std::map<QString, double> receivable;
  std::map<QString, double> payable;
  // By product code and warehouse, at place 1.
  std::map<std::pair<QString, int>, double> stock;
  // The totals of the day's sales lines, the counter's included, and
  // their supply amounts (without VAT).
  double sales = 0;
  double supply = 0;
  // The cost of sales the month's costing wrote on the sales lines.
  double costOfSales = 0;
};

// The sample business of one day (2026-12-12, the seam's clock until the
// month is closed) run through the main window as its staff run it. Place
// 1 holds two customers of both sides, C1 한빛상사 and C2 동해상회 (VAT
// added), and the counter's customer C9 POS판매 (no VAT), each with its
// opening balances as the customer editor leaves them; products of class
// 0001 at place 1: P1 볼펜 (counted in pieces) and P2 공책 (12 pieces a
// box), F1 책상 made of two A1 합판 and four A2 나사; warehouses 1 기본창고
// and 2 제2창고, each with a stock row of every product as the product
// editor leaves them; a bill B-1 of 5,500 on hand to be received. Every
// window is the one its menu item or button opens (the current one is
// `window`).
class WholeDayTest : public MenuWindowTest<QWidget> {
 protected:
  void SetUp() override;

  // The window its menu item opens, now the current one.
  QWidget* open(const char* menu, const char* form);
  // Its close button.
  void close();
  // A customer typed into the find box fbCust of the window (the current
  // one when none is given), then Enter.
  void chooseCustomer(const QString& word, QWidget* in = nullptr);

  // What the stored rows disagree with in the books, one line each naming
  // the window the step was taken in, the row and both figures; empty when
  // they agree.
  QString disagreement(const char* window) const;

  // What the reports of the month say against the books and the stored
  // figures: the balance per customer, the stock per product and
  // warehouse, the sales and the profit; one line each naming the window,
  // the row and the figures; empty when they agree. `when` names the
  // moment in the pictures taken.
  QString reportsDisagreement(const QString& when);

  DayBooks books;

 private:
  // The report its menu item opens, for December (or for the story's day
  // when it lists one day), listed with F5; `choose` sets its own filters
  // first. What the listing said goes to `out`.
  ReportForm* listed(QStringList& out, const char* menu, const char* form,
                     const std::function<void(ReportForm*)>& choose = {});
  // The reports of the customers' balances, of the stock and of the
  // sales, held against the books and the stored figures.
  void balancesAgree(QStringList& out, const QString& when);
  void stockAgrees(QStringList& out, const QString& when);
  void salesAgree(QStringList& out, const QString& when);
};
