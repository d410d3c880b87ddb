// The slip editor's buttons and keys to the windows it leads on to: what
// each is handed, the menu rights, the buttons that stand grey until their
// window belongs to the program, and the day's sums after a receipt.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/ui/spread_helpers.h"
#include "documents/statements/ui/FrmPrn_sale.h"
#include "masterdata/ui/late_call.h"
#include "platform/interaction.h"
#include "recording_windows.h"
#include "slip_window_fixture.h"
#include "slips/receipts/ui/FrmSlip_recv.h"
#include "test_database.h"

using namespace slip;
using recording::opened;

namespace {

const char* const kRecorded[] = {"FrmRPT_sale_date", "FrmPrn_sale", "FrmPrn_tax",
                                 "FrmTax_buy",       "FrmSlip_ord", "FrmCust_memo"};

class SlipOpenersTest : public SlipWindowTest {
 protected:
  void SetUp() override {
    SlipWindowTest::SetUp();
    const SlipState st = state();
    add(st);
    add(st, QStringLiteral("P1"), QStringLiteral("15"));
    opened().clear();
  }
  void TearDown() override {
    for (const char* name : kRecorded) UnregisterFormFactory(QLatin1String(name));
    // The program's own windows again for the next test.
    RegisterAppWindows();
    SlipWindowTest::TearDown();
  }
  // Windows that tell what they were handed, under the design names.
  static void registerRecorders() {
    for (const char* name : kRecorded) {
      const QString n = QLatin1String(name);
      RegisterFormFactory(n, [n] { return new recording::RecordingWindow(n); });
    }
    RegisterFormFactory(QStringLiteral("FrmSlip_recv"),
                        [] { return new recording::RecordingReceipt; });
  }

 public:
  // The receipt's user: what it was handed, then it is closed.
  void recordReceipt() {
    then([](QDialog* d) { opened() << static_cast<recording::RecordingReceipt*>(d)->record(); });
  }

 protected:
  // A slip of the side with the customer, listing the month, the cursor on
  // the line of the 15th when there is one.
  FrmSlip_sale* slipWithCustomer(int side) {
    FrmSlip_sale* slip = open(side);
    slip->findChild<QRadioButton*>(QStringLiteral("optListDay(1)"))->click();
    chooseCustomer(slip, QStringLiteral("한빛"));
    const sheet::Sheet& s = grid(slip)->sheet();
    for (int r = 1; r <= s.rows(); ++r)
      if (s.text(r, kColDay) == QLatin1String("15")) grid(slip)->setActiveCell(r, kColPName);
    grid(slip)->setFocus(Qt::OtherFocusReason);
    return slip;
  }
  static void clickButton(FrmSlip_sale* slip, const char* name) {
    auto* button = slip->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  static void key(FrmSlip_sale* slip, int k) {
    press(slip, k);
    QCoreApplication::processEvents();
  }
  // The slip the active window again, after a window it opened.
  static void backTo(FrmSlip_sale* slip) {
    MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(slip->parentWidget()));
  }
};

// Each command hands its window the slip's side, customer and date.
TEST_F(SlipOpenersTest, EachWindowIsHandedTheSideTheCustomerAndTheDate) {
  registerRecorders();
  struct Case {
    const char* how;
    int side;
    std::function<void(SlipOpenersTest*, FrmSlip_sale*)> act;
    QStringList opened;
  } cases[] = {
      {"F5 sales",
       1,
       [](SlipOpenersTest* t, FrmSlip_sale* s) {
         t->recordReceipt();
         key(s, Qt::Key_F5);
       },
       {"FrmSlip_recv mode=1 side=1 cust=C1 date=2026-12-15 more"}},
      {"입금 button",
       1,
       [](SlipOpenersTest* t, FrmSlip_sale* s) {
         t->recordReceipt();
         clickButton(s, "btnPay");
       },
       {"FrmSlip_recv mode=1 side=1 cust=C1 date=2026-12-15 more"}},
      {"F5 purchases",
       0,
       [](SlipOpenersTest* t, FrmSlip_sale* s) {
         t->recordReceipt();
         key(s, Qt::Key_F5);
       },
       {"FrmSlip_recv mode=1 side=0 cust=C1 date=2026-12-12 more"}},
      {"F6 sales",
       1,
       [](SlipOpenersTest*, FrmSlip_sale* s) { key(s, Qt::Key_F6); },
       {"FrmRPT_sale_date side=1 cust=한빛상사/C1 returns"}},
      {"F6 purchases",
       0,
       [](SlipOpenersTest*, FrmSlip_sale* s) { key(s, Qt::Key_F6); },
       {"FrmRPT_sale_date side=0 cust=한빛상사/C1 returns"}},
      {"F10 sales",
       1,
       [](SlipOpenersTest*, FrmSlip_sale* s) { key(s, Qt::Key_F10); },
       {"FrmPrn_sale cust=한빛상사/C1 period=2026-12-15~2026-12-15 sub"}},
      {"F10 purchases", 0, [](SlipOpenersTest*, FrmSlip_sale* s) { key(s, Qt::Key_F10); }, {}},
      {"F11 sales",
       1,
       [](SlipOpenersTest*, FrmSlip_sale* s) { key(s, Qt::Key_F11); },
       {"FrmPrn_tax cust=한빛상사/C1 period=2026-12-15~2026-12-15 sub"}},
      {"F11 purchases",
       0,
       [](SlipOpenersTest*, FrmSlip_sale* s) { key(s, Qt::Key_F11); },
       {"FrmTax_buy cust=한빛상사/C1 period=2026-12-12~2026-12-12 sub"}},
      {"주문 sales",
       1,
       [](SlipOpenersTest*, FrmSlip_sale* s) { clickButton(s, "btnOrdbook"); },
       {"FrmSlip_ord side=1"}},
      {"주문 purchases",
       0,
       [](SlipOpenersTest*, FrmSlip_sale* s) { clickButton(s, "btnOrdbook"); },
       {"FrmSlip_ord side=0"}},
      {"메모 sales",
       1,
       [](SlipOpenersTest*, FrmSlip_sale* s) { clickButton(s, "btnMemo"); },
       {"FrmCust_memo cust=한빛상사/C1 filter=1 load"}},
      {"메모 purchases",
       0,
       [](SlipOpenersTest*, FrmSlip_sale* s) { clickButton(s, "btnMemo"); },
       {"FrmCust_memo cust=한빛상사/C1 filter=0 load"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    opened().clear();
    seam.clear();
    FrmSlip_sale* slip = slipWithCustomer(c.side);
    c.act(this, slip);
    EXPECT_EQ(opened(), c.opened) << opened().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seam.boxes.empty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  }
  // The window opened is the active one.
  FrmSlip_sale* slip = slipWithCustomer(1);
  clickButton(slip, "btnOrdbook");
  EXPECT_EQ(ActiveForm()->objectName(), QStringLiteral("FrmSlip_ord"));
}

// Without a customer the windows open with the date alone; the date of an
// empty list is a day its month has.
TEST_F(SlipOpenersTest, WithoutACustomerOnlyTheDateOfAnEmptyListIsHanded) {
  registerRecorders();
  seam.clock = QDateTime(QDate(2026, 12, 31), QTime(9, 0));
  FrmSlip_sale* slip = open(1);
  press(slip, Qt::Key_F2);  // November, which has no 31st
  recordReceipt();
  key(slip, Qt::Key_F5);
  key(slip, Qt::Key_F10);
  backTo(slip);
  key(slip, Qt::Key_F6);
  EXPECT_EQ(opened(), (QStringList{"FrmSlip_recv mode=1 side=1 cust= date=2026-11-30 more",
                                   "FrmPrn_sale period=2026-11-30~2026-11-30",
                                   "FrmRPT_sale_date side=1 returns"}))
      << opened().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(slip->GetSlipDate(-2), QStringLiteral("2026-11-30"));
  // A window opened again is a new one: the old one goes.
  backTo(slip);
  key(slip, Qt::Key_F10);
  EXPECT_EQ(opened().size(), 4);
  int statements = 0;
  for (QMdiSubWindow* sub : MdiArea()->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == QLatin1String("FrmPrn_sale")) ++statements;
  EXPECT_EQ(statements, 1);
}

// A refused right opens nothing; the right asked is the side's.
TEST_F(SlipOpenersTest, ARefusedRightOpensNothing) {
  registerRecorders();
  struct Case {
    int side;
    int key;
    const char* menu;  // the right registered, upper-cased, with its title
    const char* title;
  } cases[] = {
      {1, Qt::Key_F5, "FRMSLIP_RECV_S", "입금전표"},
      {0, Qt::Key_F5, "FRMSLIP_RECV_B", "출금전표"},
      {1, Qt::Key_F6, "FRMRPT_SALE_DATE_S", "일자별 매출현황"},
      {0, Qt::Key_F6, "FRMRPT_SALE_DATE_B", "일자별 매입현황"},
      {1, Qt::Key_F7, "FRMSLIP_SAMP", "샘플출고 관리"},
      {1, Qt::Key_F10, "FRMPRN_SALE", "거래명세표 발행"},
      {1, Qt::Key_F11, "FRMPRN_TAX", "세금계산서 발행"},
      {0, Qt::Key_F11, "FRMTAX_BUY", "매입계산서 관리"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    FrmSlip_sale* slip = slipWithCustomer(c.side);
    const int windows = int(MdiArea()->subWindowList().size());
    seam.clear();
    g_sUCode = QStringLiteral("03");
    key(slip, c.key);
    g_sUCode = QStringLiteral("00");
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("해당메뉴 사용권한이 없습니다.")});
    EXPECT_TRUE(opened().isEmpty()) << opened().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(MdiArea()->subWindowList().size(), windows);
    EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT bigo FROM app_menu WHERE menuname = ?"),
                          {QLatin1String(c.menu)})
                  .toString(),
              QString::fromUtf8(c.title));
  }
  // The order book and the memo ask for no right.
  FrmSlip_sale* slip = slipWithCustomer(1);
  seam.clear();
  g_sUCode = QStringLiteral("03");
  clickButton(slip, "btnOrdbook");
  clickButton(slip, "btnMemo");
  g_sUCode = QStringLiteral("00");
  EXPECT_TRUE(seam.boxes.empty());
  EXPECT_EQ(opened(),
            (QStringList{"FrmSlip_ord side=1", "FrmCust_memo cust=한빛상사/C1 filter=1 load"}));
}

// Until a window belongs to the program its button stands grey and its key
// does nothing, not even asking for the right.
TEST_F(SlipOpenersTest, WithoutItsWindowTheButtonIsGreyAndTheKeyDoesNothing) {
  for (const char* name : {"FrmSlip_recv", "FrmSlip_samp", "FrmCust_memo", "FrmPrn_sale",
                           "FrmPrn_tax", "FrmTax_buy", "FrmSlip_ord", "FrmRPT_sale_date"})
    UnregisterFormFactory(QLatin1String(name));
  for (int side : {1, 0}) {
    SCOPED_TRACE(side);
    FrmSlip_sale* slip = slipWithCustomer(side);
    for (const char* name : {"btnPay", "btnPrnSale", "btnPrnTax", "btnOrdbook", "btnMemo"})
      EXPECT_FALSE(slip->findChild<QPushButton*>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(slip->findChild<QPushButton*>(QStringLiteral("btnExcel"))->isEnabled());
    const int windows = int(MdiArea()->subWindowList().size());
    const int rights = rows(QStringLiteral("app_menu"));
    seam.clear();
    g_sUCode = QStringLiteral("03");
    for (int k : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F10, Qt::Key_F11}) key(slip, k);
    g_sUCode = QStringLiteral("00");
    EXPECT_TRUE(seam.boxes.empty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(MdiArea()->subWindowList().size(), windows);
    EXPECT_EQ(rows(QStringLiteral("app_menu")), rights);
  }
  // Once registered, the next slip's buttons work.
  registerRecorders();
  FrmSlip_sale* slip = slipWithCustomer(1);
  for (const char* name : {"btnPay", "btnPrnSale", "btnPrnTax", "btnOrdbook", "btnMemo"})
    EXPECT_TRUE(slip->findChild<QPushButton*>(QLatin1String(name))->isEnabled()) << name;
}

// A window that does not take what its opener hands it is a fault of the
// program, reported, not passed over: a window without the typed entry, and
// one with no use for a part of the preset (a filter the statements do not
// have).
TEST_F(SlipOpenersTest, AWindowLackingWhatItIsHandedIsReported) {
  const struct {
    const char* window;
    int key;
    std::function<QWidget*()> make;
  } cases[] = {
      {"FrmPrn_sale", Qt::Key_F10, [] { return new FormBase(QStringLiteral("FrmPrn_sale")); }},
      {"FrmRPT_sale_date", Qt::Key_F6,
       [] { return new FormBase(QStringLiteral("FrmRPT_sale_date")); }},
      {"FrmRPT_sale_date", Qt::Key_F6, [] { return CreateForm(QStringLiteral("FrmPrn_sale")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    RegisterFormFactory(QLatin1String(c.window), c.make);
    FrmSlip_sale* slip = slipWithCustomer(1);
    QStringList faults;
    SetMissingCallHook([&](const QString& what) { faults << what; });
    key(slip, c.key);
    SetMissingCallHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    ASSERT_TRUE(ActiveForm());
    EXPECT_EQ(faults, QStringList{ActiveForm()->objectName() +
                                  QStringLiteral(" has no member takePreset(FormPreset)")});
    // It opens all the same.
    EXPECT_NE(ActiveForm(), slip);
    CloseChildForm(ActiveForm());
    WindowDriver::flushDeletes();
  }
}

// F7 opens the sample window, once; F8 exports the grid.
TEST_F(SlipOpenersTest, F7OpensTheSamplesAndF8Exports) {
  FrmSlip_sale* slip = slipWithCustomer(1);
  key(slip, Qt::Key_F7);
  QWidget* samples = FindForm(QStringLiteral("FrmSlip_samp"));
  ASSERT_TRUE(samples);
  EXPECT_TRUE(samples->isVisible());
  EXPECT_EQ(ActiveForm(), samples);
  backTo(slip);
  key(slip, Qt::Key_F7);
  EXPECT_EQ(FindForm(QStringLiteral("FrmSlip_samp")), samples);
  EXPECT_EQ(ActiveForm(), samples);

  backTo(slip);
  grid(slip)->setFocus(Qt::OtherFocusReason);
  seam.clear();
  seam.answer(vbYes);
  key(slip, Qt::Key_F8);
  ASSERT_EQ(seam.documents.size(), 1);
  EXPECT_TRUE(QFile::exists(seam.documents[0]));
}

// A receipt typed in the slip the sales slip opens: the day's receipts and
// the balance are read again when it closes.
TEST_F(SlipOpenersTest, AfterAReceiptTheSumsAreReadAgain) {
  FrmSlip_sale* slip = open(1);
  chooseCustomer(slip, QStringLiteral("한빛"));
  EXPECT_EQ(sum(slip, 5, 2), QStringLiteral("0"));
  EXPECT_EQ(sum(slip, 7, 2), QStringLiteral("2,200"));
  then([](QDialog* d) {
    auto* receipt = qobject_cast<FrmSlip_recv*>(d);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("입금전표 - 『등록』"));
    EXPECT_EQ(d->findChild<ucFindBox*>(QStringLiteral("fbCust"))->code(), QStringLiteral("C1"));
    EXPECT_EQ(receipt->hdField(0)->text(), QStringLiteral("2026-12-12"));
    EXPECT_TRUE(receipt->chkContinueAdd()->isVisible());
    EXPECT_FALSE(receipt->chkContinueAdd()->isChecked());
    type(d, 2, QStringLiteral("500"));
    press(d, Qt::Key_F2);
  });
  key(slip, Qt::Key_F5);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT amount FROM receive WHERE ccode = 'C1'")).toInt(),
            500);
  EXPECT_EQ(sum(slip, 5, 2), QStringLiteral("500"));
  EXPECT_EQ(sum(slip, 7, 2), QStringLiteral("1,700"));
  EXPECT_TRUE(grid(slip)->viewport()->hasFocus() || grid(slip)->hasFocus() ||
              grid(slip)->isAncestorOf(QApplication::focusWidget()));
}

}  // namespace

// F11 of a sales slip with the program's own tax-invoice window: the slip's
// day is listed for its customer, every row ticked and issued after the
// print options (here without printing); the other day stays unissued.
TEST_F(SlipOpenersTest, F11IssuesTheInvoiceOfTheSlipsDayAndCustomer) {
  seam.printers = {QStringLiteral("사무실")};
  seam.defaultPrinter = QStringLiteral("사무실");
  FrmSlip_sale* slip = slipWithCustomer(1);
  then([](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("FrmPrn_taxopt"));
    WindowDriver::shot(d, QStringLiteral("FrmPrn_taxopt"));
    WindowDriver::click(d, QStringLiteral("btnIgnorePrint"));
  });
  key(slip, Qt::Key_F11);
  QCoreApplication::processEvents();
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT dealdate || CASE WHEN taxlistno = '' THEN ' open'"
                                    " ELSE ' issued' END FROM sale ORDER BY dealdate"),
                     {}, QStringLiteral(",")),
            QStringLiteral("2026-12-12 open,2026-12-15 issued"));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT ccode || ' ' || part || ' ' || immd FROM taxlist_m"),
                     {}, QStringLiteral(",")),
            QStringLiteral("C1 1 0"));
  EXPECT_EQ(seam.boxTexts(), QStringList());
}

// F10 hands the program's own statement window the slip's day and customer
// as a preset: it lists that day's lines of that customer at once, every
// one ticked, before it asks for the print options (here cancelled).
TEST_F(SlipOpenersTest, F10ListsTheSlipsDayAndCustomerAtOnce) {
  rules_test::addCustomer(QStringLiteral("C2"), 1, 2, 2, 0, QStringLiteral("두리상사"));
  SlipState other = state();
  other.ccode = QStringLiteral("C2");
  add(other, QStringLiteral("P2"), QStringLiteral("15"));
  FrmSlip_sale* slip = slipWithCustomer(1);
  QStringList listedWhenAsked;
  then([&listedWhenAsked](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("FrmPrn_saleopt"));
    auto* form = FindForm<FrmPrn_sale>(QStringLiteral("FrmPrn_sale"));
    const sheet::Sheet& s = form->spList()->sheet();
    for (int r = 1; r <= s.rows(); ++r)
      if (!s.text(r, kStCode).isEmpty())
        listedWhenAsked << s.text(r, kStCCode) + QLatin1Char(' ') + s.text(r, kStDate) +
                               (form->ticks()->isTicked(r) ? QStringLiteral(" ticked") : QString());
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  key(slip, Qt::Key_F10);
  QCoreApplication::processEvents();
  EXPECT_EQ(listedWhenAsked, QStringList{QStringLiteral("C1 2026-12-15 ticked")});
  auto* form = FindForm<FrmPrn_sale>(QStringLiteral("FrmPrn_sale"));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->findChild<DateRange*>(QStringLiteral("hmDate"))->startDate(),
            QStringLiteral("2026-12-15"));
  EXPECT_EQ(form->findChild<ucFindBox*>(QStringLiteral("fbCust"))->code(), QStringLiteral("C1"));
  // Cancelled: nothing numbered, the window stays with its list.
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT deallistno FROM sale WHERE deallistno <> ''")),
            QString());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(seam.boxTexts(), QStringList());
}
