#include <gtest/gtest.h>

#include <functional>

#include "documents/taxinvoices/tax_numbers.h"
#include "print_qstring.h"
#include "tax_fixture.h"

namespace {

class TaxNumbersTest : public TaxInvoiceTest {
 protected:
  static void addHeader(const char* code, int taxsn, int book, int issue, int ocode = 1,
                        int part = 1, const char* date = "2026-03-02", int immd = 0) {
    ExecOrThrow(
        QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part,"
                       " immd, ccode, issuedate) VALUES (?, ?, ?, ?, ?, ?, ?, 'C1', ?)"),
        {QString::fromUtf8(code), taxsn, book, issue, ocode, part, immd, QString::fromUtf8(date)});
  }
};

// What is proposed for place 1, sales, 2026 after the headers a case
// stores; headers of another place, side or year never count, invoices
// written directly count with those issued from slips.
TEST_F(TaxNumbersTest, ProposalCountsThePlaceSideAndYear) {
  struct Case {
    const char* what;
    std::function<void()> store;
    TaxNumbers expected;
  };
  const std::vector<Case> cases = {
      {"nothing yet", [] {}, {"000001", "001", "001"}},
      {"book 1 full", [] { addHeader("H1", 7, 1, 999); }, {"000008", "002", "001"}},
      {"book 2 begun",
       [] {
         addHeader("H1", 7, 1, 999);
         addHeader("H2", 12, 2, 5);
       },
       {"000013", "002", "006"}},
      {"other place, side and year",
       [] {
         addHeader("H1", 50, 3, 9, 2);
         addHeader("H2", 60, 4, 9, 1, 0);
         addHeader("H3", 70, 5, 9, 1, 1, "2025-12-31");
       },
       {"000001", "001", "001"}},
      {"direct and from slips",
       [] {
         addHeader("H1", 3, 1, 3);
         addHeader("H2", 4, 1, 4, 1, 1, "2026-04-01", 1);
       },
       {"000005", "001", "005"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExecOrThrow(QStringLiteral("DELETE FROM taxlist_m"));
    c.store();
    const TaxNumbers got = ProposeTaxNumbers(1, 1, QStringLiteral("2026"));
    EXPECT_EQ(got.serial, c.expected.serial);
    EXPECT_EQ(got.book, c.expected.book);
    EXPECT_EQ(got.issue, c.expected.issue);
  }
}

// The numbers of a run's next invoice from the fields as they stand, typed
// or proposed; a purchase run keeps its book and issue.
TEST(TaxNumbersAdvance, FromTheFieldsText) {
  struct Case {
    TaxNumbers fields;
    bool bookAndIssue;
    TaxNumbers expected;
  };
  const Case cases[] = {
      {{"12", "001", "5"}, true, {"000013", "001", "006"}},
      {{"000041", "003", "999"}, true, {"000042", "004", "001"}},
      {{"000041", "000", "000"}, false, {"000042", "000", "000"}},
  };
  for (const Case& c : cases) {
    TaxNumbers n = c.fields;
    AdvanceTaxNumbers(n, c.bookAndIssue);
    EXPECT_EQ(n.serial, c.expected.serial) << c.fields.serial.toStdString();
    EXPECT_EQ(n.book, c.expected.book) << c.fields.book.toStdString();
    EXPECT_EQ(n.issue, c.expected.issue) << c.fields.issue.toStdString();
  }
}

}  // namespace
