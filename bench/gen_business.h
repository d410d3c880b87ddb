#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "bench_support.h"
#include "business_shape.h"

// The generated business: the settings it is made with, the master rows it
// remembers for the trade, and the seam that answers its questions.
namespace gen {

struct Settings {
  QString folder;
  std::uint64_t seed = 1;
  int places = 3;
  int warehouses = 5;
  int customers = 2000;
  int products = 20000;
  qint64 lines = 1000000;
  int years = 3;
  int cashEntries = 20000;   // in the cash book of place 1, over the last year
  QDate last{2026, 12, 31};  // the last day of trade
  bool server = false;       // the checks again on a copy on the server
  bool billsOnly = false;    // bills added to an existing business, and the checks
};

struct Customer {
  QString code;
  int ocode = 1;
  int part = 1;  // 0 supplier, 1 customer, 2 both
  int priceNo = 0;
};

struct Product {
  QString code;
  QString name;
  QString norm;
  double buyPrice = 0;
  double salePrice = 0;
};

struct Business {
  Settings settings;
  shape::Random random{1};
  std::vector<Customer> customers;
  std::vector<Product> products;
  // Customers that buy from us (`part` 1 or 2) and that sell to us (0 or 2).
  std::vector<int> buyers;
  std::vector<int> sellers;
};

// The master data: places and warehouses through their stores, classes,
// customers and products as their editors write them, opening balances and
// stock, multiple and special prices. False after a message on stderr.
bool MakeMasters(Business& b);

// The slips, receipts and payments of every day, and the month closings of
// all but the last two months.
bool MakeTrade(Business& b);

// The stock rows of every working day, written after the trade: two moves
// between warehouses, a production entry of a product made from raw
// materials (their bills of materials linked first) and a stock
// adjustment, each through its store as the windows write them.
bool MakeStock(Business& b);

// The cash book of place 1 over the last year: its bank accounts, cards and
// accounts, and the entries spread evenly over the days.
bool MakeCashBook(Business& b);

// What the analysis lists read beyond the trade, through the stores and
// the line save: vehicles and their runs, the last month's changes and
// deletions with the edit log on, sample issues and special discounts.
bool MakeAnalysis(Business& b);

// Bills and cheques taken from customers and given to suppliers on the
// working days of the trade already written, with their receipts and
// payments, some taken bills passed on to suppliers; from a random stream
// of `seed`. Days in a closed month get none. False after a message on
// stderr.
bool MakeBills(std::uint64_t seed);

// The first day of trade.
QDate FirstDay(const Settings& s);

}  // namespace gen
