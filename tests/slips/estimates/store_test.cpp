#include <gtest/gtest.h>

#include "estimate_fixture.h"
#include "test_database.h"

using namespace estimate;

namespace {

// The first line writes the header with every field typed before it, and
// line 1; the header's amount is the line's.
TEST_F(EstimateTest, TheFirstLineWritesTheHeaderWithItsLine) {
  Header h = header();
  h.title = QStringLiteral("사무용품 '연간' 견적");
  h.vattype = 0;
  h.refer = QStringLiteral("구매팀");
  h.validate = QStringLiteral("1개월");
  h.paytype = QStringLiteral("어음");
  h.bigo = QStringLiteral("배송 포함");
  const auto saved =
      SaveNewLine(h, line(QStringLiteral("000101"), 3, 1000, QStringLiteral("볼'펜")));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->code, QStringLiteral("261212000001"));
  EXPECT_EQ(saved->seq, 1);
  EXPECT_EQ(saved->headerAmount, 3000);

  const std::optional<Header> stored = ReadHeader(saved->code);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->ocode, 1);
  EXPECT_EQ(stored->ccode, QStringLiteral("C1"));
  EXPECT_EQ(stored->estidate, QStringLiteral("2026-12-12"));
  EXPECT_EQ(stored->derivedate, QStringLiteral("2026-12-20"));
  EXPECT_EQ(stored->title, h.title);
  EXPECT_EQ(stored->amount, 3000);
  EXPECT_EQ(stored->vattype, 0);
  EXPECT_EQ(stored->refer, h.refer);
  EXPECT_EQ(stored->validate, h.validate);
  EXPECT_EQ(stored->paytype, h.paytype);
  EXPECT_EQ(stored->bigo, h.bigo);
  EXPECT_EQ(stored->state, 0);
  const std::vector<Line> lines = ReadLines(saved->code);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].seq, 1);
  EXPECT_EQ(lines[0].pname, QStringLiteral("볼'펜"));
  EXPECT_EQ(lines[0].qnt, 3);
  EXPECT_EQ(lines[0].amount, 3000);

  // The next line joins it; the next estimate of the day and user numbers on.
  h.code = saved->code;
  const auto second = SaveNewLine(h, line(QStringLiteral("000102"), 1, 2000));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->seq, 2);
  EXPECT_EQ(second->headerAmount, 5000);
  EXPECT_EQ(estimateWith({line(QStringLiteral("000101"), 1, 1000)}),
            QStringLiteral("261212000002"));
}

// A new estimate needs a customer that is registered: the find box's
// code is empty once its text was edited.
TEST_F(EstimateTest, TheFirstLineIsRefusedWithoutAValidCustomer) {
  for (const QString& ccode : {QString(), QStringLiteral("C9")}) {
    SCOPED_TRACE(ccode.toStdString());
    seam.boxes.clear();
    EXPECT_FALSE(SaveNewLine(header(ccode), line(QStringLiteral("000101"), 1, 1000)));
    EXPECT_EQ(seam.boxTexts(), QStringList{NoCustomerText()});
    EXPECT_EQ(count(QStringLiteral("estimate_m")), 0);
    EXPECT_EQ(count(QStringLiteral("estimate_d")), 0);
  }
}

// A new header takes only what its fields hold: a date that is a day of
// the calendar (the code is made of it), a planned delivery date that is
// one or open, a VAT of one of the two options. Refused with the reason,
// nothing written.
TEST_F(EstimateTest, ANewHeaderWithAnImpossibleDateOrCodeIsRefused) {
  const QString badDate = QStringLiteral("날짜를 정확히 입력하세요.");
  const struct {
    const char* what;
    const char* estidate;
    const char* derivedate;
    int vattype;
    QString refusal;  // empty: stored
  } cases[] = {
      {"a day February lacks", "2026-02-30", "2026-12-20", 1, badDate},
      {"the zero date", "0000-00-00", "2026-12-20", 1, badDate},
      {"no estimate date", "", "2026-12-20", 1, badDate},
      {"a delivery on the 32nd", "2026-12-12", "2026-12-32", 1, badDate},
      {"a VAT of neither option", "2026-12-12", "2026-12-20", 7,
       QStringLiteral("선택할 수 없는 부가세 구분입니다.")},
      {"no delivery date yet", "2026-12-12", "", 0, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seam.boxes.clear();
    Header h = header();
    h.estidate = QString::fromLatin1(c.estidate);
    h.derivedate = QString::fromLatin1(c.derivedate);
    h.vattype = c.vattype;
    const auto saved = SaveNewLine(h, line(QStringLiteral("000101"), 1, 1000));
    EXPECT_EQ(saved.has_value(), c.refusal.isEmpty());
    EXPECT_EQ(seam.boxTexts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
    EXPECT_EQ(count(QStringLiteral("estimate_m")), c.refusal.isEmpty() ? 1 : 0);
    EXPECT_EQ(count(QStringLiteral("estimate_d")), c.refusal.isEmpty() ? 1 : 0);
  }
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT code || ' ' || derivedate || ' ' ||"
                                    " CAST(vattype AS TEXT) FROM estimate_m")),
            QStringLiteral("261212000001  0"));
}

// A header field of a stored estimate is checked as a new header's; a
// refusal leaves the stored value.
TEST_F(EstimateTest, AHeaderFieldTakesOnlyWhatItHolds) {
  const QString code = estimateWith({line(QStringLiteral("000101"), 2, 100)});
  const struct {
    const char* column;
    const char* value;
    QString refusal;
  } cases[] = {
      {"estidate", "2026-02-30", QStringLiteral("날짜를 정확히 입력하세요.")},
      {"estidate", "", QStringLiteral("날짜를 정확히 입력하세요.")},
      {"derivedate", "2026-12-32", QStringLiteral("날짜를 정확히 입력하세요.")},
      {"vattype", "2", QStringLiteral("선택할 수 없는 부가세 구분입니다.")},
      {"vattype", "부가세", QStringLiteral("선택할 수 없는 부가세 구분입니다.")},
      {"amount", "abc", QStringLiteral("숫자를 입력하세요.")},
      {"amount", "nan", QStringLiteral("숫자를 입력하세요.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.value);
    seam.boxes.clear();
    EXPECT_FALSE(UpdateMaster(code, QLatin1String(c.column), QString::fromUtf8(c.value)));
    EXPECT_EQ(seam.boxTexts(), QStringList{c.refusal});
  }
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT estidate || ' ' || derivedate || ' ' ||"
                                    " CAST(vattype AS TEXT) FROM estimate_m")),
            QStringLiteral("2026-12-12 2026-12-20 1"));
  EXPECT_EQ(headerAmount(code), 200);
  // An open delivery date is a date not yet set.
  EXPECT_TRUE(UpdateMaster(code, QStringLiteral("derivedate"), QString()));
  EXPECT_EQ(ReadHeader(code)->derivedate, QString());
}

// A number cell takes a number: what is none is told and never becomes 0.
TEST_F(EstimateTest, ANumberCellRefusesWhatIsNoNumber) {
  const QString code = estimateWith({line(QStringLiteral("000101"), 2, 100)});
  for (const char* column : {"qnt", "price", "amount"})
    for (const char* text : {"nan", "inf", "abc", "1e5"}) {
      SCOPED_TRACE(std::string(column) + " " + text);
      seam.boxes.clear();
      EXPECT_FALSE(UpdateDetail(code, 1, QLatin1String(column), QLatin1String(text)));
      EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("숫자를 입력하세요.")});
    }
  const std::vector<Line> lines = ReadLines(code);
  EXPECT_EQ(lines[0].qnt, 2);
  EXPECT_EQ(lines[0].price, 100);
  EXPECT_EQ(lines[0].amount, 200);
  EXPECT_EQ(headerAmount(code), 200);
}

// A figure past what the books keep fails the write as a database error
// does: the one box with the reason, nothing written.
TEST_F(EstimateTest, AFigurePastTheLargestFailsTheWriteAndWritesNothing) {
  seam.boxes.clear();
  EXPECT_FALSE(SaveNewLine(header(), line(QStringLiteral("000101"), 1e300, 10)));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.startsWith(QStringLiteral("자료를 저장하는 중 오류가 발생했습니다.")));
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("999,999,999,999")));
  EXPECT_EQ(count(QStringLiteral("estimate_m")), 0);
  EXPECT_EQ(count(QStringLiteral("estimate_d")), 0);

  // The price a cell takes, times the quantity, is an amount too large.
  const QString code = estimateWith({line(QStringLiteral("000101"), 2, 100)});
  seam.boxes.clear();
  EXPECT_FALSE(UpdateDetail(code, 1, QStringLiteral("price"), QStringLiteral("999,999,999,999")));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("999,999,999,999")));
  EXPECT_EQ(ReadLines(code)[0].price, 100);
  EXPECT_EQ(headerAmount(code), 200);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);

  // Lines each within it, whose sum is not: the header keeps what it had.
  Header shown = header();
  shown.code = code;
  seam.boxes.clear();
  EXPECT_FALSE(SaveNewLine(shown, line(QStringLiteral("000102"), 1, 999'999'999'900)));
  EXPECT_EQ(
      seam.boxTexts(),
      QStringList{QStringLiteral("크기가 999,999,999,999를 넘는 숫자는 저장할 수 없습니다.")});
  EXPECT_EQ(ReadLines(code).size(), 1u);
  EXPECT_EQ(headerAmount(code), 200);
}

// One committed cell: the column, the line's amount from the stored
// values, and the header moved by the difference.
TEST_F(EstimateTest, ACellChangeWritesTheLineAndMovesTheHeader) {
  struct Case {
    const char* what;
    QString column;
    QString text;
    double qnt, price, amount, header;
  };
  const Case cases[] = {
      {"quantity 2 to 3 at price 100", QStringLiteral("qnt"), QStringLiteral("3"), 3, 100, 300,
       1300},
      {"a cleared quantity", QStringLiteral("qnt"), QString(), 0, 100, 0, 1000},
      {"price 100 to 125.4 rounds the amount", QStringLiteral("price"), QStringLiteral("125.4"), 2,
       125.4, 251, 1251},
      {"the amount typed", QStringLiteral("amount"), QStringLiteral("1,500"), 2, 100, 1500, 2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString code = estimateWith(
        {line(QStringLiteral("000102"), 1, 1000), line(QStringLiteral("000101"), 2, 100)});
    const auto stored = UpdateDetail(code, 2, c.column, c.text);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->line.qnt, c.qnt);
    EXPECT_EQ(stored->line.price, c.price);
    EXPECT_EQ(stored->line.amount, c.amount);
    EXPECT_EQ(stored->headerAmount, c.header);
    const std::vector<Line> lines = ReadLines(code);
    EXPECT_EQ(lines[1].qnt, c.qnt);
    EXPECT_EQ(lines[1].amount, c.amount);
    EXPECT_EQ(headerAmount(code), c.header);
    EXPECT_EQ(lines[0].amount, 1000);
  }
}

// Another product picked over a stored line, a norm typed, a unit typed.
TEST_F(EstimateTest, ProductNormAndUnitOfAStoredLine) {
  const QString code = estimateWith({line(QStringLiteral("000101"), 2, 1000)});
  Line picked = line(QStringLiteral("000102"), 0, 2000, QStringLiteral("공책"));
  picked.pnorm = QStringLiteral("A4");
  auto stored = UpdateDetail(code, 1, QStringLiteral("pname"), picked.pname, picked);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->line.pcode, QStringLiteral("000102"));
  EXPECT_EQ(stored->line.amount, 4000);
  EXPECT_EQ(stored->headerAmount, 4000);

  stored = UpdateDetail(code, 1, QStringLiteral("pnorm"), QStringLiteral("B5"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->line.pcode, UnregisteredCode());
  stored = UpdateDetail(code, 1, QStringLiteral("pnorm"), QStringLiteral("a4"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->line.pcode, QStringLiteral("000102"));
  stored = UpdateDetail(code, 1, QStringLiteral("unit"), QStringLiteral("권"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->line.unit, QStringLiteral("권"));
  EXPECT_EQ(headerAmount(code), 4000);
}

// A refused write leaves quantity, amount and header as they were: the
// line's and the header's writes are one.
struct RefusedWrite {
  const char* what;
  const char* table;
};
class RefusedWriteTest : public EstimateTest, public ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(RefusedWriteTest, LeavesLineAndHeaderAsTheyWere) {
  const QString code = estimateWith({line(QStringLiteral("000101"), 2, 100)});
  ASSERT_TRUE(RefuseWritesWhere(QString::fromUtf8(GetParam().table), QStringLiteral("UPDATE"),
                                QStringLiteral("NEW.amount <> OLD.amount"),
                                QStringLiteral("disk full")));
  seam.boxes.clear();
  EXPECT_FALSE(UpdateDetail(code, 1, QStringLiteral("qnt"), QStringLiteral("3")));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.startsWith(QStringLiteral("자료를 수정하는 중 오류가 발생했습니다.")));
  const std::vector<Line> lines = ReadLines(code);
  EXPECT_EQ(lines[0].qnt, 2);
  EXPECT_EQ(lines[0].amount, 200);
  EXPECT_EQ(headerAmount(code), 200);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Estimates, RefusedWriteTest,
                         ::testing::Values(RefusedWrite{"the line's amount", "estimate_d"},
                                           RefusedWrite{"the header's amount", "estimate_m"}),
                         [](const auto& info) { return std::string(info.param.table); });

// Another workstation changed the header's amount meanwhile: a line's
// change moves it by its difference and keeps that change.
TEST_F(EstimateTest, TheHeaderMovesByTheDifferenceNotByTheScreen) {
  const QString code = estimateWith({line(QStringLiteral("000101"), 2, 100)});
  auto other = openOtherWorkstation();
  ExecOrThrow(QStringLiteral("UPDATE estimate_m SET amount = amount + 500 WHERE code = ?"), {code},
              other.get());
  ASSERT_TRUE(UpdateDetail(code, 1, QStringLiteral("qnt"), QStringLiteral("3")));
  EXPECT_EQ(headerAmount(code), 800);
  ASSERT_TRUE(SaveNewLine(
      [&] {
        Header h = header();
        h.code = code;
        return h;
      }(),
      line(QStringLiteral("000102"), 1, 50)));
  EXPECT_EQ(headerAmount(code), 850);
}

// F4 takes the line's amount off the header; after the last line is gone
// the next line joins the estimate shown instead of making a second one.
TEST_F(EstimateTest, DeletingLinesSubtractsAndTheNextLineJoinsTheEstimate) {
  const QString code = estimateWith(
      {line(QStringLiteral("000101"), 2, 100), line(QStringLiteral("000102"), 1, 1000)});
  EXPECT_EQ(DeleteLine(code, 2), std::optional<double>(200));
  EXPECT_EQ(DeleteLine(code, 1), std::optional<double>(0));
  seam.boxes.clear();
  EXPECT_FALSE(DeleteLine(code, 1));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("삭제도중 오류가 발생했습니다.")});

  Header shown = header();
  shown.code = code;
  const auto next = SaveNewLine(shown, line(QStringLiteral("000101"), 1, 700));
  ASSERT_TRUE(next);
  EXPECT_EQ(next->code, code);
  EXPECT_EQ(next->seq, 1);
  EXPECT_EQ(next->headerAmount, 700);
  EXPECT_EQ(count(QStringLiteral("estimate_m")), 1);
}

// The lines go with their estimate, so a code used again starts empty.
TEST_F(EstimateTest, AReusedCodeInheritsNoOldLines) {
  const QString code = estimateWith(
      {line(QStringLiteral("000101"), 2, 100), line(QStringLiteral("000102"), 1, 1000)});
  ASSERT_TRUE(DeleteEstimate(code));
  EXPECT_EQ(count(QStringLiteral("estimate_d")), 0);
  EXPECT_EQ(estimateWith({line(QStringLiteral("000102"), 1, 2000)}, header(QStringLiteral("C2"))),
            code);
  const std::vector<Line> lines = ReadLines(code);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pcode, QStringLiteral("000102"));
  seam.boxes.clear();
  EXPECT_FALSE(DeleteEstimate(QStringLiteral("261212009999")));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("삭제도중 오류가 발생하였습니다.")});
}

// A header field is checked like a cell: a failed write is said and
// leaves the stored value.
TEST_F(EstimateTest, HeaderWritesAreChecked) {
  const QString code = estimateWith({line(QStringLiteral("000101"), 2, 100)});
  EXPECT_TRUE(UpdateMaster(code, QStringLiteral("title"), QStringLiteral("O'Neil 견적")));
  EXPECT_TRUE(UpdateMaster(code, QStringLiteral("amount"), QStringLiteral("12,000")));
  EXPECT_TRUE(UpdateMaster(code, QStringLiteral("vattype"), QStringLiteral("0")));
  std::optional<Header> h = ReadHeader(code);
  EXPECT_EQ(h->title, QStringLiteral("O'Neil 견적"));
  EXPECT_EQ(h->amount, 12000);
  EXPECT_EQ(h->vattype, 0);

  seam.boxes.clear();
  EXPECT_FALSE(UpdateMaster(QString(), QStringLiteral("title"), QStringLiteral("x")));
  EXPECT_FALSE(
      UpdateMaster(QStringLiteral("261212009999"), QStringLiteral("title"), QStringLiteral("x")));
  ASSERT_TRUE(RefuseWrites(QStringLiteral("estimate_m"), QStringLiteral("UPDATE")));
  EXPECT_FALSE(UpdateMaster(code, QStringLiteral("bigo"), QStringLiteral("x")));
  ASSERT_EQ(seam.boxes.size(), 3);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("전표코드 정의 오류입니다."));
  EXPECT_EQ(seam.boxes[1].text, EstimateMissingText(QStringLiteral("261212009999")));
  EXPECT_TRUE(
      seam.boxes[2].text.startsWith(QStringLiteral("자료를 수정하는 중 오류가 발생했습니다.")));
  EXPECT_EQ(ReadHeader(code)->bigo, QString());
}

// The picker's list: the place's estimates with lines, by code, with the
// line count and the header's stored amount.
TEST_F(EstimateTest, ThePickerListsThePlacesEstimatesWithLines) {
  const QString first = estimateWith(
      {line(QStringLiteral("000101"), 2, 100), line(QStringLiteral("000102"), 1, 1000)},
      header(QStringLiteral("C2")));
  Header earlier = header();
  earlier.estidate = QStringLiteral("2026-12-01");
  earlier.title = QStringLiteral("초도");
  const QString second = estimateWith({line(QStringLiteral("000101"), 1, 700)}, earlier);
  ASSERT_TRUE(UpdateMaster(first, QStringLiteral("amount"), QStringLiteral("9999")));
  const QString emptied = estimateWith({line(QStringLiteral("000101"), 1, 700)});
  ASSERT_TRUE(DeleteLine(emptied, 1));
  g_iOCode = 2;
  estimateWith({line(QStringLiteral("000101"), 1, 700)});
  g_iOCode = 1;

  const std::vector<ListedEstimate> all =
      ListEstimates(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), QString());
  ASSERT_EQ(all.size(), 2u);
  // By code, which begins with the date.
  EXPECT_EQ(all[0].code, second);
  EXPECT_EQ(all[0].estidate, QStringLiteral("2026-12-01"));
  EXPECT_EQ(all[0].title, QStringLiteral("초도"));
  EXPECT_EQ(all[0].derivedate, QStringLiteral("2026-12-20"));
  EXPECT_EQ(all[0].lines, 1);
  EXPECT_EQ(all[1].code, first);
  EXPECT_EQ(all[1].compname, QStringLiteral("마루상회"));
  EXPECT_EQ(all[1].amount, 9999);
  EXPECT_EQ(all[1].lines, 2);

  const auto ofC1 = ListEstimates(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"),
                                  QStringLiteral("C1"));
  ASSERT_EQ(ofC1.size(), 1u);
  EXPECT_EQ(ofC1[0].code, second);
  EXPECT_TRUE(
      ListEstimates(QStringLiteral("2026-12-02"), QStringLiteral("2026-12-11"), QString()).empty());
}

}  // namespace
