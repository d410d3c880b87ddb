#include <gtest/gtest.h>

#include "business/vat.h"
#include "core/session_options.h"
#include "program_fixture.h"
#include "rules_fixture.h"

using namespace rules_test;

namespace {

class VatTest : public ProgramFolderTest {};

TEST_F(VatTest, TheSplitByModeVatRoundingAndAmountDecimals) {
  const struct {
    int mode;
    int vatRound;
    int amountDecimals;
    double qnt;
    double price;
    double supply;
    double vat;
  } cases[] = {
      {1, 0, 0, 3, 1000, 2727, 273},
      {1, 0, 0, -3, 1000, -2727, -273},  // a return rounds the other way alike
      {1, 0, 2, 1, 100, 90.91, 9.09},    // no binary residue in the VAT
      {1, 0, 2, 3, 33.33, 90.9, 9.09},
      {2, 0, 0, 3, 1005, 3015, 301},
      {2, 1, 0, 3, 1005, 3015, 302},
      {2, 2, 0, 3, 1005, 3015, 302},
      {2, 2, 0, 3, 1000, 3000, 300},  // rounding up leaves a whole VAT as it is
      {2, 0, 0, -3, 1005, -3015, -301},
      {2, 1, 0, -3, 1005, -3015, -302},
      {2, 2, 0, -3, 1005, -3015, -302},
      {2, 0, 2, 1, 12.35, 12.35, 1},  // the added VAT is whole won at any decimals
      {2, 1, 2, 1, 12.35, 12.35, 1},
      {2, 2, 2, 1, 12.35, 12.35, 2},
      {0, 2, 0, 3, 1005, 3015, 0},
      {0, 0, 0, 1.5, 3.3, 5, 0},  // the amount is rounded first
      {0, 0, 2, 1.5, 3.3, 4.95, 0},
  };
  for (const auto& c : cases) {
    g_nVATRound = c.vatRound;
    g_nAmtDec = c.amountDecimals;
    double supply = -1;
    double vat = -1;
    SplitSupplyVAT(c.mode, c.qnt, c.price, supply, vat);
    EXPECT_EQ(supply, c.supply) << c.mode << "/" << c.vatRound << "/" << c.amountDecimals << " "
                                << c.qnt << "x" << c.price;
    EXPECT_EQ(vat, c.vat) << c.mode << "/" << c.vatRound << "/" << c.amountDecimals << " " << c.qnt
                          << "x" << c.price;
  }

  double supply = -1;
  double vat = -2;
  SplitSupplyVAT(7, 3, 1000, supply, vat);
  EXPECT_EQ(supply, -1);
  EXPECT_EQ(vat, -2);
}

TEST_F(VatTest, TheModeComesFromTheCustomerUnlessTheProductIsTaxFree) {
  addCustomer(QStringLiteral("C2"), 1, 1, 2);
  addCustomer(QStringLiteral("C1"), 1, 1, 1);
  addCustomer(QStringLiteral("C0"), 1, 1, 0);
  addProduct(QStringLiteral("TAXED"), QStringLiteral("볼펜"), QString(), 1);
  addProduct(QStringLiteral("FREE"), QStringLiteral("쌀"), QString(), 0);
  const struct {
    const char* customer;
    const char* product;
    int mode;
    double supply;
    double vat;
  } cases[] = {
      {"C2", "TAXED", 2, 3000, 300}, {"C1", "TAXED", 1, 2727, 273},  {"C0", "TAXED", 0, 3000, 0},
      {"C2", "FREE", 0, 3000, 0},    {"C2", "000000", 2, 3000, 300}, {"C1", "000000", 1, 2727, 273},
      {"C9", "TAXED", 0, 3000, 0},  // a customer that is not there
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetVATType(QLatin1String(c.customer), QLatin1String(c.product)), c.mode)
        << c.customer << " " << c.product;
    double supply = 0;
    double vat = 0;
    CalcSupplyVAT(QLatin1String(c.customer), QLatin1String(c.product), 3, 1000, supply, vat);
    EXPECT_EQ(supply, c.supply) << c.customer << " " << c.product;
    EXPECT_EQ(vat, c.vat) << c.customer << " " << c.product;
  }
}

// A printed line's supply amount and VAT split again: with the discount
// folded in they add up to what the customer pays; with the discounts shown
// as one sum the line keeps its stored amounts; the VAT-included switch
// splits a VAT-free line's total. A document without discounts passes dc 0.
TEST(CalcVatInclTest, ResplitsByTheTwoSwitches) {
  const struct {
    bool vatIncluded;
    bool dcAsSum;
    double amount, tax, dc, total;
    double printedAmount, printedTax;
  } cases[] = {
      {false, false, 10000, 1000, 0, 11000, 10000, 1000},        // no discount: as stored
      {false, false, 10000, 1000, 1000, 10000, 9091, 909},       // folded in
      {false, true, 10000, 1000, 1000, 10000, 10000, 1000},      // taken off at the end
      {false, false, 11000, 0, 1000, 10000, 10000, 0},           // VAT-free, folded in
      {false, false, 20000, 2000, 22000, 0, 0, 0},               // discounted to nothing
      {true, false, 11000, 0, 0, 11000, 10000, 1000},            // VAT-free split
      {true, false, 10000, 1000, 0, 11000, 10000, 1000},         // a taxed line stays
      {true, false, 11000, 0, 1000, 10000, 9091, 909},           // folded, then split
      {true, true, 11000, 0, 1000, 10000, 10000, 1000},          // split before the discount
      {true, true, 10000, 1000, 1000, 10000, 10000, 1000},       // a taxed line stays
      {false, false, -10000, -1000, -500, -10500, -9545, -955},  // a return alike
  };
  for (const auto& c : cases) {
    double amount = c.amount, tax = c.tax;
    CalcVatIncl(amount, tax, c.dc, c.total, c.vatIncluded, c.dcAsSum);
    EXPECT_EQ(amount, c.printedAmount) << c.vatIncluded << c.dcAsSum << " " << c.amount << "/"
                                       << c.tax << "/" << c.dc << "/" << c.total;
    EXPECT_EQ(tax, c.printedTax) << c.vatIncluded << c.dcAsSum << " " << c.amount << "/" << c.tax
                                 << "/" << c.dc << "/" << c.total;
  }
}

}  // namespace
