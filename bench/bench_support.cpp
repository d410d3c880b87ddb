#include "bench_support.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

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
  if (text.endsWith(QStringLiteral("』가 초과되었습니다."))) {
    ++limitWarnings;
    return vbOK;
  }
  ++failures;
  QTextStream(stderr) << "[" << title << "] " << text << "\n";
  return DefaultAnswer(style);
}

double medianMs(int repeats, const std::function<void()>& work,
                const std::function<void()>& before) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    if (before) before();
    QElapsedTimer t;
    t.start();
    work();
    times.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench
