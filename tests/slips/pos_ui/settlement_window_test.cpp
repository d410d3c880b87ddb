// The settlement window and the card approvals as the counter meets them:
// nothing handed over settles nothing, and the approvals an earlier run
// left without a receipt are shown as the counter opens.
#include <QFile>
#include <QLabel>
#include <QThread>

#include "app/windows.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/options.h"
#include "core/settings_table.h"
#include "main_window_start.h"
#include "platform/card_terminal.h"
#include "slips/pos/approval_journal.h"
#include "slips/pos/ui/FrmSlip_pos.h"
#include "slips/pos/ui/FrmSlip_posrecv.h"
#include "test_database.h"
#include "tests/printing/recorded_output.h"
#include "tests/slips/pos/pos_fixture.h"

namespace {

// The counter's customers and products (kPosRows) with C1 as the default
// customer of place 1, the card terminal's stand-in with terminal number
// "123", the drawer writing into a file and the receipts recorded.
class SettlementWindowTest : public MenuWindowTest<FrmSlip_pos> {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    RegisterAppWindows();
    g_iOCode = 1;
    exec(kPosRows);
    exec(
        "INSERT INTO invn_real (ocode, scode, pcode, qnt) SELECT 1, 1, code, 0 FROM product_m"
        " WHERE code <> '000000';");
    ASSERT_TRUE(SetOption(QStringLiteral("POS_CCODE_1"), QStringLiteral("C1")));
    qputenv("BELMOOR_TEST_CARD_LOG", dir->filePath(QStringLiteral("card.log")).toLocal8Bit());
    qunsetenv("BELMOOR_TEST_CARD_MODE");
    ASSERT_TRUE(
        WriteSetting(Setting::CardTerminalLibrary, QStringLiteral(BELMOOR_TEST_CARD_LIBRARY)));
    ASSERT_TRUE(WriteSetting(Setting::PosTerminalNo, QStringLiteral("123     ")));
    ASSERT_TRUE(WriteSetting(Setting::CashDrawerDevice, drawer()));
    output = std::make_unique<RecordedOutput>();
  }
  void TearDown() override {
    while (CardTerminal::busy()) QThread::msleep(1);
    qunsetenv("BELMOOR_TEST_CARD_LOG");
    MenuWindowTest::TearDown();
    output.reset();
  }

  FrmSlip_pos* openCounter() {
    return openFromMenu(QStringLiteral("mnuPOS"), QStringLiteral("FrmSlip_pos"));
  }
  static void scan(const QString& text) {
    typeText(text);
    key(Qt::Key_Return);
  }
  QString dealNo() const { return window->findChild<QLabel*>(QStringLiteral("lblSaleNo"))->text(); }
  QString drawer() const { return dir->filePath(QStringLiteral("drawer")); }

  std::unique_ptr<RecordedOutput> output;
};

// 입금액 left empty or typed as 0 is refused by "확인" and by "간이
// 영수증" with the message of a card of 0: no receipt, no drawer, the
// window open; the deal stays stored and unpaid.
TEST_F(SettlementWindowTest, NothingHandedOverSettlesNothing) {
  ASSERT_TRUE(WriteSetting(Setting::PosOpenCashDrawer, QStringLiteral("1")));
  ASSERT_TRUE(openCounter());
  scan(QStringLiteral("P1"));
  then([this](QDialog* d) {
    auto* recv = qobject_cast<FrmSlip_posrecv*>(d);
    ASSERT_TRUE(recv);
    for (const char* typed : {"", "0"}) {
      for (const char* button : {"btnOK", "btnRcpt"}) {
        SCOPED_TRACE(std::string("입금액 \"") + typed + "\", " + button);
        seam.clear();
        WindowDriver::type(recv, 0, QLatin1String(typed));
        WindowDriver::click(recv, QLatin1String(button));
        EXPECT_EQ(seam.boxTexts(), QStringList{NothingToApproveText()});
        EXPECT_TRUE(recv->isVisible());
        EXPECT_EQ(count(QStringLiteral("receive")), 0);
      }
    }
    WindowDriver::click(recv, QStringLiteral("btnClose"));
  });
  key(Qt::Key_F5);
  EXPECT_TRUE(modal.allServed());
  EXPECT_EQ(count(QStringLiteral("receive")), 0);
  EXPECT_EQ(count(QStringLiteral("sale")), 1);
  EXPECT_NE(dealNo(), QStringLiteral("신규 등록중"));
  EXPECT_FALSE(QFile::exists(drawer()));
  EXPECT_TRUE(output->delivered.empty());
}

// An approval left from an earlier run without its receipt is shown as the
// counter opens, and stays until the cashier says it is dealt with.
TEST_F(SettlementWindowTest, TheCounterOpensWithTheApprovalsLeftWithoutAReceipt) {
  const JournaledApproval left{QStringLiteral("261211010003"), QStringLiteral("7000"),
                               QStringLiteral("55556666"), QStringLiteral("2026-12-11 19:40:12")};
  ASSERT_TRUE(JournalApproval(left));
  seam.answer(vbNo);
  ASSERT_TRUE(openCounter());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral(
      "거래번호 26-12-11 01 0003, 금액 7,000, 승인번호 55556666, 2026-12-11 19:40:12")))
      << seam.boxes[0].text.toStdString();
  EXPECT_EQ(ReadApprovalJournal(), std::vector<JournaledApproval>{left});
}

}  // namespace
