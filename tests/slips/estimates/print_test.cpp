/*
 * Tests how a shown estimate becomes printed output. PrintParameters and AmountLine are checked as
 * plain functions against fixed inputs. EstimatePrintTest adds the estimate database, office 1's
 * name and business number, and a RecordedOutput that keeps each delivered job. Its tests check
 * that print options are kept as workstation settings, that PrintEstimate refuses with one box
 * when it has no estimate, and that the recorded text ops of both documents show the stored
 * estimate.
 */
#include <gtest/gtest.h>

#include "core/session_options.h"
#include "estimate_fixture.h"
#include "platform/settings_store.h"
#include "printing/print_engine.h"
#include "slips/estimates/estimate_print.h"
#include "tests/printing/recorded_output.h"

using namespace estimate;

namespace {

// Keeps only text ops, in page order and then op order, so the tests check which texts appear and
// not where they are placed.
QStringList textsOf(const PrintedJob& job) {
  QStringList out;
  for (const PrintedPage& page : job.pages)
    for (const PrintOp& op : page.ops)
      if (op.kind == PrintOp::Kind::Text) out << op.text;
  return out;
}

// The estimate date and the delivery date differ in year, month and day, so each case shows which
// date went into which field.
const ShownEstimate kShown{QStringLiteral("261212000001"), QStringLiteral("2026-12-12"),
                           QStringLiteral("2027-01-05"), 12000, false};

// What each document is handed for the shown estimate and the options.
TEST(EstimatePrintParameters, DatesNumberAndNormFollowTheOptions) {
  struct Case {
    const char* what;
    PrintKind kind;
    PrintOptions options;
    const char* date1;
    const char* date2;
    const char* number;
    bool hideNorm;
  };
  // A delivery note gets the delivery date as date1 and leaves date2 empty. yearMonthOnly cuts
  // each date to year-month, and printNumber false leaves the number empty.
  const Case cases[] = {
      {"the estimate as set by default",
       PrintKind::Estimate,
       {},
       "2026-12-12",
       "2027-01-05",
       "261212000001",
       false},
      {"year and month only",
       PrintKind::Estimate,
       {.yearMonthOnly = true},
       "2026-12",
       "2027-01",
       "261212000001",
       false},
      {"without the number, the norm hidden",
       PrintKind::Estimate,
       {.hideNorm = true, .printNumber = false},
       "2026-12-12",
       "2027-01-05",
       "",
       true},
      {"the delivery note: its one date",
       PrintKind::DeliveryNote,
       {},
       "2027-01-05",
       "",
       "261212000001",
       false},
      {"the delivery note by month",
       PrintKind::DeliveryNote,
       {.yearMonthOnly = true},
       "2027-01",
       "",
       "261212000001",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EstimateParameters p = PrintParameters(c.kind, kShown, c.options);
    EXPECT_EQ(p.code, kShown.code);
    EXPECT_EQ(p.date1, QString::fromUtf8(c.date1));
    EXPECT_EQ(p.date2, QString::fromUtf8(c.date2));
    EXPECT_EQ(p.number, QString::fromUtf8(c.number));
    EXPECT_EQ(p.hideNorm, c.hideNorm);
  }
  // An empty delivery date stays empty when cut to year-month.
  ShownEstimate undated = kShown;
  undated.derivedate.clear();
  EXPECT_EQ(PrintParameters(PrintKind::Estimate, undated, {.yearMonthOnly = true}).date2,
            QString());
}

TEST(EstimatePrintParameters, TheAmountInWordsAndFiguresWithItsVat) {
  // Words, then figures with thousands separators, then the VAT suffix chosen by the flag. A zero
  // amount drops the words part.
  EXPECT_EQ(AmountLine(12000, false), QStringLiteral("일금 일만이천 원정(₩12,000) VAT별도"));
  EXPECT_EQ(AmountLine(1250000, true),
            QStringLiteral("일금 일백이십오만 원정(₩1,250,000) VAT포함"));
  EXPECT_EQ(AmountLine(0, true), QStringLiteral("(₩0) VAT포함"));
}

class EstimatePrintTest : public EstimateTest {
 protected:
  // The base SetUp runs first so the office table exists. Then the recorder is made and office 1
  // is renamed, so printed pages carry 123-45-67890.
  void SetUp() override {
    EstimateTest::SetUp();
    output = std::make_unique<RecordedOutput>();
    ExecOrThrow(
        QStringLiteral("UPDATE office SET compname = '벨무어상사', compsn = '123-45-67890'"
                       " WHERE code = 1"));
  }
  // The recorder is released before the base teardown, the reverse of SetUp.
  void TearDown() override {
    output.reset();
    EstimateTest::TearDown();
  }
  std::unique_ptr<RecordedOutput> output;
};

// The options are the workstation's: read as kept, defaults 0, 0, 1.
TEST_F(EstimatePrintTest, TheOptionsAreKeptOnTheWorkstation) {
  // Read before any save, so these are the defaults.
  PrintOptions o = ReadPrintOptions();
  EXPECT_FALSE(o.hideNorm);
  EXPECT_FALSE(o.yearMonthOnly);
  EXPECT_TRUE(o.printNumber);
  SavePrintOption(PrintOption::HideNorm, true);
  SavePrintOption(PrintOption::PrintNumber, false);
  // Each option is stored under Config as the text "1" or "0".
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("인쇄시규격숨김")),
            QStringLiteral("1"));
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("견적번호인쇄")),
            QStringLiteral("0"));
  o = ReadPrintOptions();
  EXPECT_TRUE(o.hideNorm);
  EXPECT_FALSE(o.yearMonthOnly);
  EXPECT_FALSE(o.printNumber);
}

TEST_F(EstimatePrintTest, WithoutAnEstimateNothingPrints) {
  for (PrintKind kind : {PrintKind::Estimate, PrintKind::DeliveryNote}) {
    seam.boxes.clear();
    // An empty ShownEstimate prints nothing and shows exactly one box per kind; the boxes are
    // cleared before each kind.
    EXPECT_FALSE(PrintEstimate(kind, ShownEstimate{}, {}, PrintRoute::Queue));
    EXPECT_EQ(seam.boxTexts(),
              QStringList{QStringLiteral(
                  "등록된 견적 내역이 없습니다. 견적 내역을 등록하신 후 인쇄를 하세요.")});
  }
  // A code that is no longer stored: one box, no paper.
  seam.boxes.clear();
  EXPECT_FALSE(PrintEstimate(PrintKind::Estimate, kShown, {}, PrintRoute::Queue));
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(output->delivered.empty());
}

// The printed estimate shows the customer, the particulars, the amount
// line and the lines as stored; the norm goes when asked.
TEST_F(EstimatePrintTest, TheDocumentsShowTheEstimateAsStored) {
  Header h = header();
  h.title = QStringLiteral("사무용품 '연간' 견적");
  h.paytype = QStringLiteral("현금");
  h.validate = QStringLiteral("1개월");
  const QString code =
      estimateWith({line(QStringLiteral("000101"), 3, 1000, QStringLiteral("볼'펜")),
                    line(QStringLiteral("000102"), 2, 4500, QStringLiteral("공책"))},
                   h);
  // The amount 12000 is 3 × 1000 + 2 × 4500 = 3000 + 9000, and the line amounts also appear as
  // printed texts.
  ShownEstimate shown{code, h.estidate, h.derivedate, 12000, false};

  ASSERT_TRUE(PrintEstimate(PrintKind::Estimate, shown, {}, PrintRoute::Queue));
  ASSERT_EQ(output->delivered.size(), 1u);
  QStringList texts = textsOf(output->delivered[0]);
  for (const QString& t :
       {QStringLiteral("한빛상사 귀하"), QStringLiteral("견적번호: ") + code,
        QStringLiteral("견적일자: 2026-12-12"), QStringLiteral("납품예정일: 2026-12-20"),
        QStringLiteral("견적내용: 사무용품 '연간' 견적"), QStringLiteral("지불조건: 현금"),
        QStringLiteral("유효기간: 1개월"),
        QStringLiteral("견적금액: 일금 일만이천 원정(₩12,000) VAT별도"), QStringLiteral("볼'펜"),
        QStringLiteral("0.5mm"), QStringLiteral("3,000"), QStringLiteral("9,000"),
        QStringLiteral("12,000"), QStringLiteral("123-45-67890")})
    EXPECT_TRUE(texts.contains(t)) << t.toStdString();
  // The title passes whether it is one text op or split over several.
  EXPECT_TRUE(texts.contains(QStringLiteral("견 적 서")) ||
              texts.join(QString()).contains(QStringLiteral("견 적 서")));

  output->delivered.clear();
  ASSERT_TRUE(PrintEstimate(PrintKind::DeliveryNote, shown,
                            {.hideNorm = true, .printNumber = false}, PrintRoute::Queue));
  ASSERT_EQ(output->delivered.size(), 1u);
  texts = textsOf(output->delivered[0]);
  EXPECT_TRUE(texts.contains(QStringLiteral("납품일자: 2026-12-20")));
  // Joining all texts finds the number label inside any text. The hidden norm removes both the
  // norm values and the norm column heading.
  EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral("견적번호")));
  EXPECT_FALSE(texts.contains(QStringLiteral("0.5mm")));
  EXPECT_FALSE(texts.contains(QStringLiteral("규격")));
  EXPECT_TRUE(texts.contains(QStringLiteral("볼'펜")));
}

}  // namespace
