#include <gtest/gtest.h>

#include "core/text.h"
#include "documents/statements/statement_format.h"
#include "print_qstring.h"
#include "statement_fixture.h"

namespace {

class StatementRunTest : public StatementTest {};

// Sixteen lines on the half sheet: fifteen and the footer on page 1; the
// sixteenth line and the quantity total on page 2, without a footer. Each
// statement is a job of its own, starting on its own page 1.
TEST_F(StatementRunTest, PagesOfFifteenLinesWithTheFooterOnPageOne) {
  std::vector<StatementRow> rows = lines(16);
  rows.push_back(row("260501010002", "2026-05-01", "장부", 1, 500, "C2"));
  StatementPrint print = printOf(rows, 0);
  print.options.quantityTotal = true;
  const std::vector<PrintedJob>& jobs = run(print);
  ASSERT_TRUE(printed);
  ASSERT_EQ(jobs.size(), 2u);
  ASSERT_EQ(jobs[0].pages.size(), 2u);
  EXPECT_EQ(jobs[0].paper, Paper::a4());
  const PrintedPage& one = jobs[0].pages[0];
  const PrintedPage& two = jobs[0].pages[1];

  // Both copies: the upper from row 15, the lower 35 rows below.
  EXPECT_EQ(rowsOf(one, "품목1("), (std::vector<double>{}));
  EXPECT_EQ(rowsOf(one, "품목15"), (std::vector<double>{29, 64}));
  EXPECT_EQ(rowsOf(two, "품목16"), (std::vector<double>{15, 50}));
  // 1 + 2 + … + 16 pieces.
  EXPECT_EQ(rowsOf(two, "[수량합계]"), (std::vector<double>{16, 51}));
  EXPECT_EQ(at(two, 16, 62), "136");

  // The totals of all sixteen lines, on page 1 only.
  EXPECT_EQ(at(one, 30, 17), WonSign() + "136,000");
  EXPECT_EQ(at(one, 65, 59), WonSign() + "149,600");
  EXPECT_TRUE(rowsOf(two, WonSign()).empty());
  // The header on every page.
  EXPECT_EQ(rowsOf(two, "211-11-11111"), (std::vector<double>{5, 40}));

  // The second statement: its own receiver, page 1 with its footer.
  ASSERT_EQ(jobs[1].pages.size(), 1u);
  EXPECT_EQ(at(jobs[1].pages[0], 5, 77.5), "322-22-22222");
  EXPECT_EQ(at(jobs[1].pages[0], 30, 59), WonSign() + "550");
}

// The receivables in the footer: current as the balance at the statement's
// latest date, the customer trading both ways net of its payable; previous
// either as the balance before its first date (both sides) or as current
// less the statement's total.
TEST_F(StatementRunTest, ReceivablesByBothMethodsAndForACustomerTradingBothWays) {
  // C1: a customer; its purchases do not count.
  addSale("A0", "C1", "2026-04-20", "P2", 1, 1000);  // 1,100
  addSale("A1", "C1", "2026-05-01", "P2", 1, 1000);  // 1,100 on the statement
  addSale("A2", "C1", "2026-05-03", "P2", 3, 1000);  // 3,300 on the statement
  ExecOrThrow(
      QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, total, dealdate)"
                     " VALUES ('Y1', 1, 'C1', 1, 'P2', 700, '2026-05-02')"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type)"
                     " VALUES (1, '2026-05-02', 'C1', 300, 0, 1)"));
  // C2: both ways, carried balances 5,000 receivable and 1,000 payable.
  ExecOrThrow(
      QStringLiteral("INSERT INTO cust_base (ccode, yyyymm, baln_buy, baln_sale)"
                     " VALUES ('C2', '000000', 1000, 5000)"));
  addSale("B0", "C2", "2026-04-20", "P2", 2, 1000);    // 2,200
  addSale("B1", "C2", "2026-05-01", "P2", 1, 1000);    // 1,100 on the statement
  addSale("B2", "C2", "2026-05-02", "P2", 0.5, 1000);  // 550, not on it
  addSale("B3", "C2", "2026-05-03", "P2", 3, 1000);    // 3,300 on the statement
  ExecOrThrow(
      QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, total, dealdate)"
                     " VALUES ('Z1', 1, 'C2', 1, 'P2', 300, '2026-04-10'),"
                     " ('Z2', 1, 'C2', 1, 'P2', 200, '2026-05-02')"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type)"
                     " VALUES (1, '2026-04-25', 'C2', 1000, 0, 1),"
                     " (1, '2026-05-02', 'C2', 500, 100, 1)"));

  const struct {
    const char* ccode;
    int method;
    const char* current;
    const char* previous;
  } cases[] = {
      {"C1", 0, "5,200", "1,100"},  // 1,100 + 4,400 − 300; before 05-01
      {"C1", 1, "5,200", "800"},    // current − 4,400
      // 5,000 + 7,150 − 1,600 − (1,000 + 500) and 6,200 − 1,300.
      {"C2", 0, "9,050", "4,900"},
      {"C2", 1, "9,050", "4,650"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ccode) + " method " + std::to_string(c.method));
    const QString ccode = QString::fromUtf8(c.ccode);
    StatementPrint print = printOf({row("260501010001", "2026-05-01", "공책", 1, 1000, ccode),
                                    row("260501010001", "2026-05-03", "공책", 3, 1000, ccode)},
                                   0);
    print.options.receivables = true;
    print.options.prevBalanceMethod = c.method;
    const std::vector<PrintedJob>& jobs = run(print);
    ASSERT_EQ(jobs.size(), 1u);
    const PrintedPage& page = jobs[0].pages[0];
    for (const double r : {30.0, 65.0}) {
      EXPECT_EQ(at(page, r, 82), WonSign() + c.previous);
      EXPECT_EQ(at(page, r, 102), WonSign() + c.current);
    }
  }
}

// Grouping: consecutive selected lines of one product print as one line
// with their sizes joined and everything counted summed, boxes and pieces
// too; a line of another product between them ends the group.
TEST_F(StatementRunTest, GroupedSizesSumQuantitiesBoxesPiecesAndAmounts) {
  g_nBoxUse = 1;
  const auto sized = [](const char* pname, const char* norm, double qnt, double boxes,
                        double pieces) {
    StatementRow r = row("260501010001", "2026-05-01", QString::fromUtf8(pname), qnt, 1000);
    r.pnorm = QString::fromUtf8(norm);
    r.boxes = boxes;
    r.pieces = pieces;
    return r;
  };
  const struct {
    const char* what;
    std::vector<StatementRow> rows;
    QStringList names;  // the lines' texts in the name column
    QStringList quantities;
    QStringList amounts;
  } cases[] = {
      {"S, M, L",
       {sized("티셔츠", "S", 14, 1, 2), sized("티셔츠", "M", 27, 2, 3),
        sized("티셔츠", "L", 5, 0, 5), sized("양말", "F", 12, 1, 0)},
       {"01 티셔츠(S, M, L)", "02 양말(F)"},
       {"3/10", "1/0"},
       {"46,000", "12,000"}},
      {"another product between",
       {sized("티셔츠", "S", 14, 1, 2), sized("양말", "F", 12, 1, 0),
        sized("티셔츠", "M", 27, 2, 3)},
       {"01 티셔츠(S)", "02 양말(F)", "03 티셔츠(M)"},
       {"1/2", "1/0", "2/3"},
       {"14,000", "12,000", "27,000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StatementPrint print = printOf(c.rows, 0);
    print.options.groupSizes = true;
    print.options.itemNumbers = true;
    print.options.boxPieces = true;
    const std::vector<PrintedJob>& jobs = run(print);
    ASSERT_EQ(jobs.size(), 1u);
    const PrintedPage& page = jobs[0].pages[0];
    QStringList names, quantities, amounts;
    for (int n = 1; n <= c.names.size(); ++n) {
      names << at(page, n + 14, 9);
      quantities << at(page, n + 14, 62);
      amounts << at(page, n + 14, 87);
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(quantities, c.quantities);
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(at(page, c.names.size() + 15, 9), "");
  }
}

// The price-change mark in place of the VAT: against the customer's latest
// earlier sale of the product (a sale of the same day does not count; of
// the latest day, the line with the highest code).
TEST_F(StatementRunTest, PriceChangeMarkAgainstThePreviousSalePrice) {
  const struct {
    const char* what;
    std::vector<std::pair<const char*, double>> earlier;  // dated 05-05 by code
    const char* mark;
  } cases[] = {
      {"no earlier sale", {}, ""},
      {"lower before", {{"E1", 900}, {"E2", 800}}, "인상:200"},
      {"higher before", {{"E1", 1250}}, "인하:250"},
      {"equal", {{"E1", 1000}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExecOrThrow(QStringLiteral("DELETE FROM sale"));
    for (const auto& [code, price] : c.earlier)
      addSale(QString::fromUtf8(code), "C1", "2026-05-05", "P1", 1, price);
    addSale("S0", "C1", "2026-05-10", "P1", 1, 10);  // the same day
    addSale("O1", "C2", "2026-05-06", "P1", 1, 10);  // another customer

    StatementRow line = row("260510010001", "2026-05-10", "볼펜", 1, 1000);
    EXPECT_EQ(GetPrevPrice(line.dealdate, line.ccode, QStringLiteral("000000")), 0);
    StatementPrint print = printOf({line}, 0);
    print.priceChange = true;
    const std::vector<PrintedJob>& jobs = run(print);
    ASSERT_EQ(jobs.size(), 1u);
    for (const double r : {15.0, 50.0}) EXPECT_EQ(at(jobs[0].pages[0], r, 103), c.mark);
  }
}

// Numerals are never cut: wider than its field, one is printed whole and
// ends where the field ends; a text is cut to its field.
TEST_F(StatementRunTest, NumeralsWiderThanTheirFieldPrintWholeToTheLeft) {
  StatementRow remark = row("260501010001", "2026-05-01", "공책", 1, 1000);
  remark.remark = QString(70, QLatin1Char('x'));
  remark.dc = 123456789;
  StatementPrint print = printOf({remark}, 0);
  print.options.receivables = true;
  print.options.dcAsSum = true;
  ExecOrThrow(
      QStringLiteral("INSERT INTO cust_base (ccode, yyyymm, baln_sale)"
                     " VALUES ('C1', '000000', 987654321)"));
  const std::vector<PrintedJob>& jobs = run(print);
  ASSERT_EQ(jobs.size(), 1u);
  const PrintedPage& page = jobs[0].pages[0];

  const struct {
    double row, col;
    short width;
    double points;
    const char* prefix;
    const char* digits;
  } fields[] = {
      {30, 82, 11, 11, "", "￦987,654,321"},  // previous receivable: 13 bytes in 11
      {65, 82, 11, 11, "", "￦987,654,321"},
      {16, 87, 10, 10, "dc:", "123,456,789"},  // the DC total: 11 in 10
      {15, 87, 13, 10, "", "1,000"},           // a supply amount that fits
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.digits);
    const QString prefix = QString::fromUtf8(f.prefix);
    const QString digits = QString::fromUtf8(f.digits);
    const double perByte = ColumnsPerByte(f.points);
    const double start = f.col - std::max(0, LenAnsi(digits) - f.width) * perByte;
    const QString printed = rawAt(page, f.row, start);
    EXPECT_EQ(QString(printed).remove(QLatin1Char(' ')), prefix + digits);
    // Its right end stays at the field's.
    EXPECT_NEAR(start + LenAnsi(printed) * perByte, f.col + (LenAnsi(prefix) + f.width) * perByte,
                1e-9);
  }
  // The remark is a text: cut to the sheet's 60 bytes.
  EXPECT_EQ(at(page, 1, 51), QString(60, QLatin1Char('x')));
}

// Two copies: one job asked twice of the printer, or for the roll, the
// whole run twice in the same order.
TEST_F(StatementRunTest, TwoCopiesByThePrinterOrByTwoPassesOfTheRoll) {
  const struct {
    int style;
    int copies;
    QStringList receivers;
  } cases[] = {
      {0, 2, {"211-11-11111", "322-22-22222"}},
      {9,
       1,
       {"*거 래 처: 가나상사", "*거 래 처: 다라유통", "*거 래 처: 가나상사",
        "*거 래 처: 다라유통"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    std::vector<StatementRow> rows = lines(2);
    rows.push_back(row("260501010002", "2026-05-01", "장부", 1, 500, "C2"));
    StatementPrint print = printOf(rows, c.style);
    print.options.twoCopies = true;
    const std::vector<PrintedJob>& jobs = run(print);
    ASSERT_TRUE(printed);
    QStringList receivers;
    for (const PrintedJob& job : jobs) {
      EXPECT_EQ(job.copies, c.copies);
      receivers << (c.style == 9 ? at(job.pages[0], 10, 1) : at(job.pages[0], 5, 77.5));
    }
    EXPECT_EQ(receivers, c.receivers);
  }
}

// A customer row that cannot be read: the message, then the statement with
// an empty receiver; the run goes on. A printer that refuses a job ends the
// run with one box: nothing more is printed and the run is not reported as
// printed.
TEST_F(StatementRunTest, AnUnknownCustomerPrintsEmptyAndARefusingPrinterEndsTheRun) {
  std::vector<StatementRow> rows = lines(1, "260501010001", "C9");
  rows.push_back(row("260501010002", "2026-05-01", "장부", 1, 500, "C2"));
  const std::vector<PrintedJob>& jobs = run(printOf(rows, 0));
  EXPECT_TRUE(printed);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(seam.boxTexts(), QStringList{"C9 가나상사\r\n공급받는자 정보를 구할수 없습니다."});
  EXPECT_EQ(at(jobs[0].pages[0], 5, 77.5), "");
  EXPECT_EQ(at(jobs[0].pages[0], 5, 27), "123-45-67890");
  EXPECT_EQ(at(jobs[1].pages[0], 5, 77.5), "322-22-22222");

  seam.clear();
  output.reset();
  output = std::make_unique<RecordedOutput>();
  output->refuse = true;
  EXPECT_FALSE(PrintDealList(printOf(lines(2), 0)));
  EXPECT_TRUE(output->delivered.empty());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains("in procedure PrintDealList of Form FrmPrn_sale"));
}

}  // namespace
