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

// The fields of the header and the footer where each paper has them, as
// recorded: a two-line statement of the customer trading both ways with its
// receivables, receipts, telephones and account note. The full A4 paper
// prints both parties and the footer amounts; the 27-line paper no supplier
// and seven footer amounts; the 10-line paper both parties and the account
// note low on the sheet.
TEST_F(StatementStylesTest, HeaderAndFooterFieldsOfThreePapers) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO cust_base (ccode, yyyymm, baln_buy, baln_sale)"
                     " VALUES ('C2', '000000', 2000, 10000)"));
  addSale("B1", "C2", "2026-05-03", "P1", 25, 1200, "260504010012", 1000);
  addSale("B2", "C2", "2026-05-04", "P2", 3, 500, "260504010012");
  ExecOrThrow(
      QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type)"
                     " VALUES (1, '2026-05-04', 'C2', 5000, 0, 1)"));
  StatementRow pens = row("260504010012", "2026-05-03", "볼펜", 25, 1200, "C2");
  pens.pnorm = QStringLiteral("0.5mm");
  pens.boxes = 2;
  pens.pieces = 1;
  pens.dc = 1000;
  pens.total = 32000;
  pens.remark = QStringLiteral("오전배송");
  const StatementRow books = row("260504010012", "2026-05-04", "공책", 3, 500, "C2");

  const struct {
    int style;
    QStringList snapshot;
  } cases[] = {
      {2,
       {
           "2 6 10 [공급받는자T:051-000-0001 F:051-000-0002]",
           "3 6 10 [공급자T:02-111-2222 F:02-111-3333]",
           "4 6 10 국민 123-45",
           "6 14 10 2026년 05월 04일  01-0012",
           "8 24 14b 123-45-67890",
           "8 78.5 14b 322-22-22222",
           "10 13 10 벨무어상사",
           "10 43 10 홍길동",
           "10 63 10 다라유통",
           "10 93.5 10 김대표",
           "11.5 13 10 서울시 중구",
           "11.5 63 10 부산시",
           "12.5 13 10 을지로 1",
           "12.5 63 10 2층",
           "14 13 10 도소매",
           "14 32 10 문구",
           "14 63 10 제조",
           "14 84 10 잡화",
           "18 6 10 05-03 볼펜(0.5mm)",
           "18 53 10 EA",
           "18 58.5 10 25",
           "18 71 10 1,200",
           "18 83.5 10 29,091",
           "18 99.5 10 2,909",
           "19 6 10 05-04 공책",
           "19 53 10 EA",
           "19 58.5 10 3",
           "19 71 10 500",
           "19 83.5 10 1,500",
           "19 99.5 10 150",
           "20 6 10 [ 입  금 ]",
           "20 83.5 10 5,000",
           "60 14 10 오전배송",
           "62.5 13 11b 전미수: ￦8,000",
           "64 13 11b ￦30,591",
           "64 33 11b ￦3,059",
           "64 52.5 11b ￦33,650",
           "64 76.5 11b ￦36,650",
       }},
      {4,
       {
           "3 4 10 국민 123-45",
           "4 12 10 20260504-01-0012",
           "5 38 10 [공급받는자T:051-000-0001 F:051-000-0002]",
           "6 12 10 2026년 05월 04일",
           "6 38 10 [공급자T:02-111-2222 F:02-111-3333]",
           "7.5 88 14b 322-22-22222",
           "9.5 76 10 다라유통",
           "9.5 107.5 10 김대표",
           "11.5 76 9 부산시 2층",
           "13.5 76 10 제조",
           "13.5 100 10 잡화",
           "16.8 4 10 볼펜",
           "16.8 39.5 10 0.5mm",
           "16.8 57 10 12",
           "16.8 67.5 10 2",
           "16.8 79.5 10 1",
           "16.8 92 10 1,200",
           "16.8 105 10 32,000",
           "18.3 4 10 공책",
           "18.3 79.5 10 3",
           "18.3 92 10 500",
           "18.3 105 10 1,650",
           "55.5 24 10 오전배송",
           "61 3 11b ￦30,591",
           "61 20 11b ￦3,059",
           "61 37 11b ￦1,000",
           "61 54 11b ￦33,650",
           "61 71 11b ￦8,000",
           "61 88 11b ￦5,000",
           "61 105 11b ￦36,650",
       }},
      {6,
       {
           "3 16 10 20260504-01-0012",
           "4.4 16 10 2026.05.04",
           "3 40 10 [공급자T:02-111-2222 F:02-111-3333]",
           "4.4 40 10 [공급받는자T:051-000-0001 F:051-000-0002]",
           "28 7 10 ※국민 123-45",
           "5.6 19 14b 123-45-67890",
           "7.2 19 11 벨무어상사",
           "7.2 47 11 홍길동",
           "8.7 19 9 서울시 중구 을지로 1",
           "5.6 79 14b 322-22-22222",
           "7.2 79 11 다라유통",
           "7.2 110 11 김대표",
           "8.7 79 9 부산시 2층",
           "12.8 7 11 05-03 볼펜(0.5mm)",
           "12.8 64 11 25",
           "12.8 75 11 1,200",
           "12.8 93 11 32,000",
           "12.8 110 11 오전배송",
           "14.2 7 11 05-04 공책",
           "14.2 64 11 3",
           "14.2 75 11 500",
           "14.2 93 11 1,650",
           "15.6 44 10 ===== 이     하     여     백 =====",
           "30 51 11b 33,650",
           "30 65 11b 8,000",
           "30 85 11b 5,000",
           "30 101 11b 36,650",
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    StatementPrint print = printOf({pens, books}, c.style);
    print.options.receivables = true;
    print.options.receipts = true;
    print.options.phones = true;
    print.options.accountNote = QStringLiteral("국민 123-45");
    const std::vector<PrintedJob>& jobs = run(print);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(snapshot(jobs[0].pages[0]), c.snapshot);
  }
}

// The 27-line paper's box columns: pack quantity (quantity less pieces,
// per box), boxes and loose pieces; a line counted in pieces only fills the
// pieces; a group sums its boxes and pieces, so its pack quantity holds.
TEST_F(StatementStylesTest, BoxColumnsOfThe27LinePaper) {
  const auto boxed = [](const char* pname, double qnt, double boxes, double pieces) {
    StatementRow r = row("260501010001", "2026-05-01", QString::fromUtf8(pname), qnt, 100);
    r.boxes = boxes;
    r.pieces = pieces;
    return r;
  };
  const struct {
    const char* what;
    std::vector<StatementRow> rows;
    QStringList packBoxesPieces;
  } cases[] = {
      {"25 packed by 12", {boxed("볼펜", 25, 2, 1)}, {"12", "2", "1"}},
      {"pieces only", {boxed("공책", 7, 0, 7)}, {"", "", "7"}},
      {"a grouped pair", {boxed("볼펜", 25, 2, 1), boxed("볼펜", 13, 1, 1)}, {"12", "3", "2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StatementPrint print = printOf(c.rows, 4);
    print.options.groupSizes = true;
    const std::vector<PrintedJob>& jobs = run(print);
    ASSERT_EQ(jobs.size(), 1u);
    const PrintedPage& page = jobs[0].pages[0];
    EXPECT_EQ((QStringList{at(page, 16.8, 57), at(page, 16.8, 67.5), at(page, 16.8, 79.5)}),
              c.packBoxesPieces);
    EXPECT_EQ(at(page, 18.3, 4), "");
  }
}

// The 11-line paper's discount percent: of the amount before the discount,
// which a discount folded into the line (the default) has already left; a
// line discounted to nothing is 100 %, printed whole; a base of nothing
// leaves the column empty.
TEST_F(StatementStylesTest, DiscountPercentOfThe11LinePaper) {
  const struct {
    const char* what;
    bool dcAsSum;
    double amount, tax, dc;
    const char* printed;  // as printed, blanks included
  } cases[] = {
      {"1,000 off 11,000", false, 10000, 1000, 1000, " 9%"},
      {"1,000 off 30,000", false, 27273, 2727, 1000, " 3%"},
      {"discounted to nothing", false, 10000, 1000, 11000, "100%"},
      {"1,000 off 11,000 shown as one sum", true, 10000, 1000, 1000, " 9%"},
      {"a base of nothing", true, 0, 0, 500, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StatementRow r = row("260501010001", "2026-05-01", "볼펜", 1, c.amount);
    r.amount = c.amount;
    r.tax = c.tax;
    r.dc = c.dc;
    r.total = c.amount + c.tax - c.dc;
    StatementPrint print = printOf({r}, 5);
    print.options.dcAsSum = c.dcAsSum;
    const std::vector<PrintedJob>& jobs = run(print);
    ASSERT_TRUE(printed);
    ASSERT_EQ(jobs.size(), 1u);
    QStringList percents;
    for (const PrintOp& op : jobs[0].pages[0].ops)
      if (op.kind == PrintOp::Kind::Text && op.text.endsWith(QLatin1Char('%'))) percents << op.text;
    EXPECT_EQ(percents, c.printed[0] ? QStringList{QString::fromUtf8(c.printed)} : QStringList{});
  }
}

// The receipt roll: header rows 1 to 15, the lines under it, the footer
// after the last line with the issue time from the clock, the receivable
// rows only when asked (the receipts row then with or without its figure),
// and a paper 80 mm wide as tall as its rows and 10 mm.
TEST_F(StatementStylesTest, TheRollsRowsAndItsPaper) {
  const struct {
    const char* what;
    bool receivables, receipts;
    QStringList footer;  // rows 19 on
  } cases[] = {
      {"without receivables",
       false,
       false,
       {"19 1 9 ------------------------------------------", "20 1 9 *당일매출:       6,600",
        "21 1 9 *할    인:           0", "22 1 9 ------------------------------------------",
        "23 1 9 *발행일시: 2026.05.04 09:05"}},
      {"with receivables, receipts off",
       true,
       false,
       {"19 1 9 ------------------------------------------", "20 1 9 *당일매출:       6,600",
        "21 1 9 *할    인:           0", "22 1 9 *전일미수:           0",
        "23 1 9 *수    금:", "24 1 9 *미수잔액:           0",
        "25 1 9 ------------------------------------------", "26 1 9 *발행일시: 2026.05.04 09:05"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StatementPrint print = printOf(lines(3), 9);
    print.rows[0].pname = QStringLiteral("아주긴상품이름입니다");  // 20 bytes
    print.options.receivables = c.receivables;
    print.options.receipts = c.receipts;
    const std::vector<PrintedJob>& jobs = run(print);
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    const QStringList all = snapshot(jobs[0].pages[0]);
    EXPECT_EQ(all.mid(0, 4), (QStringList{"1 14 14b 거래명세표", "3 1 9 *상    호: 벨무어상사",
                                          "4 1 9 *주    소: 서울시 중구", "5 1 9 을지로 1"}));
    EXPECT_EQ(all.mid(7, 5), (QStringList{"10 1 12 *거 래 처: 가나상사",
                                          "12 1 9 *거래일자: 2026.05.01  *거래번호: 01-0001",
                                          "13 1 9 ------------------------------------------",
                                          "14 1 9 상품명          수량     단가     금액",
                                          "15 1 9 ------------------------------------------"}));
    // The name cut to 14 bytes, or filled to them.
    EXPECT_EQ(rawAt(jobs[0].pages[0], 16, 1),
              QStringLiteral("아주긴상품이름    1     1,000     1,100"));
    EXPECT_EQ(rawAt(jobs[0].pages[0], 17, 1),
              QStringLiteral("품목2             2     1,000     2,200"));
    EXPECT_EQ(all.mid(15), c.footer);
    EXPECT_EQ(jobs[0].paper.widthMm, 80);
    EXPECT_NEAR(jobs[0].paper.heightMm, (c.footer.size() + 19) / 6.0 * 25.4 + 10, 1e-9);
  }
}

}  // namespace
