// The counter as a cashier meets it: opened from the menu, rung up in its
// entry box with the keyboard, settled in its settlement window (cash, card
// through the terminal's stand-in, cash receipt), a stored deal reopened
// through its picker, moved and printed again; the question that keeps
// unsaved lines from being dropped; nothing handed over settles nothing, and
// the card approvals an earlier run left without a receipt are shown as the
// counter opens.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QThread>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "main_window_start.h"
#include "masterdata/ui/DocPickForm.h"
#include "platform/card_terminal.h"
#include "slips/pos/approval_journal.h"
#include "slips/pos/card_approval.h"
#include "slips/pos/ui/FrmSlip_pos.h"
#include "slips/pos/ui/FrmSlip_posrecv.h"
#include "test_database.h"
#include "tests/printing/recorded_output.h"
#include "tests/slips/pos/pos_fixture.h"

namespace {

const QString kCard = QStringLiteral("4111111111111111=2512");

// The sample business with the counter's customers and products (kPosRows),
// the default customer of place 1 set to C1 "POS판매" (no VAT), the card
// terminal's stand-in with terminal number "123", the drawer writing into
// a file, and the printed receipts recorded.
class CounterWindowTest : public MenuWindowTest<FrmSlip_pos> {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    RegisterAppWindows();
    g_iOCode = 1;
    exec(kPosRows);
    // The product search lists products with stock rows, as the product
    // editor saves them.
    exec(
        "INSERT INTO invn_real (ocode, scode, pcode, qnt) SELECT 1, 1, code, 0 FROM product_m"
        " WHERE code <> '000000';");
    ASSERT_TRUE(SetOption(QStringLiteral("POS_CCODE_1"), QStringLiteral("C1")));
    log = dir->filePath(QStringLiteral("card.log"));
    qputenv("BELMOOR_TEST_CARD_LOG", log.toLocal8Bit());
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
  // Typed into the entry box and Enter.
  static void scan(const QString& text) {
    typeText(text);
    key(Qt::Key_Return);
  }
  template <typename T>
  T* child(const char* name) const {
    return window->findChild<T*>(QLatin1String(name));
  }
  QString dealNo() const { return child<QLabel>("lblSaleNo")->text(); }
  QString total() const { return child<CaptionPanel>("pnlTot")->caption(); }
  QString entry() const { return child<TextField>("txtInput")->text(); }
  bool enabled(const char* name) const { return child<QWidget>(name)->isEnabled(); }
  // Each line as shown: barcode, name, quantity, amount, key.
  QStringList lines() const {
    QStringList out;
    const sheet::Sheet& s = grid()->sheet();
    for (int r = 1; r <= s.rows(); ++r)
      out << QStringList{s.displayText(r, kPosBarcode), s.displayText(r, kPosName),
                         s.displayText(r, kPosQnt), s.displayText(r, kPosAmount),
                         s.displayText(r, kPosKey)}
                 .join(QLatin1Char(' '));
    return out;
  }
  // The rows of a query, their columns joined by blanks, numbers as numbers.
  static QString rowsOf(const QString& sql) {
    QStringList out;
    DbQuery q(sql);
    while (q.next()) {
      QStringList cells;
      for (int c = 0; c < q.columnCount(); ++c)
        cells << (q.value(c).typeId() == QMetaType::QString ? q.text(c)
                                                            : NumberToText(q.number(c)));
      out << cells.join(QLatin1Char(' '));
    }
    return out.join(QStringLiteral(", "));
  }
  static QString stored() {
    return rowsOf(QStringLiteral("SELECT pcode, qnt, ccode, dealdate FROM sale ORDER BY code"));
  }
  static QString receipts() {
    return rowsOf(
        QStringLiteral("SELECT ccode, dealdate, type, amount FROM receive ORDER BY code"));
  }
  static double receivable(const char* ccode) {
    return value(QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code = ?"),
                 {QLatin1String(ccode)})
        .toDouble();
  }
  QString drawer() const { return dir->filePath(QStringLiteral("drawer")); }
  int exchanges() const {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return int(f.readAll().count("exchange "));
  }
  // The settlement, answered by `act` once it shows with the deal's total.
  void settle(const QString& due, std::function<void(FrmSlip_posrecv*)> act) {
    then([due, act](QDialog* d) {
      auto* recv = qobject_cast<FrmSlip_posrecv*>(d);
      ASSERT_TRUE(recv);
      EXPECT_EQ(recv->windowTitle(), QStringLiteral("입금 전표(POS용)"));
      EXPECT_EQ(recv->htField(2)->text(), due);
      EXPECT_EQ(recv->htField(0)->text(), due);
      act(recv);
    });
  }

  QString log;
  std::unique_ptr<RecordedOutput> output;
};

// Two scans and a typed quantity live on the counter only; F5 stores them
// under one number and opens the settlement, where 10 000 handed over for
// 8 500 gives 1 500 back, records 8 500 and opens the drawer.
TEST_F(CounterWindowTest, TheCashierRingsUpAndSettlesInCash) {
  ASSERT_TRUE(openCounter());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("POS용 매출전표"));
  EXPECT_EQ(dealNo(), QStringLiteral("신규 등록중"));
  EXPECT_EQ(child<ucFindBox>("fbCust")->text(), QStringLiteral("POS판매"));
  EXPECT_FALSE(enabled("btnPrnRcpt"));

  scan(QStringLiteral("8801111111111"));
  scan(QStringLiteral("&8802222222222"));
  // A number below 1000 is the current line's quantity; "+" and "-" are
  // never typed into the box.
  scan(QStringLiteral("3"));
  key(Qt::Key_Plus);
  key(Qt::Key_Plus);
  key(Qt::Key_Minus);
  EXPECT_EQ(entry(), QString());
  EXPECT_EQ(lines(), (QStringList{QStringLiteral("8801111111111 볼펜 1 1,000 *"),
                                  QStringLiteral("8802222222222 공책 4 10,000 *")}));
  EXPECT_EQ(total(), QStringLiteral(" 11,000 "));
  EXPECT_EQ(count(QStringLiteral("sale")), 0);
  WindowDriver::shot(window, QStringLiteral("pos_counter"));

  ASSERT_TRUE(WriteSetting(Setting::PosOpenCashDrawer, QStringLiteral("1")));
  QString numberWhilePaying;
  settle(QStringLiteral("11,000"), [&](FrmSlip_posrecv* recv) {
    numberWhilePaying = dealNo();
    WindowDriver::type(recv, 0, QStringLiteral("15000"));
    EXPECT_EQ(recv->htField(3)->text(), QStringLiteral("4,000"));
    WindowDriver::click(recv, QStringLiteral("btnOK"));
  });
  key(Qt::Key_F5);
  EXPECT_TRUE(modal.allServed());
  EXPECT_NE(numberWhilePaying, QStringLiteral("신규 등록중"));
  EXPECT_EQ(stored(), QStringLiteral("P1 1 C1 2026-12-12, P2 4 C1 2026-12-12"));
  EXPECT_EQ(receipts(), QStringLiteral("C1 2026-12-12 1 11000"));
  EXPECT_EQ(receivable("C1"), 0);
  QFile kicked(drawer());
  ASSERT_TRUE(kicked.open(QIODevice::ReadOnly));
  EXPECT_EQ(kicked.readAll().size(), 5);
  // Paid: a new deal for the same customer.
  EXPECT_EQ(dealNo(), QStringLiteral("신규 등록중"));
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(total(), QStringLiteral(" 0 "));
  EXPECT_TRUE(seam.notices.contains(SavedText()));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// By card the terminal approves exactly the deal and the card slip prints;
// with a cash receipt the registration number is asked, approved and
// printed. One exchange and one receipt row each.
TEST_F(CounterWindowTest, ACardAndACashReceiptAreApprovedAtTheTerminal) {
  struct Case {
    const char* way;
    int type;
  } const cases[] = {{"card", 5}, {"cash receipt", 1}};
  ASSERT_TRUE(openCounter());
  int paid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    scan(QStringLiteral("P3"));
    const bool card = QLatin1String(c.way) == QLatin1String("card");
    if (!card) seam.answerInput(QStringLiteral("8001011234560"));
    settle(QStringLiteral("1,100"), [card](FrmSlip_posrecv* recv) {
      if (card) {
        WindowDriver::type(recv, 1, kCard);
        WindowDriver::shot(recv, QStringLiteral("pos_settlement_card"));
        // A card takes no receipt of its own.
        EXPECT_FALSE(recv->button(QStringLiteral("btnRcpt"))->isEnabled());
        EXPECT_FALSE(recv->button(QStringLiteral("btnCashRcpt"))->isEnabled());
        WindowDriver::click(recv, QStringLiteral("btnOK"));
      } else {
        WindowDriver::shot(recv, QStringLiteral("pos_settlement_cash"));
        WindowDriver::click(recv, QStringLiteral("btnCashRcpt"));
      }
    });
    key(Qt::Key_F5);
    ++paid;
    EXPECT_TRUE(modal.allServed());
    EXPECT_EQ(exchanges(), paid);
    EXPECT_EQ(count(QStringLiteral("receive")), paid);
    EXPECT_EQ(value(QStringLiteral("SELECT type FROM receive ORDER BY code DESC")).toInt(), c.type);
    EXPECT_EQ(value(QStringLiteral("SELECT amount FROM receive ORDER BY code DESC")).toDouble(),
              1100);
    EXPECT_EQ(output->delivered.size(), size_t(paid));
    EXPECT_EQ(dealNo(), QStringLiteral("신규 등록중"));
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Without the terminal's library a card is refused with its message and
// nothing written; the same deal is then paid in cash.
TEST_F(CounterWindowTest, WithoutTheCardLibraryCashStillWorks) {
  ASSERT_TRUE(WriteSetting(Setting::CardTerminalLibrary, dir->filePath(QStringLiteral("none.so"))));
  ASSERT_TRUE(openCounter());
  scan(QStringLiteral("P1"));
  settle(QStringLiteral("1,000"), [this](FrmSlip_posrecv* recv) {
    WindowDriver::type(recv, 1, kCard);
    WindowDriver::click(recv, QStringLiteral("btnOK"));
    EXPECT_EQ(seam.boxTexts(), QStringList{CardNotInstalledText()});
    EXPECT_TRUE(recv->isVisible());
    EXPECT_EQ(count(QStringLiteral("receive")), 0);
    WindowDriver::type(recv, 1, QString());
    WindowDriver::click(recv, QStringLiteral("btnOK"));
  });
  key(Qt::Key_F5);
  EXPECT_TRUE(modal.allServed());
  EXPECT_EQ(receipts(), QStringLiteral("C1 2026-12-12 1 1000"));
  EXPECT_EQ(dealNo(), QStringLiteral("신규 등록중"));
}

// A paid deal reopened through the picker shows settled: no entry, no
// payment, no delete, its receipt printed again; its customer and date
// still move, with its receipt.
TEST_F(CounterWindowTest, APaidDealIsReopenedReprintedAndMoved) {
  ASSERT_TRUE(openCounter());
  scan(QStringLiteral("P1"));
  scan(QStringLiteral("P2"));
  settle(QStringLiteral("3,500"),
         [](FrmSlip_posrecv* recv) { WindowDriver::click(recv, QStringLiteral("btnRcpt")); });
  key(Qt::Key_F5);
  ASSERT_EQ(output->delivered.size(), 1u);
  const QString number = value(QStringLiteral("SELECT deallistno FROM sale")).toString();

  then([&number](QDialog* d) {
    auto* picker = qobject_cast<DocPickForm*>(d);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("판매자료 검색"));
    EXPECT_EQ(WindowDriver::gridRows(picker), 1);
    EXPECT_EQ(WindowDriver::gridRow(picker, 1).value(1), FormatDealNo(number));
    WindowDriver::shot(picker, QStringLiteral("pos_picker"));
    WindowDriver::click(picker, QStringLiteral("btnSel"));
  });
  key(Qt::Key_F3);
  EXPECT_TRUE(modal.allServed());
  EXPECT_EQ(dealNo(), FormatDealNo(number));
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(entry(), QStringLiteral("입력불가"));
  for (const char* name : {"txtInput", "btnPay", "btnDelRow", "btnPlus", "btnMinus"})
    EXPECT_FALSE(enabled(name)) << name;
  EXPECT_TRUE(enabled("btnPrnRcpt"));
  // Paid in full: nothing was owed before the deal, nothing after it.
  EXPECT_EQ(child<CaptionPanel>("pnlBaln")->caption(), QStringLiteral("0 "));
  WindowDriver::shot(window, QStringLiteral("pos_counter_settled"));
  // F5 and F4 do nothing on a paid deal.
  key(Qt::Key_F5);
  key(Qt::Key_F4);
  EXPECT_EQ(count(QStringLiteral("sale")), 2);

  WindowDriver::click(window, QStringLiteral("btnPrnRcpt"));
  EXPECT_EQ(output->delivered.size(), 2u);

  auto* customer = child<ucFindBox>("fbCust")->findChild<QLineEdit*>();
  customer->setFocus();
  customer->selectAll();
  typeText(QStringLiteral("가나"));
  key(Qt::Key_Return);
  EXPECT_EQ(stored(), QStringLiteral("P1 1 C2 2026-12-12, P2 1 C2 2026-12-12"));
  EXPECT_EQ(receipts(), QStringLiteral("C2 2026-12-12 1 3500"));
  EXPECT_EQ(receivable("C1"), 0);
  EXPECT_EQ(receivable("C2"), 0);

  auto* date = child<DateField>("hdDate");
  date->editor()->setFocus();
  date->editor()->selectAll();
  typeText(QStringLiteral("2026-12-11"));
  key(Qt::Key_Return);
  EXPECT_EQ(stored(), QStringLiteral("P1 1 C2 2026-12-11, P2 1 C2 2026-12-11"));
  EXPECT_EQ(receipts(), QStringLiteral("C2 2026-12-11 1 3500"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// F5 stores a new deal before its settlement; left unpaid it stays stored,
// and F5 again settles it without storing it again. From then on a typed
// quantity and F4 write at once; the last line gone, so is the deal.
TEST_F(CounterWindowTest, AnUnpaidDealStaysStoredAndItsLinesChangeAtOnce) {
  ASSERT_TRUE(openCounter());
  scan(QStringLiteral("P1"));
  scan(QStringLiteral("P2"));
  then([](QDialog*) {});  // closed without paying
  key(Qt::Key_F5);
  const QString number = dealNo();
  EXPECT_NE(number, QStringLiteral("신규 등록중"));
  EXPECT_EQ(stored(), QStringLiteral("P1 1 C1 2026-12-12, P2 1 C1 2026-12-12"));
  EXPECT_FALSE(lines().join(QLatin1Char('|')).contains(QLatin1Char('*')));
  then([](QDialog*) {});
  key(Qt::Key_F5);
  EXPECT_TRUE(modal.allServed());
  EXPECT_EQ(dealNo(), number);
  EXPECT_EQ(count(QStringLiteral("sale")), 2);
  EXPECT_EQ(count(QStringLiteral("receive")), 0);

  // The current line is the one scanned last.
  scan(QStringLiteral("5"));
  EXPECT_EQ(stored(), QStringLiteral("P1 1 C1 2026-12-12, P2 5 C1 2026-12-12"));
  EXPECT_EQ(total(), QStringLiteral(" 13,500 "));
  seam.answer(vbYes);
  key(Qt::Key_F4);
  EXPECT_EQ(stored(), QStringLiteral("P1 1 C1 2026-12-12"));
  EXPECT_EQ(rows(), 1);
  seam.answer(vbYes);
  key(Qt::Key_F4);
  EXPECT_EQ(count(QStringLiteral("sale")), 0);
  EXPECT_EQ(count(QStringLiteral("posdeal")), 0);
  EXPECT_EQ(dealNo(), QStringLiteral("신규 등록중"));
  EXPECT_EQ(receivable("C1"), 0);
}

// Closing over lines not stored asks first, every time: Cancel keeps the
// window and its lines, a refused save (a closed month) keeps them too,
// Yes stores them and closes.
TEST_F(CounterWindowTest, ClosingOverUnsavedLinesNeverDropsThem) {
  ASSERT_TRUE(openCounter());
  scan(QStringLiteral("P1"));
  struct Case {
    const char* what;
    int answer;
    const char* lockMon;
    bool closes;
  } const cases[] = {
      {"Cancel", vbCancel, "000000", false},
      {"Yes in a closed month", vbYes, "202612", false},
      {"Yes", vbYes, "000000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seam.clear();
    WriteSetting(Setting::LockMon, QLatin1String(c.lockMon));
    seam.answer(c.answer);
    WindowDriver::click(window, QStringLiteral("btnClose"));
    WindowDriver::flushDeletes();
    ASSERT_FALSE(seam.boxes.isEmpty());
    EXPECT_TRUE(seam.boxes.front().text.startsWith(QStringLiteral("자료가 저장되지 않았습니다.")));
    if (c.closes) {
      EXPECT_TRUE(window.isNull() || !window->isVisible());
      EXPECT_EQ(stored(), QStringLiteral("P1 1 C1 2026-12-12"));
    } else {
      ASSERT_FALSE(window.isNull());
      EXPECT_TRUE(window->isVisible());
      EXPECT_EQ(lines(), QStringList{QStringLiteral("8801111111111 볼펜 1 1,000 *")});
      EXPECT_EQ(count(QStringLiteral("sale")), 0);
    }
  }
}

// No default customer yet, and the cashier puts the choice off: nothing is
// stored, and a scan asks for the customer first, the scan kept in the box.
TEST_F(CounterWindowTest, WithoutADefaultCustomerAScanAsksForOne) {
  ASSERT_TRUE(SetOption(QStringLiteral("POS_CCODE_1"), QString()));
  seam.answer(vbCancel);
  ASSERT_TRUE(openCounter());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(
      QStringLiteral("POS로 매출발생시 기본으로 사용될 고객명이 지정되어 있지 않습니다.")));
  EXPECT_EQ(GetOption(QStringLiteral("POS_CCODE_1"), QStringLiteral("-")), QString());
  seam.clear();
  scan(QStringLiteral("P1"));
  EXPECT_EQ(seam.boxTexts(), QStringList{NoCustomerText()});
  EXPECT_EQ(entry(), QStringLiteral("P1"));
  EXPECT_EQ(rows(), 0);
}

// 입금액 left empty or typed as 0 is refused by "확인" and by "간이
// 영수증", which ask for it: no receipt, no drawer, the window open; the
// deal stays stored and unpaid.
TEST_F(CounterWindowTest, NothingHandedOverSettlesNothing) {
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
        EXPECT_EQ(seam.boxTexts(), QStringList{NothingReceivedText()});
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
TEST_F(CounterWindowTest, TheCounterOpensWithTheApprovalsLeftWithoutAReceipt) {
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
