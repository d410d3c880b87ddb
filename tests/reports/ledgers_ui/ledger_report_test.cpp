// The customer ledger as the user lists it: each side, mode and filter
// against its golden file, the carry every report agrees on, the info
// strip, the remembered mode, the customer copy, a failed build, paper.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <functional>

#include "core/database.h"
#include "core/report_db.h"
#include "core/session.h"
#include "golden_csv.h"
#include "ledgers_fixture.h"
#include "platform/db.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "reports/balances/balances.h"
#include "reports/ledgers/ledger.h"
#include "reports/ledgers/salebuy.h"

namespace {

// Each test opens the ledger through its menu item, resets the filters it depends on, lists with
// F5 and reads the grid or the report connection's tables; side 1 is the sale ledger, side 0 the
// purchase ledger.
class LedgerReportTest : public LedgersWindowTest {
 protected:
  void TearDown() override {
    // Clears any PDF path a test gave the printer before the base teardown, so it does not outlive
    // that test.
    SpreadPrinter::setPdfOutput(QString());
    LedgersWindowTest::TearDown();
  }
  // Any side other than 1 opens the purchase ledger; both items open "FrmRPT_ledger" through
  // LedgerFormOf.
  ReportForm* openLedger(int side) {
    return openMenu(side == 1 ? QStringLiteral("mnuSLedger") : QStringLiteral("mnuBLedger"));
  }
  // The filters as the window opens with them, in the mode asked.
  void defaults(int mode) {
    // Empty code and name clear both find boxes; the period is left to query().
    choose(Ledger::kCustomerBox, QString(), QString());
    choose(Ledger::kUserBox, QString(), QString());
    window->optionButton(Ledger::kSumType, mode)->setChecked(true);
  }
  // Counts on the report connection, where the ledger builds its tables, not on the main database.
  static int reportRows(const char* table) {
    return GetSQLValueOn(g_oRptConn.get(),
                         QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))
        .toInt();
  }
};

// The window is opened once per side and its cases run in turn against it, so each case must reset
// what the one before set.
TEST_F(LedgerReportTest, EachSideModeAndFilterListsItsLedgerAsTheGoldenFilesHoldThem) {
  // `mode` is the index of the kSumType option; an empty `start` lists the whole history, as
  // query() then unticks the period box.
  struct Case {
    const char* name;
    int mode;
    QString start, end;
    std::function<void()> set;
  };
  // The sale side runs eight cases and the purchase side two, each side's listings joined into one
  // golden file.
  const std::pair<int, std::vector<Case>> sides[] = {
      {1,
       {{"December, every line", 0, kDec1, kDec31, [] {}},
        {"December, per day and product", 1, kDec1, kDec31, [] {}},
        {"December, per day", 2, kDec1, kDec31, [] {}},
        {"from the 10th", 0, QStringLiteral("2026-12-10"), kDec31, [] {}},
        {"the whole history", 0, QString(), QString(), [] {}},
        {"one customer alone", 0, kDec1, kDec31,
         [this] {
           choose(Ledger::kCustomerBox, QStringLiteral("000001"), QStringLiteral("가나상사"));
         }},
        {"a customer of another place", 0, kDec1, kDec31,
         [this] {
           choose(Ledger::kCustomerBox, QStringLiteral("000005"), QStringLiteral("자차물산"));
         }},
        {"the customers in 김담당's charge, per day", 2, kDec1, kDec31,
         [this] { choose(Ledger::kUserBox, QStringLiteral("03"), QStringLiteral("김담당")); }}}},
      {0,
       {{"December, every line", 0, kDec1, kDec31, [] {}},
        {"December, per day", 2, kDec1, kDec31, [] {}}}},
  };
  // The pair's first element picks the menu item, the golden file and the shot names.
  for (const auto& [side, cases] : sides) {
    ASSERT_TRUE(openLedger(side));
    QString text;
    for (const Case& c : cases) {
      // defaults() comes first so that `set` can override one box and the mode still applies.
      defaults(c.mode);
      c.set();
      query(c.start, c.end);
      text += QStringLiteral("# ") + QString::fromUtf8(c.name) + QLatin1Char('\n') +
              SheetCsv(grid()->sheet());
      // The pointer difference gives the case's position in its vector, 0 to 7 on the sale side.
      WindowDriver::shot(window->parentWidget(), QStringLiteral("ledger_%1_%2")
                                                     .arg(side == 1 ? "sale" : "purchase")
                                                     .arg(&c - cases.data()));
    }
    const QString file =
        side == 1 ? QStringLiteral("ledger_sale.csv") : QStringLiteral("ledger_purchase.csv");
    // Every case's CSV follows a "# name" line, so a mismatch shows which case it belongs to.
    EXPECT_TRUE(MatchesGolden(QStringLiteral(LEDGERS_GOLDEN_DIR "/") + file, text));
  }
  // No case may raise a message box on either side.
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// Every report that shows a customer's balance carries the same into a
// period, and ends it where the customer's running balance stands: the
// ledger, the purchase-and-sale book and the receivables or payables.
TEST_F(LedgerReportTest, EveryReportCarriesTheSameAndClosesAtTheStoredBalance) {
  // `carried` is the amount the reports must carry into the period; `inLedger` is false when the
  // customer does not move in it, and then the ledger lists no carry row for that customer.
  struct Carry {
    const char* code;
    int side;
    double carried;
    bool inLedger;  // moved in the period
  };
  // From the 10th, 000001 carries 76 190: 56 000 from the 1st, plus 29 190 sold from the 3rd to
  // the 7th (21 500 + 5 500 + 2 200 + 1 050 + 4 400 − 3 960, the `tcode` 2 sample left out), less
  // 10 300 received on the 8th and the 200 discount on the 9th.
  const struct {
    const char* name;
    QString start;  // empty: the whole history
    const char* customer;
    std::vector<Carry> carries;
  } cases[] = {
      {"from the 1st",
       kDec1,
       "",
       {{"000001", 1, 56000, true},
        {"000002", 1, 10300, true},
        {"000002", 0, 2000, true},
        {"000003", 0, 30000, true}}},
      {"from the 10th",
       QStringLiteral("2026-12-10"),
       "",
       {{"000001", 1, 76190, true},
        {"000002", 1, 10300, true},
        {"000002", 0, 4300, false},
        {"000003", 0, 14500, false}}},
      {"the whole history",
       QString(),
       "",
       {{"000001", 1, 40000, true},
        {"000002", 1, 7000, true},
        {"000002", 0, 2000, true},
        {"000003", 0, 30000, true}}},
      {"a customer of another place", kDec1, "000005", {{"000005", 1, 0, true}}},
  };
  // Side 0 reads the customer's running purchase balance, any other side its running sale balance.
  const auto stored = [](const QString& code, int side) {
    return GetSQLValue(QStringLiteral("SELECT %1 FROM customer WHERE code = ?")
                           .arg(side == 0 ? QStringLiteral("curn_baln_buy")
                                          : QStringLiteral("curn_baln_sale")),
                       {code})
        .toDouble();
  };
  const auto amount = [this](int row, int col) { return grid()->sheet().value(row, col); };
  // Each case checks the ledger and the receivables or payables on both sides, then the
  // purchase-and-sale book across both sides.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString customer = QLatin1String(c.customer);
    // The book and the receivables have no period box: a year before
    // every closed month carries the opening rows alone, as "전체" does.
    const QString start = c.start.isEmpty() ? QStringLiteral("2026-01-01") : c.start;
    for (int side : {1, 0}) {
      // The ledger is built with the same filter before the balances window lists and again
      // afterwards, so each report is read after the other has run.
      ASSERT_TRUE(openLedger(side));
      choose(Ledger::kCustomerBox, customer, QString());
      query(c.start, kDec31);
      ASSERT_TRUE(
          openMenu(side == 1 ? QStringLiteral("mnuNonDeposite") : QStringLiteral("mnuNonPay")))
          << "balances";
      // query() would skip the dates for an empty start, so the balances window gets the year's
      // start directly and a bare F5.
      choose(Balances::kCustomerBox, customer, QString());
      window->hmDate()->setStartDate(start);
      window->hmDate()->setEndDate(kDec31);
      key(Qt::Key_F5);
      for (const Carry& carry : c.carries) {
        if (carry.side != side) continue;
        const QString code = QLatin1String(carry.code);
        SCOPED_TRACE(carry.code);
        // Stays 0 when the customer is not listed, which fails the assertion below.
        int row = 0;
        for (int r = 1; r <= rows() && row == 0; ++r)
          if (grid()->sheet().text(r, Balances::kColCode) == code) row = r;
        ASSERT_GT(row, 0);
        EXPECT_EQ(amount(row, Balances::kColCarried), carry.carried);
        // The balances window's closing column must equal the stored running balance of that side.
        EXPECT_EQ(amount(row, Balances::kColBalance), stored(code, side));
      }
      ASSERT_TRUE(openLedger(side));
      choose(Ledger::kCustomerBox, customer, QString());
      query(c.start, kDec31);
      for (const Carry& carry : c.carries) {
        if (carry.side != side) continue;
        const QString code = QLatin1String(carry.code);
        SCOPED_TRACE(carry.code);
        // rowOf() returns 0 when there is no carry row, which is what a customer without movement
        // in the period must give.
        const int first = rowOf(RowKind::Carry, code);
        if (!carry.inLedger) {
          EXPECT_EQ(first, 0);
          continue;
        }
        ASSERT_GT(first, 0);
        EXPECT_EQ(amount(first, Ledger::kColBalance), carry.carried);
        // lastRowOf() skips subtotal and total rows, so this is the customer's own closing
        // balance.
        EXPECT_EQ(amount(lastRowOf(code), Ledger::kColBalance), stored(code, side));
      }
    }
    // The book is listed over the same span, with `start` standing in for the whole history.
    ASSERT_TRUE(openMenu(QStringLiteral("mnuBusiLedger")));
    choose(SaleBuy::kCustomerBox, customer, QString());
    tick(SaleBuy::kWithVat, true);
    // With this unticked the book must still list 000001 and 000003, which trade on one side only,
    // as the assertion on their carry rows requires.
    tick(SaleBuy::kBothSidesOnly, false);
    query(start, kDec31);
    for (const Carry& carry : c.carries) {
      const QString code = QLatin1String(carry.code);
      SCOPED_TRACE(carry.code);
      // A purchase carry is read from the book's payable column, a sale carry from its receivable
      // column.
      const int col = carry.side == 0 ? SaleBuy::kBookPayable : SaleBuy::kBookReceivable;
      const int first = rowOf(RowKind::Carry, code);
      ASSERT_GT(first, 0);
      EXPECT_EQ(amount(first, col), carry.carried);
      EXPECT_EQ(amount(lastRowOf(code), col), stored(code, carry.side));
    }
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// The strip is five labels, read as one string joined by "|".
TEST_F(LedgerReportTest, TheInfoStripShowsTheCustomerOfTheCurrentRow) {
  ASSERT_TRUE(openLedger(1));
  defaults(0);
  query(kDec1, kDec31);
  const auto shown = [this] {
    QStringList texts;
    for (int i = 0; i < 5; ++i) texts << window->infoPanel(i)->text();
    return texts.join(QLatin1Char('|'));
  };
  // 000001's contact fields as the fixture stores them; 000001 is the first customer listed.
  const QString gana = QStringLiteral("02-111-1111|김가나| 서울 중구 1층| 가나상사|000001");
  // The listing leaves its first row current.
  EXPECT_EQ(shown(), gana);
  // Row 5 still lies in 000001's block, so the strip does not change.
  clickCell(5, Ledger::kColItem);
  EXPECT_EQ(shown(), gana);
  // The row after 000002's carry row is its first movement, which moves the strip to 000002.
  clickCell(rowOf(RowKind::Carry, QStringLiteral("000002")) + 1, Ledger::kColItem);
  EXPECT_EQ(shown(), QStringLiteral("031-222-2222|이다라| 수원 | 다라상회|000002"));
  WindowDriver::shot(window->parentWidget(), QStringLiteral("ledger_info_strip"));
  // The first subtotal and the first total row belong to no customer and empty all five labels.
  for (RowKind kind : {RowKind::Subtotal, RowKind::Total}) {
    clickCell(window->rowsOf(kind).first(), Ledger::kColItem);
    EXPECT_EQ(shown(), QStringLiteral("||||"));
  }
}

// Only a row that moves money takes the money colour and leaves the slip's
// columns empty; a discount given without money shows its zeros in the
// normal colour, as a slip row does.
TEST_F(LedgerReportTest, OnlyARowOfMoneyTakesTheMoneyColourAndLeavesTheSlipColumnsEmpty) {
  // Each label is looked up in the item column; the first row with that label is checked.
  const struct {
    const char* label;
    const char* slipCells;  // 수량, 단가, 공급가액, 부가세, 합계액
    bool money;
  } cases[] = {
      {"입금(할인)", "0|0|0|0|0", false},
      {"입금(현금)", "||||", true},
      {"입금(통장)", "||||", true},
  };
  // The money colour every column of a money row must show.
  constexpr sheet::Rgb kMoney = sheet::rgb(250, 80, 0);
  ASSERT_TRUE(openLedger(1));
  defaults(0);
  query(kDec1, kDec31);
  const sheet::Sheet& s = grid()->sheet();
  // The first detail row gives the normal colour per column; it may be none at all, and a
  // non-money row must match it either way.
  const int slipRow = window->rowsOf(RowKind::Detail).value(0);
  ASSERT_GT(slipRow, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    int row = 0;
    for (int r = 1; r <= s.rows() && !row; ++r)
      if (s.text(r, Ledger::kColItem) == QString::fromUtf8(c.label)) row = r;
    ASSERT_GT(row, 0);
    QStringList cells;
    for (int col : {Ledger::kColQnt, Ledger::kColPrice, Ledger::kColSupply, Ledger::kColVat,
                    Ledger::kColTotal})
      cells << s.displayText(row, col);
    EXPECT_EQ(cells.join(QLatin1Char('|')), QString::fromUtf8(c.slipCells));
    // Every column from the date to the balance is compared, not only the slip's columns.
    for (int col = Ledger::kColDate; col <= Ledger::kColBalance; ++col) {
      const std::optional<sheet::Rgb> colour =
          c.money ? std::optional<sheet::Rgb>(kMoney) : s.foreColor(slipRow, col);
      EXPECT_EQ(s.foreColor(row, col), colour) << col;
    }
  }
}

// Clicking a mode lists at once, with no F5, and the choice is stored in the settings for the
// other side to restore.
TEST_F(LedgerReportTest, AModeClickListsAtOnceAndIsRememberedForBothSides) {
  ASSERT_TRUE(openLedger(1));
  window->hmDate()->setStartDate(kDec1);
  window->hmDate()->setEndDate(kDec31);
  QTest::mouseClick(window->optionButton(Ledger::kSumType, 2), Qt::LeftButton);
  // In mode 2 the December listing shows "전체" in its item column exactly four times.
  EXPECT_EQ(column(Ledger::kColItem).split(QLatin1Char('/')).count(QStringLiteral("전체")), 4);
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("거래처원장집계방법")),
            QStringLiteral("2"));
  ASSERT_TRUE(openLedger(0));
  EXPECT_TRUE(window->optionButton(Ledger::kSumType, 2)->isChecked());
  // The other side opens with the stored mode checked but an empty grid.
  EXPECT_EQ(rows(), 0);  // restoring it lists nothing
}

// The copy of the customers is made again at every build: a customer
// added or renamed meanwhile is listed as it now stands, one hidden since
// is not; what another window ticked in the copy stays.
TEST_F(LedgerReportTest, EveryBuildListsTheCustomersAsTheMasterHoldsThemNow) {
  // Per day mode; the first row listed is 000001's before the master changes.
  ASSERT_TRUE(openLedger(1));
  defaults(2);
  query(kDec1, kDec31);
  ASSERT_EQ(column(Ledger::kColItem).split(QLatin1Char('/')).first(), QStringLiteral("가나상사"));
  // Marks 000001 in the report connection's customer copy, as another window would, to see that
  // the rebuild keeps the mark.
  ExecOrThrow(QStringLiteral("UPDATE tmp_customer SET sel = 1 WHERE code = '000001'"), {},
              g_oRptConn.get());
  // Renames 000001, hides 000002 and adds 000007 with opening and November rows and a 500 sale on
  // the 12th, all after the first build.
  exec(
      "UPDATE customer SET compname = '가나상사(주)' WHERE code = '000001';"
      "UPDATE customer SET hidden = 1 WHERE code = '000002';"
      "INSERT INTO customer (code, ocode, compname, compalias, part) VALUES"
      " ('000007', 1, '바다상사', '바다', 1);"
      "INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES"
      " ('000000', '000007', 0, 0), ('202611', '000007', 0, 0);"
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, qnt, price, dealdate, amount,"
      " total) VALUES ('261212000001', 1, '000007', 1, '000000', '연필', 1, 500,"
      " '2026-12-12', 500, 500);");
  key(Qt::Key_F5);
  QStringList carries;
  for (int r : window->rowsOf(RowKind::Carry))
    carries << grid()->sheet().text(r, Ledger::kColItem) + QLatin1Char(' ') +
                   grid()->sheet().displayText(r, Ledger::kColBalance);
  // 000002 is gone once hidden; 000007 carries 0 from its November row.
  EXPECT_EQ(carries,
            (QStringList{QStringLiteral("가나상사(주) 56,000"), QStringLiteral("바다상사 0")}));
  const int total = window->rowsOf(RowKind::Total).first();
  // The total's carry is the sum of the carry rows, 56 000 + 0.
  EXPECT_EQ(grid()->sheet().text(total, Ledger::kColItem), QStringLiteral("이월: 56,000"));
  // 73 690 is 000001's stored sale balance 73 190 plus 000007's sale of 500.
  EXPECT_EQ(grid()->sheet().displayText(total, Ledger::kColBalance), QStringLiteral("73,690"));
  EXPECT_EQ(GetSQLValueOn(g_oRptConn.get(),
                          QStringLiteral("SELECT sel FROM tmp_customer WHERE code = '000001'"))
                .toInt(),
            1);
}

// A trigger on the report connection aborts every insert into "salerecv", so the rebuild fails
// partway.
TEST_F(LedgerReportTest, ABuildThatFailsIsToldOnceAndLeavesTheLastBuildAsItWas) {
  ASSERT_TRUE(openLedger(1));
  defaults(0);
  query(kDec1, kDec31);
  ASSERT_GT(rows(), 0);
  const int built = reportRows("salerecv");
  db::Error err;
  ASSERT_TRUE(
      g_oRptConn->execScript(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON salerecv"
                                            " BEGIN SELECT RAISE(ABORT, 'disk full'); END;"),
                             &err));
  // Drops the message boxes of earlier steps, so the count below sees only this build's.
  seam.clear();
  key(Qt::Key_F5);
  // The grid is emptied, not left showing the last listing.
  EXPECT_EQ(rows(), 0);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(
      QStringLiteral("in procedure CreateReport of Form FrmRPT_ledger")))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(seam.notices.isEmpty());
  // The earlier build's rows are still there, and no transaction is left open on the report
  // connection.
  EXPECT_EQ(reportRows("salerecv"), built);
  EXPECT_EQ(g_oRptConn->transactionLevel(), 0);
}

// Whole history with 김담당's filter; 000001 is the only sale customer in that charge, so the carry
// printed is its opening 40 000.
TEST_F(LedgerReportTest, PaperNamesTheWholeHistoryAndClosingEmptiesTheTables) {
  ASSERT_TRUE(openLedger(1));
  defaults(0);
  choose(Ledger::kUserBox, QStringLiteral("03"), QStringLiteral("김담당"));
  query(QString(), QString());
  ASSERT_GT(rows(), 0);
  const QString pdf = dir->filePath(QStringLiteral("ledger.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  // F7 prints to the PDF path set above; printedText() reads the text back.
  key(Qt::Key_F7);
  const QString printed = WindowDriver::printedText(pdf);
  WindowDriver::shot(window->parentWidget(), QStringLiteral("ledger_whole_history"));
  // When the shots directory is given in the environment, the PDF is copied beside the
  // screenshots.
  if (!qEnvironmentVariable("BELMOOR_SHOT_DIR").isEmpty())
    QFile::copy(pdf, qEnvironmentVariable("BELMOOR_SHOT_DIR") + QStringLiteral("/ledger.pdf"));
  EXPECT_TRUE(printed.contains(QStringLiteral("매출처원장"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("(검색기간:전체,담당자:김담당)")));
  EXPECT_TRUE(printed.contains(QStringLiteral("이월:40,000")));
  // The product name that holds a quote reaches the paper with its quotes.
  EXPECT_TRUE(printed.contains(QStringLiteral("볼펜'프로'")));

  EXPECT_GT(reportRows("salerecv"), 0);
  EXPECT_GT(reportRows("tmp_customer"), 0);
  click(QStringLiteral("btnClose"));
  // Runs the deferred deletions, so the closed form is destroyed before the checks below.
  WindowDriver::flushDeletes();
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmRPT_ledger")));
  // Closing the window empties both report tables it built.
  EXPECT_EQ(reportRows("salerecv"), 0);
  EXPECT_EQ(reportRows("tmp_customer"), 0);
}

}  // namespace
