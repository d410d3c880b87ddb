#include <gtest/gtest.h>

#include "documents/taxinvoices/tax_buy.h"
#include "print_qstring.h"
#include "tax_fixture.h"

namespace {

// Purchase lines of May from the suppliers C1 and C2, recorded as the
// purchase window records them: listed per line, ticked, one invoice per
// supplier.
class TaxBuyTest : public TaxInvoiceTest {
 protected:
  static UnissuedBuyQuery buyQuery(TaxVatFilter vat = TaxVatFilter::All) {
    UnissuedBuyQuery q;
    q.from = QStringLiteral("2026-05-01");
    q.to = QStringLiteral("2026-05-31");
    q.ocode = 1;
    q.vat = vat;
    return q;
  }
  // Lists, ticks every row and records them from the serial field.
  std::vector<IssuedTaxInvoice> recordAll(QString& serial, TaxVatFilter vat = TaxVatFilter::All) {
    std::vector<TickedBuyRow> ticked;
    int n = 0;
    for (const UnissuedBuyRow& r : ListUnissuedBuyRows(buyQuery(vat))) ticked.push_back({++n, r});
    plans = PlanBuyTaxInvoices(ticked, QStringLiteral("2026-06-10"), 1);
    return IssueBuyTaxRun(plans, serial);
  }
  static QString buyLinks() {
    return JoinRows(QStringLiteral("SELECT code || ':' || taxlistno FROM buy ORDER BY code"));
  }
};

// The unissued list: only lines of the place and period without an
// invoice whose supplier and product are registered, filtered by VAT.
TEST_F(TaxBuyTest, TheUnissuedListShowsRegisteredLinesByVat) {
  addBuy("A1", "C1", "2026-05-03", "P1", 2, 1000);
  addBuy("A2", "C1", "2026-05-04", "P2", 1, 500, false);
  addBuy("B1", "C2", "2026-05-02", "P2", 4, 500);
  addBuy("X1", "C1", "2026-06-01", "P1", 1, 1000);           // outside the period
  addBuy("X2", "C1", "2026-05-05", "P1", 1, 1000, true, 2);  // another place
  ExecOrThrow(QStringLiteral("UPDATE buy SET taxlistno = 'OLD' WHERE code = 'X2'"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, qnt,"
                     " amount, tax, dealdate) VALUES ('X3', 1, 'C1', 1, 'GONE', '지우개',"
                     " 1, 100, 10, '2026-05-06')"));
  const struct {
    TaxVatFilter vat;
    const char* codes;
  } cases[] = {{TaxVatFilter::All, "A1,A2,B1"},
               {TaxVatFilter::Taxable, "A1,B1"},
               {TaxVatFilter::TaxFree, "A2"}};
  for (const auto& c : cases) {
    QStringList codes;
    for (const UnissuedBuyRow& r : ListUnissuedBuyRows(buyQuery(c.vat))) codes << r.code;
    EXPECT_EQ(codes.join(QLatin1Char(',')), c.codes);
  }
  const std::vector<UnissuedBuyRow> rows = ListUnissuedBuyRows(buyQuery());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].customer, "C1 가나상사");
  EXPECT_EQ(rows[0].item, "볼펜(0.5mm)");
  EXPECT_EQ(rows[0].unit, "자루");
  EXPECT_EQ(rows[1].item, "공책");
}

// Three suppliers ticked with the serial field at 000007: one invoice per
// supplier and VAT class, serials 7 to 10, book and issue 0, each dated by
// its first line, each line linked; the field ends at the last serial. Two
// taxable lines of one supplier on two dates make one invoice of two lines,
// whose code carries the first date; that supplier's tax-free line makes an
// invoice of its own, so that each invoice's type holds for all its lines.
TEST_F(TaxBuyTest, OneInvoicePerSupplierAndVatClassFromTheSerialField) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part)"
                     " VALUES ('C3', 1, '마바상회', '마바상회', 0)"));
  addBuy("A1", "C1", "2026-05-02", "P1", 2, 1000);
  addBuy("A2", "C1", "2026-05-15", "P2", 1, 500);
  addBuy("A3", "C1", "2026-05-20", "P2", 1, 500, false);
  addBuy("B1", "C2", "2026-05-04", "P2", 4, 500);
  addBuy("D1", "C3", "2026-05-06", "P2", 1, 700, false);

  QString serial = QStringLiteral("000007");
  const std::vector<IssuedTaxInvoice> issued = recordAll(serial);
  ASSERT_EQ(issued.size(), 4u);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
  EXPECT_EQ(issued[0].code, "260502010001");
  EXPECT_EQ(issued[1].code, "260520010001");
  EXPECT_EQ(issued[2].code, "260504010001");
  EXPECT_EQ(issued[3].code, "260506010001");
  EXPECT_EQ(header("260502010001"), "7 0 0 1 0 0 1 C1 2026-06-10");
  EXPECT_EQ(header("260520010001"), "8 0 0 1 0 0 0 C1 2026-06-10");
  EXPECT_EQ(header("260504010001"), "9 0 0 1 0 0 1 C2 2026-06-10");
  EXPECT_EQ(header("260506010001"), "10 0 0 1 0 0 0 C3 2026-06-10");
  EXPECT_EQ(lines("260502010001"),
            "1|2026-05-02|볼펜(0.5mm)|자루|2|1000|2000|200;"
            "2|2026-05-15|공책|권|1|500|500|50");
  EXPECT_EQ(lines("260520010001"), "1|2026-05-20|공책|권|1|500|500|0");
  EXPECT_EQ(buyLinks(),
            "A1:260502010001,A2:260502010001,A3:260520010001,B1:260504010001,"
            "D1:260506010001");
  EXPECT_EQ(serial, "000010");
}

// A header the database refuses rolls that invoice back whole: its lines
// stay unissued (no line linked to a missing invoice), the one error box
// names the purchase window, and the serial stays for the next try.
TEST_F(TaxBuyTest, AFailingHeaderLeavesTheLinesUnlinked) {
  addBuy("A1", "C1", "2026-05-02", "P1", 2, 1000);
  addBuy("A2", "C1", "2026-05-03", "P1", 1, 1000);
  ASSERT_TRUE(RefuseWrites(QStringLiteral("taxlist_m"), QStringLiteral("INSERT"),
                           QStringLiteral("no invoices today")));
  QString serial = QStringLiteral("000003");
  const std::vector<IssuedTaxInvoice> issued = recordAll(serial);
  ASSERT_EQ(issued.size(), 1u);
  EXPECT_EQ(issued[0].outcome, TaxIssueOutcome::Failed);
  EXPECT_EQ(buyLinks(), "A1:,A2:");
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT code FROM taxlist_d")), "");
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains("IssueBuyTax")) << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(seam.boxes[0].text.contains("FrmTax_buy")) << seam.boxes[0].text.toStdString();
  EXPECT_EQ(serial, "000003");
}

// The issued list of the purchase window shows every invoice of the place,
// a sales one too; deleting the sales one is refused and keeps it, deleting
// a purchase invoice removes it whole and frees all its lines.
TEST_F(TaxBuyTest, DeletingRefusesASalesInvoiceAndFreesAPurchaseOne) {
  addBuy("A1", "C1", "2026-05-02", "P1", 2, 1000);
  addBuy("A2", "C1", "2026-05-03", "P2", 1, 500);
  addBuy("A3", "C1", "2026-05-04", "P1", 3, 1000);
  addSale("S1", "C2", "2026-05-02", "P1", 1, 1000);
  QString serial = QStringLiteral("000001");
  const QString bought = recordAll(serial).at(0).code;
  TaxNumbers fields{"000001", "001", "001"};
  const QString sold = issueAll(query(TaxGrouping::Detail), fields).at(0).code;

  IssuedTaxQuery q;
  q.from = QStringLiteral("2026-06-01");
  q.to = QStringLiteral("2026-06-30");
  q.ocode = 1;
  q.everyKind = true;
  q.vat = TaxVatFilter::All;
  QStringList listed;
  for (const IssuedTaxRow& r : ListIssuedTaxRows(q)) listed << r.code;
  EXPECT_EQ(listed.join(QLatin1Char(',')), bought + "," + bought + "," + bought + "," + sold);

  seam.clear();
  EXPECT_FALSE(DeleteIssuedTaxInvoice(sold, 0, QStringLiteral("FrmTax_buy")));
  EXPECT_EQ(seam.boxTexts(), QStringList{"발행내역 삭제중 오류가 발생했습니다."});
  EXPECT_EQ(header(sold).left(1), "1");
  EXPECT_EQ(linkOf("S1"), sold);

  seam.clear();
  EXPECT_TRUE(DeleteIssuedTaxInvoice(bought, 0, QStringLiteral("FrmTax_buy")));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(header(bought), "none");
  EXPECT_EQ(lines(bought), "");
  EXPECT_EQ(buyLinks(), "A1:,A2:,A3:");
}

}  // namespace
