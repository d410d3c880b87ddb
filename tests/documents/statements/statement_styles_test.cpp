#include <gtest/gtest.h>

#include <functional>

#include "core/text.h"
#include "documents/statements/statement_format.h"
#include "print_qstring.h"
#include "statement_fixture.h"

namespace {

class StatementStylesTest : public StatementTest {
 protected:
  void SetUp() override {
    StatementTest::SetUp();
    seam.clock = QDateTime(QDate(2026, 5, 4), QTime(9, 5, 0));
  }
};

const QString kMarker = QStringLiteral("===== 이     하     여     백 =====");

// Where the lines of each paper go, and what happens at the page's end:
// the row rule of every style, its lines per page, the end lines that find
// the page full, and the blank-below marker of the continuous papers that
// only ever takes a free slot.
TEST_F(StatementStylesTest, RowRuleAndLinesPerPageOfEveryStyle) {
  struct Text {
    int page;
    double row, col;
    QString text;  // blanks at its ends trimmed
  };
  struct Case {
    const char* what;
    int style;
    int lines;
    std::function<void(StatementPrint&)> options;
    size_t pages;
    std::vector<Text> texts;
    QStringList nowhere;  // texts on no page
  };
  const auto qntTotal = [](StatementPrint& p) { p.options.quantityTotal = true; };
  const auto none = [](StatementPrint&) {};
  const Case cases[] = {
      {"half A4: a total after 15 lines starts a page",
       0,
       15,
       qntTotal,
       2,
       {{1, 15, 9, "품목1"},
        {1, 29, 9, "품목15"},
        {1, 64, 9, "품목15"},
        {2, 15, 9, "[수량합계]"},
        {2, 50, 9, "[수량합계]"}},
       {}},
      {"42 lines",
       2,
       42,
       [](StatementPrint& p) {
         p.rows[0].dc = 500;
         p.rows[0].total -= 500;
         p.options.dcAsSum = true;
       },
       2,
       {{1, 18, 6, "품목1"}, {1, 59, 6, "품목42"}, {2, 18, 83.5, "dc:" + LPad("500", 11, " ")}},
       {}},
      {"21 lines",
       7,
       21,
       qntTotal,
       2,
       {{1, 18.2, 6, "품목1"},
        {1, 20.2, 6, "품목2"},
        {1, 58.2, 6, "품목21"},
        {2, 18.2, 6, "[수량합계]"}},
       {}},
      {"21 lines on the blank form", 8, 2, none, 1, {{1, 20.2, 6, "품목2"}}, {}},
      {"27 lines",
       4,
       27,
       qntTotal,
       2,
       {{1, 16.8, 4, "품목1"}, {1, 55.8, 4, "품목27"}, {2, 16.8, 4, "[수량합계]"}},
       {}},
      {"11 lines, full: no marker",
       5,
       11,
       none,
       1,
       {{1, 9.8, 17, "품목1"}, {1, 24.8, 17, "품목11"}},
       {kMarker}},
      {"10 of 11 lines: the marker follows", 5, 10, none, 1, {{1, 24.8, 44, kMarker}}, {}},
      {"10 lines, full: no marker",
       6,
       10,
       none,
       1,
       {{1, 12.8, 7, "품목1"}, {1, 25.4, 7, "품목10"}},
       {kMarker}},
      {"9 of 10 lines: the marker follows", 6, 9, none, 1, {{1, 25.4, 44, kMarker}}, {}},
      {"the roll never breaks", 9, 60, none, 1, {{1, 16, 1, "품목1"}, {1, 75, 1, "품목60"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementPrint print = printOf(lines(c.lines), c.style);
    c.options(print);
    const std::vector<PrintedJob>& jobs = run(print);
    ASSERT_TRUE(printed);
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), c.pages);
    for (const Text& t : c.texts) {
      const QString found = at(jobs[0].pages[size_t(t.page - 1)], t.row, t.col);
      EXPECT_TRUE(found == t.text || found.startsWith(t.text + QLatin1Char(' ')))
          << "page " << t.page << " row " << t.row << " col " << t.col << ": "
          << found.toStdString();
    }
    for (const QString& text : c.nowhere)
      for (const PrintedPage& page : jobs[0].pages) EXPECT_TRUE(rowsOf(page, text).empty());
  }
}

}  // namespace
