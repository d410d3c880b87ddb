#pragma once

#include <QString>
#include <span>

#include "core/settings_table.h"
#include "printing/print_surface.h"

class PrintEngine;

// What the blank forms are made of: tables of rules and captions at
// positions relative to an origin, drawn in one colour.

constexpr quint32 kFormRed = Rgb(255, 0, 0);
constexpr quint32 kFormBlue = Rgb(0, 0, 255);

// A rule or frame from (x1, y1) to (x2, y2), drawn as the outline of the
// rectangle between the corners (a rule is a rectangle of no height or
// width), solid, with a pen in printer dots.
struct FormRule {
  double x1, y1, x2, y2;
  short pen;
};

// A caption with its top-left corner at (x, y).
struct FormCaption {
  const char* text;  // UTF-8
  double x, y;
  short size;
  bool bold;
};

struct FormOrigin {
  double x = 0, y = 0;
};

void DrawRule(PrintEngine& engine, FormOrigin at, quint32 color, const FormRule& rule);
void DrawRules(PrintEngine& engine, FormOrigin at, quint32 color, std::span<const FormRule> rules);
void DrawCaption(PrintEngine& engine, FormOrigin at, quint32 color, const FormCaption& caption);
void DrawCaptions(PrintEngine& engine, FormOrigin at, quint32 color,
                  std::span<const FormCaption> captions);
// A caption whose text is made at run time.
void DrawText(PrintEngine& engine, FormOrigin at, quint32 color, const QString& text, double x,
              double y, short size, bool bold);

// The forms were laid out for a face whose Hangul stand lower than ours
// (NanumGothicCoding draws them nearly a whole point size high): their
// captions are drawn lower by this much, as wide and where they always
// stood, so that captions stacked 0.12 inch apart at 10 points keep a gap.
constexpr double kFormCaptionHeight = 0.8;

// Sets the printer up for a form: the unit, the face "돋움체" at the
// captions' height, transparent text.
void BeginForm(PrintEngine& engine, int scaleMode);
// Black text at the face's own height and inches, as the grid operations
// after the form expect; the face stays.
void EndForm(PrintEngine& engine);

// The footer of a form is left out when its shared switch reads exactly "1".
bool FormFooterWanted(Setting footerSwitch);
// The paper-enquiry telephone and web address; the line they make is left
// out while they are empty.
QString PaperEnquiryTel();
QString PaperEnquiryWeb();
