/*
 * Tests the statement options dialog against the stored settings: which paper item a stored code
 * selects, which settings are written at once and which only by the print button, the size-width
 * range check, options enabled only by others, and the printer label, account note, seal image and
 * paper-order page. The fixture gives the seam two printers with "창고 도트" as default and clears the
 * current printer before and after each test. Helpers read the raw settings file, find named
 * children, and retype a field's text through the keyboard. Dialog results are 0 for cancel, 1 for
 * print and 2 for skip.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "documents/statements/statement_options.h"
#include "documents/statements/ui/FrmPrn_saleopt.h"
#include "platform/settings_store.h"
#include "print_qstring.h"
#include "printing/printers.h"
#include "program_fixture.h"
#include "window_driver.h"

namespace {

class StatementOptionsTest : public SeamTest {
 protected:
  // With no printer stored, the dialog's label shows this seam default. Clearing the current
  // printer at both ends keeps one test's choice from reaching the next.
  void SetUp() override {
    SeamTest::SetUp();
    seam.printers = {QStringLiteral("사무실 레이저"), QStringLiteral("창고 도트")};
    seam.defaultPrinter = QStringLiteral("창고 도트");
    ForgetCurrentPrinter();
  }
  void TearDown() override {
    ForgetCurrentPrinter();
    SeamTest::TearDown();
  }

  // Gives an empty string when the file cannot be opened, so the before and after comparison still
  // works when no settings file exists yet.
  static QString settingsText() {
    QFile file(SettingsFile(g_sAppName));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // A missing child is reported by its object name, but EXPECT_NE does not stop the test, so null
  // is still returned to the caller.
  template <typename T>
  static T* child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Focus, select all and Delete empty the field first, so the typed text replaces the old value
  // instead of being added to it.
  static void typeInto(TextField* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    WindowDriver::typeText(field, text);
  }
};

// The paper list offers the ten papers in their order; a stored code
// selects its item (so "7" the fifth), an empty or unknown one the first.
TEST_F(StatementOptionsTest, TheStoredPaperSelectsItsItem) {
  // The list order differs from the code order: "7" selects item 4 and "4" selects item 6. "12",
  // "-1" and the non-number "가" all fall back to item 0.
  const struct {
    const char* stored;
    int index;
  } cases[] = {{"", 0},  {"0", 0},  {"1", 1},  {"7", 4}, {"4", 6},
               {"9", 9}, {"12", 0}, {"-1", 0}, {"가", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(WriteSetting(Setting::DealListPaperStyle, QString::fromUtf8(c.stored)));
    FrmPrn_saleopt dialog;
    auto* combo = child<QComboBox>(dialog, "cmbPaperStyle");
    ASSERT_EQ(combo->count(), 10);
    EXPECT_EQ(combo->itemText(4), QStringLiteral("『 A4 전체 21라인 』양식지"));
    EXPECT_EQ(combo->itemText(9), QStringLiteral("『 영수증 프린터(8cm 롤지) 』"));
    EXPECT_EQ(combo->currentIndex(), c.index);
    // The item's data is its code, so the stored options must read back as the item shown, even
    // when a bad stored code fell back to the first item.
    EXPECT_EQ(ReadStatementOptions().paperStyle, combo->currentData().toInt());
  }
}

// Opening the dialog stores nothing; a box ticked and the dialog cancelled
// keeps the box's key; "발행 넘김" keeps the fixed date as it was, "발행 F7"
// (the button or the key) stores it, or empty when not ticked.
TEST_F(StatementOptionsTest, WhatIsStoredWhenAndWhatEachButtonAnswers) {
  // A stored fixed date starts chkPrnDateCust ticked and fills hdDate(0) with that date.
  ASSERT_TRUE(WriteSetting(Setting::DealListDateCust, QStringLiteral("2026-05-20")));
  const QString before = settingsText();
  {
    FrmPrn_saleopt dialog;
    dialog.show();
    EXPECT_TRUE(child<QCheckBox>(dialog, "chkPrnDateCust")->isChecked());
    EXPECT_EQ(child<DateField>(dialog, "hdDate(0)")->text(), QStringLiteral("2026-05-20"));
    WindowDriver::click(&dialog, QStringLiteral("btnClose"));
    EXPECT_EQ(dialog.Result(), 0);
  }
  // Showing the dialog and cancelling it left the settings file byte for byte the same.
  EXPECT_EQ(settingsText(), before);

  const struct {
    const char* what;
    std::function<void(FrmPrn_saleopt&)> close;
    int result;
    const char* fixedDate;
  } cases[] = {
      {"cancel", [](FrmPrn_saleopt& d) { WindowDriver::click(&d, QStringLiteral("btnClose")); }, 0,
       "2026-05-20"},
      {"발행 넘김",
       [](FrmPrn_saleopt& d) { WindowDriver::click(&d, QStringLiteral("btnIgnorePrint")); }, 2,
       "2026-05-20"},
      {"발행 F7", [](FrmPrn_saleopt& d) { WindowDriver::click(&d, QStringLiteral("btnPrint")); }, 1,
       "2026-06-01"},
      {"F7 with the date unticked",
       [](FrmPrn_saleopt& d) {
         // The date box is unticked before F7, so print stores an empty fixed date. The dialog is
         // made active so the key press reaches it.
         child<QCheckBox>(d, "chkPrnDateCust")->click();
         QApplication::setActiveWindow(&d);
         WindowDriver::press(&d, Qt::Key_F7);
       },
       1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both settings are reset in every case because the previous case changed them.
    ASSERT_TRUE(WriteSetting(Setting::DealListDateCust, QStringLiteral("2026-05-20")));
    ASSERT_TRUE(WriteSetting(Setting::DealListTwoCopies, QStringLiteral("0")));
    FrmPrn_saleopt dialog;
    dialog.show();
    // Ticking two copies is stored at once, before any button is pressed, and it stays stored
    // however the dialog closes.
    child<QCheckBox>(dialog, "chkTwoCopy")->click();
    EXPECT_EQ(ReadSetting(Setting::DealListTwoCopies), QStringLiteral("1"));
    // Setting the date only changes the field. Only the print path stores it, so cancel and "발행
    // 넘김" still read back 2026-05-20.
    child<DateField>(dialog, "hdDate(0)")->setText(QStringLiteral("2026-06-01"));
    c.close(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Result(), c.result);
    EXPECT_EQ(ReadSetting(Setting::DealListTwoCopies), QStringLiteral("1"));
    EXPECT_EQ(ReadSetting(Setting::DealListDateCust), QString::fromUtf8(c.fixedDate));
  }
}

// The size column's width: a whole number from 2 to 40, checked as the
// field is left; anything else gets the message and stores nothing.
TEST_F(StatementOptionsTest, SizeWidthOutsideTwoToFortyIsRefused) {
  const struct {
    const char* typed;
    const char* stored;  // null: refused
  } cases[] = {{"1", nullptr}, {"41", nullptr}, {"2", "2"}, {"40", "40"}, {"", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Clearing the seam drops the previous case's message boxes, so boxTexts holds only this
    // case's message.
    seam.clear();
    ASSERT_TRUE(WriteSetting(Setting::DealListNormLen, QStringLiteral("20")));
    // DealListSplitNorm "1" is what enables htNormLen, which the next assert checks.
    ASSERT_TRUE(WriteSetting(Setting::DealListSplitNorm, QStringLiteral("1")));
    FrmPrn_saleopt dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* field = child<TextField>(dialog, "htNormLen");
    ASSERT_TRUE(field->isEnabled());
    typeInto(field, QString::fromUtf8(c.typed));
    // Leaving the field with Tab runs the range check. Both the empty entry and the bounds 1 and
    // 41 are refused.
    QTest::keyClick(field, Qt::Key_Tab);
    if (c.stored) {
      EXPECT_TRUE(seam.boxes.isEmpty());
      EXPECT_EQ(ReadSetting(Setting::DealListNormLen), QString::fromUtf8(c.stored));
    } else {
      EXPECT_EQ(seam.boxTexts(),
                QStringList{"입력된 규격길이가 범위를 벗어납니다. 2 ~ 40 사이의 값을 입력하세요."});
      EXPECT_EQ(ReadSetting(Setting::DealListNormLen), QStringLiteral("20"));
    }
  }
}

// Options that only mean something with another: the serial and the fixed
// date with the date, the previous-balance method with the receivables, the
// size width with the size column; unticking keeps their stored values.
// Without box management the box/piece option is not offered.
TEST_F(StatementOptionsTest, DependentOptionsAndTheBoxOption) {
  ASSERT_TRUE(WriteSetting(Setting::DealListPrnSerial, QStringLiteral("1")));
  FrmPrn_saleopt dialog;
  dialog.show();
  auto* date = child<QCheckBox>(dialog, "chkPrnDate");
  ASSERT_TRUE(date->isChecked());
  EXPECT_TRUE(child<QCheckBox>(dialog, "chkPrnSerial")->isEnabled());
  date->click();
  // Unticking the date disables the serial and fixed-date boxes and stores PrnDate "0" at once.
  // The serial's own stored "1" is kept.
  EXPECT_FALSE(child<QCheckBox>(dialog, "chkPrnSerial")->isEnabled());
  EXPECT_FALSE(child<QCheckBox>(dialog, "chkPrnDateCust")->isEnabled());
  EXPECT_EQ(ReadSetting(Setting::DealListPrnDate), QStringLiteral("0"));
  EXPECT_EQ(ReadSetting(Setting::DealListPrnSerial), QStringLiteral("1"));

  // The radio stays disabled until ChkNonKum is clicked. Its choice is then stored on the click.
  EXPECT_FALSE(child<QRadioButton>(dialog, "optPrevBalance(1)")->isEnabled());
  child<QCheckBox>(dialog, "ChkNonKum")->click();
  child<QRadioButton>(dialog, "optPrevBalance(1)")->click();
  EXPECT_EQ(ReadSetting(Setting::DealListPrevBalance), QStringLiteral("1"));
  // The size width stays disabled here because DealListSplitNorm was not stored as "1" in this
  // test.
  EXPECT_FALSE(child<TextField>(dialog, "htNormLen")->isEnabled());
  EXPECT_FALSE(child<QCheckBox>(dialog, "chkPrnBox")->isVisible());

  // The global is read when a dialog is built, so only this second dialog shows chkPrnBox. It also
  // reopens with the stored prev-balance choice ticked.
  g_nBoxUse = 1;
  FrmPrn_saleopt boxes;
  boxes.show();
  EXPECT_TRUE(child<QCheckBox>(boxes, "chkPrnBox")->isVisible());
  EXPECT_TRUE(child<QRadioButton>(boxes, "optPrevBalance(1)")->isChecked());
  WindowDriver::shot(&boxes, QStringLiteral("FrmPrn_saleopt_boxes"));
}

// The printer label, the account note kept as it is left, the seal chosen,
// shown and deleted (asked first; the file stays), and the paper-order page
// opened from the configured host.
TEST_F(StatementOptionsTest, PrinterAccountSealAndPaperPage) {
  const QString seal = dir->filePath(QStringLiteral("seal.png"));
  QImage picture(60, 60, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(seal));
  {
    FrmPrn_saleopt dialog;
    dialog.show();
    EXPECT_EQ(child<QLabel>(dialog, "Label2")->text(), QStringLiteral("프린터: 창고 도트"));
    // The paper-order button is disabled while no PaperEnquiryWeb host is stored. The second
    // dialog, opened after that host is written, clicks it.
    EXPECT_FALSE(child<QPushButton>(dialog, "btnPaperSample")->isEnabled());

    QApplication::setActiveWindow(&dialog);
    auto* account = child<TextField>(dialog, "htBBookNo");
    typeInto(account, QStringLiteral("123-45"));
    QTest::keyClick(account, Qt::Key_Return);
    QApplication::processEvents();  // Enter moves on through the event queue
    EXPECT_EQ(ReadSetting(Setting::DealListBBookNo), QStringLiteral("123-45"));

    // The seam answers the file dialog with the seal's path, so cmdSeal stores that path without a
    // real file picker.
    seam.answerFile(seal);
    WindowDriver::click(&dialog, QStringLiteral("cmdSeal"));
    EXPECT_EQ(ReadSetting(Setting::DealListSealPath), seal);
    auto* thumb = child<QLabel>(dialog, "imgPic");
    auto* full = child<QLabel>(dialog, "picSign");
    EXPECT_FALSE(thumb->pixmap().isNull());
    QTest::mouseClick(thumb, Qt::LeftButton);
    EXPECT_TRUE(full->isVisible());
    // Answering No keeps the stored path. Answering Yes clears the path, empties the thumbnail and
    // hides the full view, but leaves the file on disk.
    seam.answer(vbNo);
    QTest::keyClick(full, Qt::Key_Delete);
    EXPECT_EQ(ReadSetting(Setting::DealListSealPath), seal);
    seam.answer(vbYes);
    QTest::keyClick(full, Qt::Key_Delete);
    EXPECT_EQ(ReadSetting(Setting::DealListSealPath), QString());
    EXPECT_TRUE(thumb->pixmap().isNull());
    EXPECT_FALSE(full->isVisible());
    EXPECT_TRUE(QFile::exists(seal));
    // Each Delete asked once, so there are two boxes. The second is the confirmation that was
    // answered Yes.
    ASSERT_EQ(seam.boxes.size(), 2);
    EXPECT_EQ(seam.boxes[1].title, QStringLiteral("공급자도장 삭제"));
    EXPECT_TRUE(seam.boxes[1].text.startsWith(QStringLiteral("공급자도장을 삭제하시겠습니까?")));
  }
  ASSERT_TRUE(WriteSetting(Setting::DealListPrinter, QStringLiteral("사무실 레이저")));
  ASSERT_TRUE(WriteSetting(Setting::PaperEnquiryWeb, QStringLiteral("www.example.kr/")));
  FrmPrn_saleopt dialog;
  dialog.show();
  EXPECT_EQ(child<QLabel>(dialog, "Label2")->text(), QStringLiteral("프린터: 사무실 레이저"));
  WindowDriver::click(&dialog, QStringLiteral("btnPaperSample"));
  EXPECT_EQ(seam.documents, QStringList{"http://www.example.kr/order_buy.php"});
  WindowDriver::shot(&dialog, QStringLiteral("FrmPrn_saleopt"));
}

}  // namespace
