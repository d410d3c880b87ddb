#include <gtest/gtest.h>

#include "pos_fixture.h"

namespace {

// What Enter in the entry box makes of the text.
TEST(PosEntryTest, ShortNumbersAreQuantitiesAndEverythingElseAProduct) {
  struct Case {
    const char* typed;
    PosEntry::Kind kind;
    const char* text;
    double quantity;
  };
  // clang-format off
  const Case cases[] = {
      {"999",      PosEntry::Quantity, "999",     999},
      {"1000",     PosEntry::Product,  "1000",    0},
      {"000123",   PosEntry::Quantity, "000123",  123},
      {"0",        PosEntry::Quantity, "0",       0},
      {"0.5",      PosEntry::Quantity, "0.5",     0.5},
      {"999.9",    PosEntry::Quantity, "999.9",   999.9},
      {"&8801234", PosEntry::Product,  "8801234", 0},
      {"&12",      PosEntry::Quantity, "12",      12},
      {"&",        PosEntry::Product,  "",        0},
      {"",         PosEntry::Product,  "",        0},
      {"12a",      PosEntry::Product,  "12a",     0},
      {"-1",       PosEntry::Product,  "-1",      0},
      {"볼펜",     PosEntry::Product,  "볼펜",    0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const PosEntry e = ParsePosEntry(QString::fromUtf8(c.typed));
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.text, QString::fromUtf8(c.text));
    EXPECT_EQ(e.quantity, c.quantity);
  }
}

TEST(PosEntryTest, DealNumbersShowInTheirGroups) {
  EXPECT_EQ(FormatDealNo(QStringLiteral("050825010001")), QStringLiteral("05-08-25 01 0001"));
  EXPECT_EQ(FormatDealNo(QString()), QString());
}

using ScanTest = PosTest;

// A text that is exactly one product's barcode or code is that product,
// with its price and the VAT of its line for the customer, in one read.
TEST_F(ScanTest, ATextThatIsOneProductsBarcodeOrCodeIsThatProduct) {
  exec(
      "INSERT INTO product_m (code, bcode, name, classcode) VALUES"
      " ('P4', '8804444444444', '숨김', '0101'), ('P5', '8805555555555', '무분류', ''),"
      " ('P6', '8806666666666', '무가격', '0101'), ('P7', 'P8', '바코드가 코드', '0101'),"
      " ('P8', '', '코드', '0101'), ('P9', '8801111111111', '같은 바코드', '0101');"
      "UPDATE product_m SET hidden = 1 WHERE code = 'P4';"
      "INSERT INTO product_d (pcode, ocode, saleprice) VALUES ('P4', 1, 1), ('P5', 1, 1),"
      " ('P6', 2, 1), ('P7', 1, 7), ('P8', 1, 8), ('P9', 1, 9);");
  struct Case {
    const char* text;
    const char* ccode;
    const char* code;  // nullptr: not one product
    double price;
    int vatType;
  };
  // clang-format off
  const Case cases[] = {
      {"8802222222222", "C2", "P2", 2500, 1},
      {"P2",            "C3", "P2", 2500, 2},
      {"8803333333333", "C3", "P3", 1100, 0},  // tax free whoever buys
      {"P1",            "C1", "P1", 1000, 0},
      {"8801111111111", "C1", nullptr, 0, 0},        // two products carry it
      {"P8",            "C1", nullptr, 0, 0},        // one's code, another's barcode
      {"8804444444444", "C1", nullptr, 0, 0},        // hidden
      {"8805555555555", "C1", nullptr, 0, 0},        // no class
      {"8806666666666", "C1", nullptr, 0, 0},        // no prices at this place
      {"880222222222",  "C1", nullptr, 0, 0},
      {"",              "C1", nullptr, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<PosProduct> p =
        FindScannedProduct(QLatin1String(c.text), QLatin1String(c.ccode));
    ASSERT_EQ(p.has_value(), c.code != nullptr);
    if (!p) continue;
    EXPECT_EQ(p->code, QLatin1String(c.code));
    EXPECT_EQ(p->price, c.price);
    EXPECT_EQ(p->vatType, c.vatType);
  }
}

// A line of quantity 1 and its amounts by the VAT rule; a quantity change
// splits them again.
TEST_F(ScanTest, ALinesAmountsFollowItsVatRule) {
  struct Case {
    const char* ccode;
    double supply, vat, total;
  };
  for (const Case& c :
       {Case{"C1", 2200, 0, 2200}, Case{"C2", 2000, 200, 2200}, Case{"C3", 2200, 220, 2420}}) {
    SCOPED_TRACE(c.ccode);
    exec("UPDATE product_d SET saleprice = 1100 WHERE pcode = 'P1'");
    PosLine line = NewPosLine(*FindScannedProduct(QStringLiteral("P1"), QLatin1String(c.ccode)), 2);
    EXPECT_EQ(line.qnt, 1);
    EXPECT_EQ(line.scode, 2);
    EXPECT_FALSE(line.stored());
    SetLineQnt(line, 2);
    EXPECT_EQ(line.amount, c.supply);
    EXPECT_EQ(line.tax, c.vat);
    EXPECT_EQ(line.total(), c.total);
  }
}

}  // namespace
