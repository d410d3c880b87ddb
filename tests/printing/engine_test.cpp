/*
 * Drives the print engine through its public calls and checks what lands on a recording surface or
 * reaches the recorded output. Layout tests pass a RecordingSurface to PrnStart and read the
 * PrintOps recorded on its first page. Run tests pass no surface, so PrnStart chooses a printer by
 * name and the jobs go to the RecordedOutput the fixture installs, often through RunPrint. Every
 * test shares the fixture's three installed printers, with the first as default.
 * ForgetCurrentPrinter and clearing output->delivered reset that state between cases, and failures
 * are read back as the message boxes gathered in seam.boxes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "print_qstring.h"
#include "printing/print_engine.h"
#include "printing/printers.h"
#include "program_fixture.h"
#include "recorded_output.h"

namespace {

// Tolerance for coordinates in inches: quotients such as 47.5 / 15 are not exact in binary, so
// positions are compared near.
constexpr double kEps = 1e-9;

// SeamTest plus three installed printers, the first as default, and a RecordedOutput that captures
// every delivered job for the length of one test.
class PrintEngineTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    // The first name is also the default, so a run that finds no matching name falls back to it,
    // and a restored printer reads as it.
    seam.printers = {QStringLiteral("사무실"), QStringLiteral("창고"), QStringLiteral("영업부")};
    seam.defaultPrinter = QStringLiteral("사무실");
    // Created after the base SetUp; its constructor swaps in its own output factory and forgets
    // the current printer, so each test starts on the default printer.
    output = std::make_unique<RecordedOutput>();
  }
  void TearDown() override {
    // Reset before the base TearDown, the reverse of SetUp, so the destructor puts the replaced
    // output factory back first.
    output.reset();
    SeamTest::TearDown();
  }

  std::unique_ptr<RecordedOutput> output;
};

// Where each operation of the engine lands: one case per rule of the text
// grid, on a recording surface given as the run's target.
TEST_F(PrintEngineTest, GridPositionsLineEndsAndBoxFlags) {
  // One case per placement rule: the margins given to PrnStart, the calls to make, and the kind
  // and corners, in inches, expected of the last recorded operation.
  struct Case {
    const char* what;
    // Margins in inches as PrnStart takes them; 1 and 0.5 are the 2.54 cm and 1.27 cm of the
    // cases.
    double colOffset, rowOffset;
    std::function<void(PrintEngine&)> draw;
    PrintOp::Kind kind;
    // x2 and y2 are read only for lines and boxes; text cases leave them 0.
    double x1, y1, x2, y2;
  };
  // clang-format off
  const Case cases[] = {
    {"text at row 6, column 15", 0, 0,
     [](PrintEngine& e) { e.PrnText(6, 15, QStringLiteral("가")); },
     PrintOp::Kind::Text, 1, 1, 0, 0},
    // Margins 2.54 cm left and 1.27 cm top.
    {"the same text with margins", 1, 0.5,
     [](PrintEngine& e) { e.PrnText(6, 15, QStringLiteral("가")); },
     PrintOp::Kind::Text, 2, 1.5, 0, 0},
    {"a fractional position", 0, 0,
     [](PrintEngine& e) { e.PrnText(5.5, 47.5, QStringLiteral("가")); },
     PrintOp::Kind::Text, 47.5 / 15, 5.5 / 6, 0, 0},
    {"row and column 0 go on the next line at the left edge", 1, 0.5,
     [](PrintEngine& e) {
       // 12 points here makes the line advance 12 / 72 inch: the next text lands at 1.5 (row 6 is
       // 1 inch, plus the 0.5 top margin) + 12/72, and at x 0, ignoring the 1-inch left margin.
       e.PrnText(6, 15, QStringLiteral("위"), 12);
       e.PrnText(0, 0, QStringLiteral("아래"));
     },
     PrintOp::Kind::Text, 0, 1.5 + 12.0 / 72, 0, 0},
    {"a line runs between cell centres", 0, 0,
     [](PrintEngine& e) { e.PrnLine(1, 1, 1, 20, 1, kBlack, false); },
     PrintOp::Kind::Line, 1.5 / 15, 1.5 / 6, 20.5 / 15, 1.5 / 6},
    {"a grid line moves with the margins", 1, 0.5,
     [](PrintEngine& e) { e.PrnLine(1, 1, 1, 20, 1, kBlack, false); },
     PrintOp::Kind::Line, 1 + 1.5 / 15, 0.5 + 1.5 / 6, 1 + 20.5 / 15, 0.5 + 1.5 / 6},
    {"PrnLine's flag True draws a box", 0, 0,
     [](PrintEngine& e) { e.PrnLine(0, 0, 5, 10, 1, kBlack, true); },
     PrintOp::Kind::Box, 0.5 / 15, 0.5 / 6, 10.5 / 15, 5.5 / 6},
    {"PrnLineXY's flag True (-1) draws a line, without margins", 1, 0.5,
     [](PrintEngine& e) { e.PrnLineXY(2, 1, 2, 3, 1, kBlack, -1, kDrawSolid); },
     PrintOp::Kind::Line, 2, 1, 2, 3},
    {"PrnLineXY's flag False draws a box", 1, 0.5,
     [](PrintEngine& e) { e.PrnLineXY(2, 1, 2, 3, 1, kBlack, 0, kDrawSolid); },
     PrintOp::Kind::Box, 2, 1, 2, 3},
    {"any other PrnLineXY flag draws a box too", 0, 0,
     [](PrintEngine& e) { e.PrnLineXY(2, 1, 4, 3, 1, kBlack, 1, kDrawSolid); },
     PrintOp::Kind::Box, 2, 1, 4, 3},
    {"an absolute text takes no margins", 1, 0.5,
     [](PrintEngine& e) { e.PrnTextXY(0.25, 0.75, QStringLiteral("가"), kBlack, 9, false); },
     PrintOp::Kind::Text, 0.25, 0.75, 0, 0},
    {"a position given in centimetres", 0, 0,
     [](PrintEngine& e) {
       // In centimetre scale 2.54, 5.08 and 7.62 become 1, 2 and 3 inches.
       e.Target().setScaleMode(kScaleCentimetre);
       e.PrnLineXY(2.54, 5.08, 7.62, 5.08, 1, kBlack, -1, kDrawSolid);
     },
     PrintOp::Kind::Line, 1, 2, 3, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSurface surface;
    PrintEngine engine;
    // A fresh surface and engine per case, so no font, pen or line position carries over from an
    // earlier case.
    engine.PrnStart(&surface, QString(), c.colOffset, c.rowOffset, 1);
    c.draw(engine);
    ASSERT_EQ(surface.pages().size(), 1u);
    // Only the last operation is checked, so a case may draw text first, as the row-0 case does.
    const PrintOp& op = surface.pages()[0].ops.back();
    EXPECT_EQ(op.kind, c.kind);
    EXPECT_NEAR(op.x1, c.x1, kEps);
    EXPECT_NEAR(op.y1, c.y1, kEps);
    // Text is checked at its start point only.
    if (c.kind != PrintOp::Kind::Text) {
      EXPECT_NEAR(op.x2, c.x2, kEps);
      EXPECT_NEAR(op.y2, c.y2, kEps);
    }
  }
}

// What an operation sets stays for the ones after it; what it does not set
// is left as it was.
TEST_F(PrintEngineTest, FontColourAndPenPersistAsSet) {
  RecordingSurface surface;
  PrintEngine engine;
  engine.PrnStart(&surface, QString(), 0, 0, 1);
  // The defaults: 9 points, regular, black, as the first expected entry says.
  engine.PrnText(1, 1, QStringLiteral("기본"));
  // Size and bold given here; the text after it keeps 12 points but is regular again, so size
  // persists and bold holds for one call only.
  engine.PrnText(2, 1, QStringLiteral("크게"), 12, true);
  engine.PrnText(3, 1, QStringLiteral("그대로"));
  // The absolute text sets colour, size and bold at once; colour and size stay for later grid
  // texts, bold does not.
  engine.PrnTextXY(1, 4, QStringLiteral("빨강"), Rgb(255, 0, 0), 8, true);
  engine.PrnText(5, 1, QStringLiteral("여전히"));
  // A dashed absolute line of width 3, at index 5; the grid line after it, index 6, sets width 2
  // and blue but gives no style.
  engine.PrnLineXY(1, 1, 2, 1, 3, kBlack, -1, kDrawDashed);
  engine.PrnLine(1, 1, 1, 5, 2, Rgb(0, 0, 255), false);
  // Changes the size alone: the next text is 10 points and still red.
  engine.PrnFontSize(10);
  engine.PrnText(6, 1, QStringLiteral("열"));

  const std::vector<PrintOp>& ops = surface.pages()[0].ops;
  // Six texts and two lines.
  ASSERT_EQ(ops.size(), 8u);
  struct Expected {
    double size;
    bool bold;
    quint32 color;
  };
  const Expected texts[] = {{9, false, kBlack},         {12, true, kBlack},
                            {12, false, kBlack},        {8, true, Rgb(255, 0, 0)},
                            {8, false, Rgb(255, 0, 0)}, {10, false, Rgb(255, 0, 0)}};
  // Where the six texts stand among the eight operations; 5 and 6 are the lines.
  const size_t textAt[] = {0, 1, 2, 3, 4, 7};
  for (size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(ops[textAt[i]].text.toStdString());
    // Every text has the same face and a transparent background, whichever call drew it.
    EXPECT_EQ(ops[textAt[i]].font.name, QStringLiteral("굴림체"));
    EXPECT_EQ(ops[textAt[i]].font.size, texts[i].size);
    EXPECT_EQ(ops[textAt[i]].font.bold, texts[i].bold);
    EXPECT_EQ(ops[textAt[i]].color, texts[i].color);
    EXPECT_TRUE(ops[textAt[i]].transparent);
  }
  // The grid line takes its own width and colour but keeps the dashes the
  // absolute line left.
  EXPECT_EQ(ops[5].drawWidth, 3);
  EXPECT_EQ(ops[5].drawStyle, kDrawDashed);
  EXPECT_EQ(ops[6].drawWidth, 2);
  EXPECT_EQ(ops[6].drawStyle, kDrawDashed);
  EXPECT_EQ(ops[6].color, Rgb(0, 0, 255));
}

// The printer a run chooses, and the one it gives back.
TEST_F(PrintEngineTest, ChoosesThePrinterByExactNameAndGivesThePreviousBack) {
  // The device name given to PrnStart and the printer expected while the run is open.
  struct Case {
    const char* device;
    const char* during;
  };
  const Case cases[] = {
      {"", "사무실"},            // the current printer, nothing remembered
      {"없는프린터", "사무실"},  // unknown: the current printer
      {"창고", "창고"},
      {"창고 ", "사무실"},  // exact names only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // Each case starts from the default printer, not from the one an earlier case chose.
    ForgetCurrentPrinter();
    output->delivered.clear();
    {
      PrintEngine engine;
      engine.PrnStart(nullptr, QString::fromUtf8(c.device), 0, 0, 1);
      EXPECT_EQ(CurrentPrinterName(), QString::fromUtf8(c.during));
      engine.PrnText(1, 1, QStringLiteral("가"));
      // The job is ended before the printer is restored, and the delivered job names the printer
      // chosen for the run, not the restored one.
      engine.EndDoc();
      engine.PrnRestorePrinter();
      EXPECT_EQ(CurrentPrinterName(), QStringLiteral("사무실"));
      engine.Finish();
    }
    // One job per case, since delivered was cleared above.
    ASSERT_EQ(output->delivered.size(), 1u);
    EXPECT_EQ(output->delivered[0].printer, QString::fromUtf8(c.during));
  }
}

// Destroying the engine without PrnRestorePrinter still puts the default back, here after choosing
// the third installed printer.
TEST_F(PrintEngineTest, ARunThatEndsWithoutRestoringStillGivesThePrinterBack) {
  {
    PrintEngine engine;
    engine.PrnStart(nullptr, QStringLiteral("영업부"), 0, 0, 1);
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("영업부"));
  }
  EXPECT_EQ(CurrentPrinterName(), QStringLiteral("사무실"));
}

// Each run states its copies: a one-copy run after a two-copy run gives one.
TEST_F(PrintEngineTest, EveryRunSetsItsCopyCount) {
  // Zero is among the counts and is delivered as one copy; a one after a two also gives one, so no
  // count leaks from the run before.
  for (short copies : {2, 1, 0, 3}) {
    ASSERT_TRUE(RunPrint(QStringLiteral("PrintTest"), QStringLiteral("modTest"),
                         ActionHolder::Module, PrintRoute::Queue, QStringLiteral("명세표"),
                         [&](PrintEngine& e) {
                           e.PrnStart(nullptr, QString(), 0, 0, copies);
                           e.PrnText(1, 1, QStringLiteral("가"));
                           e.EndDoc();
                         }));
  }
  ASSERT_EQ(output->delivered.size(), 4u);
  EXPECT_EQ(output->delivered[0].copies, 2);
  EXPECT_EQ(output->delivered[1].copies, 1);
  EXPECT_EQ(output->delivered[2].copies, 1);
  EXPECT_EQ(output->delivered[3].copies, 3);
}

// One run, two jobs: each job counts its own pages and keeps its paper.
TEST_F(PrintEngineTest, JobsOfOneRunCountTheirOwnPages) {
  // Page numbers read inside the run, compared after RunPrint returns.
  int pagesSeen[3] = {};
  ASSERT_TRUE(RunPrint(QStringLiteral("PrintTest"), QStringLiteral("modTest"), ActionHolder::Module,
                       PrintRoute::Queue, QStringLiteral("명세표"), [&](PrintEngine& e) {
                         e.PrnStart(nullptr, QString(), 0, 0, 1);
                         // Paper set here belongs to this job only.
                         e.SetPaper(Paper::a4());
                         e.PrnText(1, 1, QStringLiteral("첫째 1쪽"));
                         e.NewPage();
                         e.PrnText(1, 1, QStringLiteral("첫째 2쪽"));
                         // Two after one NewPage.
                         pagesSeen[0] = e.Page();
                         // Ends the first job; the next job's Page() reads 1 even before anything
                         // is drawn on it.
                         e.EndDoc();
                         // New paper for the second job; the first job keeps A4, as the delivered
                         // paper shows.
                         e.SetPaper(Paper::sized(80, 120));
                         pagesSeen[1] = e.Page();
                         e.PrnText(1, 1, QStringLiteral("둘째 1쪽"));
                         pagesSeen[2] = e.Page();
                         // A further EndDoc with nothing drawn delivers nothing, so two jobs
                         // arrive in all.
                         e.EndDoc();
                         // Nothing drawn: no third job.
                         e.EndDoc();
                       }));
  EXPECT_EQ(pagesSeen[0], 2);
  EXPECT_EQ(pagesSeen[1], 1);
  EXPECT_EQ(pagesSeen[2], 1);
  ASSERT_EQ(output->delivered.size(), 2u);
  EXPECT_EQ(output->delivered[0].pages.size(), 2u);
  // The second page starts empty: its first operation is its own text.
  EXPECT_EQ(output->delivered[0].pages[1].ops[0].text, QStringLiteral("첫째 2쪽"));
  EXPECT_EQ(output->delivered[0].paper, Paper::a4());
  EXPECT_EQ(output->delivered[1].pages.size(), 1u);
  EXPECT_EQ(output->delivered[1].paper, Paper::sized(80, 120));
  // The job name is RunPrint's name argument.
  EXPECT_EQ(output->delivered[1].name, QStringLiteral("명세표"));
  // Two jobs but one run: finish is counted once per RunPrint.
  EXPECT_EQ(output->finishedRuns, 1);
}

// A queue that refuses the job, or a picture that cannot be read: one box,
// the printer given back, the open job dropped, and the caller told.
TEST_F(PrintEngineTest, AFailureShowsOneBoxRestoresThePrinterAndReportsFalse) {
  // Each case fails one way: the output refusing in deliver, or a picture path that does not
  // exist. description is the text a refusal's box must carry.
  struct Case {
    const char* what;
    bool refuse;
    const char* picture;
    const char* description;
  };
  // A path in the test's directory that is never created.
  const QString missing = dir->filePath(QStringLiteral("도장.png"));
  const Case cases[] = {
      {"queue refuses", true, nullptr, "프린터 오류: 프린터가 인쇄 작업을 받지 않았습니다."},
      {"picture missing", false, "missing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the boxes of the previous case, so the count is this case's alone.
    seam.clear();
    output->delivered.clear();
    output->finishedRuns = 0;
    // With refuse set, RecordedOutput::deliver throws a PrintError before it stores the job.
    output->refuse = c.refuse;
    bool drewAfterFailure = false;
    const bool printed =
        RunPrint(QStringLiteral("PrintDealList"), QStringLiteral("FrmPrn_sale"), ActionHolder::Form,
                 PrintRoute::Queue, QStringLiteral("명세표"), [&](PrintEngine& e) {
                   // Chooses the second installed printer, so the default being back after the
                   // failure shows a real restore.
                   e.PrnStart(nullptr, QStringLiteral("창고"), 0, 0, 2);
                   e.PrnText(1, 1, QStringLiteral("가"));
                   // Only the picture case draws the unreadable file.
                   if (c.picture) e.PrnPicture(missing, 2, 2, 1, 1);
                   e.EndDoc();
                   // Stays false only if the failure leaves the lambda before this line, rather
                   // than returning from the failing call.
                   drewAfterFailure = true;
                 });
    EXPECT_FALSE(printed);
    EXPECT_FALSE(drewAfterFailure);
    EXPECT_TRUE(output->delivered.empty());
    // A failed run is never finished on the output.
    EXPECT_EQ(output->finishedRuns, 0);
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("사무실"));
    ASSERT_EQ(seam.boxes.size(), 1);
    const QString box = seam.boxes[0].text;
    // The box names the procedure and the holder kind given to RunPrint, here a Form.
    EXPECT_TRUE(box.contains(QStringLiteral("in procedure PrintDealList of Form FrmPrn_sale")))
        << box.toStdString();
    if (c.description) {
      EXPECT_TRUE(box.contains(QString::fromUtf8(c.description))) << box.toStdString();
    } else {
      // A missing picture is reported with its path.
      EXPECT_TRUE(box.contains(missing)) << box.toStdString();
    }
  }
}

// Without the painting layer nothing reaches paper, and the run says so.
TEST_F(PrintEngineTest, WithoutAnOutputARunFailsInsteadOfVanishing) {
  // Drops the recorded output first, so its destructor puts back the factory it replaced.
  output.reset();
  // Installs an empty factory and keeps the one it replaced, which is put back after the run so
  // later tests are unaffected.
  const PrintOutputFactory none = SetPrintOutputFactory({});
  const bool printed =
      RunPrint(QStringLiteral("PrintTest"), QStringLiteral("modTest"), ActionHolder::Module,
               PrintRoute::Queue, QString(), [](PrintEngine& e) {
                 e.PrnText(1, 1, QStringLiteral("가"));
                 e.EndDoc();
               });
  SetPrintOutputFactory(none);
  // A missing output is a failure with one box, not a run that quietly prints nothing.
  EXPECT_FALSE(printed);
  EXPECT_EQ(seam.boxes.size(), 1);
}

}  // namespace
