#include <QApplication>

#include "core/session.h"
#include "platform/interaction.h"
#include "platform/ui/widget_interaction.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  g_sAppName = QString::fromUtf8(kAppTitle);
  WidgetInteraction seam;
  InstallSeam(&seam);
  return 0;
}
