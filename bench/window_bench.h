#pragma once

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "bench_support.h"
#include "platform/interaction.h"

namespace bench {

// The start that every benchmark of a window shares: an offscreen
// application in the program's look, a seam that answers every box, the
// settings kept in a folder of the run (never the user's), and the
// generated business named first on the command line. `runs` is the second
// argument (5 when absent); further arguments are the benchmark's own.
class WindowBench {
 public:
  WindowBench(int& argc, char** argv, const char* usage);
  ~WindowBench();

  // False when the command line or the business is unusable; the reason is
  // printed and exitCode() says what main() returns.
  bool ready() const { return exitCode_ == 0; }
  int exitCode() const { return exitCode_; }
  // A file of the run's own folder, gone when the run ends.
  QString scratchFile(const QString& name) const { return scratch_.filePath(name); }

  QuietSeam seam;
  QString folder;
  int runs = 5;

 private:
  std::unique_ptr<QApplication> app_;
  QTemporaryDir scratch_;
  Interaction* previousSeam_ = nullptr;
  int exitCode_ = 0;
};

}  // namespace bench
