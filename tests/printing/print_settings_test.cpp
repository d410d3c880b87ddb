#include <gtest/gtest.h>

#include <QFile>

#include "core/settings_table.h"
#include "print_qstring.h"
#include "printing/print_settings.h"
#include "printing/printers.h"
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

// A kind prints on its own printer or, while that is not installed, on the
// current one: without either there is nothing to print on.
TEST_F(PrintSettingsTest, AKindHasAPrinterWhenItsOwnOrTheCurrentOneIsInstalled) {
  const struct {
    const char* what;
    QStringList installed;
    const char* current;
    const char* own;
    bool has;
  } cases[] = {
      {"none installed", {}, "", "", false},
      {"the current one", {"사무실", "창고"}, "사무실", "", true},
      {"its own, the current one gone", {"창고"}, "사무실", "창고", true},
      {"its own gone, the current one there", {"사무실"}, "사무실", "창고", true},
      {"neither", {"영업부"}, "사무실", "창고", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seam.printers = c.installed;
    seam.defaultPrinter = QString::fromUtf8(c.current);
    ForgetCurrentPrinter();
    ASSERT_TRUE(
        WriteSetting(PrnSettingOf(PrnKindDealList, PrnSetting::Printer), QString::fromUtf8(c.own)));
    EXPECT_EQ(HasPrinterFor(PrnKindDealList), c.has);
  }
}

// The seal prints while its file can be read; a file moved away leaves the
// document without it, told once, with the path.
TEST_F(PrintSettingsTest, ASealThatCannotBeReadIsLeftOffAndTold) {
  const QString there = dir->filePath(QStringLiteral("도장.png"));
  QFile file(there);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("seal");
  file.close();
  const QString gone = dir->filePath(QStringLiteral("옮긴도장.png"));
  const struct {
    QString stored, printed;
    bool told;
  } cases[] = {{QString(), QString(), false}, {there, there, false}, {gone, QString(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    seam.clear();
    EXPECT_EQ(SealToPrint(c.stored), c.printed);
    ASSERT_EQ(seam.boxes.size(), c.told ? 1 : 0);
    if (c.told) {
      EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("도장 없이 인쇄합니다")));
      EXPECT_TRUE(seam.boxes[0].text.contains(gone));
    }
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
