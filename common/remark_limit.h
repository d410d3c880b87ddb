#pragma once

#include <QString>

// The byte limit of a remark typed for a printed form's remarks field
// (the remarks input box FrmMLnInput): widths in bytes of code page 949.

// When `maxChar` is positive and the text is wider, tells the user the limit
// and the current width, and cuts the text to the limit (a Hangul syllable
// split by the cut gives way to a blank). True when it was cut.
bool ApplyRemarkLimit(QString& text, int maxChar);
