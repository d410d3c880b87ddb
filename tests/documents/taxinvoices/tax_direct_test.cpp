#include <gtest/gtest.h>

#include <functional>

#include "core/session_options.h"
#include "documents/taxinvoices/tax_direct.h"
#include "print_qstring.h"
#include "tax_fixture.h"

namespace {

// The amounts of a line whose quantity or price changed, as a table: a new
// line takes the window's VAT choice; a stored line keeps the mode its
// amounts tell, whatever the choice now; the same values change nothing.
TEST(DirectCalcAmount, SplitsAsTheLineWasComputed) {
  struct Case {
    const char* what;
    int vatRound;
    double oldQnt, oldPrice, qnt, price;
    LineAmounts stored;
    DirectVat choice;
    std::optional<LineAmounts> expected;
  };
  using V = DirectVat;
  const std::vector<Case> cases = {
      {"3 × 1,000 included", 0, 0, 0, 3, 1000, {}, V::Included, LineAmounts{2727, 273}},
      {"1 × 123 added, cut", 0, 0, 0, 1, 123, {}, V::Added, LineAmounts{123, 12}},
      {"1 × 123 added, rounded half", 1, 0, 0, 1, 123, {}, V::Added, LineAmounts{123, 12}},
      {"1 × 123 added, rounded up", 2, 0, 0, 1, 123, {}, V::Added, LineAmounts{123, 13}},
      {"tax-free", 0, 0, 0, 2, 500, {}, V::None, LineAmounts{1000, 0}},
      {"stored included stays included",
       0,
       3,
       1000,
       4,
       1000,
       {2727, 273},
       V::Added,
       LineAmounts{3636, 364}},
      {"stored added stays added", 0, 1, 123, 2, 123, {123, 12}, V::Included, LineAmounts{246, 24}},
      {"stored without VAT stays without",
       0,
       2,
       500,
       3,
       500,
       {1000, 0},
       V::Included,
       LineAmounts{1500, 0}},
      {"the same quantity again", 0, 3, 1000, 3, 1000, {2727, 273}, V::Included, std::nullopt},
      {"half a unit rounds to whole units", 0, 0, 0, 1, 10.5, {}, V::None, LineAmounts{11, 0}},
  };
  for (const Case& c : cases) {
    g_nVATRound = c.vatRound;
    const std::optional<LineAmounts> got =
        CalcAmount(c.oldQnt, c.oldPrice, c.qnt, c.price, c.stored, c.choice);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (!got) continue;
    EXPECT_DOUBLE_EQ(got->amount, c.expected->amount) << c.what;
    EXPECT_DOUBLE_EQ(got->tax, c.expected->tax) << c.what;
  }
  g_nVATRound = 0;
}

class TaxDirectTest : public TaxInvoiceTest {
 protected:
  static DirectTaxHeader header(const QString& ccode = QStringLiteral("C1")) {
    DirectTaxHeader h;
    h.ccode = ccode;
    h.issuedate = QStringLiteral("2026-05-20");
    h.bigo = QStringLiteral("직접 발행");
    h.numbers = {QStringLiteral("000004"), QStringLiteral("002"), QStringLiteral("017")};
    h.ocode = 1;
    h.part = 1;
    return h;
  }
  static DirectTaxLine line(const char* item, double qnt = 1, double price = 1000) {
    return {0,
            QStringLiteral("2026-05-20"),
            QString::fromUtf8(item),
            QStringLiteral("EA"),
            qnt,
            price,
            qnt * price,
            qnt * price / 10};
  }
  static QString headerRow(const QString& code) {
    DbQuery r(QStringLiteral("SELECT taxsn, bookno, issueno, ocode, part, immd, taxtype, ccode,"
                             " issuedate, bigo FROM taxlist_m WHERE code = ?"),
              {code});
    if (!r.next()) return QStringLiteral("none");
    QStringList f;
    for (int i = 0; i < 10; ++i) f << r.text(i);
    return f.join(QLatin1Char(' '));
  }
};

// The first item writes the header (coded by the issue date and the user,
// the numbers as the fields held them, direct, the side chosen) with line
// 1; later lines follow; deleting line 2 makes the next line 2 again; the
// whole invoice reads back as stored.
TEST_F(TaxDirectTest, FirstLineWritesTheHeaderAndLinesFollow) {
  const SavedDirectLine first = SaveDirectLine(QString(), header(), line("볼트", 3, 1000));
  ASSERT_EQ(first.code, "260520010001");
  EXPECT_EQ(first.seq, 1);
  EXPECT_EQ(headerRow(first.code), "4 2 17 1 1 1 1 C1 2026-05-20 직접 발행");
  EXPECT_EQ(SaveDirectLine(first.code, header(), line("너트")).seq, 2);
  ASSERT_TRUE(DeleteDirectLine(first.code, 2));
  EXPECT_EQ(SaveDirectLine(first.code, header(), line("와셔")).seq, 2);
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 1);

  const std::optional<DirectTaxInvoice> inv = LoadDirectInvoice(first.code);
  ASSERT_TRUE(inv);
  EXPECT_EQ(inv->header.ccode, "C1");
  EXPECT_EQ(inv->header.numbers.serial, "000004");
  EXPECT_EQ(inv->header.numbers.book, "002");
  EXPECT_EQ(inv->header.numbers.issue, "017");
  EXPECT_FALSE(inv->header.taxFree);
  ASSERT_EQ(inv->lines.size(), 2u);
  EXPECT_EQ(inv->lines[0].pname, "볼트");
  EXPECT_EQ(inv->lines[0].qnt, 3);
  EXPECT_EQ(inv->lines[0].amount, 3000);
  EXPECT_EQ(inv->lines[1].pname, "와셔");
  EXPECT_EQ(inv->lines[1].seq, 2);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Once every line is deleted the invoice is still the one shown: the next
// line joins it instead of making a second header no picker would list.
TEST_F(TaxDirectTest, ALineAfterEveryLineWasDeletedJoinsTheSameInvoice) {
  const SavedDirectLine first = SaveDirectLine(QString(), header(), line("볼트"));
  ASSERT_TRUE(DeleteDirectLine(first.code, 1));
  const SavedDirectLine again = SaveDirectLine(first.code, header(), line("너트"));
  EXPECT_EQ(again.code, first.code);
  EXPECT_EQ(again.seq, 1);
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 1);
}

// A first line while the customer box holds no valid code (its text edited
// after the choice, or a customer deleted meanwhile) is refused: an invoice
// without its customer could never be found again.
TEST_F(TaxDirectTest, AFirstLineWithoutACustomerIsRefused) {
  for (const QString& ccode : {QString(), QStringLiteral("C9")}) {
    seam.clear();
    EXPECT_EQ(SaveDirectLine(QString(), header(ccode), line("볼트")).seq, 0);
    EXPECT_EQ(seam.boxTexts(), QStringList{"거래처를 선택하세요."}) << ccode.toStdString();
  }
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 0);
  EXPECT_EQ(count(QStringLiteral("taxlist_d")), 0);
  EXPECT_EQ(txLevel(), 0);
}

// A line that fails takes its new header with it: the next try makes one
// invoice, not an orphan header and a second one.
TEST_F(TaxDirectTest, AFailedFirstLineLeavesNoHeader) {
  ASSERT_TRUE(RefuseWrites(QStringLiteral("taxlist_d"), QStringLiteral("INSERT")));
  EXPECT_EQ(SaveDirectLine(QString(), header(), line("볼트")).seq, 0);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith("자료 저장중 Detail에서 오류가 발생했습니다."));
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 0);
  EXPECT_EQ(txLevel(), 0);
}

// Texts are bound: a quote in an item, unit or remark is stored and found
// intact, in the line written and in a later change of it.
TEST_F(TaxDirectTest, QuotesAreStoredIntact) {
  DirectTaxHeader h = header();
  h.bigo = QStringLiteral("O'Neil's 주문");
  DirectTaxLine l = line("3/4\" 볼트 'A'");
  const SavedDirectLine saved = SaveDirectLine(QString(), h, l);
  ASSERT_EQ(saved.seq, 1);
  ASSERT_TRUE(UpdateDirectLine(saved.code, 1, DirectLineCol::Unit, QStringLiteral("'개'")));
  const std::optional<DirectTaxInvoice> inv = LoadDirectInvoice(saved.code);
  ASSERT_TRUE(inv);
  EXPECT_EQ(inv->header.bigo, "O'Neil's 주문");
  EXPECT_EQ(inv->lines[0].pname, "3/4\" 볼트 'A'");
  EXPECT_EQ(inv->lines[0].unit, "'개'");
}

// A cell's write: the column alone, or with the amounts that follow; an
// emptied number writes 0; a header field writes its column.
TEST_F(TaxDirectTest, CellAndHeaderWritesStoreTheirColumns) {
  const SavedDirectLine saved = SaveDirectLine(QString(), header(), line("볼트", 3, 1000));
  ASSERT_TRUE(UpdateDirectLine(saved.code, 1, DirectLineCol::Qnt, 4.0, LineAmounts{3636, 364}));
  ASSERT_TRUE(UpdateDirectLine(saved.code, 1, DirectLineCol::Price, QString()));
  ASSERT_TRUE(
      UpdateDirectLine(saved.code, 1, DirectLineCol::DealDate, QStringLiteral("2026-05-21")));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT dealdate FROM taxlist_d")), "2026-05-21");
  EXPECT_EQ(value(QStringLiteral("SELECT qnt FROM taxlist_d")).toDouble(), 4);
  EXPECT_EQ(value(QStringLiteral("SELECT price FROM taxlist_d")).toDouble(), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT amount FROM taxlist_d")).toDouble(), 3636);
  EXPECT_EQ(value(QStringLiteral("SELECT tax FROM taxlist_d")).toDouble(), 364);

  ASSERT_TRUE(
      UpdateDirectHeader(saved.code, DirectHeaderField::IssueDate, QStringLiteral("2027-01-02")));
  ASSERT_TRUE(UpdateDirectHeader(saved.code, DirectHeaderField::TaxSn, 12));
  ASSERT_TRUE(UpdateDirectHeader(saved.code, DirectHeaderField::TaxType, 0));
  ASSERT_TRUE(UpdateDirectHeader(saved.code, DirectHeaderField::Bigo, QStringLiteral("변경")));
  // The code keeps the date it was made with.
  EXPECT_EQ(headerRow(saved.code), "12 2 17 1 1 1 0 C1 2027-01-02 변경");
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// A write the database refuses, or one that finds its row gone, tells the
// save failure and leaves the stored row as it was.
TEST_F(TaxDirectTest, ARefusedWriteLeavesTheStoredRow) {
  const SavedDirectLine saved = SaveDirectLine(QString(), header(), line("볼트", 3, 1000));
  ASSERT_TRUE(RefuseWrites(QStringLiteral("taxlist_d"), QStringLiteral("UPDATE")));
  ASSERT_TRUE(RefuseWrites(QStringLiteral("taxlist_m"), QStringLiteral("UPDATE")));
  EXPECT_FALSE(UpdateDirectLine(saved.code, 1, DirectLineCol::Qnt, 5.0, LineAmounts{5000, 500}));
  EXPECT_FALSE(UpdateDirectHeader(saved.code, DirectHeaderField::Bigo, QStringLiteral("x")));
  ASSERT_EQ(seam.boxes.size(), 2);
  for (const auto& box : seam.boxes)
    EXPECT_TRUE(box.text.startsWith("수정된 내용이 없거나, 자료저장을 실패하였습니다."))
        << box.text.toStdString();
  EXPECT_EQ(value(QStringLiteral("SELECT qnt FROM taxlist_d")).toDouble(), 3);
  EXPECT_EQ(value(QStringLiteral("SELECT amount FROM taxlist_d")).toDouble(), 3000);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT bigo FROM taxlist_m")), "직접 발행");

  seam.clear();
  EXPECT_FALSE(UpdateDirectLine(saved.code, 7, DirectLineCol::PName, QStringLiteral("x")));
  EXPECT_EQ(seam.boxTexts(), QStringList{"수정된 내용이 없거나, 자료저장을 실패하였습니다."});
  EXPECT_EQ(txLevel(), 0);
}

// What no window lets through is refused by the store itself, with the
// program's message and nothing written: a date that does not exist for a
// new invoice, a line or a changed header, numbers beyond their fields, a
// side or VAT class other than 0 and 1, a field the header does not have.
TEST_F(TaxDirectTest, ImpossibleValuesAreRefusedAndNothingIsWritten) {
  const SavedDirectLine saved = SaveDirectLine(QString(), header(), line("볼트"));
  ASSERT_EQ(saved.seq, 1);
  const auto stored = [&] {
    return headerRow(saved.code) + " / " +
           JoinRows(QStringLiteral("SELECT dealdate FROM taxlist_d ORDER BY code, seq")) + " / " +
           QString::number(count(QStringLiteral("taxlist_m")));
  };
  const QString before = stored();
  const auto newInvoice = [](const std::function<void(DirectTaxHeader&)>& set) {
    DirectTaxHeader h = header();
    set(h);
    return SaveDirectLine(QString(), h, line("너트")).seq != 0;
  };
  const QString date = QStringLiteral("날짜를 정확히 입력하세요.");
  struct Case {
    QString what;
    std::function<bool()> write;
    QString message;
  };
  std::vector<Case> cases;
  for (const QString bad : {"2026-02-30", "0000-00-00", ""}) {
    cases.push_back({"a new invoice dated " + bad,
                     [=] { return newInvoice([&](DirectTaxHeader& h) { h.issuedate = bad; }); },
                     date});
    cases.push_back({"a line dated " + bad,
                     [=] {
                       DirectTaxLine l = line("와셔");
                       l.dealdate = bad;
                       return SaveDirectLine(saved.code, header(), l).seq != 0;
                     },
                     date});
    cases.push_back(
        {"the issue date changed to " + bad,
         [=] { return UpdateDirectHeader(saved.code, DirectHeaderField::IssueDate, bad); }, date});
    cases.push_back({"a line's date changed to " + bad,
                     [=] { return UpdateDirectLine(saved.code, 1, DirectLineCol::DealDate, bad); },
                     date});
  }
  const auto headerCase = [&](const char* what, DirectHeaderField field, int value,
                              const char* message) {
    cases.push_back({QString::fromUtf8(what),
                     [=] { return UpdateDirectHeader(saved.code, field, value); },
                     QString::fromUtf8(message)});
  };
  headerCase("serial −1", DirectHeaderField::TaxSn, -1, "일련번호를 정확히 입력하세요.");
  headerCase("serial of seven digits", DirectHeaderField::TaxSn, 1000000,
             "일련번호를 정확히 입력하세요.");
  headerCase("book 1000", DirectHeaderField::BookNo, 1000, "책번호(권)를 정확히 입력하세요.");
  headerCase("issue −1", DirectHeaderField::IssueNo, -1, "책번호(호)를 정확히 입력하세요.");
  headerCase("VAT class 9", DirectHeaderField::TaxType, 9, "계산서 구분이 올바르지 않습니다.");
  headerCase("a field the header does not have", static_cast<DirectHeaderField>(7), 1,
             "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
  cases.push_back({"a new invoice of side 2",
                   [=] { return newInvoice([](DirectTaxHeader& h) { h.part = 2; }); },
                   QStringLiteral("계산서 구분이 올바르지 않습니다.")});
  cases.push_back({"a new invoice numbered beyond its fields",
                   [=] {
                     return newInvoice(
                         [](DirectTaxHeader& h) { h.numbers.serial = QStringLiteral("1234567"); });
                   },
                   QStringLiteral("일련번호를 정확히 입력하세요.")});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what.toStdString());
    seam.clear();
    EXPECT_FALSE(c.write());
    EXPECT_EQ(seam.boxTexts(), QStringList{c.message});
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(txLevel(), 0);
  }
}

// Deleting: a line or the invoice that is not there says so; the invoice
// goes with every line; an invoice issued from slips is not deleted here.
TEST_F(TaxDirectTest, DeletesTellWhatIsNotThere) {
  const SavedDirectLine saved = SaveDirectLine(QString(), header(), line("볼트"));
  SaveDirectLine(saved.code, header(), line("너트"));
  EXPECT_FALSE(DeleteDirectLine(saved.code, 5));
  EXPECT_EQ(seam.boxTexts(), QStringList{"삭제도중 오류가 발생했습니다."});
  exec(
      "INSERT INTO taxlist_m (code, ocode, part, immd, ccode, issuedate)"
      " VALUES ('S1', 1, 1, 0, 'C1', '2026-05-20')");
  seam.clear();
  EXPECT_FALSE(DeleteDirectInvoice(QStringLiteral("S1")));
  EXPECT_EQ(seam.boxTexts(), QStringList{"삭제도중 오류가 발생하였습니다."});
  ASSERT_TRUE(DeleteDirectInvoice(saved.code));
  EXPECT_EQ(count(QStringLiteral("taxlist_d")), 0);
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 1);
  // A line for the invoice just deleted elsewhere finds it gone.
  seam.clear();
  EXPECT_EQ(SaveDirectLine(saved.code, header(), line("와셔")).seq, 0);
  EXPECT_EQ(seam.boxTexts(), QStringList{"계산서 자료를 찾을 수 없습니다.(코드:260520010001)"});
}

// The picker's list: only direct invoices of the side and place in the
// period, with lines, one row each with its sums and "볼트 외2건".
TEST_F(TaxDirectTest, ListShowsDirectInvoicesOfTheSideAndPlace) {
  const SavedDirectLine three = SaveDirectLine(QString(), header(), line("와셔", 1, 100));
  SaveDirectLine(three.code, header(), line("볼트", 2, 100));
  SaveDirectLine(three.code, header(), line("육각너트", 3, 100));
  DirectTaxHeader c2 = header(QStringLiteral("C2"));
  c2.issuedate = QStringLiteral("2026-05-21");
  const SavedDirectLine one = SaveDirectLine(QString(), c2, line("볼트", 1, 1000));
  DirectTaxHeader buy = header();
  buy.part = 0;
  SaveDirectLine(QString(), buy, line("구매"));
  DirectTaxHeader other = header();
  other.ocode = 2;
  SaveDirectLine(QString(), other, line("타지점"));
  exec(
      "INSERT INTO taxlist_m (code, ocode, part, immd, ccode, issuedate)"
      " VALUES ('S1', 1, 1, 0, 'C1', '2026-05-20');"
      "INSERT INTO taxlist_d (code, seq, pname, amount) VALUES ('S1', 1, '슬립', 10);"
      "INSERT INTO taxlist_m (code, ocode, part, immd, ccode, issuedate)"
      " VALUES ('E1', 1, 1, 1, 'C1', '2026-05-20')");

  const std::vector<DirectInvoiceRow> rows =
      ListDirectInvoices(1, 1, QStringLiteral("2026-05-01"), QStringLiteral("2026-05-31"), "");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].code, three.code);
  EXPECT_EQ(rows[0].compname, "가나상사");
  EXPECT_EQ(rows[0].item, "볼트 외2건");
  EXPECT_EQ(rows[0].amount, 600);
  EXPECT_EQ(rows[0].tax, 60);
  EXPECT_EQ(rows[1].code, one.code);
  EXPECT_EQ(rows[1].item, "볼트");
  EXPECT_EQ(ListDirectInvoices(1, 1, "2026-05-01", "2026-05-31", "C2").size(), 1u);
  EXPECT_EQ(ListDirectInvoices(1, 1, "2026-05-21", "2026-05-31", "").size(), 1u);
  EXPECT_EQ(ListDirectInvoices(0, 1, "2026-05-01", "2026-05-31", "").size(), 1u);
}

}  // namespace
