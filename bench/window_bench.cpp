/*
 * Sets up what every window benchmark shares. A failed start sets exitCode_ instead of throwing,
 * and the destructor puts the earlier seam back only when a folder was given, since only then was
 * one installed.
 */
#include "window_bench.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>

#include "common/ui/form_look.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"

namespace bench {

WindowBench::WindowBench(int& argc, char** argv, const char* usage) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  app_ = std::make_unique<QApplication>(argc, argv);
  ApplyProgramLook();
  if (argc < 2) {
    std::printf("usage: %s\n", usage);
    exitCode_ = 2;
    return;
  }
  folder = QString::fromLocal8Bit(argv[1]);
  // A runs argument below 1, or one that is not a number (toInt gives 0), becomes 1.
  if (argc > 2) runs = std::max(1, QByteArray(argv[2]).toInt());
  previousSeam_ = InstallSeam(&seam);
  SetSettingsFolder(scratch_.filePath(QStringLiteral("settings")));
  if (!OpenGeneratedBusiness(folder)) exitCode_ = 1;
}

WindowBench::~WindowBench() {
  if (!folder.isEmpty()) InstallSeam(previousSeam_);
}

}  // namespace bench
