/*
 * Checks the blank forms (the full-page statement, the tax invoice in its taxed and tax-free
 * variants, and the half-page statement) by drawing each through a PrintEngine onto a
 * RecordingSurface and searching the recorded operations. drawn starts a zero-margin run and lets
 * the form draw at offsets given in twelfths of an inch across and sixths down. It also checks the
 * scale, colour and face the form leaves behind for later text. box and texts find operations by
 * corners within kNear and by exact text. expectTwoCopies checks the red and blue frames and the
 * cut line of the forms printed twice on a sheet, and the footer tests share stored settings that
 * are removed or rewritten before each case.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>

#include "core/session.h"
#include "core/settings_table.h"
#include "platform/settings_store.h"
#include "print_qstring.h"
#include "printing/blank_forms.h"
#include "printing/print_engine.h"
#include "program_fixture.h"

namespace {

// Tolerance in inches; sums such as 0.1875 + 1.8125 are compared near, not exactly.
constexpr double kNear = 1e-6;
// Inches per centimetre: 0.8 * kCm is 0.8 cm, about 0.315 inch.
constexpr double kCm = 1 / 2.54;
// Colour of the upper copy on the two-copy forms; kBlue is the lower copy's, and that of every
// operation of the full-page statement.
constexpr quint32 kRed = Rgb(255, 0, 0);
constexpr quint32 kBlue = Rgb(0, 0, 255);

using Draw = std::function<void(PrintEngine&, double offsetX, double offsetY)>;

// A form and how to draw it at given offsets, so the offset test can loop over all of them.
struct Form {
  const char* name;
  Draw draw;
};

// Order matters: tests take kForms[0] as the full-page statement, kForms[1] as the taxed invoice
// and kForms[3] as the half-page statement.
const Form kForms[] = {
    {"full-page statement",
     [](PrintEngine& e, double x, double y) { DealList_Form_A4Type(e, x, y, false); }},
    {"tax invoice", [](PrintEngine& e, double x, double y) { Print_Form_TaxBill(e, x, y, 0); }},
    {"tax-free invoice",
     [](PrintEngine& e, double x, double y) { Print_Form_TaxBill(e, x, y, 1); }},
    {"half-page statement",
     [](PrintEngine& e, double x, double y) { Print_Form_DealList_A4Half(e, x, y); }},
};

class BlankFormTest : public SeamTest {
 protected:
  // What the form draws, on a recording surface.
  std::vector<PrintOp> drawn(const Draw& draw, double offsetX = 0, double offsetY = 0) {
    RecordingSurface surface;
    PrintEngine engine;
    // Zero margins and one copy, so every recorded coordinate is the form's own.
    engine.PrnStart(&surface, QString(), 0, 0, 1);
    draw(engine, offsetX, offsetY);
    // The form must leave inch scale, black and this face on the surface for whatever is printed
    // after it.
    EXPECT_EQ(surface.scaleMode(), kScaleInch);
    EXPECT_EQ(surface.foreColor(), kBlack);
    EXPECT_EQ(surface.fontName(), QStringLiteral("돋움체"));
    // A form that draws nothing gives an empty list, which the offset test rejects.
    return surface.pages().empty() ? std::vector<PrintOp>{} : surface.pages()[0].ops;
  }

  // First box with these corners, each within kNear; boxes with equal y1 and y2 are how horizontal
  // rules are recorded, so this also finds rules.
  static const PrintOp* box(const std::vector<PrintOp>& ops, double x1, double y1, double x2,
                            double y2) {
    for (const PrintOp& op : ops)
      if (op.kind == PrintOp::Kind::Box && std::abs(op.x1 - x1) < kNear &&
          std::abs(op.y1 - y1) < kNear && std::abs(op.x2 - x2) < kNear &&
          std::abs(op.y2 - y2) < kNear)
        return &op;
    return nullptr;
  }
  // Opposite corners in inches; equal y's for a horizontal rule.
  struct Corners {
    double x1, y1, x2, y2;
  };
  // The frames of a two-copy sheet, red above and blue below, and the thin
  // black cut line between them.
  static void expectTwoCopies(const std::vector<PrintOp>& ops, Corners upperFrame,
                              Corners lowerFrame, Corners cutLine, int cutStyle) {
    const PrintOp* upper = box(ops, upperFrame.x1, upperFrame.y1, upperFrame.x2, upperFrame.y2);
    const PrintOp* lower = box(ops, lowerFrame.x1, lowerFrame.y1, lowerFrame.x2, lowerFrame.y2);
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(upper->color, kRed);
    EXPECT_EQ(lower->color, kBlue);
    // Only the upper frame's width is checked: 5.
    EXPECT_EQ(upper->drawWidth, 5);
    const PrintOp* cut = box(ops, cutLine.x1, cutLine.y1, cutLine.x2, cutLine.y2);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->color, kBlack);
    EXPECT_EQ(cut->drawWidth, 1);
    // Dashed on the tax invoice, solid on the half-page statement.
    EXPECT_EQ(cut->drawStyle, cutStyle);
  }

  // Every text operation with exactly this text, in drawing order; several when a caption is
  // printed on each copy.
  static std::vector<const PrintOp*> texts(const std::vector<PrintOp>& ops, const QString& text) {
    std::vector<const PrintOp*> found;
    for (const PrintOp& op : ops)
      if (op.kind == PrintOp::Kind::Text && op.text == text) found.push_back(&op);
    return found;
  }
};

TEST_F(BlankFormTest, FullPageStatementFrameRulesAndCaptions) {
  const std::vector<PrintOp> ops = drawn(kForms[0].draw);
  // 0.8 to 19.3 cm across and 3.1 to 27.7 cm down, width 3.
  const PrintOp* frame = box(ops, 0.8 * kCm, 3.1 * kCm, 19.3 * kCm, 27.7 * kCm);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->drawWidth, 3);
  EXPECT_NE(box(ops, 7.3 * kCm, 2.2 * kCm, 12.8 * kCm, 3.0 * kCm), nullptr);  // title box
  // The twenty item rules, first and last.
  const auto isItemRule = [](const PrintOp& op) {
    return op.kind == PrintOp::Kind::Box && std::abs(op.x1 - 0.31) < kNear &&
           std::abs(op.x2 - 7.59) < kNear;
  };
  // Twenty in all: the first at row 20 and the last at row 58 of the sixth-of-an-inch grid, each
  // 0.02 inch above its row, so 20 / 6 − 0.02 is about 3.313.
  EXPECT_EQ(std::count_if(ops.begin(), ops.end(), isItemRule), 20);
  EXPECT_NE(box(ops, 0.31, 20.0 / 6 - 0.02, 7.59, 20.0 / 6 - 0.02), nullptr);
  EXPECT_NE(box(ops, 0.31, 58.0 / 6 - 0.02, 7.59, 58.0 / 6 - 0.02), nullptr);
  const auto title = texts(ops, QStringLiteral("거 래 명 세 표"));
  ASSERT_EQ(title.size(), 1u);
  EXPECT_NEAR(title[0]->x1, 7.8 * kCm, kNear);
  EXPECT_NEAR(title[0]->y1, 2.3 * kCm, kNear);
  EXPECT_EQ(title[0]->font.size, 18);
  EXPECT_TRUE(title[0]->font.bold);
  // Every operation of this form is blue and solid, and only the title is bold.
  for (const PrintOp& op : ops) {
    EXPECT_EQ(op.color, kBlue) << op.text.toStdString();
    EXPECT_EQ(op.drawStyle, kDrawSolid);
    if (op.kind == PrintOp::Kind::Text) {
      EXPECT_EQ(op.font.name, QStringLiteral("돋움체"));
      EXPECT_TRUE(op.transparent);
      EXPECT_EQ(op.font.bold, op.text == QStringLiteral("거 래 명 세 표")) << op.text.toStdString();
    }
  }
}

TEST_F(BlankFormTest, FullPageStatementHeadsItsFirstColumnForBarcodes) {
  // The headers hold exact runs of spaces; texts matches exactly, so the spacing is part of the
  // check.
  const QString dated = QStringLiteral("일자      품  목  /  규  격");
  const QString barcode = QStringLiteral("바코드No      품  목  /  규  격");
  for (bool barcodeHeader : {false, true}) {
    const std::vector<PrintOp> ops = drawn(
        [&](PrintEngine& e, double x, double y) { DealList_Form_A4Type(e, x, y, barcodeHeader); });
    const auto shown = texts(ops, barcodeHeader ? barcode : dated);
    ASSERT_EQ(shown.size(), 1u) << barcodeHeader;
    EXPECT_NEAR(shown[0]->x1, 1.7 * kCm, kNear);
    EXPECT_NEAR(shown[0]->y1, 6.8 * kCm, kNear);
    // Only one header is drawn, never both.
    EXPECT_TRUE(texts(ops, barcodeHeader ? dated : barcode).empty());
  }
}

// The two copies of the tax invoice: frames, the dashed cut line, the copy
// captions in their colours, and each variant's digit cells.
TEST_F(BlankFormTest, TaxInvoiceHalvesCutLineAndDigitCells) {
  // taxFree as passed to the form, the title on each copy, digit rules and digit captions per
  // copy, and the digit frame's width in inches from the left frame edge.
  struct Variant {
    short taxFree;
    const char* title;
    int digitRules;
    size_t digitNames;
    double digitsEnd;
  };
  // Any non-zero taxFree, −1 as well as 1, draws the tax-free variant, with 10 digit rules instead
  // of 20.
  const Variant variants[] = {
      {0, "세 금 계 산 서(      )", 20, 21, 5.0},
      {1, "계    산    서(      )", 10, 11, 3.347},
      {-1, "계    산    서(      )", 10, 11, 3.347},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.taxFree);
    const std::vector<PrintOp> ops =
        drawn([&](PrintEngine& e, double x, double y) { Print_Form_TaxBill(e, x, y, v.taxFree); });
    // Upper copy from 0.1875 to 4.9975, lower from 6.0005 to 10.8105: both 4.81 tall with tops
    // 5.813 apart, and the dashed cut line between them at 5.6875.
    expectTwoCopies(ops, {0.625, 0.1875, 7.4375, 4.9975}, {0.625, 6.0005, 7.4375, 10.8105},
                    {0.625, 5.6875, 7.4375, 5.6875}, kDrawDashed);
    // The thick frame of the digits ends where the variant's digits end.
    EXPECT_NE(box(ops, 0.625, 0.1875 + 1.8125, 0.625 + v.digitsEnd, 0.1875 + 2.5), nullptr);

    // Both copies carry the digit cells, each at its own top.
    for (double top : {0.1875, 6.0005}) {
      int digitRules = 0, fromCaptionRow = 0;
      for (const PrintOp& op : ops) {
        // Distance from the first digit column, 1.51 inches right of the frame's left edge; rules
        // stand every 0.167 inch from there.
        const double x = op.x1 - 0.625 - 1.51;
        const double steps = x / 0.167;
        // A digit rule is vertical (x1 == x2), at least one step past that column (x > 0.1), on a
        // whole step within 1e-6, and ends at the cells' bottom, top + 2.5.
        if (op.kind == PrintOp::Kind::Box && op.x1 == op.x2 && x > 0.1 &&
            std::abs(steps - std::round(steps)) < 1e-6 && std::abs(op.y2 - top - 2.5) < kNear) {
          ++digitRules;
          // Rules that begin at the caption row, top + 1.8125; the taxed variant has exactly one.
          if (std::abs(op.y1 - top - 1.8125) < kNear) ++fromCaptionRow;
        }
      }
      EXPECT_EQ(digitRules, v.digitRules);
      EXPECT_EQ(fromCaptionRow, v.taxFree == 0 ? 1 : 0);
      size_t names = 0;
      // Digit captions: texts 2.03 inches below the copy's top, from 1.52 inches right of the
      // frame edge, one more than the rules.
      for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Kind::Text && std::abs(op.y1 - top - 2.03) < kNear &&
            op.x1 >= 0.625 + 1.52 - kNear)
          ++names;
      EXPECT_EQ(names, v.digitNames);
    }
    const auto titles = texts(ops, QString::fromUtf8(v.title));
    ASSERT_EQ(titles.size(), 2u);
    // The second title is 5.813 below the first, the distance between the copies' tops.
    EXPECT_NEAR(titles[1]->y1 - titles[0]->y1, 5.813, kNear);

    const auto supplier = texts(ops, QStringLiteral("공  급  자"));
    const auto receiver = texts(ops, QStringLiteral("공급받는자"));
    ASSERT_EQ(supplier.size(), 1u);
    ASSERT_EQ(receiver.size(), 1u);
    // Each caption takes its copy's frame colour: red above, blue below.
    EXPECT_EQ(supplier[0]->color, kRed);
    EXPECT_EQ(receiver[0]->color, kBlue);
    EXPECT_NEAR(supplier[0]->x1, 0.625 + 3.39, kNear);
    EXPECT_NEAR(receiver[0]->y1, 6.0005 + 0.125, kNear);
  }
}

TEST_F(BlankFormTest, HalfPageStatementHalvesCutLineAndItemRules) {
  const std::vector<PrintOp> ops = drawn(kForms[3].draw);
  // Frames start 0.34375 below each copy's origin, 0.40875 and 6.24875, and end 4.875 below it;
  // the cut line is solid, at 5.72125.
  expectTwoCopies(ops, {0.5, 0.40875 + 0.34375, 7.75, 0.40875 + 4.875},
                  {0.5, 6.24875 + 0.34375, 7.75, 11.12375}, {0.5, 5.72125, 7.75, 5.72125},
                  kDrawSolid);
  // Seven light rules between the header rule and the bottom rule of each half.
  for (double origin : {0.40875, 6.24875}) {
    int rules = 0;
    for (const PrintOp& op : ops)
      if (op.kind == PrintOp::Kind::Box && op.y1 == op.y2 && op.x1 == 0.5 &&
          op.y1 > origin + 2.0625 + kNear && op.y1 < origin + 4.57 - kNear)
        ++rules;
    EXPECT_EQ(rules, 7) << origin;
    // The first and last of the seven, 2.412 and 4.404 below the origin.
    EXPECT_NE(box(ops, 0.5, origin + 2.412, 7.75, origin + 2.412), nullptr);
    EXPECT_NE(box(ops, 0.5, origin + 4.404, 7.75, origin + 4.404), nullptr);
  }
  const auto supplier = texts(ops, QStringLiteral("(공급자 보관용)"));
  const auto receiver = texts(ops, QStringLiteral("(공급받는자 보관용)"));
  ASSERT_EQ(supplier.size(), 1u);
  ASSERT_EQ(receiver.size(), 1u);
  // Captions sit 0.15625 above the origin, clear of the frame that starts 0.34375 below it.
  EXPECT_NEAR(supplier[0]->x1, 0.5 + 6.125, kNear);
  EXPECT_NEAR(supplier[0]->y1, 0.40875 - 0.15625, kNear);
  EXPECT_EQ(supplier[0]->color, kRed);
  EXPECT_NEAR(receiver[0]->x1, 0.5 + 5.75, kNear);
  EXPECT_NEAR(receiver[0]->y1, 6.24875 - 0.15625, kNear);
  EXPECT_EQ(receiver[0]->color, kBlue);
}

// Offsets of 12 twelfths and 6 sixths of an inch move every rule, caption and
// cut line of every form by exactly one inch, and change nothing else.
TEST_F(BlankFormTest, OffsetsMoveEveryFormByTheWholeMargin) {
  // Each form is drawn twice: at no offset, and at 12 across and 6 down, one inch each way.
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const std::vector<PrintOp> at0 = drawn(form.draw, 0, 0);
    const std::vector<PrintOp> moved = drawn(form.draw, 12, 6);
    // Same number of operations in the same order, so they are compared pair by pair.
    ASSERT_EQ(at0.size(), moved.size());
    ASSERT_FALSE(at0.empty());
    for (size_t i = 0; i < at0.size(); ++i) {
      const PrintOp& a = at0[i];
      const PrintOp& b = moved[i];
      EXPECT_EQ(a.kind, b.kind);
      EXPECT_EQ(a.text, b.text);
      EXPECT_EQ(a.color, b.color);
      EXPECT_EQ(a.drawWidth, b.drawWidth);
      EXPECT_EQ(a.font.size, b.font.size);
      EXPECT_NEAR(b.x1 - a.x1, 1, kNear) << i;
      EXPECT_NEAR(b.y1 - a.y1, 1, kNear) << i;
      // Text carries only its start point.
      if (a.kind != PrintOp::Kind::Text) {
        EXPECT_NEAR(b.x2 - a.x2, 1, kNear) << i;
        EXPECT_NEAR(b.y2 - a.y2, 1, kNear) << i;
      }
    }
  }
}

// The footer: the program's title and the paper-enquiry line, left out by
// the shared switch only when it reads exactly "1", the enquiry line also
// while its telephone and address are empty.
TEST_F(BlankFormTest, FooterSwitchAndEnquiryLine) {
  // The program's title, printed in the footer and found by exact text.
  g_sAppName = QStringLiteral("벨무어");
  struct FormFooter {
    const char* name;
    Draw draw;
    const char* switchKey;
    const char* enquiry;  // the line with the fixture's telephone and address
    // How often the footer appears: once, or once per copy on the tax invoice.
    int halves;
  };
  // Each form has its own switch key and its own enquiry layout: the full-page line shows the
  // telephone only, the invoice line both telephone and address.
  const FormFooter forms[] = {
      {"full-page statement", kForms[0].draw, "명세표A4전체PR제거",
       "프로그램.용지문의:다스트로(02-123-4567)", 1},
      {"tax invoice", kForms[1].draw, "계산서A4반장PR제거",
       "프로그램.용지문의:02-123-4567 www.example.kr", 2},
  };
  struct Case {
    const char* switchValue;  // null: the key is missing
    bool enquirySet;
    bool footer;
    bool enquiry;
  };
  // Only exactly "1" hides the footer; "", "0", " 1", "2" and a missing key show it. Without
  // telephone and address the enquiry line is left out, but the title stays.
  const Case cases[] = {
      {"1", true, false, false},     {"", true, true, true},      {"0", true, true, true},
      {" 1", true, true, true},      {nullptr, true, true, true}, {"2", true, true, true},
      {nullptr, false, true, false}, {"1", false, false, false},
  };
  // The shared settings file the switches are saved to.
  const QString shared = QStringLiteral("다스트로공통");
  for (const FormFooter& form : forms) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(form.name) + " switch " +
                   (c.switchValue ? "\"" + std::string(c.switchValue) + "\"" : "missing") +
                   (c.enquirySet ? " with enquiry" : " without enquiry"));
      // Removed first, so a switch saved for an earlier case cannot stand in for a missing key.
      QFile::remove(SettingsFile(shared));
      if (c.switchValue) {
        ASSERT_TRUE(SaveSetting(shared, QStringLiteral("양식인쇄"),
                                QString::fromUtf8(form.switchKey),
                                QString::fromUtf8(c.switchValue)));
      }
      // Telephone and address are written in every case, empty when the case has no enquiry.
      ASSERT_TRUE(WriteSetting(Setting::PaperEnquiryTel,
                               c.enquirySet ? QStringLiteral("02-123-4567") : QString()));
      ASSERT_TRUE(WriteSetting(Setting::PaperEnquiryWeb,
                               c.enquirySet ? QStringLiteral("www.example.kr") : QString()));
      const std::vector<PrintOp> ops = drawn(form.draw);
      EXPECT_EQ(texts(ops, g_sAppName).size(), c.footer ? size_t(form.halves) : 0u);
      EXPECT_EQ(texts(ops, QString::fromUtf8(form.enquiry)).size(),
                c.enquiry ? size_t(form.halves) : 0u);
      bool anyEnquiry = false;
      // No enquiry line of any wording, not only the expected one, when the case has none.
      for (const PrintOp& op : ops)
        anyEnquiry = anyEnquiry || op.text.startsWith(QStringLiteral("프로그램.용지문의"));
      EXPECT_EQ(anyEnquiry, c.enquiry);
    }
  }
}

// The statement's lines printed after the full-page form keep its 9-point
// regular face whatever the footer printed.
TEST_F(BlankFormTest, FullPageStatementLeavesNinePointRegular) {
  // An empty telephone leaves the enquiry line out and a set one prints it; either way the form
  // must end at 9 points, regular.
  for (const char* tel : {"", "02-123-4567"}) {
    ASSERT_TRUE(WriteSetting(Setting::PaperEnquiryTel, QString::fromUtf8(tel)));
    RecordingSurface surface;
    PrintEngine engine;
    engine.PrnStart(&surface, QString(), 0, 0, 1);
    DealList_Form_A4Type(engine, 0, 0, false);
    EXPECT_EQ(surface.fontSize(), 9) << tel;
    EXPECT_FALSE(surface.fontBold()) << tel;
  }
}

}  // namespace
