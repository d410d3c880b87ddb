/*
 * Parses the command line into archiver batch options first. Arguments that ask for batch mode, or
 * that are not understood, run under a console-only application: usage goes to stderr, or the
 * batch runs on the opened database with its report on stdout. Otherwise the window opens with a
 * Korean font and locale and the widget seam installed.
 */
#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QTextStream>
#include <QTimer>

#include "core/session.h"
#include "platform/ui/widget_interaction.h"
#include "tools/archiver/archiver_batch.h"
#include "tools/archiver/ui/ArchiverWindow.h"

// Pellacomp.EXE: the archiver the program starts for backup and restore
// (no argument, "SERVERUP", "AS", "HDDAUTO", "UNZIP"), with its window; with
// --batch, without one (tools/archiver/archiver_batch.h).
int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  ArchiverBatchOptions options;
  bool batch = false;
  const bool understood = ParseArchiverBatch(arguments, &options, &batch);
  g_sAppName = QString::fromUtf8(kAppTitle);

  // A bad command line takes this path too, so the usage text is printed without any window
  // opening.
  if (batch || !understood) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (!understood) {
      QTextStream(stderr) << "usage: Pellacomp.EXE [SERVERUP|AS|HDDAUTO|UNZIP] [--batch] "
                             "[--archive FILE] [--wait SECONDS]\n";
      return kArchiverUsage;
    }
    const QString note = OtherDatabaseFolderNote();
    if (!note.isEmpty()) QTextStream(stderr) << note << Qt::endl;
    return RunArchiverBatch(options, *OpenArchiverDatabase(), out);
  }

  QApplication app(argc, argv);
  QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 9));
  QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
  // Static, so the seam outlives the window and the event loop.
  static WidgetInteraction seam;
  InstallSeam(&seam);
  ArchiverWindow window(options.command, OpenArchiverDatabase());
  window.show();
  // Zero delay defers start() until the event loop runs, after show().
  QTimer::singleShot(0, &window, [&window] { window.start(); });
  return app.exec();
}
