#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/report_db.h"
#include "core/session.h"
#include "core/text.h"
#include "documents/claim_statement.h"
#include "documents/house_style.h"
#include "documents/report_registry.h"
#include "print_qstring.h"
#include "printing/print_engine.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tests/documents/claim_fixture.h"
#include "tests/printing/recorded_output.h"

using namespace claim_test;

namespace {

QStringList textsOf(const PrintedJob& job) {
  QStringList out;
  for (const PrintedPage& page : job.pages)
    for (const PrintOp& op : page.ops)
      if (op.kind == PrintOp::Kind::Text) out << op.text;
  return out;
}

class ReportPrintTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openReportDatabase();
    makeBusiness();
    output = std::make_unique<RecordedOutput>();
  }
  void TearDown() override {
    output.reset();
    ProgramFolderTest::TearDown();
  }

  const ClaimStatementParameters params{kFrom, kTo,
                                        QStringLiteral("xx은행 000-00-000000\n송금 부탁드립니다.")};
  std::unique_ptr<RecordedOutput> output;
};

// What cannot print says so once and prints nothing.
TEST_F(ReportPrintTest, WhatCannotPrintGivesOneBoxAndNoPaper) {
  ASSERT_TRUE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  struct Case {
    const char* what;
    QString name;
    ReportParameters parameters;
    int errorNumber;
  };
  const Case cases[] = {
      {"an unknown document", QStringLiteral("청구서2"), params, 53},
      {"another document's parameters", QStringLiteral("청구서"), ReportParameters{}, 13},
      {"no customer ticked", QStringLiteral("청구서"), params, 3021},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seam.clear();
    EXPECT_FALSE(RunReport(c.name, c.parameters, PrintRoute::Queue));
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error %1 ").arg(c.errorNumber)))
        << seam.boxes[0].text.toStdString();
    EXPECT_TRUE(output->delivered.empty());
  }
}

// One statement per ticked customer, each a job of its own, in the list's
// order; the period and the note as given; the lines as built.
TEST_F(ReportPrintTest, PrintsTheTickedCustomersInListOrder) {
  ASSERT_TRUE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  ASSERT_TRUE(SetClaimTicked(QStringLiteral("C3"), true));
  ASSERT_TRUE(SetClaimTicked(QStringLiteral("C1"), true));

  ASSERT_TRUE(RunReport(QStringLiteral("청구서"), params, PrintRoute::Queue));
  ASSERT_EQ(output->delivered.size(), 2u);
  EXPECT_EQ(output->delivered[0].paper, Paper::a4());
  const QStringList first = textsOf(output->delivered[0]);
  const QStringList second = textsOf(output->delivered[1]);
  EXPECT_TRUE(first.contains(QStringLiteral("가나상사 귀하")));
  EXPECT_TRUE(second.contains(QStringLiteral("마바유통 귀하")));
  for (const QStringList& texts : {first, second}) {
    EXPECT_TRUE(texts.contains(QStringLiteral("기간: 2024년 05월 10일 - 2024년 05월 31일")));
    EXPECT_TRUE(texts.contains(QStringLiteral("xx은행 000-00-000000")));
    EXPECT_TRUE(texts.contains(QStringLiteral("송금 부탁드립니다.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("123-45-67890")));
    EXPECT_TRUE(texts.contains(QStringLiteral("- 1 / 1 -")));
  }
  // The lines in the order the balance ran, the name with its apostrophe.
  const auto at = [&](const QString& t) { return first.indexOf(t); };
  EXPECT_LT(at(QStringLiteral("[전기이월]")), at(QStringLiteral("볼'펜(0.5mm)")));
  EXPECT_LT(at(QStringLiteral("지우개")), at(QStringLiteral("[입금]")));
  EXPECT_LT(at(QStringLiteral("[입금]")), at(QStringLiteral("공책(A4)")));
  for (const char* amount :
       {"90,000", "11,000", "1,000", "100,000", "50,000", "53,000", "57,000", "18,500", "1,500"})
    EXPECT_TRUE(first.contains(QString::fromUtf8(amount))) << amount;
  EXPECT_FALSE(first.contains(QStringLiteral("마바유통 귀하")));
}

// Each party box is captioned by its role in the trade: on the bill we
// supply and the customer receives; a purchase order goes to the customer
// that supplies us, and we are the buyer. Our particulars stand in our box
// on either side, the receiver in the other.
TEST_F(ReportPrintTest, ThePartyBoxesAreCaptionedByTheSideOfTheTrade) {
  ASSERT_TRUE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  ASSERT_TRUE(SetClaimTicked(QStringLiteral("C1"), true));
  const int ordno =
      GetSQLValue(QStringLiteral("INSERT INTO ordbook_m (part, route, ordstate, ocode,"
                                 " ccode, orddate) VALUES (0, 0, 1, 1, 'C4',"
                                 " '2024-05-20') RETURNING ordno"))
          .toInt();
  ExecOrThrow(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, ordqnt, price)"
                             " VALUES (?, 1, '000000', '볼펜', 10, 300)"),
              {ordno});
  const struct {
    const char* document;
    ReportParameters parameters;
    const char* receiver;
    const char* receiverCaption;
    const char* ourCaption;
  } cases[] = {
      {"청구서", params, "가나상사 귀하", "공급받는자", "공급자"},
      {"발주서",
       PurchaseOrderParameters{.ordno = ordno, .printPrices = false, .reference = {}, .memo = {}},
       "사아물산 귀하", "공급자", "공급받는자"},
  };
  // The receiver's box ends left of this, ours begins right of it (inches).
  constexpr double kBetweenBoxes = 3.95;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    output->delivered.clear();
    ASSERT_TRUE(RunReport(QString::fromUtf8(c.document), c.parameters, PrintRoute::Queue));
    ASSERT_EQ(output->delivered.size(), 1u);
    // The caption strips' letters, top to bottom, by the box they stand in.
    std::vector<const PrintOp*> letters;
    QString receiver, ours;
    for (const PrintOp& op : output->delivered[0].pages[0].ops) {
      if (op.kind != PrintOp::Kind::Text) continue;
      if (op.text.size() == 1 && op.font.bold && op.font.size == 10) letters.push_back(&op);
      if (op.text == QString::fromUtf8(c.receiver)) {
        EXPECT_LT(op.x1, kBetweenBoxes);
      }
      if (op.text == QStringLiteral("123-45-67890")) {
        EXPECT_GT(op.x1, kBetweenBoxes);
      }
    }
    std::stable_sort(letters.begin(), letters.end(),
                     [](const PrintOp* a, const PrintOp* b) { return a->y1 < b->y1; });
    for (const PrintOp* op : letters) (op->x1 < kBetweenBoxes ? receiver : ours) += op->text;
    EXPECT_EQ(receiver, QString::fromUtf8(c.receiverCaption));
    EXPECT_EQ(ours, QString::fromUtf8(c.ourCaption));
    const QStringList texts = textsOf(output->delivered[0]);
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.receiver)));
    EXPECT_TRUE(texts.contains(QStringLiteral("123-45-67890")));
  }
}

// After a build that failed there is nothing to print, though customers
// were ticked in the list before it.
TEST_F(ReportPrintTest, AFailedBuildLeavesNothingToPrint) {
  ASSERT_TRUE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  ASSERT_TRUE(SetClaimTicked(QStringLiteral("C1"), true));
  ASSERT_TRUE(RefuseWrites(QStringLiteral("billlist"), QStringLiteral("INSERT"),
                           QStringLiteral("disk full"), g_oRptConn.get()));
  EXPECT_FALSE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  seam.clear();

  EXPECT_FALSE(RunReport(QStringLiteral("청구서"), params, PrintRoute::Queue));
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(output->delivered.empty());
}

// A place without its row cannot be the supplier: nothing prints.
TEST_F(ReportPrintTest, AMissingSupplierRowPrintsNothing) {
  ASSERT_TRUE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  ASSERT_TRUE(SetClaimTicked(QStringLiteral("C1"), true));
  g_iOCode = 9;
  EXPECT_FALSE(RunReport(QStringLiteral("청구서"), params, PrintRoute::Queue));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("office 9")));
  EXPECT_TRUE(output->delivered.empty());
}

// A document longer than a page: every row once, the captions and the
// page number on each page, the totals and the note on the last, and the
// amounts of a column ending at one edge.
class HouseStyleTest : public SeamTest {};

TEST_F(HouseStyleTest, ALongDocumentRunsOverPagesWithNothingLost) {
  RecordedOutput output;
  HouseDocument d;
  d.title = QStringLiteral("청 구 서");
  d.receiver = QStringLiteral("가나상사");
  d.period = QStringLiteral("기간: 2024년 05월 01일 - 2024년 05월 31일");
  d.columns = {{QStringLiteral("일자"), 10, HouseColumn::Align::Centre},
               {QStringLiteral("품명"), 0, HouseColumn::Align::Left, true},
               {QStringLiteral("금액"), 13, HouseColumn::Align::Right}};
  const int rows = 90;
  for (int r = 1; r <= rows; ++r)
    d.rows.push_back({QStringLiteral("2024-05-%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("품목%1").arg(r), QString::number(r * 1111)});
  d.totals = {QString(), QStringLiteral("합    계"), QStringLiteral("9,999,999")};
  d.note = {QStringLiteral("송금 부탁드립니다.")};
  const int pages = HousePageCount(d);
  ASSERT_GE(pages, 3);

  ASSERT_TRUE(RunPrint(QStringLiteral("Test"), QStringLiteral("modTest"), ActionHolder::Module,
                       PrintRoute::Queue, QStringLiteral("test"), [&](PrintEngine& e) {
                         e.PrnStart(nullptr, QString(), 0, 0, 1);
                         PrintHouseDocument(e, d, PrintMargins{});
                       }));
  ASSERT_EQ(output.delivered.size(), 1u);
  const PrintedJob& job = output.delivered[0];
  ASSERT_EQ(int(job.pages.size()), pages);
  std::map<QString, int> seen;
  std::vector<double> rightEdges;
  for (int p = 0; p < pages; ++p) {
    QStringList texts;
    for (const PrintOp& op : job.pages[size_t(p)].ops) {
      if (op.kind != PrintOp::Kind::Text) continue;
      texts << op.text;
      if (op.text.startsWith(QStringLiteral("품목"))) ++seen[op.text];
      bool number = false;
      op.text.toInt(&number);
      if (number) rightEdges.push_back(op.x1 + LenAnsi(op.text) * op.font.size / 144);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("금액"))) << p;
    EXPECT_TRUE(texts.contains(QStringLiteral("- %1 / %2 -").arg(p + 1).arg(pages))) << p;
    const bool last = p + 1 == pages;
    EXPECT_EQ(texts.contains(QStringLiteral("합    계")), last) << p;
    EXPECT_EQ(texts.contains(QStringLiteral("송금 부탁드립니다.")), last) << p;
    EXPECT_EQ(texts.contains(QStringLiteral("가나상사 귀하")), true) << p;
  }
  EXPECT_EQ(int(seen.size()), rows);
  for (const auto& [text, count] : seen) EXPECT_EQ(count, 1) << text.toStdString();
  ASSERT_EQ(int(rightEdges.size()), rows);
  for (double edge : rightEdges) EXPECT_NEAR(edge, rightEdges.front(), 1e-9);
}

// A receiver's name longer than its box is cut so that it and " 귀하" end
// inside the box, short of our box beside it.
TEST_F(HouseStyleTest, ALongReceiverNameEndsInsideItsBox) {
  RecordedOutput output;
  HouseDocument d;
  d.title = QStringLiteral("청 구 서");
  d.receiver = QStringLiteral("대한민국서울특별시중구을지로주식회사문구도매센터");
  d.columns = {{QStringLiteral("품명"), 0, HouseColumn::Align::Left, true}};
  d.rows = {{QStringLiteral("볼펜")}};
  ASSERT_TRUE(RunPrint(QStringLiteral("Test"), QStringLiteral("modTest"), ActionHolder::Module,
                       PrintRoute::Queue, QStringLiteral("test"), [&](PrintEngine& e) {
                         e.PrnStart(nullptr, QString(), 0, 0, 1);
                         PrintHouseDocument(e, d, PrintMargins{});
                       }));
  ASSERT_EQ(output.delivered.size(), 1u);
  const PrintOp* name = nullptr;
  double boxRight = 0;
  for (const PrintOp& op : output.delivered[0].pages[0].ops) {
    if (op.kind == PrintOp::Kind::Text && op.text.endsWith(QStringLiteral(" 귀하"))) name = &op;
    // The receiver's box is the first box drawn.
    if (op.kind == PrintOp::Kind::Box && boxRight == 0) boxRight = op.x2;
  }
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->text.startsWith(QStringLiteral("대한민국서울"))) << name->text.toStdString();
  EXPECT_LT(name->x1 + LenAnsi(name->text) * name->font.size / 144, boxRight);
  EXPECT_LT(boxRight, 4.1);
}

}  // namespace
