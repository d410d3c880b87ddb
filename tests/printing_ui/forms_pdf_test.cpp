#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

#include "core/settings_table.h"
#include "pdf_layout.h"
#include "print_fixture.h"
#include "print_qstring.h"
#include "printing/blank_forms.h"
#include "printing/print_settings.h"
#include "printing/recording_surface.h"
#include "printing/ui/painter_surface.h"

namespace {

constexpr double kMm = 25.4;  // per inch
constexpr double kTolerance = 0.3;

// A word of a form and where its top-left corner must stand on the paper
// with zero margins, in millimetres.
struct Place {
  const char* word;
  double x, y;
  int nth = 0;  // which of the words of that text, in reading order
};

struct PrintedForm {
  const char* name;
  short kind;  // whose margins it prints with
  std::function<void(PrintEngine&, const PrintMargins&)> draw;
  std::vector<Place> places;
};

std::vector<PrintedForm> forms() {
  const double A4x = 8.0, A4y = 22.0;  // the full-page form's origin in mm
  return {
      {"statement_a4",
       PrnKindDealList,
       [](PrintEngine& e, const PrintMargins& m) {
         DealList_Form_A4Type(e, m.formOffsetX(), m.formOffsetY(), false);
       },
       {{"거 래 명 세 표", A4x + 70, A4y + 1},
        {"일자", A4x + 2.5, A4y + 3},
        {"미수금", A4x + 111.5, A4y + 249},
        {"인수자", A4x + 147.5, A4y + 249},
        {"벨무어", A4x + 2, A4y + 256},
        {"프로그램.용지문의:다스트로(02-123-4567)", A4x + 130, A4y + 256}}},
      {"taxbill",
       PrnKindTaxBill,
       [](PrintEngine& e, const PrintMargins& m) {
         Print_Form_TaxBill(e, m.formOffsetX(), m.formOffsetY(), 0);
       },
       {{"세 금 계 산 서(      )", (0.625 + 1.5) * kMm, (0.1875 + 0.125) * kMm},
        {"세 금 계 산 서(      )", (0.625 + 1.5) * kMm, (0.1875 + 5.813 + 0.125) * kMm, 1},
        {"(별지 제11호 서식)", (0.625 + 0.1) * kMm, (0.1875 + 0.35) * kMm},
        {"외상미수금", (0.625 + 4.35) * kMm, (0.1875 + 4.345) * kMm},
        {"공급받는자", (0.625 + 3.39) * kMm, (0.1875 + 5.813 + 0.125) * kMm}}},
      {"taxbill_taxfree",
       PrnKindTaxBill,
       [](PrintEngine& e, const PrintMargins& m) {
         Print_Form_TaxBill(e, m.formOffsetX(), m.formOffsetY(), 1);
       },
       {{"계    산    서(      )", (0.625 + 1.5) * kMm, (0.1875 + 0.125) * kMm},
        {"외상미수금", (0.625 + 4.35) * kMm, (0.1875 + 5.813 + 4.345) * kMm, 1}}},
      {"statement_half",
       PrnKindDealList,
       [](PrintEngine& e, const PrintMargins& m) {
         Print_Form_DealList_A4Half(e, m.formOffsetX(), m.formOffsetY());
       },
       {{"거 래 명 세 표", (0.5 + 2.75) * kMm, (0.40875 - 0.05) * kMm},
        {"(공급자 보관용)", (0.5 + 6.125) * kMm, (0.40875 - 0.15625) * kMm},
        {"(공급받는자 보관용)", (0.5 + 5.75) * kMm, (6.24875 - 0.15625) * kMm},
        {"전미수", (0.5 + 4.5) * kMm, (0.40875 + 4.71375) * kMm},
        {"미수금", (0.5 + 5.875) * kMm, (6.24875 + 4.71375) * kMm, 1}}},
  };
}

class FormsOnPaperTest : public PdfPrintTest {
 protected:
  void SetUp() override {
    PdfPrintTest::SetUp();
    ASSERT_TRUE(WriteSetting(Setting::PaperEnquiryTel, QStringLiteral("02-123-4567")));
  }

  // Prints the form as a document run does: the kind's margins read from
  // the settings, the grid moved by them and the form given them as offsets.
  bool printForm(const PrintedForm& form) {
    const PrintMargins margins = ReadPrintMargins(form.kind);
    return RunPrint(QStringLiteral("PrintForm"), QStringLiteral("modTest"), ActionHolder::Module,
                    PrintRoute::Queue, QString::fromUtf8(form.name), [&](PrintEngine& e) {
                      e.PrnStart(nullptr, QString(), margins.leftInches, margins.topInches, 1);
                      e.SetPaper(Paper::a4());
                      form.draw(e, margins);
                      e.EndDoc();
                    });
  }
};

// Each form on A4 at zero and at non-zero margins: the titles and captions
// stand where the layout puts them, moved by exactly the margins.
TEST_F(FormsOnPaperTest, TitlesAndCaptionsStandAtTheirPlacesAtTwoMargins) {
  struct Margins {
    const char* top;
    const char* left;
  };
  for (const Margins margins : {Margins{"0", "0"}, Margins{"1.5", "-0.4"}}) {
    for (const PrintedForm& form : forms()) {
      SCOPED_TRACE(std::string(form.name) + " at top " + margins.top + " left " + margins.left);
      ASSERT_TRUE(WriteSetting(PrnSettingOf(form.kind, PrnSetting::MarginT),
                               QString::fromUtf8(margins.top)));
      ASSERT_TRUE(WriteSetting(PrnSettingOf(form.kind, PrnSetting::MarginL),
                               QString::fromUtf8(margins.left)));
      ASSERT_TRUE(printForm(form));
      EXPECT_TRUE(seam.boxes.isEmpty());
      const std::vector<PdfLayout::PageSize> pages = PdfLayout::PageSizes(pdf);
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_NEAR(pages[0].width, 210, kTolerance);
      EXPECT_NEAR(pages[0].height, 297, kTolerance);
      const double dx = QString::fromUtf8(margins.left).toDouble() * 10;
      const double dy = QString::fromUtf8(margins.top).toDouble() * 10;
      const std::vector<PdfLayout::Word> words = PdfLayout::Words(pdf);
      for (const Place& place : form.places) {
        const std::vector<PdfLayout::Word> found =
            PdfLayout::Find(words, QString::fromUtf8(place.word));
        if (found.size() <= size_t(place.nth)) {
          ADD_FAILURE() << "no word " << place.word;
          continue;
        }
        const PdfLayout::Word& w = found[size_t(place.nth)];
        EXPECT_NEAR(w.left, place.x + dx, kTolerance) << place.word;
        EXPECT_NEAR(w.top, place.y + dy, kTolerance) << place.word;
      }
    }
  }
}

// The page as a person sees it, against the committed picture: a lost
// rule, a wrong colour or a solid cut line changes it. With
// BELMOOR_WRITE_REFERENCES set the pictures are written anew.
TEST_F(FormsOnPaperTest, PagesLookAsTheReferencePictures) {
  constexpr int kDpi = 100;
  const QDir references(QStringLiteral(PRINT_REFERENCE_DIR));
  const bool write = !qEnvironmentVariableIsEmpty("BELMOOR_WRITE_REFERENCES");
  for (const PrintedForm& form : forms()) {
    SCOPED_TRACE(form.name);
    ASSERT_TRUE(printForm(form));
    const QImage page = PdfLayout::PageImage(pdf, 1, kDpi);
    ASSERT_FALSE(page.isNull());
    const QString file = references.filePath(QString::fromUtf8(form.name) + QStringLiteral(".png"));
    if (write) {
      ASSERT_TRUE(page.save(file));
    }
    const QImage reference(file);
    ASSERT_FALSE(reference.isNull()) << file.toStdString();
    EXPECT_LE(PdfLayout::ImageDifference(page, reference, 20), 0.0002);
  }
}

// Every glyph of a form's captions stands clear of every other caption's:
// captions stacked a few hundredths of an inch apart (0.12 inch at 10
// points on the tax invoice) must not run into each other in our face. The
// glyphs are measured as the painting layer draws them, letter by letter;
// on paper, the text boxes of the stacked captions follow each other.
TEST_F(FormsOnPaperTest, NoCaptionRunsIntoAnother) {
  const struct {
    const char* form;
    const char* upper;
    const char* lower;
  } stacked[] = {
      {"taxbill", "공  급  자", "보  관  용"}, {"taxbill", "사 업 장", "주    소"},
      {"taxbill", "상    호", "(법인명)"},     {"statement_half", "공급", "가액"},
      {"statement_a4", "공급", "가액"},
  };
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(int(1200 / 0.0254));
  device.setDotsPerMeterY(int(1200 / 0.0254));
  const double perInch = 1200;
  struct Glyph {
    QString caption;
    QChar letter;
    double left, top, right, bottom;  // inches
  };
  constexpr double kClear = 0.003;  // what two glyphs may share, in inches
  for (const PrintedForm& form : forms()) {
    SCOPED_TRACE(form.name);
    RecordingSurface surface;
    PrintEngine engine;
    engine.PrnStart(&surface, QString(), 0, 0, 1);
    form.draw(engine, PrintMargins{});
    std::vector<Glyph> glyphs;
    for (const PrintOp& op : surface.pages().at(0).ops) {
      if (op.kind != PrintOp::Kind::Text) continue;
      const QFontMetricsF metrics(PrintFont(op.font), &device);
      for (qsizetype i = 0; i < op.text.size(); ++i) {
        if (op.text[i].isSpace()) continue;
        const QRectF box = metrics.tightBoundingRect(op.text.mid(i, 1));
        const double x = op.x1 + metrics.horizontalAdvance(op.text.left(i)) / perInch;
        const double scale = op.font.heightScale;
        glyphs.push_back({op.text, op.text[i], x + box.left() / perInch,
                          op.y1 + (metrics.ascent() + box.top()) * scale / perInch,
                          x + box.right() / perInch,
                          op.y1 + (metrics.ascent() + box.bottom()) * scale / perInch});
      }
    }
    ASSERT_GT(glyphs.size(), 20u);
    for (size_t a = 0; a < glyphs.size(); ++a)
      for (size_t b = a + 1; b < glyphs.size(); ++b) {
        const Glyph& g = glyphs[a];
        const Glyph& h = glyphs[b];
        const bool across = std::min(g.right, h.right) - std::max(g.left, h.left) > kClear;
        const bool down = std::min(g.bottom, h.bottom) - std::max(g.top, h.top) > kClear;
        EXPECT_FALSE(across && down && g.caption != h.caption)
            << QString(g.letter).toStdString() << " of \"" << g.caption.toStdString() << "\" and "
            << QString(h.letter).toStdString() << " of \"" << h.caption.toStdString() << "\"";
      }

    ASSERT_TRUE(printForm(form));
    const std::vector<PdfLayout::Word> words = PdfLayout::Words(pdf);
    for (const auto& pair : stacked) {
      if (std::string(pair.form) != form.name) continue;
      SCOPED_TRACE(pair.upper);
      const auto upper = PdfLayout::Find(words, QString::fromUtf8(pair.upper));
      const auto lower = PdfLayout::Find(words, QString::fromUtf8(pair.lower));
      ASSERT_FALSE(upper.empty());
      ASSERT_FALSE(lower.empty());
      EXPECT_LE(upper[0].bottom, lower[0].top);
    }
  }
}

// The tolerance is not blind: a rule lost (a white band over it), a copy in
// the wrong colour, a solid cut line, or the other variant all exceed it.
TEST_F(FormsOnPaperTest, TheComparisonSeesALostRuleAColourAndTheDashes) {
  const QImage reference(
      QDir(QStringLiteral(PRINT_REFERENCE_DIR)).filePath(QStringLiteral("taxbill.png")));
  ASSERT_FALSE(reference.isNull());
  const quint32 white = Rgb(255, 255, 255);
  struct Damage {
    const char* what;
    short taxFree;
    std::function<void(PrintEngine&)> after;
  };
  const Damage damages[] = {
      {"the cut line lost", 0,
       [&](PrintEngine& e) { e.PrnLineXY(0.6, 5.6875, 7.5, 5.6875, 20, white, -1, kDrawSolid); }},
      {"a rule between the upper items lost", 0,
       [&](PrintEngine& e) { e.PrnLineXY(0.7, 3.5175, 7.3, 3.5175, 20, white, -1, kDrawSolid); }},
      {"the upper frame blue", 0,
       [](PrintEngine& e) {
         e.PrnLineXY(0.625, 0.1875, 7.4375, 4.9975, 5, Rgb(0, 0, 255), 0, kDrawSolid);
       }},
      {"a solid cut line", 0,
       [](PrintEngine& e) {
         e.PrnLineXY(0.625, 5.6875, 7.4375, 5.6875, 1, kBlack, -1, kDrawSolid);
       }},
      {"the tax-free variant", 1, [](PrintEngine&) {}},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    ASSERT_TRUE(printA4([&](PrintEngine& e) {
      Print_Form_TaxBill(e, 0, 0, damage.taxFree);
      damage.after(e);
    }));
    EXPECT_GT(PdfLayout::ImageDifference(PdfLayout::PageImage(pdf, 1, 100), reference, 20), 0.0002);
  }
}

}  // namespace
