#pragma once

#include <QString>
#include <QTextStream>

#include "platform/interaction.h"

// The seam of a probe: every box is a failure there (a save that works asks
// nothing), printed as "box: title | text" on standard output, where the
// probe prints what it saved.
class RecordingSeam : public SystemInteraction {
 public:
  int messageBox(const QString& text, const QString& title, int style) override {
    out() << "box: " << title << " | " << QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '))
          << Qt::endl;
    ++boxes;
    return DefaultAnswer(style);
  }
  static QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
  }
  int boxes = 0;
};
