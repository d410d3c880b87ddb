/*
 * Draws form tables through the print engine by adding an origin to each rule or caption position,
 * and sets up the printer state a form needs. BeginForm must come before the drawing and EndForm
 * after it. The footer switch and the enquiry texts are read from settings.
 */
#include "printing/form_drawing.h"

#include "printing/print_engine.h"

void DrawRule(PrintEngine& engine, FormOrigin at, quint32 color, const FormRule& rule) {
  // Every rule is drawn solid, in the colour passed in, with its own pen.
  engine.PrnLineXY(at.x + rule.x1, at.y + rule.y1, at.x + rule.x2, at.y + rule.y2, rule.pen, color,
                   0, kDrawSolid);
}

void DrawRules(PrintEngine& engine, FormOrigin at, quint32 color, std::span<const FormRule> rules) {
  for (const FormRule& rule : rules) DrawRule(engine, at, color, rule);
}

void DrawText(PrintEngine& engine, FormOrigin at, quint32 color, const QString& text, double x,
              double y, short size, bool bold) {
  engine.PrnTextXY(at.x + x, at.y + y, text, color, size, bold);
}

void DrawCaption(PrintEngine& engine, FormOrigin at, quint32 color, const FormCaption& caption) {
  // The caption's text is decoded from UTF-8 on every call.
  DrawText(engine, at, color, QString::fromUtf8(caption.text), caption.x, caption.y, caption.size,
           caption.bold);
}

void DrawCaptions(PrintEngine& engine, FormOrigin at, quint32 color,
                  std::span<const FormCaption> captions) {
  for (const FormCaption& caption : captions) DrawCaption(engine, at, color, caption);
}

void BeginForm(PrintEngine& engine, int scaleMode) {
  PrintSurface& printer = engine.Target();
  printer.setScaleMode(scaleMode);
  printer.setFontName(QStringLiteral("돋움체"));
  // Captions are drawn at 0.8 of the face's height.
  printer.setFontHeightScale(kFormCaptionHeight);
  printer.setFontTransparent(true);
}

void EndForm(PrintEngine& engine) {
  PrintSurface& printer = engine.Target();
  printer.setForeColor(kBlack);
  printer.setFontHeightScale(1);
  printer.setScaleMode(kScaleInch);
}

bool FormFooterWanted(Setting footerSwitch) {
  // Any other value, including an empty one, keeps the footer.
  return ReadSetting(footerSwitch) != QLatin1String("1");
}

QString PaperEnquiryTel() { return ReadSetting(Setting::PaperEnquiryTel); }
QString PaperEnquiryWeb() { return ReadSetting(Setting::PaperEnquiryWeb); }
