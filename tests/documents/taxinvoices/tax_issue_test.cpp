#include <gtest/gtest.h>

#include "core/numbering.h"
#include "documents/taxinvoices/tax_buy.h"
#include "print_qstring.h"
#include "tax_fixture.h"

namespace {

class TaxIssueTest : public TaxInvoiceTest {
 protected:
  static QString codes(const std::vector<IssuedTaxInvoice>& issued) {
    QStringList out;
    for (const IssuedTaxInvoice& i : issued) out << i.code;
    return out.join(QLatin1Char(','));
  }
};

// Three lines of one customer and two of the next, listed per line: two
// invoices numbered one after the other, each holding and linking exactly
// its customer's lines; a line outside the period is left alone.
TEST_F(TaxIssueTest, DetailIssuesOneInvoicePerCustomer) {
  addSale("A1", "C1", "2026-05-03", "P1", 2, 1000);
  addSale("A2", "C1", "2026-05-07", "P2", 1, 500);
  addSale("A3", "C1", "2026-05-09", "P1", 3, 1000);
  addSale("B1", "C2", "2026-05-04", "P2", 4, 500);
  addSale("B2", "C2", "2026-05-05", "P2", 1, 500);
  addSale("X1", "C1", "2026-06-01", "P1", 1, 1000);

  TaxNumbers fields{"000007", "001", "003"};
  const std::vector<IssuedTaxInvoice> issued = issueAll(query(TaxGrouping::Detail), fields);
  ASSERT_EQ(codes(issued), "260503010001,260504010001");
  EXPECT_EQ(header("260503010001"), "7 1 3 1 1 0 1 C1 2026-06-10");
  EXPECT_EQ(header("260504010001"), "8 1 4 1 1 0 1 C2 2026-06-10");
  EXPECT_EQ(lines("260503010001"),
            "1|2026-05-03|볼펜(0.5mm)|자루|2|1000|2000|200;"
            "2|2026-05-07|공책|권|1|500|500|50;"
            "3|2026-05-09|볼펜(0.5mm)|자루|3|1000|3000|300");
  EXPECT_EQ(linkedTo("260503010001"), "A1,A2,A3");
  EXPECT_EQ(linkedTo("260504010001"), "B1,B2");
  EXPECT_EQ(linkOf("X1"), "");
  EXPECT_EQ(fields.serial, "000008");
  EXPECT_EQ(fields.issue, "004");
  EXPECT_EQ(plans[1].rows, (std::vector<int>{4, 5}));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Typed numbers are the user's: a typed serial 12 is stored as 12 and the
// next invoice takes 13; after the issue "999" the next book begins.
TEST_F(TaxIssueTest, TheRunGoesOnFromTypedNumbers) {
  addSale("A1", "C1", "2026-05-03", "P1", 1, 1000);
  addSale("B1", "C2", "2026-05-04", "P1", 1, 1000);
  TaxNumbers fields{"12", "1", "999"};
  const std::vector<IssuedTaxInvoice> issued = issueAll(query(TaxGrouping::Detail), fields);
  ASSERT_EQ(issued.size(), 2u);
  EXPECT_EQ(header(issued[0].code), "12 1 999 1 1 0 1 C1 2026-06-10");
  EXPECT_EQ(header(issued[1].code), "13 2 1 1 1 0 1 C2 2026-06-10");
  EXPECT_EQ(fields.serial, "000013");
  EXPECT_EQ(fields.book, "002");
  EXPECT_EQ(fields.issue, "001");
}

// A month listed per customer: each VAT class of a customer is an invoice of
// one summary line dated by the month, coded on its first day, naming the
// lowest line and how many more it holds.
TEST_F(TaxIssueTest, SummaryOfAMonthIsOneLinePerInvoice) {
  addSale("A2", "C1", "2026-05-20", "P2", 1, 500);
  addSale("A1", "C1", "2026-05-11", "P1", 2, 1000);
  addSale("A3", "C1", "2026-05-28", "P1", 1, 1000);
  addSale("A4", "C1", "2026-05-15", "P2", 3, 400, false);

  TaxNumbers fields{"000001", "001", "001"};
  const std::vector<IssuedTaxInvoice> issued = issueAll(query(TaxGrouping::Summary), fields);
  ASSERT_EQ(codes(issued), "260501010001,260501010002");
  EXPECT_EQ(header("260501010001"), "1 1 1 1 1 0 0 C1 2026-06-10");
  EXPECT_EQ(lines("260501010001"), "1|2026-05|공책||0|0|1200|0");
  EXPECT_EQ(linkedTo("260501010001"), "A4");
  EXPECT_EQ(header("260501010002"), "2 1 2 1 1 0 1 C1 2026-06-10");
  EXPECT_EQ(lines("260501010002"), "1|2026-05|볼펜(0.5mm) 외 2건||0|0|3500|350");
  EXPECT_EQ(linkedTo("260501010002"), "A1,A2,A3");
}

// Per product: another product of the same name, spec and price is its own
// row and stays unissued when only the first is ticked, and so does a line
// of the same product outside the listed period.
TEST_F(TaxIssueTest, ProductRowsLinkOnlyTheirOwnLines) {
  addSale("L1", "C1", "2026-05-03", "P1", 2, 100);
  addSale("L2", "C1", "2026-05-04", "P3", 3, 100);
  addSale("L3", "C1", "2026-05-05", "P1", 1, 100);
  addSale("L4", "C1", "2026-06-02", "P1", 5, 100);

  const std::vector<UnissuedTaxRow> rows = ListUnissuedTaxRows(query(TaxGrouping::Product));
  ASSERT_EQ(rows.size(), 2u);
  const auto p1 = std::find_if(rows.begin(), rows.end(),
                               [](const UnissuedTaxRow& r) { return r.unit == "자루"; });
  ASSERT_NE(p1, rows.end());
  TaxRunSettings settings;
  settings.grouping = TaxGrouping::Product;
  settings.issueDate = QStringLiteral("2026-06-10");
  plans = PlanSalesTaxInvoices({{1, *p1}}, settings);
  TaxNumbers fields{"000001", "001", "001"};
  const std::vector<IssuedTaxInvoice> issued = IssueSalesTaxRun(plans, fields);
  ASSERT_EQ(issued.size(), 1u);
  EXPECT_EQ(lines(issued[0].code), "1|2026-05|볼펜(0.5mm)|자루|3|100|300|30");
  EXPECT_EQ(linkedTo(issued[0].code), "L1,L3");
  EXPECT_EQ(linkOf("L2"), "");
  EXPECT_EQ(linkOf("L4"), "");
}

// An invoice whose link fails on its last line leaves nothing behind: no
// header, no lines, no linked line; the one error box comes after the
// rollback and the next invoice is issued with the numbers the failed one
// would have had.
TEST_F(TaxIssueTest, AFailedLinkRollsTheWholeInvoiceBack) {
  addSale("A1", "C1", "2026-05-03", "P1", 1, 1000);
  addSale("A2", "C1", "2026-05-04", "P1", 1, 1000);
  addSale("A3", "C1", "2026-05-05", "P1", 1, 1000);
  addSale("B1", "C2", "2026-05-04", "P2", 1, 500);
  ASSERT_TRUE(RefuseWritesWhere(QStringLiteral("sale"), QStringLiteral("UPDATE"),
                                QStringLiteral("NEW.code = 'A3' AND NEW.taxlistno <> ''")));

  int levelAtBox = -1;
  seam.onBox = [&](const ScriptedSeam::Box&) { levelAtBox = txLevel(); };
  TaxNumbers fields{"000005", "001", "005"};
  const std::vector<IssuedTaxInvoice> issued = issueAll(query(TaxGrouping::Detail), fields);
  ASSERT_EQ(issued.size(), 2u);
  EXPECT_EQ(issued[0].outcome, TaxIssueOutcome::Failed);
  EXPECT_EQ(issued[1].outcome, TaxIssueOutcome::Issued);
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 1);
  EXPECT_EQ(count(QStringLiteral("taxlist_d")), 1);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT code FROM sale WHERE taxlistno <> '' ORDER BY code")),
            "B1");
  EXPECT_EQ(header(issued[1].code), "5 1 5 1 1 0 1 C2 2026-06-10");
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains("IssueTaxBill")) << seam.boxes[0].text.toStdString();
  EXPECT_EQ(levelAtBox, 0);
}

// A line issued on another workstation after the list was read: its
// invoice is rolled back whole and told about, the next one issued.
TEST_F(TaxIssueTest, ALineIssuedMeanwhileRollsItsInvoiceBack) {
  addSale("A1", "C1", "2026-05-03", "P1", 1, 1000);
  addSale("A2", "C1", "2026-05-04", "P1", 1, 1000);
  addSale("B1", "C2", "2026-05-04", "P2", 1, 500);
  TaxRunSettings settings;
  settings.grouping = TaxGrouping::Detail;
  settings.issueDate = QStringLiteral("2026-06-10");
  plans = PlanSalesTaxInvoices(tickAll(ListUnissuedTaxRows(query(TaxGrouping::Detail))), settings);

  std::unique_ptr<db::Connection> other = openOtherWorkstation();
  ASSERT_TRUE(other);
  ASSERT_EQ(ExecOrThrow(QStringLiteral("UPDATE sale SET taxlistno = '260504029001'"
                                       " WHERE code = 'A2'"),
                        {}, other.get()),
            1);

  int levelAtBox = -1;
  seam.onBox = [&](const ScriptedSeam::Box&) { levelAtBox = txLevel(); };
  TaxNumbers fields{"000001", "001", "001"};
  const std::vector<IssuedTaxInvoice> issued = IssueSalesTaxRun(plans, fields);
  ASSERT_EQ(issued.size(), 2u);
  EXPECT_EQ(issued[0].outcome, TaxIssueOutcome::Taken);
  EXPECT_EQ(issued[1].outcome, TaxIssueOutcome::Issued);
  EXPECT_EQ(linkOf("A1"), "");
  EXPECT_EQ(linkOf("A2"), "260504029001");
  EXPECT_EQ(header(QStringLiteral("260503010001")), "none");
  EXPECT_EQ(count(QStringLiteral("taxlist_d"), QStringLiteral("code = '260503010001'")), 0);
  EXPECT_EQ(seam.boxTexts(), QStringList{"계산서 번호 부여중 오류가 발생했습니다."});
  EXPECT_EQ(levelAtBox, 0);
}

// A line changed on another workstation between the listing and the issue
// (in any grouping, or on the purchase side): its invoice is refused whole
// and told about like a line issued meanwhile, so that no invoice records
// figures its lines no longer hold; the other customer's invoice is issued
// with the numbers the refused one would have had, and the changed lines
// wait unissued. Two changes that keep a summary's sums are caught too.
TEST_F(TaxIssueTest, ALineChangedMeanwhileRollsItsInvoiceBack) {
  enum class Side { Summary, Detail, Product, Purchase };
  struct Case {
    const char* what;
    Side side;
    std::vector<const char*> changes;  // on the slip table, %1
  };
  const char* doubled =
      "UPDATE %1 SET qnt = 2, amount = 2000, tax = 200, total = 2200"
      " WHERE code = 'A2'";
  const Case cases[] = {
      {"상세, a quantity doubled", Side::Detail, {doubled}},
      {"상세, a discount given",
       Side::Detail,
       {"UPDATE %1 SET dc = 100, total = 1000 WHERE code = 'A2'"}},
      {"집계, 2 200 listed and 3 300 to link", Side::Summary, {doubled}},
      {"집계, two lines changed, the sums kept",
       Side::Summary,
       {"UPDATE %1 SET amount = 1500, tax = 150, total = 1650 WHERE code = 'A1'",
        "UPDATE %1 SET amount = 500, tax = 50, total = 550 WHERE code = 'A2'"}},
      {"상품별, a price changed",
       Side::Product,
       {"UPDATE %1 SET price = 1100, amount = 1100, tax = 110, total = 1210 WHERE code = 'A2'"}},
      {"상품별, a line moved to the other customer",
       Side::Product,
       {"UPDATE %1 SET ccode = 'C2' WHERE code = 'A2'"}},
      {"매입, a quantity doubled", Side::Purchase, {doubled}},
  };
  std::unique_ptr<db::Connection> other = openOtherWorkstation();
  ASSERT_TRUE(other);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"taxlist_m", "sale", "buy"})
      ExecOrThrow(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    seam.clear();
    const bool purchase = c.side == Side::Purchase;
    const auto add = [purchase](const char* code, const char* ccode, const char* pcode, double qnt,
                                double price) {
      if (purchase)
        addBuy(code, ccode, "2026-05-04", pcode, qnt, price);
      else
        addSale(code, ccode, "2026-05-04", pcode, qnt, price);
    };
    add("A1", "C1", "P1", 1, 1000);
    add("A2", "C1", "P1", 1, 1000);
    add("B1", "C2", "P2", 4, 500);
    const QString table = purchase ? QStringLiteral("buy") : QStringLiteral("sale");

    if (purchase) {
      UnissuedBuyQuery q;
      q.from = QStringLiteral("2026-05-01");
      q.to = QStringLiteral("2026-05-31");
      q.vat = TaxVatFilter::All;
      std::vector<TickedBuyRow> ticked;
      for (const UnissuedBuyRow& r : ListUnissuedBuyRows(q))
        ticked.push_back({int(ticked.size()) + 1, r});
      plans = PlanBuyTaxInvoices(ticked, QStringLiteral("2026-06-10"), 1);
    } else {
      const TaxGrouping grouping = c.side == Side::Summary  ? TaxGrouping::Summary
                                   : c.side == Side::Detail ? TaxGrouping::Detail
                                                            : TaxGrouping::Product;
      TaxRunSettings settings;
      settings.grouping = grouping;
      settings.issueDate = QStringLiteral("2026-06-10");
      plans = PlanSalesTaxInvoices(tickAll(ListUnissuedTaxRows(query(grouping))), settings);
    }
    for (const char* change : c.changes)
      ASSERT_EQ(ExecOrThrow(QString::fromUtf8(change).arg(table), {}, other.get()), 1);

    TaxNumbers fields{"000001", "001", "001"};
    std::vector<IssuedTaxInvoice> issued;
    if (purchase)
      issued = IssueBuyTaxRun(plans, fields.serial);
    else
      issued = IssueSalesTaxRun(plans, fields);
    ASSERT_EQ(issued.size(), 2u);
    EXPECT_EQ(issued[0].outcome, TaxIssueOutcome::Taken);
    EXPECT_EQ(issued[1].outcome, TaxIssueOutcome::Issued);
    EXPECT_EQ(
        JoinRows(
            QStringLiteral("SELECT code || ':' || taxlistno FROM %1 ORDER BY code").arg(table)),
        "A1:,A2:,B1:" + issued[1].code);
    EXPECT_EQ(JoinRows(QStringLiteral("SELECT DISTINCT code FROM taxlist_d")), issued[1].code);
    EXPECT_EQ(JoinRows(QStringLiteral("SELECT taxsn FROM taxlist_m")), "1");
    EXPECT_EQ(fields.serial, "000001");
    EXPECT_EQ(seam.boxTexts(), QStringList{"계산서 번호 부여중 오류가 발생했습니다."});
  }
}

// A run whose issue date does not exist, or whose numbers lie beyond the
// paper book's fields, issues nothing and says so once, however many
// invoices it holds: no header, no link, the fields as they were.
TEST_F(TaxIssueTest, ImpossibleDatesAndNumbersIssueNothing) {
  addSale("A1", "C1", "2026-05-03", "P1", 1, 1000);
  addSale("B1", "C2", "2026-05-04", "P2", 1, 500);
  struct Case {
    const char* issueDate;
    TaxNumbers fields;
    const char* message;
  };
  const TaxNumbers first{"000001", "001", "001"};
  const Case cases[] = {
      {"2026-02-30", first, "날짜를 정확히 입력하세요."},
      {"0000-00-00", first, "날짜를 정확히 입력하세요."},
      {"", first, "날짜를 정확히 입력하세요."},
      {"2026-06-10", {"1000000", "001", "001"}, "일련번호를 정확히 입력하세요."},
      {"2026-06-10", {"-3", "001", "001"}, "일련번호를 정확히 입력하세요."},
      {"2026-06-10", {"000001", "1000", "001"}, "책번호(권)를 정확히 입력하세요."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.issueDate + (" " + c.fields.serial + " " + c.fields.book).toStdString());
    seam.clear();
    TaxRunSettings settings;
    settings.grouping = TaxGrouping::Detail;
    settings.issueDate = QString::fromUtf8(c.issueDate);
    plans =
        PlanSalesTaxInvoices(tickAll(ListUnissuedTaxRows(query(TaxGrouping::Detail))), settings);
    TaxNumbers fields = c.fields;
    const std::vector<IssuedTaxInvoice> issued = IssueSalesTaxRun(plans, fields);
    ASSERT_EQ(issued.size(), 2u);
    for (const IssuedTaxInvoice& i : issued) EXPECT_EQ(i.outcome, TaxIssueOutcome::Refused);
    EXPECT_EQ(seam.boxTexts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(count(QStringLiteral("taxlist_m")), 0);
    EXPECT_EQ(linkOf("A1") + linkOf("B1"), "");
    EXPECT_EQ(fields.serial, c.fields.serial);
    EXPECT_EQ(txLevel(), 0);
  }
}

// The invoices of a run are written kTaxInvoicesPerCommit to a commit.
// When the database fails a batch as it commits, nothing of that batch
// counts as issued: its invoices go with their links, its one box follows
// the rollback, the run ends there, and the fields stand at the last
// invoice committed.
TEST_F(TaxIssueTest, ABatchTheDatabaseFailsCountsNothingAsIssued) {
  // One customer's lines alternately taxable and tax-free: an invoice each.
  const int invoices = int(kTaxInvoicesPerCommit) + 5;
  for (int i = 0; i < invoices; ++i)
    addSale(QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')), "C1", "2026-05-03", "P1", 1,
            1000, i % 2 == 0);
  // The invoice numbered 202 leaves a row behind that only its commit finds
  // wrong: a reference to no invoice, checked when the transaction ends.
  if (TestOnServer())
    exec(
        "CREATE TABLE commit_guard (ref TEXT REFERENCES taxlist_m (code)"
        " DEFERRABLE INITIALLY DEFERRED);"
        "CREATE FUNCTION commit_guard() RETURNS trigger LANGUAGE plpgsql AS"
        " $$ BEGIN INSERT INTO commit_guard (ref) VALUES ('none'); RETURN NEW; END $$;"
        "CREATE TRIGGER commit_guard AFTER INSERT ON taxlist_m FOR EACH ROW"
        " WHEN (NEW.taxsn = 202) EXECUTE FUNCTION commit_guard();");
  else
    exec(
        "CREATE TABLE commit_guard (ref TEXT REFERENCES taxlist_m (code)"
        " DEFERRABLE INITIALLY DEFERRED);"
        "CREATE TRIGGER commit_guard AFTER INSERT ON taxlist_m WHEN NEW.taxsn = 202"
        " BEGIN INSERT INTO commit_guard (ref) VALUES ('none'); END;");

  int levelAtBox = -1;
  seam.onBox = [&](const ScriptedSeam::Box&) { levelAtBox = txLevel(); };
  TaxNumbers fields{"000001", "001", "001"};
  const std::vector<IssuedTaxInvoice> issued = issueAll(query(TaxGrouping::Detail), fields);
  ASSERT_EQ(int(issued.size()), invoices);
  for (int i = 0; i < invoices; ++i)
    EXPECT_EQ(issued[size_t(i)].outcome,
              i < int(kTaxInvoicesPerCommit) ? TaxIssueOutcome::Issued : TaxIssueOutcome::Failed)
        << i;
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), int(kTaxInvoicesPerCommit));
  EXPECT_EQ(count(QStringLiteral("sale"), QStringLiteral("taxlistno <> ''")),
            int(kTaxInvoicesPerCommit));
  EXPECT_EQ(count(QStringLiteral("commit_guard")), 0);
  EXPECT_EQ(fields.serial, "000200");
  EXPECT_EQ(fields.issue, "200");
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains("IssueTaxBill")) << seam.boxes[0].text.toStdString();
  EXPECT_EQ(levelAtBox, 0);
}

// When the codes of a date and user are used up, that invoice is refused
// after the numbering message: no code, empty or otherwise, is written.
TEST_F(TaxIssueTest, NoCodeLeftRefusesTheInvoice) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO taxlist_m (code, ocode, part, ccode, issuedate)"
                     " VALUES ('260503019999', 1, 1, 'C2', '2026-05-03')"));
  addSale("A1", "C1", "2026-05-03", "P1", 1, 1000);
  addSale("B1", "C2", "2026-05-04", "P2", 1, 500);
  TaxNumbers fields{"000001", "001", "001"};
  const std::vector<IssuedTaxInvoice> issued = issueAll(query(TaxGrouping::Detail), fields);
  ASSERT_EQ(issued.size(), 2u);
  EXPECT_EQ(issued[0].outcome, TaxIssueOutcome::UsedUp);
  EXPECT_EQ(issued[1].code, "260504010001");
  EXPECT_EQ(linkOf("A1"), "");
  EXPECT_EQ(count(QStringLiteral("taxlist_m"), QStringLiteral("LENGTH(code) <> 12")), 0);
  EXPECT_EQ(seam.boxTexts(), QStringList{NumberOverflowText()});
}

// Names are bound, never pasted into the SQL: a product name and spec with
// quotes issue intact in every grouping.
TEST_F(TaxIssueTest, QuotesInNamesIssueIntact) {
  addProduct("P4", "3'' 볼트", "M'6", "개");
  for (const TaxGrouping grouping :
       {TaxGrouping::Detail, TaxGrouping::Product, TaxGrouping::Summary}) {
    ExecOrThrow(QStringLiteral("DELETE FROM sale"));
    ExecOrThrow(QStringLiteral("DELETE FROM taxlist_m"));
    addSale("Q1", "C1", "2026-05-03", "P4", 1, 1000);
    TaxNumbers fields{"000001", "001", "001"};
    const std::vector<IssuedTaxInvoice> issued = issueAll(query(grouping), fields);
    ASSERT_EQ(issued.size(), 1u) << int(grouping);
    EXPECT_EQ(
        GetSQLValue(QStringLiteral("SELECT pname FROM taxlist_d WHERE code = ?"), {issued[0].code})
            .toString(),
        "3'' 볼트(M'6)");
    EXPECT_EQ(linkOf("Q1"), issued[0].code);
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Listing every VAT class, a change of class starts a new invoice, so that
// an invoice's type holds for all its lines; with the VAT taken out of the
// totals every line is taxable and the customer's lines make one invoice.
TEST_F(TaxIssueTest, AnInvoiceHoldsOneVatClass) {
  struct Case {
    bool vatIncluded;
    const char* types;
    const char* secondLine;
  };
  for (const Case& c : {Case{false, "1,0,1", "1|2026-05-04|공책|권|1|10000|10000|0"},
                        Case{true, "1", "2|2026-05-04|공책|권|1|10000|9091|909"}}) {
    SCOPED_TRACE(c.vatIncluded);
    ExecOrThrow(QStringLiteral("DELETE FROM taxlist_m"));
    ExecOrThrow(QStringLiteral("DELETE FROM sale"));
    addSale("A1", "C1", "2026-05-03", "P1", 1, 1000);
    addSale("A2", "C1", "2026-05-04", "P2", 1, 10000, false);
    addSale("A3", "C1", "2026-05-05", "P1", 1, 1000);
    TaxNumbers fields{"000001", "001", "001"};
    const std::vector<IssuedTaxInvoice> issued =
        issueAll(query(TaxGrouping::Detail), fields, c.vatIncluded);
    EXPECT_EQ(JoinRows(QStringLiteral("SELECT taxtype FROM taxlist_m ORDER BY code")), c.types);
    EXPECT_TRUE(lines(issued[c.vatIncluded ? 0 : 1].code).contains(c.secondLine));
  }
}

// Deleting frees every line of the invoice and removes it with its lines in
// one go; the code, given again to the next invoice of that date, holds only
// that invoice's lines.
TEST_F(TaxIssueTest, DeleteFreesTheLinesAndTheCodeStartsAfresh) {
  addSale("A1", "C1", "2026-05-03", "P1", 1, 1000);
  addSale("A2", "C1", "2026-05-04", "P1", 1, 1000);
  addSale("A3", "C1", "2026-05-05", "P1", 1, 1000);
  TaxNumbers fields{"000001", "001", "001"};
  const std::vector<IssuedTaxInvoice> first = issueAll(query(TaxGrouping::Detail), fields);
  ASSERT_EQ(codes(first), "260503010001");

  ASSERT_TRUE(DeleteIssuedTaxInvoice(QStringLiteral("260503010001"), 1));
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 0);
  EXPECT_EQ(count(QStringLiteral("taxlist_d")), 0);
  EXPECT_EQ(ListUnissuedTaxRows(query(TaxGrouping::Detail)).size(), 3u);

  ExecOrThrow(QStringLiteral("DELETE FROM sale WHERE code = 'A3'"));
  const std::vector<IssuedTaxInvoice> again = issueAll(query(TaxGrouping::Detail), fields);
  ASSERT_EQ(codes(again), "260503010001");
  EXPECT_EQ(count(QStringLiteral("taxlist_d"), QStringLiteral("code = '260503010001'")), 2);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// A delete that cannot be done whole keeps the invoice and its links: an
// invoice no slip line carries (one written directly) after its message, a
// header the database refuses to delete after the error box.
TEST_F(TaxIssueTest, AFailedDeleteKeepsTheInvoice) {
  addSale("A1", "C1", "2026-05-03", "P1", 1, 1000);
  TaxNumbers fields{"000001", "001", "001"};
  const QString issued = issueAll(query(TaxGrouping::Detail), fields).at(0).code;
  ExecOrThrow(
      QStringLiteral("INSERT INTO taxlist_m (code, ocode, part, immd, ccode, issuedate)"
                     " VALUES ('260503010009', 1, 1, 1, 'C1', '2026-05-03')"));

  EXPECT_FALSE(DeleteIssuedTaxInvoice(QStringLiteral("260503010009"), 1));
  EXPECT_EQ(seam.boxTexts(), QStringList{"발행내역 삭제중 오류가 발생했습니다."});

  ASSERT_TRUE(RefuseWrites(QStringLiteral("taxlist_m"), QStringLiteral("DELETE")));
  EXPECT_FALSE(DeleteIssuedTaxInvoice(issued, 1));
  EXPECT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 2);
  EXPECT_EQ(linkOf("A1"), issued);
  EXPECT_EQ(txLevel(), 0);
}

// Figures with decimals that no binary double holds exactly (a third of a
// unit, a price of 0.7) are linked as listed in every grouping: what the
// listing read is what the link compares, to the last bit, on either
// engine.
TEST_F(TaxIssueTest, FiguresWithDecimalsLinkAsListed) {
  addSale("A1", "C1", "2026-05-03", "P1", 0.1, 0.7);
  addSale("A2", "C1", "2026-05-03", "P1", 1.0 / 3, 10.01, true, 0.013);
  for (const TaxGrouping g : {TaxGrouping::Detail, TaxGrouping::Summary, TaxGrouping::Product}) {
    ExecOrThrow(QStringLiteral("DELETE FROM taxlist_m"));
    ExecOrThrow(QStringLiteral("UPDATE sale SET taxlistno = ''"));
    TaxNumbers fields{"000001", "001", "001"};
    const std::vector<IssuedTaxInvoice> issued = issueAll(query(g), fields);
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0].outcome, TaxIssueOutcome::Issued) << int(g);
  }
}

}  // namespace
