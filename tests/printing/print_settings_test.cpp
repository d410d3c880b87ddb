#include <gtest/gtest.h>

#include "core/settings_table.h"
#include "print_qstring.h"
#include "printing/print_settings.h"
#include "program_fixture.h"

namespace {

using PrintSettingsTest = SeamTest;

// Stored centimetres become the run's offsets in inches and the forms'
// offsets in twelfths and sixths of an inch.
TEST_F(PrintSettingsTest, StoredMarginsBecomeOffsets) {
  struct Case {
    const char* top;  // null: not stored
    const char* left;
    double topInches, leftInches;
  };
  const Case cases[] = {
      {nullptr, nullptr, 0, 0},
      {"1.27", "2.54", 0.5, 1},
      {"-0.3", "0.75", -0.3 / 2.54, 0.75 / 2.54},
      // The number at the start of the text, as the stored texts were always read.
      {"1.5cm", "", 1.5 / 2.54, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top ? c.top : "missing");
    for (short kind : {PrnKindTaxBill, PrnKindDealList}) {
      if (c.top) {
        ASSERT_TRUE(
            WriteSetting(PrnSettingOf(kind, PrnSetting::MarginT), QString::fromUtf8(c.top)));
        ASSERT_TRUE(
            WriteSetting(PrnSettingOf(kind, PrnSetting::MarginL), QString::fromUtf8(c.left)));
      }
      const PrintMargins m = ReadPrintMargins(kind);
      EXPECT_NEAR(m.topInches, c.topInches, 1e-12);
      EXPECT_NEAR(m.leftInches, c.leftInches, 1e-12);
      EXPECT_NEAR(m.formOffsetX(), c.leftInches * 12, 1e-12);
      EXPECT_NEAR(m.formOffsetY(), c.topInches * 6, 1e-12);
    }
  }
}

TEST_F(PrintSettingsTest, KindsNameTheirOwnKeys) {
  struct Case {
    short kind;
    const char* name;
  };
  const Case cases[] = {{0, "세금계산서"}, {1, "거래명세표"}, {2, "DM"}, {3, "A4일반"}};
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    EXPECT_EQ(PrnKindName(c.kind), name);
    EXPECT_EQ(SettingKey(PrnSettingOf(c.kind, PrnSetting::Printer)),
              name + QStringLiteral("_Printer"));
    EXPECT_EQ(SettingKey(PrnSettingOf(c.kind, PrnSetting::MarginT)),
              name + QStringLiteral("_Margin_T"));
    EXPECT_EQ(SettingKey(PrnSettingOf(c.kind, PrnSetting::MarginL)),
              name + QStringLiteral("_Margin_L"));
  }
}

TEST(ParseMarginEntry, TakesSignedDecimalsOnly) {
  struct Case {
    const char* entry;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"-0.3", -0.3}, {" 1.50", 1.5}, {"0.75", 0.75}, {"2", 2},      {".5", 0.5},
      {"+1", 1},      {"", {}},       {"abc", {}},    {"1.5cm", {}}, {"-", {}},
      {"1.2.3", {}},  {" ", {}},      {"1,5", {}},    {"--1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(ParseMarginEntry(QString::fromUtf8(c.entry)), c.value);
  }
}

}  // namespace
