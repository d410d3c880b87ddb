/*
 * Holds the seam every question, notice and launch passes through, with its console form. Seam()
 * answers through whichever Interaction InstallSeam last put in. SystemInteraction writes boxes
 * and notices to the error stream, answers boxes with their default, offers no file choices or
 * printers, and runs programs with QProcess.
 */
#include "platform/interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

// The low four bits pick the button set and the default-button flags pick its index, Button3
// winning over Button2. For example, vbYesNo + vbDefaultButton2 = 260 gives buttons 4 and index 1,
// so vbNo. An index past the set's last button takes that last button, and any other set answers
// vbOK.
int DefaultAnswer(int style) {
  const int buttons = style & 0x0f;
  const int defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
  switch (buttons) {
    case vbOKCancel:
      return defaultIndex == 0 ? vbOK : vbCancel;
    case vbYesNoCancel:
      return defaultIndex == 0 ? vbYes : defaultIndex == 1 ? vbNo : vbCancel;
    case vbYesNo:
      return defaultIndex == 0 ? vbYes : vbNo;
    default:
      return vbOK;
  }
}

namespace {
SystemInteraction g_consoleSeam;
Interaction* g_seam = &g_consoleSeam;
}  // namespace

Interaction& Seam() { return *g_seam; }

Interaction* InstallSeam(Interaction* seam) {
  Interaction* old = g_seam;
  // Null brings back the console seam. The caller keeps ownership of the seam it installs.
  g_seam = seam ? seam : &g_consoleSeam;
  return old;
}

// Without windows a box cannot be answered: it is written to the error
// stream and takes its default answer.
int SystemInteraction::messageBox(const QString& text, const QString& title, int style) {
  // Carriage returns are dropped so that a CR-LF text prints as plain lines.
  QTextStream(stderr) << "[" << title << "] " << QString(text).replace(QLatin1Char('\r'), QString())
                      << "\n";
  return DefaultAnswer(style);
}

bool SystemInteraction::inputBox(const QString& prompt, const QString& title, QString*) {
  QTextStream(stderr) << "[" << title << "] " << prompt << "\n";
  // False reads as cancelled, and the value is left as it was given.
  return false;
}

void SystemInteraction::floatNotice(const QString& text, int) {
  QTextStream(stderr) << text << "\n";
}
QString SystemInteraction::openFileName(const QString&, const QString&, const QString&) {
  return {};
}
QString SystemInteraction::saveFileName(const QString&, const QString&, const QString&) {
  return {};
}
QString SystemInteraction::folderName(const QString&, const QString&) { return {}; }
bool SystemInteraction::openDocument(const QString& pathOrUrl) {
  return QProcess::startDetached(QStringLiteral("xdg-open"), {pathOrUrl});
}

bool SystemInteraction::startProgram(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder) {
  return QProcess::startDetached(program, arguments, workingFolder);
}

int SystemInteraction::runAndWait(const QString& program, const QStringList& arguments,
                                  const QString& workingFolder, bool) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
  // The child's output goes straight to this program's own stdout and stderr.
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start();
  // A wait of -1 has no time limit. A program that crashed answers -1, as one that never started
  // does.
  if (!process.waitForStarted(-1)) return -1;
  process.waitForFinished(-1);
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Without the windowing layer the print queues are not looked at: nothing
// prints.
QStringList SystemInteraction::printerNames() { return {}; }
QString SystemInteraction::defaultPrinterName() { return {}; }

QDateTime SystemInteraction::now() { return QDateTime::currentDateTime(); }
