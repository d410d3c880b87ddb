#include "bench_support.h"

#include <QTextStream>

namespace bench {

int AnsweringSeam::messageBox(const QString& text, const QString& title, int style) {
  if ((style & 0x0f) == vbYesNo) {
    ++questions;
    return m_random.chance(0.8) ? vbYes : vbNo;
  }
  if (text.contains(QStringLiteral("재고"))) {
    ++stockWarnings;
    return vbOK;
  }
  ++failures;
  QTextStream(stderr) << "[" << title << "] " << text << "\n";
  return DefaultAnswer(style);
}

}  // namespace bench
