#include <gtest/gtest.h>

#include "documents/report_registry.h"
#include "documents/taxinvoices/tax_totals.h"
#include "print_qstring.h"
#include "printing/print_engine.h"
#include "tax_fixture.h"
#include "tests/printing/recorded_output.h"

namespace {

QStringList textsOf(const PrintedJob& job) {
  QStringList out;
  for (const PrintedPage& page : job.pages)
    for (const PrintOp& op : page.ops)
      if (op.kind == PrintOp::Kind::Text) out << op.text;
  return out;
}

// Invoices of April 2005 at place 1: for C1 a sales invoice of each kind
// and VAT class and a purchase invoice; for C2 a purchase invoice alone; one
// invoice of another place, one of May, and a header without lines that
// must count nowhere.
class TaxTotalsTest : public TaxInvoiceTest {
 protected:
  void SetUp() override {
    TaxInvoiceTest::SetUp();
    RegisterTaxTotalsReports();
    ExecOrThrow(QStringLiteral("DELETE FROM office"));
    ExecOrThrow(
        QStringLiteral("INSERT INTO office (code, compname, compsn) VALUES"
                       " (1, '한빛문구', '123-45-67890'), (2, '한빛문구 2공장', '')"));
    ExecOrThrow(QStringLiteral("UPDATE customer SET compsn = '211-11-11111' WHERE code = 'C1'"));
    invoice("M1", 1, 0, 1, "C1", "2005-04-02", {{1000, 100}, {2000, 200}});  // sales, slips
    invoice("M2", 1, 0, 0, "C1", "2005-04-03", {{500, 0}});                  // tax-free
    invoice("M3", 1, 1, 1, "C1", "2005-04-04", {{300, 30}});                 // direct
    invoice("M4", 1, 1, 0, "C1", "2005-04-05", {{70, 0}});                   // direct, tax-free
    invoice("M5", 0, 0, 1, "C1", "2005-04-06", {{4000, 400}});               // purchase
    invoice("M6", 0, 1, 1, "C2", "2005-06-30", {{900, 90}});                 // purchase, direct
    invoice("M7", 1, 0, 1, "C2", "2005-04-07", {{8, 1}}, 2);                 // another place
    invoice("M8", 1, 0, 1, "C2", "2005-07-01", {{9, 1}});                    // after the period
    invoice("M9", 1, 0, 1, "C2", "2005-04-08", {});                          // no lines
  }

  static void invoice(const char* code, int part, int immd, int taxtype, const char* ccode,
                      const char* date, std::vector<std::pair<double, double>> lines,
                      int ocode = 1) {
    ExecOrThrow(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, ocode, part, immd, taxtype,"
                               " ccode, issuedate) VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                {QString::fromUtf8(code), ocode, part, immd, taxtype, QString::fromUtf8(ccode),
                 QString::fromUtf8(date)});
    int seq = 0;
    for (const auto& [amount, tax] : lines)
      ExecOrThrow(QStringLiteral("INSERT INTO taxlist_d (code, seq, pname, amount, tax)"
                                 " VALUES (?, ?, '품목', ?, ?)"),
                  {QString::fromUtf8(code), ++seq, amount, tax});
  }

  static ReportFilter filter(const QString& kind, const QString& taxType) {
    ReportFilter f;
    f.startDate = QStringLiteral("2005-04-01");
    f.endDate = QStringLiteral("2005-06-30");
    f.choices.insert(TaxTotals::kPlaceCombo, {QStringLiteral("1"), QStringLiteral("한빛문구")});
    f.choices.insert(TaxTotals::kKindCombo, {kind, QString()});
    f.choices.insert(TaxTotals::kTaxTypeCombo, {taxType, QString()});
    return f;
  }
  // "code name | sales supply/VAT/total | purchase supply/VAT/total" per row.
  static QString table(const ReportRows& rows) {
    QStringList out;
    for (const ReportRow& r : rows) {
      QStringList cells;
      for (const QVariant& v : r.cells) cells << (v.isNull() ? QStringLiteral("-") : v.toString());
      out << cells.join(QLatin1Char(' '));
    }
    return out.join(QStringLiteral("; "));
  }
};

// The kind and VAT filters as the window's combos hand them: no code for
// "전체", else the stored immd and taxtype.
TEST_F(TaxTotalsTest, TheFiltersPickKindAndVatClass) {
  const struct {
    const char* kind;
    const char* taxType;
    const char* rows;
  } cases[] = {
      {"", "", "C1 가나상사 3870 330 4200 4000 400 4400; C2 다라유통 - - 0 900 90 990"},
      {"0", "", "C1 가나상사 3500 300 3800 4000 400 4400"},
      {"1", "1", "C1 가나상사 300 30 330 - - 0; C2 다라유통 - - 0 900 90 990"},
      {"", "0", "C1 가나상사 570 0 570 - - 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "/" + c.taxType);
    EXPECT_EQ(
        table(TaxTotals::List(filter(QString::fromUtf8(c.kind), QString::fromUtf8(c.taxType)))),
        c.rows);
  }
}

TEST_F(TaxTotalsTest, TheHeadingsTellYearQuarterAndPeriod) {
  const struct {
    const char* from;
    int year, quarter;
  } cases[] = {{"2005-04-01", 2005, 2}, {"2026-01-01", 2026, 1}, {"2026-12-31", 2026, 4}};
  for (const auto& c : cases) {
    const TaxTotalsHeadings h = TaxTotalsHeadingsOf(
        QString::fromUtf8(c.from), QStringLiteral("2026-12-31"), QStringLiteral("2026-07-05"));
    EXPECT_EQ(h.year, c.year) << c.from;
    EXPECT_EQ(h.quarter, c.quarter) << c.from;
  }
  const TaxTotalsHeadings h = TaxTotalsHeadingsOf(
      QStringLiteral("2005-04-01"), QStringLiteral("2005-06-30"), QStringLiteral("2005-07-05"));
  EXPECT_EQ(h.quarterText, "( 2005 년  2 기 )");
  EXPECT_EQ(h.periodText, "2005년 04월 01일 - 2005년 06월 30일");
  EXPECT_EQ(h.issueText, "2005년 07월 05일");
}

// Each printed table keeps to its side and to the place and period it is
// given, whatever the kind and VAT class; the place's particulars head it.
TEST_F(TaxTotalsTest, EachTableKeepsToItsSide) {
  RecordedOutput output;
  const TaxTotalsParameters p{QStringLiteral("2005-04-01"), QStringLiteral("2005-06-30"), 1,
                              QStringLiteral("2005-07-05")};
  ASSERT_TRUE(RunReport(PurchaseTaxTotalsName(), p));
  ASSERT_TRUE(RunReport(SalesTaxTotalsName(), p));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
  ASSERT_EQ(output.delivered.size(), 2u);
  const QString purchases = textsOf(output.delivered[0]).join(QLatin1Char('|'));
  const QString sales = textsOf(output.delivered[1]).join(QLatin1Char('|'));
  for (const char* text : {"매입처별 세금계산서 합계표", "( 2005 년  2 기 )",
                           "기간: 2005년 04월 01일 - 2005년 06월 30일", "123-45-67890", "가나상사",
                           "다라유통", "4,000", "900", "4,900", "490"})
    EXPECT_TRUE(purchases.contains(QString::fromUtf8(text))) << text << "\n"
                                                             << purchases.toStdString();
  EXPECT_FALSE(purchases.contains("3,870"));
  for (const char* text :
       {"매출처별 세금계산서 합계표", "211-11-11111", "가나상사", "3,870", "330"})
    EXPECT_TRUE(sales.contains(QString::fromUtf8(text))) << text << "\n" << sales.toStdString();
  // C2's sales lie in another place, after the period or have no lines.
  EXPECT_FALSE(sales.contains("다라유통")) << sales.toStdString();
}

}  // namespace
