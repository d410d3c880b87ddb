/*
 * Tests the rounding, number formatting and AppendParen helpers against worked values. RoundHalf
 * rounds halves away from zero. RoundUp moves away from zero and RoundDown toward it. A negative
 * decimals count rounds to tens or hundreds. FormatNum rounds halves the same way and lays the
 * result out with the pattern that GetDecFormat builds from the decimals, thousands and show-zero
 * flags.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/numbers.h"

namespace {

TEST(Rounding, WorkedValues) {
  const struct {
    double (*round)(double, int);
    const char* name;
    double value;
    int decimals;
    double expected;
  } cases[] = {
      {RoundHalf, "RoundHalf", 2.5, 0, 3},
      {RoundHalf, "RoundHalf", -2.5, 0, -3},
      {RoundHalf, "RoundHalf", 2.4999, 0, 2},
      {RoundHalf, "RoundHalf", 1.005, 2, 1.01},
      {RoundHalf, "RoundHalf", -1.005, 2, -1.01},
      // Both are just below the half in binary; the decimal text step saves them.
      {RoundHalf, "RoundHalf", 0.285, 2, 0.29},
      {RoundHalf, "RoundHalf", 2.675, 2, 2.68},
      {RoundHalf, "RoundHalf", 1234.5678, 2, 1234.57},
      {RoundHalf, "RoundHalf", 1234, -1, 1230},
      {RoundHalf, "RoundHalf", 1235, -1, 1240},
      {RoundHalf, "RoundHalf", 25, -1, 30},
      {RoundHalf, "RoundHalf", 1106, -1, 1110},
      {RoundHalf, "RoundHalf", 10, 0, 10},
      {RoundHalf, "RoundHalf", 0, 2, 0},
      {RoundUp, "RoundUp", 10.1, 0, 11},
      {RoundUp, "RoundUp", 10.09, 0, 10},
      {RoundUp, "RoundUp", -10.1, 0, -11},
      {RoundUp, "RoundUp", -10.09, 0, -10},
      {RoundUp, "RoundUp", 10.01, 1, 10.1},
      {RoundUp, "RoundUp", 1234, -2, 1300},
      {RoundUp, "RoundUp", 1201, -2, 1200},
      {RoundUp, "RoundUp", 10, 0, 10},
      {RoundDown, "RoundDown", 301.5, 0, 301},
      {RoundDown, "RoundDown", -301.5, 0, -301},
      {RoundDown, "RoundDown", 1.999, 2, 1.99},
      {RoundDown, "RoundDown", 0.29, 2, 0.29},
  };
  // EXPECT_EQ compares doubles exactly, so each result must be the very double that the written
  // decimal literal produces.
  for (const auto& c : cases)
    EXPECT_EQ(c.round(c.value, c.decimals), c.expected)
        << c.name << "(" << c.value << ", " << c.decimals << ")";
}

// Every value typed with one decimal more than kept, halves included, in
// both signs and at several sizes, rounds as the written decimals say: the
// expected figure is worked out on the digits as whole numbers.
TEST(Rounding, HalvesOfTypedDecimalsRoundAwayFromZero) {
  // The bases lie near zero, near a million and near 1.2e11, so halves are checked both where a
  // double has bits to spare and where few are left for the fraction.
  for (const qint64 base : {0LL, 1000000LL, 123456789000LL}) {
    for (qint64 n = base - 30000; n <= base + 30000; ++n) {
      for (const int decimals : {0, 2}) {
        const double scale = decimals == 0 ? 1 : 100;
        const double typed = double(n) / (scale * 10);  // n with decimals + 1 places
        // Integer division rounds the last digit half away from zero. For example, n = -25 with 0
        // decimals gives typed -2.5, magnitude 3 and expected -3. n = 1005 with 2 decimals gives
        // typed 1.005 and expected 1.01.
        const qint64 magnitude = (std::llabs(n) + 5) / 10;
        const double expected = double(n < 0 ? -magnitude : magnitude) / scale;
        ASSERT_EQ(RoundHalf(typed, decimals), expected) << n << " / " << scale * 10;
      }
    }
  }
}

TEST(DecFormat, BuildsThePatternFromTheFlags) {
  const struct {
    int decimals;
    bool thousands;
    bool showZero;
    const char* pattern;
  } cases[] = {
      {2, true, true, "#,##0.00"}, {0, true, false, "#,###"}, {3, false, true, "0.000"},
      {0, false, false, "#"},      {1, false, false, "#.0"},  {-2, true, true, "#,##0"},
  };
  // The thousands flag puts "#,##" before the units. showZero puts 0 in the units place; otherwise
  // it holds "#", so a value below one shows no leading digit. The decimals follow as zeros, and a
  // negative count adds none.
  for (const auto& c : cases)
    EXPECT_EQ(GetDecFormat(c.decimals, c.thousands, c.showZero), QLatin1String(c.pattern))
        << c.decimals << c.thousands << c.showZero;
}

TEST(FormatNum, FormatsWithThePatternOfTheFlags) {
  const struct {
    double value;
    int decimals;
    bool thousands;
    bool showZero;
    const char* text;
  } cases[] = {
      {1234567.891, 0, true, true, "1,234,568"},
      {1234567.891, 2, true, true, "1,234,567.89"},
      {123456, 0, true, true, "123,456"},
      {-123456, 0, true, true, "-123,456"},
      {-1234.5, 0, true, true, "-1,235"},
      {1234, 0, false, true, "1234"},
      {1.005, 2, true, true, "1.01"},
      {999.995, 2, true, true, "1,000.00"},
      {100, 3, false, true, "100.000"},
      {0, 0, true, false, ""},
      {0, 0, true, true, "0"},
      {0.5, 2, true, false, ".50"},
      {0.5, 2, true, true, "0.50"},
      {-0.5, 2, true, false, "-.50"},
      {0.4, 0, true, false, ""},
      {-0.004, 2, true, true, "0.00"},
      // Negative decimals round stored values, the pattern still shows units.
      {1235, -1, true, true, "1,235"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNum(c.value, c.decimals, c.thousands, c.showZero), QLatin1String(c.text))
        << c.value << " / " << c.decimals << c.thousands << c.showZero;
}

TEST(AppendParen, AddsTheExtraValueOnlyWhenThereIsOne) {
  const QString name = QStringLiteral("볼펜");
  // A null variant and an empty string both leave the name alone; 12.0 prints as "12".
  EXPECT_EQ(AppendParen(name, QVariant()), name);
  EXPECT_EQ(AppendParen(name, QVariant(QString())), name);
  EXPECT_EQ(AppendParen(name, QVariant(QStringLiteral("0.7mm"))), QStringLiteral("볼펜(0.7mm)"));
  EXPECT_EQ(AppendParen(name, QVariant(12.0)), QStringLiteral("볼펜(12)"));
}

}  // namespace
