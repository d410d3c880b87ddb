/*
 * Drives the margin and printer-selection dialogs through their widgets as a user would, then
 * checks what the settings file holds and which messages and boxes the seam recorded. The fixture
 * installs three printers with one default and forgets the current printer before and after each
 * test, so no choice carries over between tests. configKeys reads the settings file directly, and
 * tests compare its snapshots taken before and after to prove which keys changed. Each case loop
 * resets the settings it relies on before it builds a fresh dialog.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QTest>
#include <functional>

#include "common/ui/TextField.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "platform/settings_store.h"
#include "print_qstring.h"
#include "printing/print_settings.h"
#include "printing/printers.h"
#include "printing/ui/FrmPrn_margin.h"
#include "printing/ui/FrmPrn_selPRT.h"
#include "program_fixture.h"
#include "window_driver.h"

namespace {

class PrintDialogsTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    // These are the installed printers the selection dialog lists, in this order; the default "창고
    // 도트" is row 1 and is what gets preselected when no saved printer matches.
    seam.printers = {QStringLiteral("사무실 레이저"), QStringLiteral("창고 도트"),
                     QStringLiteral("영업부 잉크젯")};
    seam.defaultPrinter = QStringLiteral("창고 도트");
    // Clearing the current printer lets the default above decide the preselection; TearDown
    // repeats it so the next test starts from the same state.
    ForgetCurrentPrinter();
  }
  void TearDown() override {
    ForgetCurrentPrinter();
    SeamTest::TearDown();
  }

  // Every key of the program's settings file under "Config", with its value.
  QMap<QString, QString> configKeys() {
    QMap<QString, QString> keys;
    QFile file(SettingsFile(g_sAppName));
    // A missing or unreadable file gives an empty map, which compares equal to any other empty
    // snapshot.
    if (!file.open(QIODevice::ReadOnly)) return keys;
    bool inConfig = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
      const QString l = line.trimmed();
      // Every section header resets the flag, so only lines between "[Config]" and the next header
      // are collected.
      if (l.startsWith(QLatin1Char('['))) {
        inConfig = l == QStringLiteral("[Config]");
      } else if (inConfig && l.contains(QLatin1Char('='))) {
        // section(…, 1) keeps everything after the first '=', so "a=b=c" stores key "a" with value
        // "b=c"; a repeated key keeps its last value.
        keys.insert(l.section(QLatin1Char('='), 0, 0), l.section(QLatin1Char('='), 1));
      }
    }
    return keys;
  }

  static void typeInto(FrmPrn_margin& dialog, int index, const QString& text) {
    // Fields are found by the object name "htInput(N)", with index 0 used as the top margin and 1
    // as the left; the ASSERT only returns from this helper, not from the calling test.
    auto* field = dialog.findChild<TextField*>(QStringLiteral("htInput(%1)").arg(index));
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::TabFocusReason);
    // Selecting all and deleting empties the prefilled value, so the typed text replaces it rather
    // than being appended to it.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    WindowDriver::typeText(field, text);
  }
};

// What each pair of entries stores: numbers as plain decimals, anything
// else nothing at all, with the program's message.
TEST_F(PrintDialogsTest, MarginEntriesAreStoredAsNumbersOrRefused) {
  struct Case {
    const char* top;
    const char* left;
    const char* storedTop;  // null: refused, the stored values stay
    const char* storedLeft;
  };
  // Accepted entries are normalised, so " 1.50" is stored as "1.5"; an empty entry, letters, or a
  // unit suffix such as "1.5cm" refuses the whole pair even when the other entry is valid.
  const Case cases[] = {
      {"-0.3", " 1.50", "-0.3", "1.5"}, {"0.75", "2", "0.75", "2"},
      {"", "1", nullptr, nullptr},      {"abc", "1", nullptr, nullptr},
      {"1", "abc", nullptr, nullptr},   {"1.5cm", "0", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.top) + " / " + c.left);
    // Both margins are rewritten each round, because an accepted case changes them and the refusal
    // branch expects the 0.4 / 0.6 baseline.
    ASSERT_TRUE(WriteSetting(Setting::DealListMarginT, QStringLiteral("0.4")));
    ASSERT_TRUE(WriteSetting(Setting::DealListMarginL, QStringLiteral("0.6")));
    // Emptying the recorded notices and boxes makes the per-case counts below exact.
    seam.clear();
    FrmPrn_margin dialog;
    dialog.InitForm(PrnKindDealList);
    dialog.show();
    EXPECT_EQ(dialog.findChild<TextField*>(QStringLiteral("htInput(0)"))->text(),
              QStringLiteral("0.4"));
    typeInto(dialog, 0, QString::fromUtf8(c.top));
    typeInto(dialog, 1, QString::fromUtf8(c.left));
    WindowDriver::click(&dialog, QStringLiteral("btnOK"));
    if (c.storedTop) {
      EXPECT_EQ(ReadSetting(Setting::DealListMarginT), QString::fromUtf8(c.storedTop));
      EXPECT_EQ(ReadSetting(Setting::DealListMarginL), QString::fromUtf8(c.storedLeft));
      EXPECT_EQ(seam.notices, QStringList{QStringLiteral("여백설정이 적용 되었습니다.")});
      EXPECT_TRUE(seam.boxes.isEmpty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    } else {
      EXPECT_EQ(ReadSetting(Setting::DealListMarginT), QStringLiteral("0.4"));
      EXPECT_EQ(ReadSetting(Setting::DealListMarginL), QStringLiteral("0.6"));
      ASSERT_EQ(seam.boxes.size(), 1);
      EXPECT_EQ(seam.boxes[0].text, QStringLiteral("여백은 숫자만 입력가능합니다."));
      // A refused entry leaves the dialog open, so the user can correct it.
      EXPECT_TRUE(dialog.isVisible());
    }
  }
}

// The printer in use is chosen when the dialog opens, unless the kind's
// saved printer is still installed.
TEST_F(PrintDialogsTest, ThePrinterInUseOrTheSavedOneIsPreselected) {
  struct Case {
    const char* saved;  // null: none saved
    const char* selected;
  };
  // A saved printer that is no longer installed falls back to the default, and so does "영업부",
  // which is only a prefix of an installed name.
  const Case cases[] = {
      {nullptr, "창고 도트"},
      {"영업부 잉크젯", "영업부 잉크젯"},
      {"없어진 프린터", "창고 도트"},
      {"영업부", "창고 도트"},  // names compare exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? c.saved : "none saved");
    // Removing the file keeps the previous case's saved printer from leaking into the "none saved"
    // case.
    QFile::remove(SettingsFile(g_sAppName));
    if (c.saved) {
      ASSERT_TRUE(WriteSetting(Setting::TaxBillPrinter, QString::fromUtf8(c.saved)));
    }
    FrmPrn_selPRT dialog;
    dialog.InitForm(PrnKindTaxBill);
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), QString::fromUtf8(c.selected));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("프린터 드라이버 선택 세금계산서"));
    WindowDriver::click(&dialog, QStringLiteral("btnOK"));
    // OK writes whichever row is current, so the default is stored even when the user changed
    // nothing.
    EXPECT_EQ(ReadSetting(Setting::TaxBillPrinter), QString::fromUtf8(c.selected));
  }
}

// OK by the button, a double-click or Enter in the list stores the entry;
// with no printer installed OK keeps the saved choice.
TEST_F(PrintDialogsTest, ChoosingAPrinterAndChoosingNone) {
  struct Case {
    const char* how;
    std::function<void(QListWidget*, FrmPrn_selPRT&)> choose;
  };
  // The button accepts the preselected default, while the other two ways pick row 2, "영업부 잉크젯".
  const Case cases[] = {
      {"button",
       [](QListWidget*, FrmPrn_selPRT& d) { WindowDriver::click(&d, QStringLiteral("btnOK")); }},
      {"double-click",
       [](QListWidget* list, FrmPrn_selPRT&) {
         const QPoint at = list->visualItemRect(list->item(2)).center();
         // The single click selects row 2 before the double-click on the same point accepts it.
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
       }},
      {"Enter",
       [](QListWidget* list, FrmPrn_selPRT&) {
         list->setFocus(Qt::TabFocusReason);
         // Down moves from the preselected row 1 to row 2, and Return accepts that row.
         QTest::keyClick(list, Qt::Key_Down);
         QTest::keyClick(list, Qt::Key_Return);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    QFile::remove(SettingsFile(g_sAppName));
    FrmPrn_selPRT dialog;
    dialog.InitForm(PrnKindDealList);
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("List1"));
    c.choose(list, dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadSetting(Setting::DealListPrinter), std::string(c.how) == "button"
                                                         ? QStringLiteral("창고 도트")
                                                         : QStringLiteral("영업부 잉크젯"));
  }

  // With no printer installed, OK still accepts, and the value saved by the last loop case stays
  // in place.
  seam.printers.clear();
  seam.defaultPrinter.clear();
  ForgetCurrentPrinter();
  FrmPrn_selPRT dialog;
  dialog.InitForm(PrnKindDealList);
  dialog.show();
  WindowDriver::click(&dialog, QStringLiteral("btnOK"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ReadSetting(Setting::DealListPrinter), QStringLiteral("영업부 잉크젯"));
}

// Cancel in either dialog writes nothing, whatever was typed or chosen.
TEST_F(PrintDialogsTest, CancelWritesNothing) {
  ASSERT_TRUE(WriteSetting(Setting::DealListMarginT, QStringLiteral("0.4")));
  // The margin is written first so that the file exists and the snapshot is not empty.
  const QMap<QString, QString> before = configKeys();
  {
    FrmPrn_margin dialog;
    dialog.InitForm(PrnKindDealList);
    dialog.show();
    typeInto(dialog, 0, QStringLiteral("2"));
    typeInto(dialog, 1, QStringLiteral("3"));
    WindowDriver::click(&dialog, QStringLiteral("btnCancel"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  {
    FrmPrn_selPRT dialog;
    dialog.InitForm(PrnKindDealList);
    dialog.show();
    // The selection is changed before Cancel to show that even a changed choice is not stored.
    dialog.findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(0);
    WindowDriver::click(&dialog, QStringLiteral("btnCancel"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_EQ(configKeys(), before);
  EXPECT_TRUE(seam.notices.isEmpty());
}

// The statement's dialogs write the statement's keys and no other; the
// tax invoice's stay as they were.
TEST_F(PrintDialogsTest, EachKindWritesOnlyItsOwnKeys) {
  // The tax invoice keys are seeded so that any write by the statement dialogs to them would show
  // up in the comparison.
  ASSERT_TRUE(WriteSetting(Setting::TaxBillPrinter, QStringLiteral("사무실 레이저")));
  ASSERT_TRUE(WriteSetting(Setting::TaxBillMarginT, QStringLiteral("0.2")));
  const QMap<QString, QString> before = configKeys();
  {
    FrmPrn_margin dialog;
    dialog.InitForm(PrnKindDealList);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("여백설정 거래명세표"));
    WindowDriver::shot(&dialog, QStringLiteral("FrmPrn_margin"));
    typeInto(dialog, 0, QStringLiteral("-0.5"));
    typeInto(dialog, 1, QStringLiteral("1.25"));
    WindowDriver::click(&dialog, QStringLiteral("btnOK"));
  }
  {
    FrmPrn_selPRT dialog;
    dialog.InitForm(PrnKindDealList);
    dialog.show();
    WindowDriver::shot(&dialog, QStringLiteral("FrmPrn_selPRT"));
    dialog.findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(2);
    WindowDriver::click(&dialog, QStringLiteral("btnOK"));
  }
  QMap<QString, QString> after = configKeys();
  QStringList changed;
  // This loop counts keys that are new or changed; a new key appears because before.value()
  // returns an empty string for a key it lacks.
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (before.value(it.key()) != it.value()) changed << it.key();
  changed.sort();
  EXPECT_EQ(changed, (QStringList{QStringLiteral("거래명세표_Margin_L"),
                                  QStringLiteral("거래명세표_Margin_T"),
                                  QStringLiteral("거래명세표_Printer")}));
  // The reverse loop catches keys that were removed or altered, which the loop above cannot see.
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
  const PrintMargins margins = ReadPrintMargins(PrnKindDealList);
  // Margins are typed in centimetres and read back in inches: -0.5 cm becomes -0.5 / 2.54 ≈
  // -0.19685 in.
  EXPECT_NEAR(margins.topInches, -0.5 / 2.54, 1e-12);
  EXPECT_NEAR(margins.leftInches, 1.25 / 2.54, 1e-12);
}

}  // namespace
