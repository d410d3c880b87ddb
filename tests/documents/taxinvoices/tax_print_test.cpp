#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

#include "documents/taxinvoices/tax_print.h"
#include "print_qstring.h"
#include "tax_fixture.h"
#include "tests/printing/recorded_output.h"

namespace {

class TaxPrintTest : public TaxInvoiceTest {
 protected:
  void SetUp() override {
    TaxInvoiceTest::SetUp();
    ExecOrThrow(QStringLiteral(
        "UPDATE office SET compname = '벨무어상사', compsn = '123-45-67890', ceoname = '홍길동',"
        " addr1 = '서울시 중구', addr2 = '을지로 1', status = '도소매', item = '문구',"
        " telno1 = '02-111-2222', fax = '02-111-3333' WHERE code = 1"));
    ExecOrThrow(QStringLiteral(
        "UPDATE customer SET compsn = '211-11-11111', ceoname = '김대표', addr1 = '부산시',"
        " status = '제조', item = '잡화', telno1 = '051-000-0001', fax = '051-000-0002'"
        " WHERE code = 'C1'"));
    print.options.billType = QStringLiteral("영수");
    ASSERT_TRUE(ReadDocumentParty(PartyTable::Office, 1, print.supplier));
  }
  void TearDown() override {
    output.reset();
    TaxInvoiceTest::TearDown();
  }

  // `n` lines of one invoice of C1, line i of i × 1000 with a tenth as VAT.
  static std::vector<TaxPrintRow> invoice(int n, const QString& code = QStringLiteral("I1")) {
    std::vector<TaxPrintRow> rows;
    for (int i = 1; i <= n; ++i) {
      TaxPrintRow r;
      r.customer = QStringLiteral("C1 가나상사");
      r.issuedate = QStringLiteral("2026-06-10");
      r.serial = QStringLiteral("000012");
      r.book = QStringLiteral("001");
      r.issue = QStringLiteral("007");
      r.dealdate = QStringLiteral("2026-05-0%1").arg(i);
      r.item = QStringLiteral("품목%1").arg(i);
      r.qnt = 1;
      r.price = i * 1000;
      r.amount = i * 1000;
      r.tax = i * 100;
      r.total = r.amount + r.tax;
      r.code = code;
      rows.push_back(r);
    }
    return rows;
  }

  const std::vector<PrintedJob>& run() {
    output.reset();
    output = std::make_unique<RecordedOutput>();
    printed = PrintTaxBill(print);
    return output->delivered;
  }

  // "row col text" of every text of a page, on the grid without margins.
  static QStringList texts(const PrintedPage& page) {
    QStringList out;
    for (const PrintOp& op : page.ops)
      if (op.kind == PrintOp::Kind::Text)
        out << QStringLiteral("%1 %2 %3")
                   .arg(std::round(op.y1 * 6 * 100) / 100)
                   .arg(std::round(op.x1 * 15 * 100) / 100)
                   .arg(op.text.trimmed());
    return out;
  }
  static QString at(const PrintedPage& page, double row, double col) {
    for (const PrintOp& op : page.ops)
      if (op.kind == PrintOp::Kind::Text && std::abs(op.y1 * 6 - row) < 1e-6 &&
          std::abs(op.x1 * 15 - col) < 1e-6)
        return op.text.trimmed();
    return QString();
  }

  TaxPrint print;
  std::unique_ptr<RecordedOutput> output;
  bool printed = false;
};

// Five lines fill page 1; the end marker then opens page 2, which repeats
// the header and holds nothing else; seven lines put two and the marker
// there. The total stands on page 1 alone, in both copies.
TEST_F(TaxPrintTest, FiveLinesAPageAndTheFooterOnPageOne) {
  struct Case {
    int lines;
    double markerRow;  // on page 2, upper copy
    QStringList page2Lines;
  };
  for (const Case& c : {Case{5, 17.7, {}}, Case{7, 21.7, {"품목6", "품목7"}}}) {
    SCOPED_TRACE(c.lines);
    print.rows = invoice(c.lines);
    const std::vector<PrintedJob>& jobs = run();
    ASSERT_TRUE(printed);
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 2u);
    EXPECT_EQ(jobs[0].paper, Paper::a4());
    const PrintedPage& one = jobs[0].pages[0];
    const PrintedPage& two = jobs[0].pages[1];
    EXPECT_EQ(at(one, 25.7, 17), "품목5");
    EXPECT_EQ(at(one, 60.7, 17), "품목5");
    EXPECT_FALSE(at(one, 29, 6).isEmpty());
    EXPECT_FALSE(at(one, 64, 6).isEmpty());
    EXPECT_EQ(at(one, 29, 101), "영수");
    EXPECT_EQ(texts(one).filter("이 하 여 백").size(), 0);

    EXPECT_EQ(at(two, c.markerRow, 20), "==== 이 하 여 백 ====");
    EXPECT_EQ(at(two, c.markerRow + 35, 20), "==== 이 하 여 백 ====");
    EXPECT_EQ(at(two, 4.5, 82.5), "211-11-11111");
    EXPECT_EQ(at(two, 1.5, 97), "001");
    QStringList items;
    for (const QString& t : texts(two))
      if (t.startsWith(QStringLiteral("17.7 17 ")) || t.startsWith(QStringLiteral("19.7 17 ")))
        items << t.section(QLatin1Char(' '), 2);
    EXPECT_EQ(items, c.page2Lines);
    EXPECT_EQ(at(two, 29, 101), "");
    EXPECT_EQ(texts(two).filter(QStringLiteral("￦")).size(), 0);
  }
}

// The amounts fill their digit cells from the right: a supply of seven
// figures leaves four cells blank, a VAT of 0 fills none.
TEST_F(TaxPrintTest, AmountsInTheirDigitCells) {
  struct Case {
    double amount, tax;
    QString blanks;
    int vatDigits;
  };
  for (const Case& c : {Case{1234567, 123457, "4", 6}, Case{1000, 0, "7", 0}}) {
    print.rows = invoice(1);
    print.rows[0].amount = c.amount;
    print.rows[0].tax = c.tax;
    print.rows[0].total = c.amount + c.tax;
    const PrintedPage& page = run().at(0).pages.at(0);
    EXPECT_EQ(at(page, 14.7, 28), c.blanks);
    const QString supply = QString::number(c.amount, 'f', 0);
    const int blanks = c.blanks.toInt();
    for (int i = 0; i < supply.size(); ++i)
      EXPECT_EQ(at(page, 14.7, (blanks + i) * 2.47 + 33), supply.mid(i, 1)) << i;
    // Cell 11 holds the last figure in both copies.
    EXPECT_EQ(at(page, 49.7, 10 * 2.47 + 33), supply.right(1));
    int vatTexts = 0;
    for (const PrintOp& op : page.ops)
      if (op.kind == PrintOp::Kind::Text && std::abs(op.y1 * 6 - 14.7) < 1e-6 && op.x1 * 15 > 62 &&
          op.x1 * 15 < 86)
        ++vatTexts;
    EXPECT_EQ(vatTexts, c.vatDigits) << c.amount;
  }
}

// What each switch of the options puts on the page or leaves off.
TEST_F(TaxPrintTest, TheOptionsSwitches) {
  struct Case {
    const char* what;
    std::function<void(TaxPrintOptions&)> set;
    QStringList present, absent;
  };
  const std::vector<Case> cases = {
      {"whole date", [](TaxPrintOptions&) {}, {"14.7 10.1 2026", "14.7 16.5 06", "14.7 21 10"}, {}},
      {"year and month",
       [](TaxPrintOptions& o) { o.dateMode = 2; },
       {"14.7 10.1 2026", "14.7 16.5 06"},
       {"14.7 21 10"}},
      {"no date",
       [](TaxPrintOptions& o) { o.dateMode = 0; },
       {},
       {"14.7 10.1 2026", "14.7 16.5 06"}},
      {"phones",
       [](TaxPrintOptions& o) { o.phones = true; },
       {"1.2 11 [공급받는자T:051-000-0001 F:051-000-0002]",
        "36.2 11 [공급자T:02-111-2222 F:02-111-3333]"},
       {}},
      {"no phones",
       [](TaxPrintOptions&) {},
       {},
       {"1.2 11 [공급받는자T:051-000-0001 F:051-000-0002]"}},
      {"supplier off",
       [](TaxPrintOptions& o) { o.supplier = false; },
       {"4.5 82.5 211-11-11111", "6.8 73.5 가나상사"},
       {"4.5 32 123-45-67890", "6.8 24 벨무어상사"}},
      {"serial and book",
       [](TaxPrintOptions&) {},
       {"3 97 0 0 0 0 1 2", "1.5 97 001", "1.5 104.5 007", "4.5 32 123-45-67890"},
       {}},
      {"serial and book off",
       [](TaxPrintOptions& o) {
         o.serial = false;
         o.bookNo = false;
       },
       {},
       {"3 97 0 0 0 0 1 2", "1.5 97 001"}},
      {"claim",
       [](TaxPrintOptions& o) { o.billType = QStringLiteral("청구"); },
       {"29 101 청구"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    print.options = TaxPrintOptions{};
    print.options.billType = QStringLiteral("영수");
    c.set(print.options);
    print.rows = invoice(1);
    const QStringList page = texts(run().at(0).pages.at(0));
    for (const QString& t : c.present) EXPECT_TRUE(page.contains(t)) << t.toStdString();
    for (const QString& t : c.absent) EXPECT_FALSE(page.contains(t)) << t.toStdString();
  }
}

// With the VAT-inclusive switch on, a tax-free line issued now prints as
// issued, split; a reprint prints what was stored, as it was issued.
TEST_F(TaxPrintTest, AReprintPrintsTheStoredAmounts) {
  print.options.vatIncluded = true;
  print.rows = invoice(1);
  print.rows[0].amount = 11000;
  print.rows[0].tax = 0;
  print.rows[0].total = 11000;
  for (const auto& [reprint, supply, vat] :
       {std::tuple{false, "10,000", "1,000"}, std::tuple{true, "11,000", ""}}) {
    print.reprint = reprint;
    const PrintedPage& page = run().at(0).pages.at(0);
    EXPECT_EQ(at(page, 17.7, 78), supply) << reprint;
    EXPECT_EQ(at(page, 17.7, 95), vat) << reprint;
  }
}

// Each invoice is its own job; a queue that refuses one ends the run with
// one box and the run is not reported as printed.
TEST_F(TaxPrintTest, EachInvoiceAJobAndAFailureIsOneBox) {
  print.rows = invoice(2, QStringLiteral("I1"));
  for (const TaxPrintRow& r : invoice(1, QStringLiteral("I2"))) print.rows.push_back(r);
  EXPECT_EQ(run().size(), 2u);
  EXPECT_TRUE(printed);

  output.reset();  // it gives back the output it replaced
  output = std::make_unique<RecordedOutput>();
  output->refuse = true;
  EXPECT_FALSE(PrintTaxBill(print));
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(output->delivered.empty());
}

}  // namespace
