#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <functional>
#include <memory>

#include "business/closed_month.h"
#include "core/app_events.h"
#include "core/settings_table.h"
#include "platform/card_terminal.h"
#include "pos_fixture.h"
#include "slips/pos/approval_journal.h"
#include "slips/pos/pos_settlement.h"
#include "tests/core/server_away.h"
#include "tests/core/server_loss_cut.h"
#include "tests/printing/recorded_output.h"

namespace {

const QString kCard = QStringLiteral("4111111111111111=2512");

// The settlement of a saved deal of 11 000 (a pen and four notebooks,
// customer C1 without VAT), with the card terminal's stand-in installed
// and terminal number "123".
class SettlementTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    log = dir->filePath(QStringLiteral("card.log"));
    qputenv("BELMOOR_TEST_CARD_LOG", log.toLocal8Bit());
    qunsetenv("BELMOOR_TEST_CARD_MODE");
    hold = dir->filePath(QStringLiteral("hold"));
    qputenv("BELMOOR_TEST_CARD_HOLD", hold.toLocal8Bit());
    ASSERT_TRUE(
        WriteSetting(Setting::CardTerminalLibrary, QStringLiteral(BELMOOR_TEST_CARD_LIBRARY)));
    ASSERT_TRUE(WriteSetting(Setting::PosTerminalNo, QStringLiteral("123     ")));
    ASSERT_TRUE(WriteSetting(Setting::CashDrawerDevice, drawer()));
    deal = ringUp(QStringLiteral("C1"), {"P1", "P2"});
    SetLineQnt(deal.lines[1], 4);
    ASSERT_TRUE(SaveNewDeal(deal));
    seam.clear();
  }
  void TearDown() override {
    // A request left hanging is let go, so that the library is free for the
    // next test of this process.
    QFile::remove(hold);
    while (CardTerminal::busy()) QThread::msleep(1);
    qunsetenv("BELMOOR_TEST_CARD_HOLD");
    qunsetenv("BELMOOR_TEST_CARD_LOG");
    qunsetenv("BELMOOR_TEST_CARD_MODE");
    PosTest::TearDown();
  }

  QString drawer() const { return dir->filePath(QStringLiteral("drawer")); }
  // The requests the library was handed.
  QList<QByteArray> exchanges() const {
    QFile f(log);
    QList<QByteArray> requests;
    if (!f.open(QIODevice::ReadOnly)) return requests;
    for (const QByteArray& line : f.readAll().split('\n'))
      if (line.startsWith("exchange ")) requests << line.mid(9);
    return requests;
  }
  // The texts of the printed receipt of `job`, top to bottom.
  QStringList printed(size_t job = 0) const {
    QStringList texts;
    if (job >= output.delivered.size()) return texts;
    for (const PrintedPage& page : output.delivered[job].pages)
      for (const PrintOp& op : page.ops) texts << op.text;
    return texts;
  }
  static QString receipts() {
    return JoinRows(QStringLiteral(
        "SELECT ccode || ' ' || dealdate || ' ' || deallistno || ' ' || CAST(type AS TEXT)"
        " || ' ' || subcode || ' ' || submemo || ' ' || bigo || ' ' || charge || regucode"
        " FROM receive ORDER BY code"));
  }
  static double receiptAmount() {
    return value(QStringLiteral("SELECT SUM(amount) FROM receive")).toDouble();
  }

  // Once the database answers again, the same button has stored the
  // receipt of the one approval, once, quietly, and the journal is done
  // with it.
  void expectPaidOnceByOneApproval() {
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("receive")), 1);
    EXPECT_EQ(exchanges().size(), 1);
    EXPECT_EQ(receivable("C1"), 0);
    EXPECT_TRUE(ReadApprovalJournal().empty());
  }

  PosDeal deal;
  QString log;
  QString hold;  // while it exists, a hanging library does not answer
  RecordedOutput output;
};

TEST(SettlementAmountsTest, ChangeAndTheRecordedAmount) {
  struct Case {
    double received, due, change, recorded;
  };
  // clang-format off
  for (const Case& c : {Case{11000, 11000, 0,    11000},
                        Case{15000, 11000, 4000, 11000},
                        Case{5000,  11000, 0,    5000},
                        Case{0,     11000, 0,    0},
                        Case{1000.5, 1000, 0.5,  1000}}) {
    // clang-format on
    SCOPED_TRACE(c.received);
    EXPECT_EQ(ChangeOf(c.received, c.due), c.change);
    EXPECT_EQ(RecordedAmount(c.received, c.due), c.recorded);
  }
}

// A card is approved for what the receipt records, not for what was
// handed over; the card company is found or added, and the card slip
// prints the approved amount with the card masked.
TEST_F(SettlementTest, ACardIsApprovedForTheRecordedAmountAndRecordedOnce) {
  struct Case {
    const char* what;
    const char* knownCards;  // rows of crcard before
    const char* subcode;
    double fee;
  };
  for (const Case& c :
       {Case{"a new card company", "", "1", 0},
        Case{"a known card company",
             "INSERT INTO crcard (code, name, fee) VALUES (7, '국민카드', 2.5)", "7", 275}}) {
    SCOPED_TRACE(c.what);
    exec(
        "DELETE FROM receive; DELETE FROM crcard; UPDATE customer SET curn_baln_sale = 11000"
        " WHERE code = 'C1';");
    if (*c.knownCards) exec(c.knownCards);
    QFile::remove(log);
    output.delivered.clear();

    PosSettlement s(deal);
    ASSERT_TRUE(s.setReceived(15000));
    ASSERT_TRUE(s.setCardField(kCard));
    ASSERT_TRUE(s.setInstalment(QStringLiteral("3")));
    ASSERT_TRUE(s.settle());

    ASSERT_EQ(exchanges().size(), 1);
    EXPECT_EQ(exchanges()[0].mid(0, 11), "AA123     @");
    EXPECT_EQ(exchanges()[0].mid(65, 10), "11000   03");
    EXPECT_EQ(receipts(), QStringLiteral("C1 2005-08-25 050825010001 5 %1 국민카드 12345678 0101")
                              .arg(QLatin1String(c.subcode)));
    EXPECT_EQ(receiptAmount(), 11000);
    EXPECT_EQ(value(QStringLiteral("SELECT fee FROM receive")).toDouble(), c.fee);
    EXPECT_EQ(count(QStringLiteral("crcard")), 1);
    EXPECT_EQ(receivable("C1"), 0);
    EXPECT_TRUE(s.Succ());
    EXPECT_EQ(s.savecode(), value(QStringLiteral("SELECT code FROM receive")).toLongLong());
    const QStringList slip = printed();
    EXPECT_TRUE(slip.contains(QStringLiteral("4111-1111-1111-****")))
        << slip.join('\n').toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("      11,000"))) << slip.join('\n').toStdString();
    EXPECT_FALSE(slip.join(QString()).contains(QStringLiteral("15,000")));
    EXPECT_TRUE(s.cardField().isEmpty());
  }
}

// An answer that is no approval writes nothing and leaves the card free
// to change.
TEST_F(SettlementTest, AnAnswerThatIsNoApprovalWritesNothing) {
  for (const char* mode : {"decline", "garbage", "blank"}) {
    SCOPED_TRACE(mode);
    qputenv("BELMOOR_TEST_CARD_MODE", mode);
    seam.clear();
    PosSettlement s(deal);
    ASSERT_TRUE(s.setCardField(kCard));
    EXPECT_FALSE(s.settle());
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("정상적으로 승인받지 못했습니다")});
    EXPECT_EQ(count(QStringLiteral("receive")), 0);
    EXPECT_EQ(count(QStringLiteral("crcard")), 0);
    EXPECT_FALSE(s.Succ());
    EXPECT_FALSE(s.locked());
    EXPECT_TRUE(output.delivered.empty());
  }
}

// Without the terminal's library nothing card-like is sent or written, and
// cash works as before.
TEST_F(SettlementTest, WithoutTheTerminalsLibraryCardsAreRefusedAndCashWorks) {
  ASSERT_TRUE(WriteSetting(Setting::CardTerminalLibrary, QString()));
  PosSettlement s(deal);
  ASSERT_TRUE(s.setCardField(kCard));
  EXPECT_FALSE(s.settle());
  ASSERT_TRUE(s.setCardField(QString()));
  EXPECT_FALSE(s.settleWithCashReceipt());
  EXPECT_EQ(seam.boxTexts(),
            QStringList(2, QStringLiteral("카드 단말기 프로그램이 설치되어 있지 않습니다.")));
  EXPECT_TRUE(seam.inputs.isEmpty());
  EXPECT_EQ(count(QStringLiteral("receive")), 0);

  ASSERT_TRUE(s.settleWithReceipt());
  EXPECT_EQ(receipts(), QStringLiteral("C1 2005-08-25 050825010001 1    0101"));
  EXPECT_EQ(receiptAmount(), 11000);
  EXPECT_TRUE(exchanges().isEmpty());
  EXPECT_EQ(output.delivered.size(), 1u);
}

// No answer in time: the result is unknown, card and amount stay as they
// were asked for, and no second request goes out until the cashier has
// checked the terminal.
TEST_F(SettlementTest, ATimeoutIsNoDeclineAndAllowsNoSecondApproval) {
  qputenv("BELMOOR_TEST_CARD_MODE", "hang");
  QFile held(hold);
  ASSERT_TRUE(held.open(QIODevice::WriteOnly));
  ASSERT_TRUE(WriteSetting(Setting::CardTimeout, QStringLiteral("1")));
  PosSettlement s(deal);
  ASSERT_TRUE(s.setCardField(kCard));
  EXPECT_FALSE(s.settle());
  EXPECT_EQ(
      seam.boxTexts(),
      QStringList{QStringLiteral("카드 승인 결과를 확인할 수 없습니다. 단말기를 확인하세요.")});
  EXPECT_TRUE(s.locked());
  EXPECT_FALSE(s.setCardField(QStringLiteral("5500000000000004")));
  EXPECT_FALSE(s.setReceived(20000));
  EXPECT_EQ(s.cardField(), kCard);

  // The cashier has not seen the terminal refuse it: nothing is sent.
  seam.clear();
  seam.answer(vbNo);
  EXPECT_FALSE(s.settle());
  EXPECT_EQ(seam.boxes.size(), 1);
  // The cashier says it was not approved, but the first request is still
  // with the terminal: still nothing goes to it.
  seam.answer(vbYes);
  EXPECT_FALSE(s.settle());
  EXPECT_EQ(seam.boxTexts().last(),
            QStringLiteral("카드 승인 결과를 확인할 수 없습니다. 단말기를 확인하세요."));
  EXPECT_EQ(exchanges().size(), 1);
  EXPECT_EQ(count(QStringLiteral("receive")), 0);
  EXPECT_FALSE(s.Succ());
}

// Approved, then the receipt could not be written: the approval is kept,
// the cashier warned; closing asks twice; the next try saves without a
// second approval.
TEST_F(SettlementTest, AnApprovalWhoseReceiptFailedIsSavedAgainWithoutASecondApproval) {
  exec("INSERT INTO options (optname, optvalue) VALUES ('refuse receipts', '1')");
  ASSERT_TRUE(RefuseWritesWhere(
      QStringLiteral("receive"), QStringLiteral("INSERT"),
      QStringLiteral("(SELECT COUNT(*) FROM options WHERE optname = 'refuse receipts') > 0")));
  PosSettlement s(deal);
  ASSERT_TRUE(s.setCardField(kCard));
  EXPECT_FALSE(s.settle());
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_TRUE(seam.boxes[0].text.contains(
      QStringLiteral("in procedure SaveReceipt of Form FrmSlip_posrecv")));
  EXPECT_EQ(seam.boxes[1].text, ApprovedNotRecordedText());
  EXPECT_EQ(count(QStringLiteral("receive")), 0);
  EXPECT_EQ(count(QStringLiteral("crcard")), 0);
  EXPECT_TRUE(s.locked());
  EXPECT_FALSE(s.setReceived(1));

  seam.clear();
  seam.answer(vbNo);
  EXPECT_FALSE(s.mayClose());
  seam.answer(vbYes);
  seam.answer(vbNo);
  EXPECT_FALSE(s.mayClose());
  EXPECT_EQ(seam.boxes.size(), 3);

  exec("DELETE FROM options WHERE optname = 'refuse receipts'");
  ASSERT_TRUE(s.settle());
  EXPECT_EQ(exchanges().size(), 1);
  EXPECT_EQ(receipts(), QStringLiteral("C1 2005-08-25 050825010001 5 1 국민카드 12345678 0101"));
  EXPECT_TRUE(s.mayClose());
}

// A cash receipt asks for the registration number until it is one; the
// receipt's amount is what is recorded, and its block masks the number.
TEST_F(SettlementTest, ACashReceiptAsksTheNumberUntilItIsValid) {
  struct DefaultsSeam : ScriptedSeam {
    QStringList offered;
    bool inputBox(const QString& prompt, const QString& title, QString* value) override {
      offered << *value;
      return ScriptedSeam::inputBox(prompt, title, value);
    }
  } asked;
  Interaction* previous = InstallSeam(&asked);
  for (const char* answer : {"123", "8001011234561", "80010112345601", "8001011234560"})
    asked.answerInput(QLatin1String(answer));
  PosSettlement s(deal);
  ASSERT_TRUE(s.setReceived(20000));
  const bool saved = s.settleWithCashReceipt();
  InstallSeam(previous);
  ASSERT_TRUE(saved);

  const QString again =
      QStringLiteral("입력된 주민등록번호 형식이 잘못되었습니다. 다시 넣어주세요.");
  ASSERT_EQ(asked.inputs.size(), 4);
  EXPECT_TRUE(asked.inputs[0].startsWith(QStringLiteral("주민등록번호를 넣어주세요.\r\n")));
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(asked.inputs[i].startsWith(again + "\r\n"));
  EXPECT_EQ(asked.offered, (QStringList{"", "123", "8001011234561", "80010112345601"}));
  ASSERT_EQ(exchanges().size(), 1);
  EXPECT_EQ(exchanges()[0].mid(0, 11), "B1123     @");
  EXPECT_EQ(exchanges()[0].mid(11, 13), "8001011234560");
  EXPECT_EQ(exchanges()[0].mid(61, 14), "    11000   00");
  EXPECT_EQ(receipts(), QStringLiteral("C1 2005-08-25 050825010001 1   12345678 0101"));
  EXPECT_EQ(receiptAmount(), 11000);
  EXPECT_TRUE(printed().contains(QStringLiteral("800101-*******")));
  EXPECT_FALSE(printed().join(QString()).contains(QStringLiteral("1234560")));

  // Cancelled: no request at all.
  seam.answerInput(std::nullopt);
  PosSettlement cancelled(deal);
  EXPECT_FALSE(cancelled.settleWithCashReceipt());
  EXPECT_EQ(exchanges().size(), 1);
}

// The drawer opens on "확인" alone, when its setting says so.
TEST_F(SettlementTest, TheDrawerOpensOnPlainSettlementWhenTicked) {
  struct Case {
    const char* way;
    const char* ticked;
    bool opens;
  };
  for (const Case& c :
       {Case{"plain", "1", true}, Case{"plain", "0", false}, Case{"card", "1", true},
        Case{"receipt", "1", false}, Case{"cash receipt", "1", false}}) {
    SCOPED_TRACE(std::string(c.way) + " " + c.ticked);
    exec("DELETE FROM receive");
    QFile::remove(drawer());
    ASSERT_TRUE(WriteSetting(Setting::PosOpenCashDrawer, QLatin1String(c.ticked)));
    PosSettlement s(deal);
    const QString way = QLatin1String(c.way);
    if (way == QLatin1String("card")) {
      ASSERT_TRUE(s.setCardField(kCard));
    }
    if (way == QLatin1String("cash receipt")) seam.answerInput(QStringLiteral("8001011234560"));
    const bool saved = way == QLatin1String("receipt")        ? s.settleWithReceipt()
                       : way == QLatin1String("cash receipt") ? s.settleWithCashReceipt()
                                                              : s.settle();
    ASSERT_TRUE(saved);
    QFile device(drawer());
    EXPECT_EQ(device.open(QIODevice::ReadOnly) ? device.readAll() : QByteArray(),
              c.opens ? QByteArray("\x1B\x70\x30\x5A\x5A") : QByteArray());
  }
}

// What refuses the receipt refuses it before the terminal is asked: a deal
// paid on another counter, dated in a month closed on another workstation,
// or moved meanwhile is neither charged to the card nor approved as a cash
// receipt, and nothing is asked of the cashier first.
TEST_F(SettlementTest, AReceiptThatWouldBeRefusedIsNeverApproved) {
  const QString closedMonth = SettingKey(Setting::LockMon);
  const struct {
    const char* what;
    std::function<void()> change;
    QString refusal;
  } cases[] = {
      {"paid on another counter", [&] { pay(deal, 11000); }, DealAlreadyPaidText()},
      {"its month closed on another workstation",
       [&] {
         ExecOrThrow(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, '200508')"),
                     {closedMonth});
       },
       ClosedMonthText()},
      {"moved to another customer",
       [] { ExecOrThrow(QStringLiteral("UPDATE sale SET ccode = 'C2'")); }, DealChangedText()},
      {"moved to another day",
       [] { ExecOrThrow(QStringLiteral("UPDATE sale SET dealdate = '2005-08-24'")); },
       DealChangedText()},
  };
  for (const auto& c : cases) {
    for (const bool card : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (card ? ", card" : ", cash receipt"));
      exec("DELETE FROM receive; UPDATE sale SET ccode = 'C1', dealdate = '2005-08-25';");
      ExecOrThrow(QStringLiteral("DELETE FROM options WHERE optname = ?"), {closedMonth});
      g_sLockMon = QStringLiteral("000000");
      QFile::remove(log);
      c.change();
      const int receipts = count(QStringLiteral("receive"));
      seam.clear();
      PosSettlement s(deal);
      if (card) {
        ASSERT_TRUE(s.setCardField(kCard));
        EXPECT_FALSE(s.settle());
      } else {
        seam.answerInput(QStringLiteral("8001011234560"));
        EXPECT_FALSE(s.settleWithCashReceipt());
        EXPECT_TRUE(seam.inputs.isEmpty());
        seam.inputAnswers.clear();
      }
      EXPECT_TRUE(exchanges().isEmpty());
      EXPECT_EQ(seam.boxTexts(), QStringList{c.refusal});
      EXPECT_EQ(count(QStringLiteral("receive")), receipts);
      EXPECT_FALSE(s.locked());
      EXPECT_FALSE(s.Succ());
    }
  }
}

// Nothing handed over is no payment: 입금액 0 settles nothing, whichever
// way. Cash is asked for its 입금액; a card of 0 keeps the terminal's
// words, and neither goes to the terminal.
TEST_F(SettlementTest, NothingReceivedSettlesNothing) {
  const struct {
    const char* what;
    bool card;
    bool (PosSettlement::*button)();
    QString refusal;
  } cases[] = {
      {"확인, cash", false, &PosSettlement::settle, NothingReceivedText()},
      {"간이 영수증", false, &PosSettlement::settleWithReceipt, NothingReceivedText()},
      {"현금 영수증", false, &PosSettlement::settleWithCashReceipt, NothingReceivedText()},
      {"확인, card", true, &PosSettlement::settle, NothingToApproveText()},
  };
  ASSERT_TRUE(WriteSetting(Setting::PosOpenCashDrawer, QStringLiteral("1")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seam.clear();
    PosSettlement s(deal);
    ASSERT_TRUE(s.setReceived(0));
    if (c.card) {
      ASSERT_TRUE(s.setCardField(kCard));
    }
    EXPECT_FALSE((s.*c.button)());
    EXPECT_EQ(seam.boxTexts(), QStringList{c.refusal});
    EXPECT_EQ(count(QStringLiteral("receive")), 0);
    EXPECT_EQ(receivable("C1"), 11000);
    EXPECT_FALSE(s.Succ());
    EXPECT_FALSE(s.locked());
    EXPECT_FALSE(QFile::exists(drawer()));
    EXPECT_TRUE(output.delivered.empty());
    EXPECT_TRUE(exchanges().isEmpty());
    EXPECT_TRUE(seam.inputs.isEmpty());
  }
}

// A receipt whose commit went out and whose answer was lost is looked for
// before anything is told: found, the settlement goes on as saved (the slip
// printed, no question at closing); not there, it is the failure it was,
// and a card's approval is kept for the same button.
TEST_F(SettlementTest, AReceiptOfUnknownOutcomeIsLookedFor) {
  CommitCut cut(dbsFolder() + QStringLiteral("/dbMain.db"), serverDatabase());
  ASSERT_TRUE(cut.isValid());
  const struct {
    const char* what;
    bool card;
    CommitCut::Then then;
  } cases[] = {
      {"card, the server made the commit", true, CommitCut::Then::Commits},
      {"card, the commit never reached the server", true, CommitCut::Then::NeverArrives},
      {"cash, the server made the commit", false, CommitCut::Then::Commits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec(
        "DELETE FROM receive; DELETE FROM crcard; UPDATE customer SET curn_baln_sale = 11000"
        " WHERE code = 'C1';");
    QFile::remove(log);
    output.delivered.clear();
    seam.clear();
    PosSettlement s(deal);
    if (c.card) {
      ASSERT_TRUE(s.setCardField(kCard));
    }
    // On SQLite the failed flush leaves nothing in the file's view.
    const bool stored = TestOnServer() && c.then == CommitCut::Then::Commits;
    cut.arm(c.then);
    EXPECT_EQ(s.settle(), stored);
    EXPECT_TRUE(cut.happened());
    EXPECT_EQ(count(QStringLiteral("receive")), stored ? 1 : 0);
    if (stored) {
      EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join('\n').toStdString();
      EXPECT_TRUE(s.Succ());
      EXPECT_EQ(s.savecode(), value(QStringLiteral("SELECT code FROM receive")).toLongLong());
      EXPECT_EQ(output.delivered.size(), c.card ? 1u : 0u);
      EXPECT_TRUE(s.mayClose());
      EXPECT_TRUE(seam.boxes.isEmpty());
      EXPECT_TRUE(ReadApprovalJournal().empty());
    } else {
      ASSERT_EQ(seam.boxes.size(), c.card ? 2 : 1) << seam.boxTexts().join('\n').toStdString();
      EXPECT_EQ(seam.boxes[0].text, SaveFailedText());
      if (c.card) {
        EXPECT_EQ(seam.boxes[1].text, ApprovedNotRecordedText());
      }
      EXPECT_FALSE(s.Succ());
      EXPECT_EQ(s.locked(), c.card);
      EXPECT_EQ(ReadApprovalJournal().size(), c.card ? 1u : 0u);
      // The same button records it, without a second approval.
      seam.clear();
      EXPECT_TRUE(s.settle());
      EXPECT_TRUE(seam.boxes.isEmpty());
      EXPECT_EQ(count(QStringLiteral("receive")), 1);
      EXPECT_TRUE(ReadApprovalJournal().empty());
    }
    EXPECT_EQ(exchanges().size(), c.card ? 1 : 0);
    EXPECT_EQ(receivable("C1"), 0);
  }
}

// When the receipt cannot be looked for either, nobody knows whether it
// was saved, and the cashier is told so, never that it was not saved. The
// approval stays; closing says what to check; once the database answers,
// the same button records the receipt once.
TEST_F(SettlementTest, AReceiptThatCannotBeLookedForStaysUnknown) {
  CommitCut cut(dbsFolder() + QStringLiteral("/dbMain.db"), serverDatabase());
  ASSERT_TRUE(cut.isValid());
  std::unique_ptr<db::Connection> other = openOtherWorkstation();
  ASSERT_TRUE(other);
  const auto rename = [&](const char* from, const char* to) {
    db::Error err;
    const bool done = other->execScript(
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(from), QLatin1String(to)),
        &err);
    EXPECT_TRUE(done) << err.message.toStdString();
  };
  // Between the lost answer and the look for the receipt, the table is
  // out of the program's reach: the look fails as on a server still down.
  auto away = std::make_unique<QObject>();
  QObject::connect(&AppEvents::instance(), &AppEvents::writeOutcomeUnknown, away.get(),
                   [&] { rename("receive", "receive_away"); });
  PosSettlement s(deal);
  ASSERT_TRUE(s.setCardField(kCard));
  cut.arm(CommitCut::Then::Commits);
  EXPECT_FALSE(s.settle());
  EXPECT_TRUE(cut.happened());
  away.reset();
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(OutcomeUnknownText()))
      << seam.boxes[0].text.toStdString();
  EXPECT_FALSE(s.Succ());
  EXPECT_TRUE(s.locked());
  EXPECT_EQ(ReadApprovalJournal().size(), 1u);

  seam.clear();
  seam.answer(vbNo);
  EXPECT_FALSE(s.mayClose());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(OutcomeUnknownText()));
  EXPECT_FALSE(seam.boxes[0].text.contains(QStringLiteral("저장하지 못했습니다")));

  rename("receive_away", "receive");
  seam.clear();
  EXPECT_TRUE(s.settle());
  expectPaidOnceByOneApproval();
}

// The server stays away after the receipt's answer was lost: the same
// button cannot look for the receipt, and says that nobody knows whether
// it was stored, never that nothing was. Once the server is back, the
// button finds the receipt the server made, or stores it once.
TEST_F(SettlementTest, AReceiptLookedForWhileTheServerIsAwayStaysUnknown) {
  if (!TestOnServer()) GTEST_SKIP() << "a server out of reach; SQLite's file is always there";
  ServerAway server(serverDatabase());
  ASSERT_TRUE(server.isValid());
  for (const ServerLossRelay::Cut then :
       {ServerLossRelay::Cut::Commits, ServerLossRelay::Cut::NeverArrives}) {
    SCOPED_TRACE(then == ServerLossRelay::Cut::Commits ? "made" : "never arrived");
    exec(
        "DELETE FROM receive; DELETE FROM crcard; UPDATE customer SET curn_baln_sale = 11000"
        " WHERE code = 'C1';");
    QFile::remove(log);
    seam.clear();
    PosSettlement s(deal);
    ASSERT_TRUE(s.setCardField(kCard));
    server.cutAtCommitAndStayAway(then);
    EXPECT_FALSE(s.settle());
    EXPECT_TRUE(server.cutDone());
    ASSERT_TRUE(server.isAway());
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes[0].text.startsWith(OutcomeUnknownText()));

    seam.clear();
    EXPECT_FALSE(s.settle());
    ASSERT_EQ(seam.boxes.size(), 1) << seam.boxTexts().join('\n').toStdString();
    const QString text = seam.boxes[0].text;
    EXPECT_TRUE(text.startsWith(OutcomeUnknownText())) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("저장되지 않았"))) << text.toStdString();
    EXPECT_TRUE(s.locked());
    EXPECT_FALSE(s.Succ());

    ASSERT_TRUE(server.back());
    seam.clear();
    EXPECT_TRUE(s.settle());
    expectPaidOnceByOneApproval();
  }
}

// An approval is kept on this workstation from the exchange on: through a
// receipt that could not be written, until the same button stores it; or
// past the window closed over it, for the next start of the counter.
TEST_F(SettlementTest, AnApprovalIsJournaledUntilItsReceiptIsStored) {
  ASSERT_TRUE(RefuseWritesWhere(
      QStringLiteral("receive"), QStringLiteral("INSERT"),
      QStringLiteral("(SELECT COUNT(*) FROM options WHERE optname = 'refuse receipts') > 0")));
  const auto refuseReceipts = [this](bool refuse) {
    exec(refuse ? "INSERT INTO options (optname, optvalue) VALUES ('refuse receipts', '1')"
                : "DELETE FROM options WHERE optname = 'refuse receipts'");
  };
  const JournaledApproval approval{deal.deallistno, QStringLiteral("11000"),
                                   QStringLiteral("12345678"),
                                   QStringLiteral("2026-12-12 10:30:00")};
  refuseReceipts(true);
  PosSettlement s(deal);
  ASSERT_TRUE(s.setCardField(kCard));
  EXPECT_FALSE(s.settle());
  EXPECT_EQ(ReadApprovalJournal(), std::vector<JournaledApproval>{approval});
  refuseReceipts(false);
  ASSERT_TRUE(s.settle());
  EXPECT_TRUE(ReadApprovalJournal().empty());

  exec("DELETE FROM receive");
  refuseReceipts(true);
  {
    PosSettlement closed(deal);
    ASSERT_TRUE(closed.setCardField(kCard));
    EXPECT_FALSE(closed.settle());
    seam.answer(vbYes);
    seam.answer(vbYes);
    EXPECT_TRUE(closed.mayClose());
  }
  EXPECT_EQ(ReadApprovalJournal(), std::vector<JournaledApproval>{approval});
  QFile file(ApprovalJournalFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("050825010001\t11000\t12345678\t2026-12-12 10:30:00\n"));
  EXPECT_EQ(FileMode(ApprovalJournalFile()), 0600);
  EXPECT_EQ(exchanges().size(), 2);
}

// A journal that cannot take the approval is told, with the approval, and
// the settlement goes on.
TEST_F(SettlementTest, AnApprovalThatCannotBeJournaledIsTold) {
  ASSERT_TRUE(QDir().mkpath(ApprovalJournalFile()));
  PosSettlement s(deal);
  ASSERT_TRUE(s.setCardField(kCard));
  EXPECT_TRUE(s.settle());
  EXPECT_EQ(seam.boxTexts(),
            QStringList{ApprovalNotJournaledText({deal.deallistno, QStringLiteral("11000"),
                                                  QStringLiteral("12345678"),
                                                  QStringLiteral("2026-12-12 10:30:00")})});
  EXPECT_EQ(count(QStringLiteral("receive")), 1);
}

// A deal is paid once: a second settlement of it is refused.
TEST_F(SettlementTest, APaidDealIsNotPaidAgain) {
  PosSettlement first(deal);
  ASSERT_TRUE(first.settleWithReceipt());
  PosSettlement second(deal);
  seam.clear();
  EXPECT_FALSE(second.settleWithReceipt());
  EXPECT_EQ(seam.boxTexts(), QStringList{DealAlreadyPaidText()});
  EXPECT_EQ(count(QStringLiteral("receive")), 1);
}

}  // namespace
