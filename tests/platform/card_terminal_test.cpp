/*
 * Tests CardTerminal against the test card library at kLibrary, steering it through environment
 * variables. SetUp points the library's log and hold files into a temporary folder and clears the
 * mode, so the library approves unless a test says otherwise. calls() reads the log back to check
 * which entry points were entered and with what. The cases cover a missing or unusable library, an
 * answered and confirmed exchange, a timeout that leaves the library busy, and program exit while
 * a call hangs.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdlib>

#include "platform/card_terminal.h"

namespace {

const QString kLibrary = QStringLiteral(BELMOOR_TEST_CARD_LIBRARY);

class CardTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    log = dir.filePath(QStringLiteral("card.log"));
    hold = dir.filePath(QStringLiteral("hold"));
    qputenv("BELMOOR_TEST_CARD_LOG", log.toLocal8Bit());
    qputenv("BELMOOR_TEST_CARD_HOLD", hold.toLocal8Bit());
    qunsetenv("BELMOOR_TEST_CARD_MODE");
  }
  void TearDown() override {
    qunsetenv("BELMOOR_TEST_CARD_LOG");
    qunsetenv("BELMOOR_TEST_CARD_HOLD");
    qunsetenv("BELMOOR_TEST_CARD_MODE");
  }

  // The response is 1042 blanks, the size the library writes into. The four texts fill its
  // remaining arguments, and the last one, KICC, is what the confirm receives.
  static CardTerminal::Exchange request(const QByteArray& record) {
    CardTerminal::Exchange x;
    x.request = record;
    x.response = QByteArray(1042, ' ');
    x.texts = {"10.0.0.1", "5500", "AA+", "KICC"};
    return x;
  }
  // Each logged call ends in a newline, so the split list always ends with an empty element.
  QList<QByteArray> calls() const {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().split('\n');
  }
  // In hang mode the library waits for as long as the hold file exists, so creating it keeps the
  // call inside until the test removes the file.
  void holdTheLibrary() {
    qputenv("BELMOOR_TEST_CARD_MODE", "hang");
    QFile f(hold);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  QTemporaryDir dir;
  QString log;
  QString hold;
};

TEST_F(CardTerminalTest, NoLibraryOrOneWithoutTheEntryPointsIsNotInstalled) {
  // The system's maths library loads, but exports neither entry point.
  for (const QString& path :
       {QString(), QStringLiteral("/nonexistent/card.so"), QStringLiteral("libm.so.6")}) {
    SCOPED_TRACE(path.toStdString());
    const CardTerminal terminal(path);
    EXPECT_FALSE(terminal.installed());
    CardTerminal::Exchange x = request("AA");
    EXPECT_EQ(terminal.exchange(x, 1000), CardTerminal::Outcome::NotInstalled);
    // A failed load writes nothing into the response.
    EXPECT_EQ(x.response, QByteArray(1042, ' '));
  }
  EXPECT_TRUE(calls().isEmpty());
}

// The library writes into the buffers given; the confirm gets the sixth
// text as the exchange left it.
TEST_F(CardTerminalTest, AnAnsweredExchangeComesBackInPlaceAndIsConfirmed) {
  const CardTerminal terminal(kLibrary);
  ASSERT_TRUE(terminal.installed());
  CardTerminal::Exchange x = request("AA12345678@4111");
  ASSERT_EQ(terminal.exchange(x, 60000), CardTerminal::Outcome::Answered);
  ASSERT_EQ(x.response.size(), 1042);
  // mid() is 0-based, so offsets 8 and 44 are the library's 1-based positions 9 and 45.
  EXPECT_EQ(x.response.mid(8, 4), "0000");
  EXPECT_EQ(x.response.mid(44, 8), "12345678");
  EXPECT_EQ(x.request, "AA12345678@4111");
  EXPECT_EQ(x.confirmed, "KICC");
  EXPECT_EQ(calls(), (QList<QByteArray>{"exchange AA12345678@4111", "confirm KICC", ""}));
}

// A library that does not answer: the caller is back after its timeout
// with its events served meanwhile, and nothing else enters the library
// until that call has returned.
TEST_F(CardTerminalTest, ATimeoutLeavesTheCallerFreeAndTheLibraryBusyUntilItAnswers) {
  ASSERT_NO_FATAL_FAILURE(holdTheLibrary());
  const CardTerminal terminal(kLibrary);
  bool served = false;
  // This fires only if exchange serves events while it waits.
  QTimer::singleShot(0, [&served] { served = true; });
  CardTerminal::Exchange x = request("AA-first");
  EXPECT_EQ(terminal.exchange(x, 200), CardTerminal::Outcome::NoAnswer);
  EXPECT_TRUE(served);
  EXPECT_EQ(x.response, QByteArray(1042, ' '));

  CardTerminal::Exchange second = request("AA-second");
  // The first call is still inside the library, so the second one is refused without entering it:
  // the log shows only the first.
  EXPECT_EQ(terminal.exchange(second, 200), CardTerminal::Outcome::Busy);
  EXPECT_EQ(calls(), (QList<QByteArray>{"exchange AA-first", ""}));

  ASSERT_TRUE(QFile::remove(hold));
  CardTerminal::Exchange third = request("AA-third");
  CardTerminal::Outcome outcome;
  // Removing the hold lets the first call finish and confirm. Until it returns the terminal stays
  // Busy, so this loop polls.
  while ((outcome = terminal.exchange(third, 60000)) == CardTerminal::Outcome::Busy)
    QThread::msleep(5);
  EXPECT_EQ(outcome, CardTerminal::Outcome::Answered);
  EXPECT_EQ(third.response.mid(44, 8), "12345678");
  EXPECT_EQ(calls(), (QList<QByteArray>{"exchange AA-first", "confirm KICC", "exchange AA-third",
                                        "confirm KICC", ""}));
}

// The program ends while a call hangs inside the library for good.
TEST_F(CardTerminalTest, AHungLibraryDoesNotHoldUpTheProgramsEnd) {
  // No hold file is set, so the library never returns. Exit code 0 shows the process ends anyway
  // after the NoAnswer.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        qputenv("BELMOOR_TEST_CARD_MODE", "hang");
        qunsetenv("BELMOOR_TEST_CARD_HOLD");
        CardTerminal::Exchange x = request("AA");
        const bool noAnswer =
            CardTerminal(kLibrary).exchange(x, 100) == CardTerminal::Outcome::NoAnswer;
        std::exit(noAnswer ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
