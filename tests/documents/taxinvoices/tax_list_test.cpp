#include <gtest/gtest.h>

#include "golden_csv.h"
#include "print_qstring.h"
#include "tax_fixture.h"

namespace {

class TaxListTest : public TaxInvoiceTest {
 protected:
  // Lines of May at place 1 in every kind the lists tell apart, and lines
  // they must leave out.
  void SetUp() override {
    TaxInvoiceTest::SetUp();
    addSale("A1", "C1", "2026-05-03", "P1", 2, 1000);
    addSale("A2", "C1", "2026-05-03", "P2", 1, 110, true, 11);  // 110 paid: 100 + 10
    addSale("A3", "C1", "2026-05-17", "P1", 1, 1000);
    addSale("A4", "C1", "2026-05-03", "P2", 1, 500, false, 50);  // tax-free, 450 paid
    addSale("B1", "C2", "2026-05-03", "P3", 3, 1000);
    addSale("B2", "C2", "2026-05-21", "P3", 1, 1000);
    addSale("B3", "C2", "2026-05-21", "P9", 1, 300);               // no product row: summary only
    addSale("X1", "C1", "2026-06-01", "P1", 1, 1000);              // another month
    addSale("X2", "C1", "2026-05-03", "P1", 1, 1000, true, 0, 2);  // another place
    addSale("X3", "C1", "2026-05-03", "P1", 1, 1000, true, 0, 1, 2);  // not an ordinary sale
    addSale("X4", "C1", "2026-05-03", "P1", 1, 1000);
    ExecOrThrow(QStringLiteral("UPDATE sale SET taxlistno = '260503010001' WHERE code = 'X4'"));
  }

  static QString csv(const std::vector<UnissuedTaxRow>& rows) {
    const auto number = [](const std::optional<double>& v) {
      return v ? QString::number(*v, 'f', 0) : QString();
    };
    QString out;
    for (const UnissuedTaxRow& r : rows)
      out += CsvLine({r.customer, r.dealdate, r.item, r.unit, number(r.qnt), number(r.price),
                      number(r.amount), number(r.tax), number(r.total), r.key, r.pname, r.pnorm,
                      r.slipCodes().join(QLatin1Char(' '))});
    return out;
  }
};

// Each grouping for every VAT filter over the month, and for one day, with
// one customer's lines: what the window's columns show and the lines behind
// each row.
TEST_F(TaxListTest, EachGroupingAsListed) {
  struct Grouping {
    TaxGrouping grouping;
    const char* file;
  };
  const std::pair<TaxVatFilter, const char*> filters[] = {{TaxVatFilter::All, "전체"},
                                                          {TaxVatFilter::Taxable, "과세"},
                                                          {TaxVatFilter::TaxFree, "면세"}};
  for (const Grouping& g :
       {Grouping{TaxGrouping::Summary, "summary.csv"}, Grouping{TaxGrouping::Detail, "detail.csv"},
        Grouping{TaxGrouping::Product, "product.csv"}}) {
    QString text;
    for (const auto& [vat, name] : filters) {
      text += CsvLine({QStringLiteral("# 2026-05 ") + QString::fromUtf8(name)});
      text += csv(ListUnissuedTaxRows(query(g.grouping, vat)));
    }
    UnissuedTaxQuery oneDay = query(g.grouping, TaxVatFilter::All, QStringLiteral("2026-05-21"),
                                    QStringLiteral("2026-05-21"));
    oneDay.ccode = QStringLiteral("C2");
    text += CsvLine({QStringLiteral("# 2026-05-21 C2")});
    text += csv(ListUnissuedTaxRows(oneDay));
    EXPECT_TRUE(MatchesGolden(QStringLiteral(TAXINVOICE_GOLDEN_DIR "/") + g.file, text));
  }
}

}  // namespace
